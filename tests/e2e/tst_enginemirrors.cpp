// The engine-wide mirrors on the real engine: what a local server and a local proxy actually
// receive with each cookie mode, cookie folder, image, frame and proxy setting, and the
// colours pages are shown in.

#include "BrowserEngine.h"
#include "EngineTestSupport.h"
#include "EngineWebView.h"
#include "HttpProxy.h"
#include "HttpServer.h"
#include "ScriptedQuestions.h"

#include <QDirIterator>
#include <QFile>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>
#include <memory>

using namespace EngineTest;

// Any change in a watched folder.
class FolderChanges : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Lets one QSignalSpy wait on both QFileSystemWatcher signals at once, since each connect in
    // waitUntilFolderHolds routes its signal here.
    void changed();
};

namespace {
// head is placed after the title; the colours test uses it for a page's own style sheet.
QByteArray page(const QByteArray &title, const QByteArray &body, const QByteArray &head = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title>" +
           head + "</head><body>" + body + "</body></html>";
}

// Served as /pixel.png; images() compares its naturalWidth with the request count, so it is
// expected to be one pixel wide once loaded.
QByteArray pixel()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
                                  "+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
}

// Whether any file under folder holds these bytes (cookie names are stored as text).
bool folderHolds(const QString &folder, const QByteArray &bytes)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is skipped, not treated as a failure.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes))
            return true;
    }
    return false;
}

// The engine writes its cookie jar in the background; waits until the folder holds bytes.
bool waitUntilFolderHolds(const QString &folder, const QByteArray &bytes)
{
    // Each round builds a fresh watcher over the folder and everything under it, because files the
    // engine creates after a watcher is made are not watched by it.
    while (!folderHolds(folder, bytes)) {
        QFileSystemWatcher watcher;
        watcher.addPath(folder);
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            watcher.addPath(it.next());
        FolderChanges changes;
        QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &changes,
                         &FolderChanges::changed);
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &changes,
                         &FolderChanges::changed);
        QSignalSpy changed(&changes, &FolderChanges::changed);
        // Written between the look and the watch: no signal would come.
        if (folderHolds(folder, bytes))
            return true;
        // On a change the loop looks again; if 20 seconds pass with no change, one last look
        // decides.
        if (!changed.wait(20000))
            return folderHolds(folder, bytes);
    }
    return true;
}
} // namespace

class EngineMirrorsTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cookieModes_data();
    void cookieModes();
    void cookieModeThisRunOnly();
    void cookieFolderChangesAtRuntime();
    void images_data();
    void images();
    void frames_data();
    void frames();
    void proxy_data();
    void proxy();
    void noProxyMeansDirect();
    void colours_data();
    void colours();
    void systemColours_data();
    void systemColours();

private:
    // Sets the cookie name=value through /set and returns what /check then carries.
    QByteArray cookieRoundTrip(const QByteArray &name, bool persistent, bool byScript);
    QByteArray cookiesSent();
    bool warmUpProxy(HttpProxy &proxy);

    // The engine's folder; initTestCase checks that its profile keeps persistent storage under it.
    QString m_folder;
    ScriptedQuestions m_questions;
    std::unique_ptr<BrowserEngine> m_engine;
    std::unique_ptr<HttpServer> m_server;
    // Created in init() and deleted in cleanup(), so each test starts with a new view on the same
    // engine.
    EngineWebView *m_view = nullptr;
    // Makes each /check URL different, e.g. /check?1 then /check?2, so every cookiesSent call
    // loads a new address.
    int m_cookieSerial = 0;
};

// A persistent profile is required because the cookie tests later look for cookies written to
// disk.
void EngineMirrorsTest::initTestCase()
{
    m_folder = newFolder();
    m_engine = std::make_unique<BrowserEngine>(m_folder, m_questions);
    QCOMPARE(m_engine->profile()->persistentStoragePath(),
             m_folder + QStringLiteral("/engine-profile"));
    QVERIFY(!m_engine->profile()->isOffTheRecord());
}

