/*
 * Builds and reads plain HTTP/1.1 messages for the test server and proxy. HttpRequestParser::feed
 * gathers bytes until the blank line that ends the head. It then splits the request line into
 * method, target and version, strips any scheme and host from the target to get path and query,
 * collects the headers, and waits for as many body bytes as Content-Length gives. HttpResponse is
 * filled by its static makers and header(). serialize() turns it into bytes, adding Content-Length
 * and Connection: close itself, and asks httpReasonPhrase for the phrase when reason is empty.
 */
#include "HttpMessage.h"

QByteArray HttpRequest::header(const QByteArray &name) const
{
    // Scans in header order, so with duplicate names the first one wins; the comparison ignores
    // case, so "content-length" finds "Content-Length".
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

HttpResponse HttpResponse::html(const QByteArray &body)
{
    return withType("text/html; charset=utf-8", body);
}

HttpResponse HttpResponse::withType(const QByteArray &contentType, const QByteArray &body)
{
    HttpResponse response;
    response.headers.append({"Content-Type", contentType});
    response.body = body;
    return response;
}

HttpResponse &HttpResponse::header(const QByteArray &name, const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

QByteArray HttpResponse::serialize(bool withBody) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                     (reason.isEmpty() ? httpReasonPhrase(status) : reason) + "\r\n";
    for (const auto &[key, value] : headers)
        out += key + ": " + value + "\r\n";
    // Derived from the body even when withBody is false, so an answer to HEAD announces the length
    // the body would have had.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (withBody)
        out += body;
    return out;
}

bool HttpRequestParser::feed(const QByteArray &bytes)
{
    // Once the parser has finished or failed, further bytes are ignored and the earlier outcome is
    // returned again.
    if (m_complete || m_failed)
        return m_complete;
    m_buffer += bytes;
    if (!m_headersDone) {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            // A request head bigger than this is not something a test sends.
            m_failed = m_buffer.size() > 1024 * 1024;
            return false;
        }
        // Splits on '\n' only; the '\r' left at the end of each line is removed by trimmed()
        // below.
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        // Drops the head and its 4-byte terminator, keeping any body bytes that arrived in the
        // same piece.
        m_buffer.remove(0, end + 4);
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        if (first.size() != 3) {
            m_failed = true;
            return false;
        }
        m_request.method = first[0];
        m_request.target = first[1];
        m_request.version = first[2];
        QByteArray pathAndQuery = m_request.target;
        if (const qsizetype scheme = pathAndQuery.indexOf("://"); scheme >= 0) {
            const qsizetype slash = pathAndQuery.indexOf('/', scheme + 3);
            pathAndQuery = slash < 0 ? QByteArray("/") : pathAndQuery.mid(slash);
        }
        const qsizetype question = pathAndQuery.indexOf('?');
        m_request.path = question < 0 ? pathAndQuery : pathAndQuery.left(question);
        m_request.query = question < 0 ? QByteArray() : pathAndQuery.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a colon, or with the colon first, are skipped.
            if (colon > 0)
                m_request.headers.append(
                    {line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing or non-numeric Content-Length gives 0, so the request completes at once with
        // an empty body.
        m_bodyLength = m_request.header("Content-Length").toLongLong();
        m_headersDone = true;
    }
    // Bytes beyond the body stay in m_buffer; they are not parsed as another request.
    if (m_buffer.size() >= m_bodyLength) {
        m_request.body = m_buffer.left(m_bodyLength);
        m_buffer.remove(0, m_bodyLength);
        m_complete = true;
    }
    return m_complete;
}

QByteArray httpReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 407:
        return "Proxy Authentication Required";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        // Any code not listed above gets this generic phrase.
        return "Status";
    }
}
