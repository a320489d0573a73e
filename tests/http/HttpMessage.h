#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request as a test server or proxy received it.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;  // as sent: "/path?q" to a server, "http://host/path" to a proxy
    QByteArray path;    // the target's path, without query
    QByteArray query;   // without the '?'
    QByteArray version; // "HTTP/1.1"
    HttpHeaders headers;
    QByteArray body;

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct HttpResponse
{
    int status = 200;
    QByteArray reason; // empty: the usual phrase for the status
    HttpHeaders headers;
    QByteArray body;
    // A body sent in two parts: the first pauseAfter bytes at once, the rest pauseMs later, so
    // a client sees a transfer in progress. Negative: all at once.
    qsizetype pauseAfter = -1;
    int pauseMs = 0;

    static HttpResponse html(const QByteArray &body);
    static HttpResponse withType(const QByteArray &contentType, const QByteArray &body);
    HttpResponse &header(const QByteArray &name, const QByteArray &value);
    // Status line, headers with Content-Length and Connection: close, blank line, body (left
    // out for an answer to HEAD).
    QByteArray serialize(bool withBody = true) const;
};

// Reads requests from a stream of bytes; tolerant of data arriving in pieces.
class HttpRequestParser
{
public:
    // Adds bytes; true once a whole request is there.
    bool feed(const QByteArray &bytes);
    bool complete() const { return m_complete; }
    bool failed() const { return m_failed; }
    const HttpRequest &request() const { return m_request; }

private:
    QByteArray m_buffer;
    HttpRequest m_request;
    bool m_headersDone = false;
    qsizetype m_bodyLength = 0;
    bool m_complete = false;
    bool m_failed = false;
};

// The usual reason phrase for a status code.
QByteArray httpReasonPhrase(int status);
