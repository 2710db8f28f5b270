#pragma once
// Where the online update fetches from, and its limits: kept in the settings
// under "<Update>". The server's base address has no built-in value: without
// it online update is off. Plain http is refused unless the settings allow it.

#include <QString>
#include <QUrl>

namespace tk::firmware {

struct UpdateSettings
{
    QUrl serverBase;                // "<Update><ServerBase>": absolute, ends in "/"
    QUrl passwordAddress;           // "<Update><PasswordAddress>": absolute or below the base
    bool allowInsecureHttp = false; // "<Update><AllowInsecureHttp>" 1
    int timeoutSeconds = 60;        // "<Update><TimeoutSeconds>"
    int restartWaitSeconds = 120;   // "<Update><RestartWaitSeconds>"
    QString userAgent = QStringLiteral("Tarnwick");

    // The password address resolved against the base (empty when neither is set).
    QUrl passwordUrl() const;
};

// The values of the open settings file; defaults for those missing.
UpdateSettings LoadUpdateSettings();

} // namespace tk::firmware
