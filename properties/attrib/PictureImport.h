#pragma once
// Reading a picture file into a picture's source for the picture dialog: the
// path is data (typed, chosen or read from a label file), so only a regular
// file is opened, its size is capped, and a picture whose header claims more
// pixels than a label can use is refused before it is decoded. Every refusal
// comes with a sentence for the person; the source is then left unchanged.

#include "model/components/PictureSource.h"

#include <QString>

namespace tk {

// Pictures of more pixels than this (about 10000 x 10000) are refused.
constexpr qint64 kMaxPicturePixels = 100'000'000;

struct PictureImportResult
{
    bool ok = false;
    QString message; // why not, when not ok
};

PictureImportResult importPictureFile(const QString& path, PictureSource& source);

} // namespace tk
