/*
 * Runs the test server. onConnection gives each socket its own parser, and onReadable feeds it.
 * Once a request is whole, onReadable records it and either answers at once or parks the socket
 * and request in m_held when the path is held. release() answers the parked ones for a path, and
 * the destructor aborts any still waiting. answer() looks up the route, falls back to 404, writes
 * the reply, optionally in two timed parts, and closes the connection. useTls swaps the plain
 * listener for a TLS one, which must happen before listen().
 */
#include "HttpServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

// Starts with a plain TCP listener; useTls may replace it later.
HttpServer::HttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer)
{
    connect(m_server.get(), &QTcpServer::newConnection, this, &HttpServer::onConnection);
}

HttpServer::~HttpServer()
{
    // Held requests never received an answer; aborting closes their connections at once.
    for (const Held &held : std::as_const(m_held)) {
        if (held.socket)
            held.socket->abort();
    }
}

bool HttpServer::useTls(const QString &certificateFile, const QString &keyFile)
{
    QFile certificateIn(certificateFile);
    QFile keyIn(keyFile);
    if (!certificateIn.open(QIODevice::ReadOnly) || !keyIn.open(QIODevice::ReadOnly))
        return false;
    const QSslCertificate certificate(&certificateIn, QSsl::Pem);
    // The key is read as RSA, so a key of another type is null and useTls returns false.
    const QSslKey key(&keyIn, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // Clients are never asked for certificates.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto *server = new QSslServer;
    server->setSslConfiguration(configuration);
    // A connection is handed over once its handshake is done.
    connect(server, &QSslServer::pendingConnectionAvailable, this, &HttpServer::onConnection);
    // Deletes the plain listener it replaces, so a server that was already listening stops; hence
    // useTls must precede listen().
    m_server.reset(server);
    m_tls = true;
    return true;
}

bool HttpServer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QUrl HttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("%1://%2:%3%4")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), m_host)
                    .arg(port())
                    .arg(path));
}

void HttpServer::route(const QByteArray &path, const HttpResponse &response)
{
    // The response is copied into the handler, so later changes to the caller's object have no
    // effect; routing the same path again replaces the old route.
    m_routes.insert(path, [response](const HttpRequest &) { return response; });
}

void HttpServer::route(const QByteArray &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

void HttpServer::hold(const QByteArray &path)
{
    m_holding.insert(path);
}

void HttpServer::release(const QByteArray &path)
{
    m_holding.remove(path);
    // Works on a copy and rebuilds m_held from the entries for other paths; matching entries are
    // answered only if their socket still exists.
    const QList<Held> held = m_held;
    m_held.clear();
    for (const Held &entry : held) {
        if (entry.request.path != path)
            m_held.append(entry);
        else if (entry.socket)
            answer(entry.socket, entry.request);
    }
}

int HttpServer::heldCount(const QByteArray &path) const
{
    int n = 0;
    for (const Held &entry : m_held)
        n += entry.request.path == path;
    return n;
}

QList<HttpRequest> HttpServer::requestsFor(const QByteArray &path) const
{
    QList<HttpRequest> found;
    for (const HttpRequest &request : m_requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

void HttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_parsers.insert(socket, {});
        connect(socket, &QObject::destroyed, this, [this, socket] { m_parsers.remove(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            onReadable(socket);
    }
}

void HttpServer::onReadable(QTcpSocket *socket)
{
    const auto found = m_parsers.find(socket);
    if (found == m_parsers.end())
        return;
    HttpRequestParser *parser = &*found;
    if (parser->complete())
        return;
    parser->feed(socket->readAll());
    if (parser->failed()) {
        socket->abort();
        return;
    }
    if (!parser->complete())
        return;
    const HttpRequest request = parser->request();
    m_requests.append(request);
    // The socket stays open while held; since a disconnect deletes it, the QPointer in Held lets
    // release skip one the client has closed meanwhile.
    if (m_holding.contains(request.path))
        m_held.append({socket, request});
    else
        answer(socket, request);
    // Emitted after answering, so an unheld reply has already been written when listeners run.
    Q_EMIT requestReceived(request.path);
}

void HttpServer::answer(QTcpSocket *socket, const HttpRequest &request)
{
    const auto route = m_routes.constFind(request.path);
    const HttpResponse response = route != m_routes.constEnd()
                                      ? (*route)(request)
                                      : HttpResponse::withType("text/plain", "not found\n");
    HttpResponse sent = response;
    // An unmatched path gets a plain-text "not found" body with status 404.
    if (route == m_routes.constEnd())
        sent.status = 404;
    const QByteArray bytes = sent.serialize(request.method != "HEAD");
    // Offset where the body starts within bytes; for HEAD no body is included, so it equals the
    // full length.
    const qsizetype bodyStart = bytes.size() - (request.method != "HEAD" ? sent.body.size() : 0);
    if (sent.pauseAfter < 0 || request.method == "HEAD") {
        socket->write(bytes);
        socket->disconnectFromHost();
        return;
    }
    // With a 100-byte head, a 50-byte body and pauseAfter 20, the first write is 120 bytes and the
    // last 30 follow pauseMs later; a pauseAfter past the body's end sends everything at first and
    // nothing more later.
    const qsizetype first = qMin(bytes.size(), bodyStart + sent.pauseAfter);
    socket->write(bytes.left(first));
    // Using the socket as context means the timer does nothing if the socket is destroyed before
    // it fires.
    QTimer::singleShot(sent.pauseMs, socket, [socket, rest = bytes.mid(first)] {
        socket->write(rest);
        socket->disconnectFromHost();
    });
}