void EngineMirrorsTest::init()
{
    m_server = std::make_unique<HttpServer>();
    QVERIFY(m_server->listen());
    // The first query field becomes the cookie; e.g. the query "a=1&persistent" answers with
    // Set-Cookie "a=1; Path=/; Max-Age=86400", while without "persistent" the cookie has no
    // Max-Age.
    m_server->route("/set", [](const HttpRequest &request) {
        const QList<QByteArray> fields = request.query.split('&');
        HttpResponse response = HttpResponse::html(page("Set", "set"));
        QByteArray cookie = fields.value(0) + "; Path=/";
        if (fields.contains("persistent"))
            cookie += "; Max-Age=86400";
        response.header("Set-Cookie", cookie);
        return response;
    });
    // The same cookie set from the page's own script instead of a response header, so the cookie
    // mode can be checked for both routes.
    m_server->route("/script-set", [](const HttpRequest &request) {
        const QList<QByteArray> fields = request.query.split('&');
        const QByteArray age = fields.contains("persistent") ? "; max-age=86400" : "";
        return HttpResponse::html(page("Script", "<script>document.cookie = '" + fields.value(0) +
                                                     "; path=/" + age + "';</script>set"));
    });
    m_server->route("/check", HttpResponse::html(page("Check", "check")));
    // createWebView returns a WebView; the tests need the engine view's own members, so it is cast
    // to EngineWebView.
    m_view = static_cast<EngineWebView *>(m_engine->createWebView(nullptr));
}

// The engine lives for the whole run and these settings reach other views, as the "written on
// another view" rows show, so every one is restored before the view is deleted.
void EngineMirrorsTest::cleanup()
{
    // Back to the engine's defaults for the next test.
    m_view->setCookieMode(0);
    m_view->setCookieDirectory(QString());
    m_view->setShowImages(true);
    m_view->setSuppressFrames(false);
    m_view->setProxyServer(QString());
    m_view->setProxyPort(0);
    m_view->setProxyUserName(QString());
    m_view->setProxyPassword(QString());
    m_view->setForeColor(0);
    m_view->setBackColor(0xFFFFFF);
    m_view->setLinkColor(0xFF0000);
    delete m_view;
    m_view = nullptr;
    m_server.reset();
}

void EngineMirrorsTest::cleanupTestCase()
{
    m_engine.reset();
}

// Returns the Cookie header of the new /check request, empty if none was sent; on failure it
// returns text that holds no name=1 pair, so any expected-cookie check fails.
QByteArray EngineMirrorsTest::cookiesSent()
{
    const int before = m_server->count("/check");
    if (!load(*m_view, m_server->url(QStringLiteral("/check?%1").arg(++m_cookieSerial)), false))
        return "load failed";
    const QList<HttpRequest> checks = m_server->requestsFor("/check");
    // Exactly one new /check request must have arrived, or the header read below would belong to
    // an earlier load.
    if (checks.size() != before + 1)
        return "no request";
    return checks.last().header("Cookie");
}

// E.g. name "x", persistent, not by script loads /set?x=1&persistent, then reports what the
// following /check carried.
QByteArray EngineMirrorsTest::cookieRoundTrip(const QByteArray &name, bool persistent,
                                              bool byScript)
{
    const QString path = byScript ? QStringLiteral("/script-set") : QStringLiteral("/set");
    const QString query = QString::fromLatin1(name + "=1" + (persistent ? "&persistent" : ""));
    if (!load(*m_view, m_server->url(path + QLatin1Char('?') + query), false))
        return "load failed";
    return cookiesSent();
}

