// The checks on values before they reach the engine: what passes is what the engine takes,
// what fails would have ended the program or been misread.
#include "EngineValueCheck.h"

#include <QTest>

using EngineValueCheck::Proxy;

// Lets Proxy::Kind be a data column in proxy_data.
Q_DECLARE_METATYPE(Proxy::Kind)

class EngineValueCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proxy_data();
    void proxy();
    void folder_data();
    void folder();
    void address_data();
    void address();
    void colorRef_data();
    void colorRef();
    void shownValue();
};

// Each row gives the server text and the port field, then the expected kind, host and port. None
// and Refused rows both expect an empty host and port 0. Server text made only of blanks counts as
// no proxy, not as a refusal.
void EngineValueCheckTest::proxy_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<Proxy::Kind>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("usedPort");
    const auto use = Proxy::Kind::Use;
    const auto refused = Proxy::Kind::Refused;
    const auto none = Proxy::Kind::None;

    QTest::newRow("no server") << "" << 8080 << none << "" << 0;
    QTest::newRow("only blanks") << "   " << 0 << none << "" << 0;
    QTest::newRow("host name") << "proxy.example.net" << 3128 << use << "proxy.example.net" << 3128;
    QTest::newRow("host name, no port: 80") << "proxy" << 0 << use << "proxy" << 80;
    QTest::newRow("blanks around the host") << "  proxy  " << 8080 << use << "proxy" << 8080;
    QTest::newRow("IPv4") << "192.0.2.7" << 8080 << use << "192.0.2.7" << 8080;
    QTest::newRow("IPv6 bare") << "2001:db8::1" << 8080 << use << "2001:db8::1" << 8080;
    // Square brackets around an IPv6 host are stripped from the returned host, and a port after
    // them is used when the port field is 0.
    QTest::newRow("IPv6 in brackets with port") << "[::1]:3128" << 0 << use << "::1" << 3128;
    QTest::newRow("host:port") << "proxy:3128" << 0 << use << "proxy" << 3128;
    // A nonzero port field overrides a port written in the text, so 8080 is used instead of 3128.
    QTest::newRow("port field wins over host:port")
        << "proxy:3128" << 8080 << use << "proxy" << 8080;
    // A scheme prefix is stripped, with or without one trailing slash; any further path is refused
    // further down.
    QTest::newRow("address form") << "http://proxy:3128" << 0 << use << "proxy" << 3128;
    QTest::newRow("address form with slash") << "http://proxy:3128/" << 0 << use << "proxy" << 3128;
    // The host must come back exactly as given, with its non-ASCII letter unchanged.
    QTest::newRow("international name in ASCII form")
        << QString::fromUtf8("bücher.example") << 80 << use << QString::fromUtf8("bücher.example")
        << 80;
    QTest::newRow("underscore in a label") << "my_proxy.lan" << 80 << use << "my_proxy.lan" << 80;
    // A port field outside 1 to 65535, including 0 and -1, falls back to 80 rather than refusing
    // the proxy. The same values written after a colon in the server text are refused further
    // down.
    QTest::newRow("port field 0: 80") << "proxy" << 0 << use << "proxy" << 80;
    QTest::newRow("port field 70000: 80") << "proxy" << 70000 << use << "proxy" << 80;
    QTest::newRow("negative port field: 80") << "proxy" << -1 << use << "proxy" << 80;

    // Any control character in the host refuses the whole proxy, whether it is C0, DEL or C1. So
    // does a space inside the host once the outer blanks are trimmed.
    QTest::newRow("NUL in host") << QStringLiteral("proxy") + QChar(0) + QStringLiteral("host")
                                 << 8080 << refused << "" << 0;
    QTest::newRow("tab in host") << "proxy\thost" << 8080 << refused << "" << 0;
    QTest::newRow("line feed in host") << "proxy\nhost" << 8080 << refused << "" << 0;
    QTest::newRow("DEL in host") << "proxy\x7Fhost" << 8080 << refused << "" << 0;
    QTest::newRow("C1 control in host")
        << QStringLiteral("proxy") + QChar(0x85) + QStringLiteral("host") << 8080 << refused << ""
        << 0;
    QTest::newRow("space inside host") << "proxy host" << 8080 << refused << "" << 0;
    QTest::newRow("port 0 in text") << "proxy:0" << 0 << refused << "" << 0;
    QTest::newRow("port 70000 in text") << "proxy:70000" << 0 << refused << "" << 0;
    QTest::newRow("port as text") << "proxy:http" << 0 << refused << "" << 0;
    QTest::newRow("colon with no port") << "proxy:" << 0 << refused << "" << 0;
    // This host is five copies of sixty letters and a dot, 305 characters, which is past 253. The
    // next row has one label of 64 letters, which is past 63.
    QTest::newRow("host over 253 characters")
        << (QString(60, u'a') + u'.').repeated(5) << 80 << refused << "" << 0;
    QTest::newRow("label over 63 characters")
        << QString(64, u'a') + ".lan" << 80 << refused << "" << 0;
    QTest::newRow("empty label") << "proxy..lan" << 80 << refused << "" << 0;
    QTest::newRow("only a colon") << ":" << 80 << refused << "" << 0;
    QTest::newRow("unclosed bracket") << "[::1" << 80 << refused << "" << 0;
    QTest::newRow("not IPv6 in brackets") << "[proxy]:80" << 0 << refused << "" << 0;
    QTest::newRow("address form with a path")
        << "http://proxy:3128/path" << 0 << refused << "" << 0;
    QTest::newRow("address form with control")
        << QStringLiteral("http://pro") + QChar(1) + QStringLiteral("xy") << 0 << refused << ""
        << 0;
    QTest::newRow("slash in host") << "proxy/x" << 80 << refused << "" << 0;
    // A host of 1,048,576 characters must come back refused, with an empty host rather than a
    // shortened one.
    QTest::newRow("megabyte host") << QString(1024 * 1024, u'a') << 80 << refused << "" << 0;
}

