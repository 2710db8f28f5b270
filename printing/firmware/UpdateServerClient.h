#pragma once
// Fetches from the update server: https with the certificate checked (plain
// http only when the settings allow it), never redirected to a less safe
// address, status 200 only, and at most a given number of bytes: a longer
// body is cut off and refused, as is a body shorter than its announced length.

#include "printing/firmware/UpdateSettings.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace tk::firmware {

enum class FetchError {
    None,
    NoAddress,      // no address is set
    InsecureScheme, // not https, and http is not allowed
    Network,        // no connection, a certificate refused, a time-out, a redirect refused
    Status,         // a status other than 200
    TooLarge,       // longer than allowed
    Truncated,      // shorter than the announced length, or empty
};

class UpdateServerClient : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(FetchError error, QByteArray body)>;

    explicit UpdateServerClient(UpdateSettings settings, QObject* parent = nullptr);
    ~UpdateServerClient() override;

    const UpdateSettings& settings() const { return settings_; }
    // The TLS settings of every request (tests add their own authority).
    void setSslConfiguration(const QSslConfiguration& config) { ssl_ = config; }

    // Fetches `url`; `done` is called once, on this thread, unless the client
    // goes first. One fetch at a time: a new one ends the one under way.
    void fetch(const QUrl& url, qint64 maxBytes, Done done);
    void abort();
    bool busy() const { return reply_ != nullptr; }

private:
    void finish(FetchError error);

    UpdateSettings settings_;
    QNetworkAccessManager* network_ = nullptr;
    std::optional<QSslConfiguration> ssl_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    qint64 maxBytes_ = 0;
    Done done_;
};

} // namespace tk::firmware
