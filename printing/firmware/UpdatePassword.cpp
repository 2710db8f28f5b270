#include "printing/firmware/UpdatePassword.h"

#include <cstdint>

namespace tk::firmware {

namespace {

std::uint8_t foldAscii(std::uint8_t c)
{
    return c >= 'A' && c <= 'Z' ? std::uint8_t(c + ('a' - 'A')) : c;
}

} // namespace

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= foldAscii(std::uint8_t(a[i])) ^ foldAscii(std::uint8_t(b[i]));
    return diff == 0;
}

bool UpdatePasswordMatches(const QByteArray& serverText, const QString& typed)
{
    QByteArray form = QByteArrayLiteral("password=") + typed.toUtf8();
    const bool same = SameIgnoringAsciiCase(
        std::string_view(form.constData(), std::size_t(form.size())),
        std::string_view(serverText.constData(), std::size_t(serverText.size())));
    Wipe(form);
    return same;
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
