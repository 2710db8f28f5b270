#pragma once
// Label files written by our own writers, each with a preview of one colour,
// for the browser's tests.

#include "editor/files/LabelFileIo.h"
#include "editor/files/PreviewImage.h"
#include "platform/records/PrintSettingsBlock.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

namespace tk::shell::test {

// A label file of one empty label whose preview is `colour` at `size`.
inline void WriteLabelWithPreview(const QString& path, const QColor& colour,
                                  QSize size = QSize(200, 100))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    files::LabelFileData data;
    files::LabelViewData view;
    view.printSettings = PrintSettingsBlock::withDefaults();
    data.views.push_back(view);
    data.preview = files::EncodePreview(image);
    QString message;
    ASSERT_TRUE(files::WriteLabelFile(path, data, &message)) << message.toStdString();
}

// True when the colour is near `expected` (JPEG shifts colours a little).
inline bool NearColour(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) < 40 &&
           std::abs(actual.green() - expected.green()) < 40 &&
           std::abs(actual.blue() - expected.blue()) < 40;
}

} // namespace tk::shell::test