// Modes 0, 1 and 2 are the ones the row names call always, never and this run only.
void EngineMirrorsTest::cookieModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byScript");
    QTest::addColumn<bool>("expectSent");
    QTest::newRow("always: a server's cookie comes back") << 0 << false << true;
    QTest::newRow("always: a script's cookie comes back") << 0 << true << true;
    QTest::newRow("never: a server's cookie is neither kept nor sent") << 1 << false << false;
    QTest::newRow("never: a script's cookie is neither kept nor sent") << 1 << true << false;
    QTest::newRow("this run: a server's cookie comes back") << 2 << false << true;
    QTest::newRow("this run: a script's cookie comes back") << 2 << true << true;
}

void EngineMirrorsTest::cookieModes()
{
    QFETCH(int, mode);
    QFETCH(bool, byScript);
    QFETCH(bool, expectSent);
    m_view->setCookieMode(mode);
    QCOMPARE(m_view->CookieMode(), mode);
    // A different name per row, e.g. "mode1script", so a cookie kept by an earlier row cannot
    // satisfy a later one.
    const QByteArray name = "mode" + QByteArray::number(mode) + (byScript ? "script" : "server");
    const QByteArray sent = cookieRoundTrip(name, true, byScript);
    QVERIFY2(sent.contains(name + "=1") == expectSent, sent.constData());
    // Mode 1 is checked a second time: with cookies allowed again, a cookie that had been stored
    // would now be sent.
    if (mode == 1) {
        // Not kept either: letting cookies through again does not bring it back.
        m_view->setCookieMode(0);
        QVERIFY2(!cookiesSent().contains(name), "a refused cookie was stored");
    }
}

void EngineMirrorsTest::cookieModeThisRunOnly()
{
    const QString folder = newFolder();
    m_view->setCookieDirectory(folder);
    // A persistent cookie in the new folder, set before switching mode, to tell the stored jar
    // from the run's own.
    QVERIFY(cookieRoundTrip("velmerearlier", true, false).contains("velmerearlier=1"));

    // This run only: the jar kept on disk is set aside, and the run's own cookies work.
    m_view->setCookieMode(2);
    QVERIFY(!cookiesSent().contains("velmerearlier"));
    const QByteArray sent = cookieRoundTrip("velmerthisrun", true, false);
    QVERIFY2(sent.contains("velmerthisrun=1") && !sent.contains("velmerearlier"), sent.constData());

    // Back to keeping cookies: the earlier ones return, the run's own were never kept.
    m_view->setCookieMode(0);
    const QByteArray after = cookiesSent();
    QVERIFY2(after.contains("velmerearlier=1") && !after.contains("velmerthisrun"),
             after.constData());
    // Checked on disk after the header checks because the engine writes the jar in the background.
    QVERIFY(waitUntilFolderHolds(folder, "velmerearlier"));
    QVERIFY(!folderHolds(folder, "velmerthisrun"));
}

void EngineMirrorsTest::cookieFolderChangesAtRuntime()
{
    const QString first = newFolder();
    const QString second = newFolder();
    m_view->setCookieDirectory(first);
    // The cookie folder becomes the profile's storage path itself, not a folder beside it.
    QCOMPARE(m_engine->profile()->persistentStoragePath(), first);
    QVERIFY(cookieRoundTrip("velmerfirst", true, false).contains("velmerfirst=1"));

    // Another folder is another jar, at once.
    m_view->setCookieDirectory(second);
    QCOMPARE(m_engine->profile()->persistentStoragePath(), second);
    const QByteArray inSecond = cookieRoundTrip("velmersecond", true, false);
    QVERIFY2(inSecond.contains("velmersecond=1") && !inSecond.contains("velmerfirst"),
             inSecond.constData());

    m_view->setCookieDirectory(first);
    const QByteArray back = cookiesSent();
    QVERIFY2(back.contains("velmerfirst=1") && !back.contains("velmersecond"), back.constData());
    QVERIFY(waitUntilFolderHolds(first, "velmerfirst"));
    QVERIFY(waitUntilFolderHolds(second, "velmersecond"));
    QVERIFY(!folderHolds(first, "velmersecond"));

    // No folder: the one beside the program's stores.
    m_view->setCookieDirectory(QString());
    QCOMPARE(m_engine->profile()->persistentStoragePath(), m_engine->defaultStorageFolder());
}

