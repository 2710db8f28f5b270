#include "printing/firmware/UpdatePassword.h"

#include "platform/core/Secret.h"

#include <string_view>

namespace tk::firmware {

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
    if (!bytes.isEmpty())
        WipeBytes(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

} // namespace tk::firmware
