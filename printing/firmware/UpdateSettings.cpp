#include "printing/firmware/UpdateSettings.h"

#include "model/SettingsStore.h"
#include "platform/xml/xml.h"

#include <optional>
#include <string>

namespace tk::firmware {

namespace {

// The first "<...>" item of a key under the program's settings, its escapes undone.
std::optional<QString> readText(const char* key)
{
    XmlTree tree = SettingsTree();
    if (!tree)
        return std::nullopt;
    const auto value = xml_readtext(tree, std::string("<Kestrove><User><Jqx><Update>") + key);
    if (!value)
        return std::nullopt;
    const std::size_t open = value->find('<');
    const std::size_t close = value->find('>', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return std::nullopt;
    QString text = QString::fromStdString(value->substr(open + 1, close - open - 1));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

int readInt(const char* key, int fallback, int lowest)
{
    bool ok = false;
    const int v = readText(key).value_or(QString()).toInt(&ok);
    return ok && v >= lowest ? v : fallback;
}

} // namespace

QUrl UpdateSettings::passwordUrl() const
{
    if (passwordAddress.isEmpty() || !passwordAddress.isRelative())
        return passwordAddress;
    return serverBase.isEmpty() ? QUrl() : serverBase.resolved(passwordAddress);
}

UpdateSettings LoadUpdateSettings()
{
    UpdateSettings s;
    s.serverBase = QUrl(readText("<ServerBase>").value_or(QString()));
    s.passwordAddress = QUrl(readText("<PasswordAddress>").value_or(QString()));
    s.allowInsecureHttp = readInt("<AllowInsecureHttp>", 0, 0) == 1;
    s.timeoutSeconds = readInt("<TimeoutSeconds>", s.timeoutSeconds, 1);
    s.restartWaitSeconds = readInt("<RestartWaitSeconds>", s.restartWaitSeconds, 1);
    if (const auto agent = readText("<UserAgent>"))
        s.userAgent = *agent;
    return s;
}

} // namespace tk::firmware