void EngineMirrorsTest::images_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("otherView"); // the mirror is written on another view
    QTest::addColumn<bool>("refuse");    // the program refuses the image in DoGetImage
    QTest::addColumn<int>("expectRequests");
    QTest::addColumn<int>("expectAsked");
    // In the refused row the program is asked once but no request reaches the server.
    QTest::newRow("images shown") << true << false << false << 1 << 1;
    QTest::newRow("images off") << false << false << false << 0 << 0;
    QTest::newRow("images off, written on another view") << false << true << false << 0 << 0;
    QTest::newRow("image refused by the program") << true << false << true << 0 << 1;
}

void EngineMirrorsTest::images()
{
    QFETCH(bool, show);
    QFETCH(bool, otherView);
    QFETCH(bool, refuse);
    QFETCH(int, expectRequests);
    QFETCH(int, expectAsked);
    m_server->route("/pictures.html",
                    HttpResponse::html(page("Pictures", "<img src=\"/pixel.png\">")));
    m_server->route("/pixel.png", HttpResponse::withType("image/png", pixel()));

    std::unique_ptr<WebView> other(m_engine->createWebView(nullptr));
    (otherView ? other.get() : static_cast<WebView *>(m_view))->setShowImages(show);
    // Reading on m_view after writing on the other view shows the value read back is per view,
    // even though the effect reaches every view.
    if (otherView)
        QCOMPARE(m_view->ShowImages(), true); // each view reads back its own writes
    // The handler is connected before the spy, and sets cancel for every image so the refuse row
    // can block the pixel.
    connect(m_view, &WebView::DoGetImage, m_view,
            [refuse](const QString &, bool *cancel) { *cancel = refuse; });
    QSignalSpy asked(m_view, &WebView::DoGetImage);
    QVERIFY(load(*m_view, m_server->url("/pictures.html")));
    QCOMPARE(m_server->count("/pixel.png"), expectRequests);
    QCOMPARE(asked.size(), expectAsked);
    // naturalWidth is 1 only when the pixel loaded and 0 otherwise, matching the request count of
    // 1 or 0.
    QCOMPARE(evaluate(m_view->page(), QStringLiteral("document.images[0].naturalWidth")).toInt(),
             expectRequests);
}

void EngineMirrorsTest::frames_data()
{
    QTest::addColumn<bool>("suppress");
    QTest::addColumn<bool>("otherView");
    QTest::addColumn<int>("expectRequests");
    QTest::newRow("frames shown") << false << false << 1;
    QTest::newRow("frames off") << true << false << 0;
    QTest::newRow("frames off, written on another view") << true << true << 0;
}

void EngineMirrorsTest::frames()
{
    QFETCH(bool, suppress);
    QFETCH(bool, otherView);
    QFETCH(int, expectRequests);
    m_server->route(
        "/frames.html",
        HttpResponse::html(page("Frames", "<p>outer</p><iframe src=\"/inner.html\"></iframe>"
                                          "<iframe srcdoc=\"<p>inline</p>\"></iframe>")));
    m_server->route("/inner.html", HttpResponse::html(page("Inner", "inner")));

    std::unique_ptr<WebView> other(m_engine->createWebView(nullptr));
    (otherView ? other.get() : static_cast<WebView *>(m_view))->setSuppressFrames(suppress);
    QSignalSpy shown(m_view, &WebView::PageShowing);
    QVERIFY(load(*m_view, m_server->url("/frames.html")));
    // The second PageShowing argument is false for the page itself; noProxyMeansDirect shows it
    // true for the engine's error page.
    QCOMPARE(shown.at(0).at(1).toBool(), false); // the page itself shows
    QCOMPARE(m_view->GetTitle(), QStringLiteral("Frames"));
    // The srcdoc frame makes no request, so only /inner.html tells whether frames were loaded.
    QCOMPARE(m_server->count("/inner.html"), expectRequests);
}

