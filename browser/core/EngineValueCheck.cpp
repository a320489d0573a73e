/*
 * Checks values bound for the web engine, using small local helpers with no shared state. The
 * control-character test underlies every check. isHost passes any name containing a colon to the
 * IPv6 test. proxy cuts a host and port out of the server text, then runs the host through isHost
 * and the port through portOf.
 */
#include "EngineValueCheck.h"

#include <QUrl>

namespace EngineValueCheck {
namespace {
constexpr qsizetype LongestPath = 4095;
constexpr qsizetype LongestShown = 200;

bool isControl(QChar c)
{
    // This covers C0, DEL and C1 control characters; tab and newline are below 0x20, so they count
    // too.
    return c.unicode() < 0x20 || c.unicode() == 0x7F ||
           (c.unicode() >= 0x80 && c.unicode() <= 0x9F);
}

bool hasControl(const QString &text)
{
    for (const QChar c : text) {
        if (isControl(c))
            return true;
    }
    return false;
}

bool isIPv6(const QString &address)
{
    if (address.isEmpty() || hasControl(address))
        return false;
    // A character filter allows only hex digits, colons and dots, with dots for forms such as
    // ::ffff:1.2.3.4. QUrl in strict mode then parses the bracketed address.
    for (const QChar c : address) {
        if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f') || c == u':' ||
              c == u'.'))
            return false;
    }
    const QUrl url(QStringLiteral("http://[%1]/").arg(address), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

// A port written in text: digits only, 1 to 65535.
int portOf(const QString &text)
{
    // More than five characters can never make a port from 1 to 65535. The strings "0", "65536"
    // and "8a" all give 0, which callers read as no port.
    if (text.isEmpty() || text.size() > 5)
        return 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535 ? port : 0;
}
} // namespace

bool isHost(const QString &host)
{
    if (host.isEmpty() || !host.isValidUtf16() || hasControl(host))
        return false;
    // Any colon makes the host an IPv6 candidate, so "host:80" fails here; proxy splits off the
    // port before calling.
    if (host.contains(u':'))
        return isIPv6(host);
    // QUrl::toAce returns an empty result for a name it cannot convert, and the next test refuses
    // that. The 253-character limit applies to the converted form.
    const QString ascii = QString::fromLatin1(QUrl::toAce(host, QUrl::AceTransitionalProcessing));
    if (ascii.isEmpty() || ascii.size() > 253)
        return false;
    QString name = ascii;
    // A single trailing dot is dropped, but "a.." still leaves an empty label and fails.
    if (name.endsWith(u'.'))
        name.chop(1);
    const QStringList labels = name.split(u'.');
    for (const QString &label : labels) {
        if (label.isEmpty() || label.size() > 63)
            return false;
        for (const QChar c : label) {
            const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                                 (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
            if (!allowed)
                return false;
        }
    }
    return true;
}

Proxy proxy(const QString &server, int port)
{
    // The server text is read in one of four shapes, tried in order: a URL with a scheme, a
    // bracketed IPv6 address, text with exactly one colon as host:port, or else a bare host. A
    // bare IPv6 address has several colons, so it reaches the last branch.
    const QString text = server.trimmed();
    if (text.isEmpty())
        return {};
    const Proxy refused{Proxy::Kind::Refused, {}, 0};
    QString host;
    QString portText;
    bool portGiven = false;
    if (text.contains(QLatin1String("://"))) {
        if (hasControl(text))
            return refused;
        const QUrl url(text, QUrl::StrictMode);
        // Only scheme, host and port may be given. A path other than "/", a query, a fragment or
        // user info refuses the proxy.
        if (!url.isValid() || (url.path() != QLatin1String("/") && !url.path().isEmpty()) ||
            url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
            return refused;
        host = url.host();
        if (url.port() > 0) {
            portText = QString::number(url.port());
            portGiven = true;
        } else if (text.section(QLatin1String("://"), 1).section(u'/', 0, 0).endsWith(u':')) {
            portGiven = true; // "host:" with nothing after the colon
        }
    } else if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return refused;
        // For "[::1]:8080" close is 4, giving host "::1" and port text "8080".
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return refused;
            portText = rest.mid(1);
            portGiven = true;
        }
        if (!isIPv6(host))
            return refused;
    } else if (text.count(u':') == 1) {
        const qsizetype colon = text.indexOf(u':');
        host = text.left(colon);
        portText = text.mid(colon + 1);
        portGiven = true;
    } else {
        host = text; // a name, an IPv4 address, or a bare IPv6 address
    }
    if (!isHost(host))
        return refused;
    const int textPort = portGiven ? portOf(portText) : 0;
    if (portGiven && textPort == 0)
        return refused;
    // proxy("h:8080", 3128) uses 3128, proxy("h:8080", 0) uses 8080, and proxy("h", 0) falls back
    // to 80.
    int chosen = port >= 1 && port <= 65535 ? port : textPort;
    if (chosen == 0)
        chosen = 80;
    return {Proxy::Kind::Use, host, quint16(chosen)};
}

bool isFolder(const QString &path)
{
    // An empty path passes at once; length, UTF-16 validity and control characters are tested only
    // on a non-empty path.
    return path.isEmpty() ||
           (path.size() <= LongestPath && path.isValidUtf16() && !hasControl(path));
}

bool isAddress(const QString &address)
{
    return address.size() <= LongestAddress && address.isValidUtf16() && !hasControl(address);
}

bool isColorRef(qint64 value)
{
    // Negative values name system colours, which never reach the engine as numbers.
    return value <= 0xFFFFFF;
}

QString shown(const QString &value)
{
    QString out;
    // Only the first 200 characters are copied, and each control character grows to four (NUL
    // becomes \x00). The result can therefore be longer than 200 characters before the ellipsis is
    // added.
    for (const QChar c : value.left(LongestShown)) {
        if (isControl(c))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    if (value.size() > LongestShown)
        out += QChar(0x2026);
    return out;
}
} // namespace EngineValueCheck
