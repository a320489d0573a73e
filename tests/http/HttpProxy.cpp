/*
 * Runs the forward proxy. Each accepted socket gets its own parser in m_parsers, which is removed
 * when the socket is destroyed. Once a request is whole, onReadable records it and emits
 * requestReceived. It then sends a 407 challenge when Proxy-Authorization differs from the
 * expected value, refuses CONNECT or an unmapped host with 502, or calls pass. pass rewrites the
 * request to origin form, connects to the mapped local port and copies the upstream reply back
 * until upstream closes.
 */
#include "HttpProxy.h"

#include <QTcpSocket>
#include <QUrl>

HttpProxy::HttpProxy(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpProxy::onConnection);
}

bool HttpProxy::listen()
{
    // Port 0 lets the system pick a free port; port() reports which one.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 HttpProxy::port() const
{
    return m_server.serverPort();
}

void HttpProxy::forward(const QByteArray &host, quint16 port)
{
    // Host keys are lower-cased here and at lookup, so matching ignores case; a second call for
    // the same host replaces its port.
    m_forward.insert(host.toLower(), port);
}

void HttpProxy::requireCredentials(const QByteArray &user, const QByteArray &password)
{
    // Precomputes the whole header value, so the check is a plain byte comparison: user "u" with
    // password "p" expects "Basic " followed by the base64 of "u:p".
    m_expectedAuthorization =
        user.isEmpty() ? QByteArray() : "Basic " + (user + ':' + password).toBase64();
}

void HttpProxy::onConnection()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        client->setParent(this);
        // A parser lives only as long as its socket; the destroyed handler removes it, so
        // onReadable finds no entry for a socket that is gone.
        m_parsers.insert(client, {});
        connect(client, &QObject::destroyed, this, [this, client] { m_parsers.remove(client); });
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadable(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Handles data already buffered at accept time, which readyRead would not announce again.
        if (client->bytesAvailable() > 0)
            onReadable(client);
    }
}

void HttpProxy::onReadable(QTcpSocket *client)
{
    const auto found = m_parsers.find(client);
    // After one complete request, later bytes on the same connection are ignored.
    if (found == m_parsers.end() || found->complete())
        return;
    found->feed(client->readAll());
    if (found->failed()) {
        client->abort();
        return;
    }
    if (!found->complete())
        return;
    const HttpRequest request = found->request();
    m_requests.append(request);
    Q_EMIT requestReceived(request.target);

    if (!m_expectedAuthorization.isEmpty() &&
        request.header("Proxy-Authorization") != m_expectedAuthorization) {
        ++m_challenges;
        HttpResponse challenge = HttpResponse::withType("text/plain", "credentials needed\n");
        challenge.status = 407;
        challenge.header("Proxy-Authenticate", "Basic realm=\"velmer test proxy\"");
        client->write(challenge.serialize());
        client->disconnectFromHost();
        return;
    }
    const QUrl target(QString::fromLatin1(request.target));
    // An origin-form target or an unknown host yields port 0, which the check below treats as
    // unmapped.
    const quint16 upstream = m_forward.value(target.host().toLatin1().toLower());
    // CONNECT is always refused with 502, even for a mapped host, so no tunnels are made.
    if (request.method == "CONNECT" || !upstream) {
        HttpResponse refusal = HttpResponse::withType("text/plain", "unknown host\n");
        refusal.status = 502;
        client->write(refusal.serialize());
        client->disconnectFromHost();
        return;
    }
    pass(client, request, upstream);
}

void HttpProxy::pass(QTcpSocket *client, const HttpRequest &request, quint16 upstreamPort)
{
    QByteArray head = request.method + ' ' + request.path +
                      (request.query.isEmpty() ? QByteArray() : '?' + request.query) +
                      " HTTP/1.1\r\n";
    for (const auto &[name, value] : request.headers) {
        const QByteArray lower = name.toLower();
        // Proxy headers and the client's Connection header are dropped; a single Connection: close
        // replaces them, so upstream closes when done and the disconnected handler ends the relay.
        if (lower.startsWith("proxy-") || lower == "connection")
            continue;
        head += name + ": " + value + "\r\n";
    }
    head += "Connection: close\r\n\r\n";

    // Parented to the client socket, so it is deleted together with it.
    auto *upstream = new QTcpSocket(client);
    connect(upstream, &QTcpSocket::connected, upstream,
            [upstream, bytes = head + request.body] { upstream->write(bytes); });
    connect(upstream, &QTcpSocket::readyRead, client,
            [upstream, client] { client->write(upstream->readAll()); });
    connect(upstream, &QTcpSocket::disconnected, client, [upstream, client] {
        // Passes on any last unread bytes before closing the client, so a reply that ends with the
        // close is not cut short.
        client->write(upstream->readAll());
        client->disconnectFromHost();
    });
    connect(upstream, &QTcpSocket::errorOccurred, client,
            [client](QAbstractSocket::SocketError error) {
                // A normal close is handled above, once the rest has been passed on.
                if (error != QAbstractSocket::RemoteHostClosedError)
                    client->disconnectFromHost();
            });
    upstream->connectToHost(QHostAddress::LocalHost, upstreamPort);
}