bool EngineMirrorsTest::warmUpProxy(HttpProxy &proxy)
{
    // The engine picks up a new proxy on its next lookups; a load that still went direct
    // fails at once (the name resolves nowhere), so load throwaway pages until one reaches
    // the proxy. The test's own load then goes through it.
    for (int attempt = 0; proxy.requests().isEmpty(); ++attempt) {
        // Each warm-up address differs by its number; after 50 attempts, or when load returns
        // false, the warm-up fails.
        if (attempt == 50 ||
            !load(*m_view, QUrl(QStringLiteral("http://warm-up.test/%1").arg(attempt)), false))
            return false;
    }
    // Cleared so the counts below include only the test's own requests.
    proxy.clearRequests();
    return true;
}

void EngineMirrorsTest::proxy_data()
{
    QTest::addColumn<QString>("server"); // %1 is the proxy's port
    QTest::addColumn<bool>("portField"); // the port goes in ProxyPort
    QTest::addColumn<QByteArray>("wantUser");
    QTest::addColumn<QByteArray>("wantPassword");
    QTest::addColumn<QString>("password"); // given to the view
    QTest::addColumn<bool>("expectPage");
    QTest::addColumn<int>("expectRequests"); // for the page, as the proxy received them
    // The port goes in the ProxyPort field here; the next row puts it in the server text instead.
    QTest::newRow("open proxy") << "127.0.0.1" << true << QByteArray() << QByteArray() << QString()
                                << true << 1;
    QTest::newRow("host and port in one field")
        << "127.0.0.1:%1" << false << QByteArray() << QByteArray() << QString() << true << 1;
    // Challenged once, then asked again with the credentials.
    QTest::newRow("proxy wanting credentials") << "127.0.0.1" << true << QByteArray("alice")
                                               << QByteArray("s3cret") << "s3cret" << true << 2;
    // Refused credentials are given once, then the challenge stands: no endless retries.
    QTest::newRow("wrong password given up") << "127.0.0.1" << true << QByteArray("alice")
                                             << QByteArray("s3cret") << "wrong" << false << 2;
}

void EngineMirrorsTest::proxy()
{
    QFETCH(QString, server);
    QFETCH(bool, portField);
    QFETCH(QByteArray, wantUser);
    QFETCH(QByteArray, wantPassword);
    QFETCH(QString, password);
    QFETCH(bool, expectPage);
    QFETCH(int, expectRequests);
    m_server->route("/hello.html", HttpResponse::html(page("Through the proxy", "hello")));
    HttpProxy proxy;
    QVERIFY(proxy.listen());
    // Requests through the proxy for site.test are sent on to the local server's port, so the
    // made-up name never needs to resolve.
    proxy.forward("site.test", m_server->port());

    m_view->setProxyServer(server.contains(QLatin1String("%1")) ? server.arg(proxy.port())
                                                                : server);
    m_view->setProxyPort(portField ? proxy.port() : 0);
    m_view->setProxyUserName(QString::fromLatin1(wantUser));
    m_view->setProxyPassword(password);

    QVERIFY(warmUpProxy(proxy));
    // Credentials are required only after warm-up, so the throwaway loads are never challenged.
    proxy.requireCredentials(wantUser, wantPassword);
    const QUrl url(QStringLiteral("http://site.test/hello.html"));
    QVERIFY(load(*m_view, url, false));

    QList<HttpRequest> asked;
    for (const HttpRequest &request : proxy.requests()) {
        // Only requests whose target is the full page URL are counted, leaving out any other
        // request the proxy received.
        if (request.target == url.toEncoded())
            asked.append(request);
    }
    QCOMPARE(asked.size(), expectRequests);
    QCOMPARE(asked.first().method, QByteArray("GET"));
    if (!wantUser.isEmpty()) {
        // The first request goes without credentials and is challenged; the last carries them,
        // e.g. "Basic " followed by the base64 of "alice:s3cret".
        QVERIFY(!asked.first().hasHeader("Proxy-Authorization"));
        QCOMPARE(asked.last().header("Proxy-Authorization"),
                 "Basic " + QByteArray(wantUser + ':' + password.toLatin1()).toBase64());
    }
    // With the wrong password the proxy never forwards, so the server sees no request.
    QCOMPARE(m_server->count("/hello.html"), expectPage ? 1 : 0);
    if (expectPage) {
        QCOMPARE(m_server->requestsFor("/hello.html").first().header("Host"),
                 QByteArray("site.test"));
        QCOMPARE(m_view->PageTitle(), QStringLiteral("Through the proxy"));
        QCOMPARE(m_view->PageURL(), url.toString());
    }
}

