#include "printing/firmware/UpdateServerClient.h"

#include "printing/firmware/UpdatePassword.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tk::firmware {

UpdateServerClient::UpdateServerClient(UpdateSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), network_(new QNetworkAccessManager(this))
{
}

UpdateServerClient::~UpdateServerClient()
{
    done_ = nullptr;
    abort();
    Wipe(body_);
}

void UpdateServerClient::abort()
{
    if (reply_) {
        QNetworkReply* r = reply_;
        reply_ = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void UpdateServerClient::fetch(const QUrl& url, qint64 maxBytes, Done done)
{
    abort();
    Wipe(body_);
    done_ = std::move(done);
    maxBytes_ = maxBytes;
    if (url.isEmpty() || !url.isValid() || url.isRelative()) {
        finish(FetchError::NoAddress);
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("https") &&
        !(scheme == QStringLiteral("http") && settings_.allowInsecureHttp)) {
        finish(FetchError::InsecureScheme);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(settings_.timeoutSeconds * 1000);
    request.setHeader(QNetworkRequest::UserAgentHeader, settings_.userAgent);
    if (ssl_)
        request.setSslConfiguration(*ssl_);
    reply_ = network_->get(request);
    QNetworkReply* r = reply_;
    connect(r, &QNetworkReply::readyRead, this, [this, r] {
        if (r != reply_)
            return;
        const qint64 room = maxBytes_ - body_.size();
        const QByteArray part = r->read(room + 1);
        if (part.size() > room) {
            finish(FetchError::TooLarge);
            return;
        }
        body_.append(part);
    });
    connect(r, &QNetworkReply::finished, this, [this, r] {
        if (r != reply_)
            return;
        if (r->error() != QNetworkReply::NoError) {
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            finish(status != 0 && status != 200 ? FetchError::Status : FetchError::Network);
            return;
        }
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) {
            finish(FetchError::Status);
            return;
        }
        const QByteArray rest = r->read(maxBytes_ - body_.size() + 1);
        if (body_.size() + rest.size() > maxBytes_) {
            finish(FetchError::TooLarge);
            return;
        }
        body_.append(rest);
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (body_.isEmpty() || (length.isValid() && length.toLongLong() != body_.size())) {
            finish(FetchError::Truncated);
            return;
        }
        finish(FetchError::None);
    });
}

void UpdateServerClient::finish(FetchError error)
{
    abort();
    Done done = std::move(done_);
    done_ = nullptr;
    QByteArray body;
    if (error == FetchError::None)
        body.swap(body_);
    Wipe(body_);
    if (done)
        done(error, std::move(body));
}

} // namespace tk::firmware
