#pragma once
// The online update's password check: "password=" followed by what the user
// typed (its UTF-8 bytes) must equal the text the update server gave, with
// ASCII letters compared without regard to case. The comparison takes the
// same time wherever the texts differ; neither text is logged or shown.

#include <QByteArray>
#include <QString>

namespace tk::firmware {

bool UpdatePasswordMatches(const QByteArray& serverText, const QString& typed);

// Overwrites the bytes before they are let go.
void Wipe(QByteArray& bytes);

} // namespace tk::firmware