// First proves the proxy is in use, then that an empty server setting stops its use.
void EngineMirrorsTest::noProxyMeansDirect()
{
    HttpProxy proxy;
    QVERIFY(proxy.listen());
    proxy.forward("site.test", m_server->port());
    m_server->route("/hello.html", HttpResponse::html(page("Hello", "hello")));
    m_view->setProxyServer(QStringLiteral("127.0.0.1"));
    m_view->setProxyPort(proxy.port());
    QVERIFY(warmUpProxy(proxy));
    QVERIFY(load(*m_view, QUrl(QStringLiteral("http://site.test/hello.html")), false));
    QCOMPARE(m_view->PageTitle(), QStringLiteral("Hello"));

    // An empty server turns the proxy off: the made-up name is looked up directly and fails.
    m_view->setProxyServer(QString());
    proxy.clearRequests();
    QSignalSpy shown(m_view, &WebView::PageShowing);
    bool direct = false;
    // Up to 50 unique loads until one shows the engine's error page, meaning the lookup went
    // direct and failed.
    for (int attempt = 0; attempt < 50 && !direct; ++attempt) {
        QVERIFY(load(*m_view, QUrl(QStringLiteral("http://site.test/hello.html?%1").arg(attempt)),
                     false));
        direct = shown.last().at(1).toBool(); // the engine's error page: no proxy answered
    }
    QVERIFY(direct);
    const int seen = int(proxy.requests().size());
    QVERIFY(load(*m_view, QUrl(QStringLiteral("http://site.test/hello.html?last")), false));
    // After the switch a further load adds no proxy request and again ends on the error page.
    QCOMPARE(int(proxy.requests().size()), seen);
    QCOMPARE(shown.last().at(1).toBool(), true);
}

void EngineMirrorsTest::colours_data()
{
    QTest::addColumn<QByteArray>("style");   // the page's own style sheet
    QTest::addColumn<bool>("afterLoad");     // colours written while the page shows
    QTest::addColumn<QString>("bodyColour"); // computed, of the body text
    QTest::addColumn<QString>("linkColour");
    // 0x0000FF as 0x00BBGGRR is red 255, so body text is rgb(255, 0, 0); the link's 0x00FF00 gives
    // rgb(0, 255, 0).
    QTest::newRow("unstyled page follows the settings") << QByteArray() << false << "rgb(255, 0, 0)"
                                                        << "rgb(0, 255, 0)";
    QTest::newRow("written while the page shows") << QByteArray() << true << "rgb(255, 0, 0)"
                                                  << "rgb(0, 255, 0)";
    QTest::newRow("page's own colours win")
        << QByteArray("body { color: #123456 } a { color: #abcdef }") << false << "rgb(18, 52, 86)"
        << "rgb(171, 205, 239)";
    // A colour on the root reaches the body text, but the link still takes the link setting.
    QTest::newRow("page's root colour wins")
        << QByteArray("html { color: #00007f }") << false << "rgb(0, 0, 127)"
        << "rgb(0, 255, 0)";
}

