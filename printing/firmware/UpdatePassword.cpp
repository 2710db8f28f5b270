#include "printing/firmware/UpdatePassword.h"

#include <cstdint>

namespace tk::firmware {

namespace {

std::uint8_t foldAscii(std::uint8_t c)
{
    return c >= 'A' && c <= 'Z' ? std::uint8_t(c + ('a' - 'A')) : c;
}

} // namespace

bool UpdatePasswordMatches(const QByteArray& serverText, const QString& typed)
{
    QByteArray form = QByteArrayLiteral("password=") + typed.toUtf8();
    bool same = form.size() == serverText.size();
    std::uint8_t diff = 0;
    if (same)
        for (qsizetype i = 0; i < form.size(); ++i)
            diff |= foldAscii(std::uint8_t(form[i])) ^ foldAscii(std::uint8_t(serverText[i]));
    Wipe(form);
    return same && diff == 0;
}

void Wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty()) {
        volatile char* p = bytes.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            p[i] = 0;
    }
    bytes.clear();
}

} // namespace tk::firmware
