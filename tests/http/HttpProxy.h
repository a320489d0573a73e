#pragma once

#include "HttpMessage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP forward proxy on 127.0.0.1 for tests. It passes requests for the hosts it was
// told about to a local port and answers anything else with 502, so a test can give a made-up
// host name that only this proxy resolves. It can demand Basic credentials with a 407.
class HttpProxy : public QObject
{
    Q_OBJECT
public:
    explicit HttpProxy(QObject *parent = nullptr);

    bool listen();
    quint16 port() const;

    // Requests for host (any port) go to 127.0.0.1:port.
    void forward(const QByteArray &host, quint16 port);
    // Demands these credentials; an empty user demands none.
    void requireCredentials(const QByteArray &user, const QByteArray &password);

    // Every request as received, absolute target and Proxy-Authorization included.
    QList<HttpRequest> requests() const { return m_requests; }
    int challenges() const { return m_challenges; }
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const QByteArray &target);

private:
    void onConnection();
    void onReadable(QTcpSocket *client);
    void pass(QTcpSocket *client, const HttpRequest &request, quint16 upstreamPort);

    QTcpServer m_server;
    QHash<QTcpSocket *, HttpRequestParser> m_parsers;
    QHash<QByteArray, quint16> m_forward;
    QByteArray m_expectedAuthorization;
    QList<HttpRequest> m_requests;
    int m_challenges = 0;
};