void EngineMirrorsTest::colours()
{
    QFETCH(QByteArray, style);
    QFETCH(bool, afterLoad);
    QFETCH(QString, bodyColour);
    QFETCH(QString, linkColour);
    m_server->route("/colours.html",
                    HttpResponse::html(
                        page("Colours", "<p id=text>text</p><a id=link href=\"/nowhere\">link</a>",
                             style.isEmpty() ? QByteArray() : "<style>" + style + "</style>")));
    // COLORREF is 0x00BBGGRR.
    auto write = [&] {
        m_view->setForeColor(0x0000FF);
        m_view->setLinkColor(0x00FF00);
        // 0x336699 read as 0x00BBGGRR gives red 0x99, green 0x66, blue 0x33, the QColor the
        // background check expects.
        m_view->setBackColor(0x336699);
    };
    if (!afterLoad)
        write();
    QVERIFY(load(*m_view, m_server->url("/colours.html")));
    // Written after the load to show the settings reach a page that is already showing.
    if (afterLoad)
        write();
    QCOMPARE(evaluate(m_view->page(),
                      QStringLiteral("getComputedStyle(document.getElementById('text')).color"))
                 .toString(),
             bodyColour);
    QCOMPARE(evaluate(m_view->page(),
                      QStringLiteral("getComputedStyle(document.getElementById('link')).color"))
                 .toString(),
             linkColour);
    // The background is the one the page is painted on where it paints nothing itself.
    QCOMPARE(m_view->page()->backgroundColor(), QColor(0x99, 0x66, 0x33));
    // The page's own source and DOM stay as they were.
    QCOMPARE(evaluate(m_view->page(), QStringLiteral("document.querySelectorAll('style').length"))
                 .toInt(),
             style.isEmpty() ? 0 : 1);
}

// Each row pairs values given to the view with colours the test expects; two rows take them from
// the palette roles their names give, and the plain row is read as 0x00BBGGRR.
void EngineMirrorsTest::systemColours_data()
{
    QTest::addColumn<qint32>("fore");
    QTest::addColumn<qint32>("back");
    QTest::addColumn<QColor>("expectFore");
    QTest::addColumn<QColor>("expectBack");
    // The application's palette is read when the rows are made, so the expected colours follow
    // whatever palette the test process has.
    const QPalette palette = QGuiApplication::palette();
    QTest::newRow("window text on window background")
        << qint32(-2147483640) << qint32(-2147483643) << palette.color(QPalette::Text)
        << palette.color(QPalette::Base);
    QTest::newRow("button text on button face")
        << qint32(0x80000012) << qint32(0x8000000F) << palette.color(QPalette::ButtonText)
        << palette.color(QPalette::Button);
    // 0x00336699 gives red 0x99, green 0x66, blue 0x33, on white.
    QTest::newRow("plain colours") << qint32(0x00336699) << qint32(0x00FFFFFF)
                                   << QColor(0x99, 0x66, 0x33) << QColor(Qt::white);
}

void EngineMirrorsTest::systemColours()
{
    QFETCH(qint32, fore);
    QFETCH(qint32, back);
    QFETCH(QColor, expectFore);
    QFETCH(QColor, expectBack);
    m_server->route("/plain.html", HttpResponse::html(page("Plain", "<p id=text>text</p>")));
    m_view->setForeColor(fore);
    m_view->setBackColor(back);
    QVERIFY(load(*m_view, m_server->url("/plain.html")));
    // Built in the format getComputedStyle returns, e.g. QColor(0x99, 0x66, 0x33) becomes
    // "rgb(153, 102, 51)".
    const QString expected = QStringLiteral("rgb(%1, %2, %3)")
                                 .arg(expectFore.red())
                                 .arg(expectFore.green())
                                 .arg(expectFore.blue());
    QCOMPARE(evaluate(m_view->page(),
                      QStringLiteral("getComputedStyle(document.getElementById('text')).color"))
                 .toString(),
             expected);
    // The background is compared as a QColor from the page, not from CSS, since it is where the
    // page paints nothing itself.
    QCOMPARE(m_view->page()->backgroundColor(), expectBack);
}

QTEST_MAIN(EngineMirrorsTest)
#include "tst_enginemirrors.moc"
