/*
 * Serves fixed answers over http or https on a loopback port that the system picks, so update code
 * can be run against a real socket. A test fills the table with set(), builds its addresses from
 * base(), and reads afterwards which paths were asked for. Each accepted connection gets its own
 * socket, whose bytes are gathered until the request head is complete; one answer is then written
 * and the connection closed. With TLS on, the sockets use the shared TestCertificate, and the
 * client needs the configuration from trusting() to accept it. The server works through signals,
 * so the thread that owns it must keep its event loop running while a client waits.
 */
#pragma once
// A small web server on 127.0.0.1 for the online update: https with a
// certificate made when the suite first needs it (openssl), or plain http.
// It answers GET by path from a table, on the test's own event loop.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

namespace tk::test {

// A certificate for 127.0.0.1, made once per test process.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    // False when openssl could not be run or its files could not be read; get() reports no failure
    // of its own, so a test that needs https has to ask here.
    bool valid() const { return !certificate.isNull() && !key.isNull(); }

    static const TestCertificate& get()
    {
        // A function-local static: the first caller pays for making the key, and later callers
        // share the result.
        static const TestCertificate made = [] {
            TestCertificate t;
            QTemporaryDir dir;
            const QString key = dir.filePath("key.pem"), cert = dir.filePath("cert.pem");
            // This blocks until openssl ends. The key is written without a pass phrase because
            // QSslKey is given none below, and the address is named as an IP entry because clients
            // compare the host with that list.
            const int rc = QProcess::execute("openssl", {"req", "-x509", "-newkey", "rsa:2048",
                                                         "-nodes", "-keyout", key, "-out", cert,
                                                         "-days", "2", "-subj", "/CN=127.0.0.1",
                                                         "-addext", "subjectAltName=IP:127.0.0.1"});
            // Declared after dir, so both files are closed before the temporary folder is removed.
            // The key and certificate live on in memory only.
            QFile k(key), c(cert);
            if (rc == 0 && k.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly)) {
                t.key = QSslKey(k.readAll(), QSsl::Rsa);
                t.certificate = QSslCertificate(c.readAll());
            }
            return t;
        }();
        return made;
    }

    // The client side that trusts this certificate.
    QSslConfiguration trusting() const
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        // The certificate is self-signed, so it is its own authority and adding it to the list is
        // enough.
        c.addCaCertificate(certificate);
        return c;
    }
};

class LocalUpdateServer : public QTcpServer
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // whole lines, each ending in CR LF
    };

    explicit LocalUpdateServer(bool tls) : tls_(tls)
    {
        // Port 0 lets the system choose a free port, so base() is only meaningful after this call.
        EXPECT_TRUE(listen(QHostAddress::LocalHost, 0));
    }

    QString base() const
    {
        // The address ends in a slash, while the table is keyed by the path as requested, with its
        // leading slash: base() + "a.xml" is answered by set("/a.xml", ...).
        return QStringLiteral("%1://127.0.0.1:%2/").arg(tls_ ? "https" : "http").arg(serverPort());
    }
    void set(const QString& path, Answer answer) { answers_[path] = std::move(answer); }
    const QStringList& requests() const { return requests_; }

protected:
    // Replaces the base class's handling, so no connection is queued for nextPendingConnection;
    // the socket is driven by the signals connected here.
    void incomingConnection(qintptr handle) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // A failed handshake, such as a client that refuses the certificate, drops the connection
        // at once.
        connect(socket, &QSslSocket::errorOccurred, socket, [socket] { socket->abort(); });
        if (tls_) {
            const TestCertificate& t = TestCertificate::get();
            socket->setLocalCertificate(t.certificate);
            socket->setPrivateKey(t.key);
            // The certificate and key have to be in place before the handshake starts.
            socket->startServerEncryption();
        }
    }

private:
    void read(QSslSocket* socket)
    {
        // A request may arrive in several pieces, so the bytes are kept per socket until the blank
        // line that ends the head.
        QByteArray& in = pending_[socket];
        in += socket->readAll();
        const qsizetype end = in.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // "GET /a.xml HTTP/1.1" splits into three parts and part 1 is the path. The parts are
        // copies, which matters because the next line destroys the buffer that in refers to.
        const QList<QByteArray> first = in.left(in.indexOf("\r\n")).split(' ');
        pending_.remove(socket);
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        requests_.push_back(path);
        const Answer a = answers_.value(path, Answer{404, "not here", {}});
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\n";
        out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        // Pasted in as it stands, so a last line without its CR LF would run into the Connection
        // header.
        out += a.extraHeaders;
        out += "Connection: close\r\n\r\n";
        out += a.body;
        socket->write(out);
        // Closes only after the bytes just written have been sent, so the answer is not cut short.
        socket->disconnectFromHost();
    }

    bool tls_;
    QMap<QString, Answer> answers_;
    QMap<QSslSocket*, QByteArray> pending_;
    QStringList requests_;
};

} // namespace tk::test