void EngineValueCheckTest::proxy()
{
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(Proxy::Kind, kind);
    QFETCH(QString, host);
    QFETCH(int, usedPort);
    const Proxy result = EngineValueCheck::proxy(server, port);
    QCOMPARE(result.kind, kind);
    QCOMPARE(result.host, host);
    QCOMPARE(int(result.port), usedPort);
}

// An empty path counts as usable. Spaces and non-ASCII letters pass, while control characters, a
// lone surrogate and a 5001-character path are refused.
void EngineValueCheckTest::folder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("usable");
    QTest::newRow("none") << "" << true;
    QTest::newRow("absolute") << "/home/user/cookies" << true;
    QTest::newRow("with spaces and accents") << QString::fromUtf8("/home/user/my cöokies") << true;
    QTest::newRow("NUL") << QStringLiteral("/home/user") + QChar(0) + QStringLiteral("x") << false;
    QTest::newRow("line feed") << "/home/user\n/x" << false;
    QTest::newRow("escape") << "/home/\x1B[31m" << false;
    QTest::newRow("lone surrogate") << QStringLiteral("/home/") + QChar(0xD800) << false;
    QTest::newRow("over the path limit") << "/" + QString(5000, u'a') << false;
}

void EngineValueCheckTest::folder()
{
    QFETCH(QString, path);
    QFETCH(bool, usable);
    QCOMPARE(EngineValueCheck::isFolder(path), usable);
}

void EngineValueCheckTest::address_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("usable");
    QTest::newRow("web page") << "http://example.com/a?b=c#d" << true;
    QTest::newRow("typed name") << "example.com" << true;
    QTest::newRow("local file") << "file:///tmp/a b.html" << true;
    QTest::newRow("at the length limit")
        << "http://a/" + QString(EngineValueCheck::LongestAddress - 9, u'x') << true;
    QTest::newRow("one past the length limit")
        << "http://a/" + QString(EngineValueCheck::LongestAddress - 8, u'x') << false;
    QTest::newRow("NUL") << QStringLiteral("http://a/") + QChar(0) << false;
    QTest::newRow("carriage return") << "http://a/\rb" << false;
    QTest::newRow("lone surrogate") << QStringLiteral("http://a/") + QChar(0xDC00) << false;
}

void EngineValueCheckTest::address()
{
    QFETCH(QString, address);
    QFETCH(bool, usable);
    QCOMPARE(EngineValueCheck::isAddress(address), usable);
}

// Colours from 0 to 0xFFFFFF pass. 0x80000008 read as qint32 is negative, is sign-extended into
// qint64, and still passes. 0x1000000 and 0x7FFFFFFF are refused.
void EngineValueCheckTest::colorRef_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("usable");
    QTest::newRow("black") << qint64(0) << true;
    QTest::newRow("white") << qint64(0xFFFFFF) << true;
    QTest::newRow("system colour") << qint64(qint32(0x80000008)) << true;
    QTest::newRow("past white") << qint64(0x1000000) << false;
    QTest::newRow("largest number") << qint64(0x7FFFFFFF) << false;
}

void EngineValueCheckTest::colorRef()
{
    QFETCH(qint64, value);
    QFETCH(bool, usable);
    QCOMPARE(EngineValueCheck::isColorRef(value), usable);
}

// shown writes control characters as \x and two hex digits. It cuts a 10000-character value to 200
// characters plus a closing ellipsis, 201 in all.
void EngineValueCheckTest::shownValue()
{
    QCOMPARE(EngineValueCheck::shown(QStringLiteral("proxy") + QChar(0) + QStringLiteral("host\t")),
             QStringLiteral("proxy\\x00host\\x09"));
    const QString shown = EngineValueCheck::shown(QString(10000, u'a'));
    QCOMPARE(shown.size(), 201);
    QVERIFY(shown.endsWith(QChar(0x2026)));
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(EngineValueCheckTest)
#include "tst_enginevaluecheck.moc"
