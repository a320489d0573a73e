#pragma once

#include "HttpMessage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed or computed answers by path, every
// request recorded, and answers that can be held back until the test releases them. Each
// connection carries one request and is closed after the answer. It speaks HTTPS instead when
// given a certificate.
class HttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    // Serves HTTPS with the certificate and private key of these PEM files; call before
    // listen(). False when either cannot be read.
    bool useTls(const QString &certificateFile, const QString &keyFile);
    // The host url() names, for a name the engine is told to find at 127.0.0.1.
    void setHost(const QString &host) { m_host = host; }

    // Listens on a free port of 127.0.0.1.
    bool listen();
    quint16 port() const;
    // http://127.0.0.1:port + path, or https:// when serving TLS.
    QUrl url(const QString &path) const;
    QString address(const QString &path) const { return url(path).toString(); }

    void route(const QByteArray &path, const HttpResponse &response);
    void route(const QByteArray &path, Handler handler);

    // Requests for path get no answer until release(path); held ones are then answered.
    void hold(const QByteArray &path);
    void release(const QByteArray &path);
    int heldCount(const QByteArray &path) const;

    QList<HttpRequest> requests() const { return m_requests; }
    QList<HttpRequest> requestsFor(const QByteArray &path) const;
    int count(const QByteArray &path) const { return requestsFor(path).size(); }
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    // After a request was recorded (and answered unless held).
    void requestReceived(const QByteArray &path);

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const HttpRequest &request);

    struct Held
    {
        QPointer<QTcpSocket> socket;
        HttpRequest request;
    };

    std::unique_ptr<QTcpServer> m_server;
    QString m_host = QStringLiteral("127.0.0.1");
    bool m_tls = false;
    QHash<QTcpSocket *, HttpRequestParser> m_parsers;
    QHash<QByteArray, Handler> m_routes;
    QSet<QByteArray> m_holding;
    QList<Held> m_held;
    QList<HttpRequest> m_requests;
};
