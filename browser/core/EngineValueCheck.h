#pragma once

#include <QString>

// Values from the settings and the stores are checked here before they are handed to the
// engine: it takes some of them apart in another process, and a value it cannot take there
// (a host name with a NUL, say) ends the whole program. What fails a check is not passed on.
namespace EngineValueCheck {

// The proxy the engine is to use.
struct Proxy
{
    enum class Kind
    {
        None,    // no proxy server set
        Use,     // use host and port
        Refused, // set, but not a proxy the engine can take
    };
    Kind kind = Kind::None;
    QString host; // an IPv6 address without brackets
    quint16 port = 0;

    bool operator==(const Proxy &) const = default;
};

// The proxy for a server field ("host", "host:port", "[v6]:port", "http://host:port") and a
// port field. A port field from 1 to 65535 wins; otherwise the port in the server text, else 80.
// A port in the server text that is no number from 1 to 65535 refuses the proxy, as does a
// host that is neither an IP address nor a host name.
Proxy proxy(const QString &server, int port);

// A host name (letters, digits, '-' and '_' in dot-separated labels of at most 63 characters,
// at most 253 in all, international names in their ASCII form) or an IPv4 or IPv6 address.
bool isHost(const QString &host);

// A folder the engine can be given: empty (none) or a path without control characters, of
// valid text, shorter than the system's path limit.
bool isFolder(const QString &path);

// An address the engine can be asked to load: without control characters, of valid text, and
// no longer than the engine's limit for an address.
bool isAddress(const QString &address);
inline constexpr qsizetype LongestAddress = 2 * 1024 * 1024;

// A colour number: a COLORREF (0x00BBGGRR) or a negative system colour.
bool isColorRef(qint64 value);

// A value as a message may show it: control characters written as \xNN, and a long value cut.
QString shown(const QString &value);
} // namespace EngineValueCheck
