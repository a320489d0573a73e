// The engine view on the real engine against a local server: navigation and its refusal,
// load events and states, hover and selection, the page queries and the commands.

#include "BrowserEngine.h"
#include "EngineTestSupport.h"
#include "EngineWebView.h"
#include "HttpServer.h"
#include "LoadState.h"
#include "MakerSite.h"
#include "ScriptedQuestions.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QtTest>
#include <memory>

using namespace EngineTest;

namespace {
// Builds a minimal HTML document from raw bytes, with no escaping: page("After", "") gives a
// document whose title element holds "After" and whose body is empty. The tests later compare
// GetTitle and PageTitle against the title passed here. The meta charset tag has the engine read
// these bytes as UTF-8.
QByteArray page(const QByteArray &title, const QByteArray &body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body>" + body + "</body></html>";
}

// A 1x1 PNG.
QByteArray pixel()
{
    // Served under /pixel.png so that a page has exactly one image to fetch; the tests count its
    // request and the events it causes, never its pixels.
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
                                  "+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
}

// Collects argument 1 of every recorded emission, in emission order. For PageStatusChange that is
// the load state code, while argument 0 is the page address. Keeping the order is what lets the
// tests compare indexOf positions of the states.
QList<int> codes(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.at(1).toInt());
    return out;
}

// The server received a request for path within the loads so far.
bool waitForRequest(HttpServer &server, const QByteArray &path)
{
    // The spy exists before the first count check. A request that was already served makes the
    // function return at once without waiting. Otherwise each requestReceived emission, for any
    // path, rechecks the count. Twenty seconds with no request at all gives false.
    QSignalSpy received(&server, &HttpServer::requestReceived);
    while (server.count(path) == 0) {
        if (!received.wait(20000))
            return false;
    }
    return true;
}
} // namespace

// One engine and its folder live for the whole run, while init gives every test function, and
// every data row, a fresh HttpServer and EngineWebView. m_questions is shared by the engine and
// the tests: tests queue answers on it before the engine asks, then read back what was asked and
// how often it beeped.
class EngineViewTest : public QObject
{
    Q_OBJECT
public:
    // Qt Test calls a static initMain before it constructs the application object, so
    // prepareProcess runs before any Qt application exists.
    static void initMain() { prepareProcess(); }

private Q_SLOTS:
    // Qt Test runs initTestCase once before all tests and cleanupTestCase once after them. It runs
    // init and cleanup around every test function, and around each data row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each _data function adds named rows; the test with the same name then runs once per row,
    // reading the columns with QFETCH.
    void refusedNavigationNeverReachesServer_data();
    void refusedNavigationNeverReachesServer();
    void emptyAddressLeavesLoadAlone();
    void loadEventsAroundLoad();
    void loadStateWhileServerHolds_data();
    void loadStateWhileServerHolds();
    void loadOutcome_data();
    void loadOutcome();
    void sameDocumentChangeShowsPage();
    void stopAndReload();
    void hoverGivesHyperlinkTransitions();
    void selectionGivesTextSelectionChange();
    void queriesGiveWhatServerSent_data();
    void queriesGiveWhatServerSent();
    void pageDataStaysUntilNextPageShows();
    void localFileQueries();
    void handlesAreUniquePerView();
    void saveObjectToFile_data();
    void saveObjectToFile();
    void print_data();
    void print();
    void findString_data();
    void findString();
    void javaScriptDialogsGoThroughQuestions();
    void serverAuthentication_data();
    void serverAuthentication();
    void webPagesCannotOpenMakerPages();
    void makerPagesLoadOffline_data();
    void makerPagesLoadOffline();

private:
    // Created once by newFolder and handed to the engine; views created later share it through the
    // engine.
    QString m_folder;
    // Queued answers are consumed in the order the engine asks. Its records are cleared in init,
    // so asked() and beeps() count only the current row.
    ScriptedQuestions m_questions;
    std::unique_ptr<BrowserEngine> m_engine;
    std::unique_ptr<HttpServer> m_server;
    // Owned by the test despite being a raw pointer: it is created in init and deleted in cleanup,
    // so it must never outlive a single row.
    EngineWebView *m_view = nullptr;
};

void EngineViewTest::initTestCase()
{
    m_folder = newFolder();
    // Built only once because every view in the run is created from this engine through
    // createWebView.
    m_engine = std::make_unique<BrowserEngine>(m_folder, m_questions);
}

void EngineViewTest::init()
{
    // A new server per row keeps routes, holds and request counts from one row out of the next. If
    // listen fails, the row fails before any view is made.
    m_server = std::make_unique<HttpServer>();
    QVERIFY(m_server->listen());
    // The static_cast relies on this engine's views being EngineWebView. The tests need that type
    // for page(), printFinished and findFinished, which the WebView type alone does not give here.
    m_view = static_cast<EngineWebView *>(m_engine->createWebView(nullptr));
    // Clearing here rather than in cleanup also drops anything asked or queued while a view was
    // being created.
    m_questions.clear();
}

void EngineViewTest::cleanup()
{
    // The view goes first and the pointer is nulled, so no row reaches the next with a live view;
    // only then is the server destroyed.
    delete m_view;
    m_view = nullptr;
    m_server.reset();
}

void EngineViewTest::cleanupTestCase()
{
    // The engine is released explicitly at the end of the run rather than left to member
    // destruction.
    m_engine.reset();
}

void EngineViewTest::refusedNavigationNeverReachesServer_data()
{
    // "typed" sets the address directly, "link" clicks an anchor on a loaded page, and "frame"
    // loads a page whose iframe asks for the refused address.
    QTest::addColumn<QString>("how"); // typed, link, frame
    QTest::addColumn<QByteArray>("refused");
    // The flags value that BeforeNavigate must report for the refused address: 0 in the top-level
    // rows and 1 in the frame row.
    QTest::addColumn<int>("expectedFlags");
    QTest::addColumn<bool>("sendElsewhere"); // BeforeNavigate writes another address
    QTest::newRow("typed address") << "typed" << QByteArray("/refused.html") << 0 << false;
    QTest::newRow("link followed by the page")
        << "link" << QByteArray("/refused.html") << 0 << false;
    QTest::newRow("frame of a page") << "frame" << QByteArray("/refused-frame.html") << 1 << false;
    QTest::newRow("typed address sent elsewhere")
        << "typed" << QByteArray("/refused.html") << 0 << true;
    QTest::newRow("link sent elsewhere") << "link" << QByteArray("/refused.html") << 0 << true;
}

// A BeforeNavigate handler cancels only the refused path. The checks then show that the server
// never saw that path and that a later page still loads. In the sendElsewhere rows the handler
// starts a navigation to /after.html from inside the refusal.
void EngineViewTest::refusedNavigationNeverReachesServer()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, refused);
    QFETCH(int, expectedFlags);
    QFETCH(bool, sendElsewhere);
    HttpServer &server = *m_server;
    server.route("/start.html",
                 HttpResponse::html(page("Start", "<a id=go href=\"/refused.html\">go</a>")));
    server.route("/framed.html", HttpResponse::html(page(
                                     "Framed", "<iframe src=\"/refused-frame.html\"></iframe>")));
    server.route("/refused.html", HttpResponse::html(page("Refused", "")));
    server.route("/refused-frame.html", HttpResponse::html(page("Frame", "")));
    server.route("/after.html", HttpResponse::html(page("After", "")));
    const QUrl after = server.url("/after.html");

    QStringList refusedUrls;
    QList<int> refusedFlags;
    QSignalSpy asked(m_view, &WebView::BeforeNavigate);
    QObject scope; // ends the connections below before the locals they use
    // The handler receives a bool pointer it may set. Navigations to other paths, such as
    // /start.html or /after.html, return early and go ahead. Only the first argument (address) and
    // second (flags) are kept.
    connect(m_view, &WebView::BeforeNavigate, &scope,
            [&](const QString &url, int flags, int, const QString &, const QString &,
                const QString &, bool *cancel) {
                // Only the path bytes are compared, so the handler matches whatever host and port
                // the server has, e.g. a path of "/refused.html".
                if (QUrl(url).path().toLatin1() != refused)
                    return;
                *cancel = true;
                refusedUrls.append(url);
                refusedFlags.append(flags);
                if (sendElsewhere)
                    m_view->setPageURL(after.toString());
            });

    // In the frame row, loading /framed.html is itself what asks for /refused-frame.html. The
    // refusal is therefore recorded during this load, before the spies below exist. That is why
    // the wait loop below finds it at once and the no-change checks skip that row.
    if (how == QLatin1String("link") || how == QLatin1String("frame"))
        QVERIFY(load(*m_view,
                     server.url(how == QLatin1String("link") ? "/start.html" : "/framed.html")));
    // A snapshot of the view before the refused navigation, to prove afterwards that the refusal
    // changed neither.
    const bool dataBefore = m_view->PageDataReady();
    const QString shownBefore = m_view->PageURL();
    QSignalSpy status(m_view, &WebView::PageStatusChange);
    QSignalSpy dataChanges(m_view, &WebView::PageDataChanged);
    QSignalSpy shown(m_view, &WebView::PageShowing);
    QSignalSpy engineLoads(m_view->page(), &QWebEnginePage::loadingChanged);
    bool engineEnded = false;
    // Becomes true on the first loadingChanged report with any status other than started:
    // succeeded, stopped or failed. That marks the point at which the engine has finished with the
    // cancelled navigation.
    connect(m_view->page(), &QWebEnginePage::loadingChanged, &scope,
            [&](const QWebEngineLoadingInfo &info) {
                engineEnded |= info.status() != QWebEngineLoadingInfo::LoadStartedStatus;
            });
    // The typed row passes the address as a string; the link row clicks the anchor from script, so
    // the navigation starts inside the page.
    if (how == QLatin1String("typed"))
        m_view->setPageURL(server.address(QString::fromLatin1(refused)));
    else if (how == QLatin1String("link"))
        evaluate(m_view->page(), QStringLiteral("document.getElementById('go').click()"));
    // BeforeNavigate may fire for other addresses first, so the spy is waited on repeatedly until
    // the handler has recorded the refusal.
    while (refusedUrls.isEmpty())
        QVERIFY(asked.wait(20000));
    // Exactly one refusal: the engine asked about the refused address once and did not retry it.
    QCOMPARE(refusedUrls.size(), 1);
    QCOMPARE(refusedFlags.value(0), expectedFlags);

    if (sendElsewhere) {
        // In these rows nothing else loads /after.html: only the setPageURL call made inside the
        // handler can bring it up.
        QVERIFY(waitForShown(shown, *m_view, after));
    } else {
        if (how != QLatin1String("frame")) {
            // Once the engine has reported the refused navigation's end, nothing changed.
            while (!engineEnded)
                QVERIFY(engineLoads.wait(20000));
            QCOMPARE(status.size(), 0);
            QCOMPARE(dataChanges.size(), 0);
            QCOMPARE(m_view->PageDataReady(), dataBefore);
            QCOMPARE(m_view->PageURL(), shownBefore);
        }
        // Loading another page afterwards shows that the refusal left the view able to navigate.
        QVERIFY(load(*m_view, after));
    }
    // The later load reached the server; the refused address never did.
    QCOMPARE(server.count(refused), 0);
    // Exactly one request in every row: from the handler's setPageURL in the sendElsewhere rows,
    // otherwise from the load just above.
    QCOMPARE(server.count("/after.html"), 1);
    QCOMPARE(m_view->PageURL(), after.toString());
    QCOMPARE(m_view->LoadState(), int(LoadIdle));
    QCOMPARE(m_view->GetTitle(), QStringLiteral("After"));
}

// An empty or blank address passed while a load is waiting on the server must neither cancel it
// nor start a new request.
void EngineViewTest::emptyAddressLeavesLoadAlone()
{
    m_server->route("/slow.html", HttpResponse::html(page("Slow", "arrived")));
    // Held requests stay unanswered until release, so the view sits in LoadWaiting while the empty
    // addresses are passed.
    m_server->hold("/slow.html");
    QSignalSpy shown(m_view, &WebView::PageShowing);
    m_view->setPageURL(m_server->address(QStringLiteral("/slow.html")));
    QVERIFY(waitForRequest(*m_server, "/slow.html"));
    QCOMPARE(m_view->LoadState(), int(LoadWaiting));

    // Both calls happen while /slow.html is still held. After release the page shows once, from a
    // single request, under its own address.
    m_view->setPageURL(QString());
    m_view->setPageURL(QStringLiteral("   "));
    m_server->release("/slow.html");
    QVERIFY(waitForData(*m_view));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), m_server->address(QStringLiteral("/slow.html")));
    QCOMPARE(m_view->PageTitle(), QStringLiteral("Slow"));
    QCOMPARE(m_server->count("/slow.html"), 1);
}

// The page has one image and one frame. The test checks the PageShowing and title events, and the
// order of load states reported through PageStatusChange. It also checks the per-object events for
// the image and the frame.
void EngineViewTest::loadEventsAroundLoad()
{
    m_server->route(
        "/events.html",
        HttpResponse::html(
            page("Events", "<img src=\"/pixel.png\"><iframe src=\"/inner.html\"></iframe>")));
    m_server->route("/pixel.png", HttpResponse::withType("image/png", pixel()));
    m_server->route("/inner.html", HttpResponse::html(page("Inner", "inner")));

    QSignalSpy status(m_view, &WebView::PageStatusChange);
    QSignalSpy titles(m_view, &WebView::PageTitleChanged);
    QSignalSpy shown(m_view, &WebView::PageShowing);
    QSignalSpy images(m_view, &WebView::DoGetImage);
    QSignalSpy objects(m_view, &WebView::ObjectStatusChange);
    const QUrl url = m_server->url("/events.html");
    QVERIFY(load(*m_view, url));

    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), url.toString());
    // False here; in loadOutcome the same argument is true only for the engine's own page after a
    // refused connection.
    QCOMPARE(shown.at(0).at(1).toBool(), false);
    QVERIFY(titles.contains(QVariantList{QStringLiteral("Events")}));
    QCOMPARE(m_view->PageTitle(), QStringLiteral("Events"));
    QCOMPARE(m_view->PageURL(), url.toString());

    const QList<int> seen = codes(status);
    // Connecting opens the sequence and Idle closes it. Between them, Waiting comes after the
    // first state and before Text, and Images and Frames both come after Text.
    QCOMPARE(seen.value(0), int(LoadConnecting));
    QCOMPARE(seen.last(), int(LoadIdle));
    // indexOf returns -1 for a missing state, so "> 0" requires Waiting to be present and not
    // first. The message prints the whole sequence when the check fails.
    QVERIFY2(seen.indexOf(LoadWaiting) > 0 && seen.indexOf(LoadText) > seen.indexOf(LoadWaiting),
             qPrintable(QTest::toString(seen)));
    QVERIFY(seen.indexOf(LoadImages) > seen.indexOf(LoadText));
    QVERIFY(seen.indexOf(LoadFrames) > seen.indexOf(LoadText));
    QVERIFY(!seen.contains(LoadFailed));
    QCOMPARE(m_view->LoadState(), int(LoadIdle));
    // Every status emission carries the page address, including those for the image and frame
    // states.
    for (const QList<QVariant> &args : status)
        QCOMPARE(args.at(0).toString(), url.toString());

    // One image on the page gives exactly one DoGetImage, carrying the image's absolute address.
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.at(0).at(0).toString(), m_server->address(QStringLiteral("/pixel.png")));
    // ObjectStatusChange emits (object address, state) pairs: the image is reported with
    // LoadImages and the frame with LoadFrames.
    QVERIFY(objects.contains(
        QVariantList{m_server->address(QStringLiteral("/pixel.png")), int(LoadImages)}));
    QVERIFY(objects.contains(
        QVariantList{m_server->address(QStringLiteral("/inner.html")), int(LoadFrames)}));
}

void EngineViewTest::loadStateWhileServerHolds_data()
{
    // The path the server holds, and the load state the view must report while it is held. The
    // page row expects Waiting; the image row expects Images and the frame row expects Frames.
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("shownWhileHeld"); // the page itself has come
    QTest::newRow("page not answered yet") << QByteArray("/held.html") << int(LoadWaiting) << false;
    QTest::newRow("image not answered yet") << QByteArray("/pixel.png") << int(LoadImages) << true;
    QTest::newRow("frame not answered yet") << QByteArray("/inner.html") << int(LoadFrames) << true;
}

// Holding one resource freezes the load at a known point, so LoadState can be read there. The test
// then shows that releasing it brings the view to Idle without a second PageShowing.
void EngineViewTest::loadStateWhileServerHolds()
{
    QFETCH(QByteArray, held);
    QFETCH(int, expected);
    QFETCH(bool, shownWhileHeld);
    m_server->route("/held.html",
                    HttpResponse::html(page("Held", "<p>text</p><img src=\"/pixel.png\">")));
    m_server->route("/framed.html",
                    HttpResponse::html(page("Framed", "<iframe src=\"/inner.html\"></iframe>")));
    m_server->route("/pixel.png", HttpResponse::withType("image/png", pixel()));
    m_server->route("/inner.html", HttpResponse::html(page("Inner", "inner")));
    m_server->hold(held);

    QSignalSpy shown(m_view, &WebView::PageShowing);
    QSignalSpy status(m_view, &WebView::PageStatusChange);
    // For the frame row the top-level page is /framed.html, whose iframe asks for the held
    // /inner.html; the other two rows load /held.html.
    const QString address = m_server->address(held == "/inner.html" ? QStringLiteral("/framed.html")
                                                                    : QStringLiteral("/held.html"));
    m_view->setPageURL(address);
    QVERIFY(waitForRequest(*m_server, held));
    // The page shows as soon as it is there, though what it holds is still coming.
    if (shownWhileHeld) {
        // waitUntil reruns the check each time the spy fires; the page can show before or after
        // the held request reaches the server.
        QVERIFY(waitUntil(shown, [&] { return !shown.isEmpty(); }));
        QCOMPARE(shown.at(0), (QVariantList{address, false}));
        QCOMPARE(m_view->PageURL(), address);
    }
    QCOMPARE(m_view->LoadState(), expected);
    QCOMPARE(shown.size(), shownWhileHeld ? 1 : 0);
    // In all three rows the page data is not ready while anything is held, even after the page
    // itself shows.
    QVERIFY(!m_view->PageDataReady());

    m_server->release(held);
    // Release lets the load finish; status emissions are waited on until the view reports Idle.
    QVERIFY(waitUntil(status, [&] { return m_view->LoadState() == LoadIdle; }));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0), (QVariantList{address, false}));
}

// Three ends of a load: no server at all, a 404 with a page from the server, and a normal 200. The
// columns give whether the engine shows its own status page, the final state, and whether page
// data is ready.
void EngineViewTest::loadOutcome_data()
{
    QTest::addColumn<QString>("kind"); // refused, server404, ok
    QTest::addColumn<bool>("statusPage");
    QTest::addColumn<int>("finalState");
    QTest::addColumn<bool>("dataReady");
    QTest::newRow("connection refused") << "refused" << true << int(LoadFailed) << false;
    QTest::newRow("server's own 404 page") << "server404" << false << int(LoadIdle) << true;
    QTest::newRow("page found") << "ok" << false << int(LoadIdle) << true;
}

// /before.html is loaded first, so the checks can show that a failed load clears the earlier
// page's data instead of leaving it readable.
void EngineViewTest::loadOutcome()
{
    QFETCH(QString, kind);
    QFETCH(bool, statusPage);
    QFETCH(int, finalState);
    QFETCH(bool, dataReady);
    HttpResponse missing = HttpResponse::html(page("Missing", "no such page"));
    missing.status = 404;
    m_server->route("/missing.html", missing);
    m_server->route("/found.html", HttpResponse::html(page("Found", "here")));
    // A page shown before, whose data must not outlive it.
    m_server->route("/before.html", HttpResponse::html(page("Before", "earlier")));
    QVERIFY(load(*m_view, m_server->url("/before.html")));

    QUrl url;
    // Listening on port 0 takes a free port; closing the socket right away leaves nothing
    // listening there, so connecting to it is refused.
    if (kind == QLatin1String("refused")) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        url = QUrl(QStringLiteral("http://127.0.0.1:%1/nothing.html").arg(closed.serverPort()));
        closed.close();
    } else {
        url = m_server->url(kind == QLatin1String("server404") ? QStringLiteral("/missing.html")
                                                               : QStringLiteral("/found.html"));
    }
    QSignalSpy status(m_view, &WebView::PageStatusChange);
    QSignalSpy shown(m_view, &WebView::PageShowing);
    QVERIFY(load(*m_view, url, false));
    // Even a refused connection shows one page, the engine's status page, under the address that
    // was asked for.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), url.toString());
    QCOMPARE(shown.at(0).at(1).toBool(), statusPage);
    if (dataReady)
        QVERIFY(waitForData(*m_view));
    QCOMPARE(codes(status).last(), finalState);
    QCOMPARE(m_view->LoadState(), finalState);
    QCOMPARE(m_view->PageURL(), url.toString());
    QCOMPARE(m_view->PageDataReady(), dataReady);
    // The earlier page's title must not survive into the new page, whatever the outcome.
    QVERIFY(m_view->GetTitle() != QLatin1String("Before"));
    if (!dataReady) {
        // With no page data, content reads give an empty result and saving fails with the error
        // text before the target path is even used.
        QCOMPARE(m_view->GetContent({}, 0, 100), QByteArray());
        QCOMPARE(m_view->SaveObjectToFile({}, QStringLiteral("/nonexistent/x.html"), false).error,
                 QStringLiteral("No page has been loaded."));
    }
    // The status line of the stored header reflects the server's real 404, though the load itself
    // ended Idle.
    if (kind == QLatin1String("server404"))
        QVERIFY(m_view->GetHTTPHeader().startsWith(QLatin1String("HTTP/1.1 404 Not Found\r\n")));
}

// Changing only the hash shows the new address without a new request or any load state change. The
// document's data stays ready.
void EngineViewTest::sameDocumentChangeShowsPage()
{
    m_server->route("/doc.html", HttpResponse::html(page("Doc", "<p id=part>part</p>")));
    QVERIFY(load(*m_view, m_server->url("/doc.html")));
    QSignalSpy shown(m_view, &WebView::PageShowing);
    QSignalSpy status(m_view, &WebView::PageStatusChange);
    evaluate(m_view->page(), QStringLiteral("location.hash = 'part'"));
    // The event may already have fired while evaluate ran, so the spy is waited on only if it is
    // still empty.
    if (shown.isEmpty())
        QVERIFY(shown.wait(20000));
    const QString expected = m_server->address(QStringLiteral("/doc.html#part"));
    QCOMPARE(shown.at(0), (QVariantList{expected, false}));
    QCOMPARE(m_view->PageURL(), expected);
    QVERIFY(m_view->PageDataReady()); // the same document: its snapshot stands
    QCOMPARE(status.size(), 0);
    QCOMPARE(m_server->count("/doc.html"), 1);
}

void EngineViewTest::stopAndReload()
{
    m_server->route("/page.html", HttpResponse::html(page("Page", "text")));
    QVERIFY(load(*m_view, m_server->url("/page.html")));

    QSignalSpy shown(m_view, &WebView::PageShowing);
    // A reload goes back to the server, so the request count rises from 1 to 2 before the data is
    // ready again.
    m_view->ReloadPage();
    QVERIFY(shown.wait(20000));
    QCOMPARE(m_server->count("/page.html"), 2);
    QVERIFY(waitForData(*m_view));

    // Stopped before any answer: the page shown stays, the view goes idle.
    m_server->route("/never.html", HttpResponse::html(page("Never", "")));
    m_server->hold("/never.html");
    QSignalSpy status(m_view, &WebView::PageStatusChange);
    // The address is set while /never.html is held, so StopLoading is called with the request
    // waiting on the server.
    m_view->setPageURL(m_server->address(QStringLiteral("/never.html")));
    QVERIFY(waitForRequest(*m_server, "/never.html"));
    // The spy is cleared after the reload's own PageShowing, so any later emission could come only
    // from the stopped load.
    shown.clear();
    m_view->StopLoading();
    // Stopping must end in Idle, not Failed, and must not show a page; the view keeps the address
    // of the page it had.
    while (m_view->LoadState() != LoadIdle)
        QVERIFY(status.wait(20000));
    QVERIFY(!codes(status).contains(LoadFailed));
    QCOMPARE(shown.size(), 0);
    QCOMPARE(m_view->PageURL(), m_server->address(QStringLiteral("/page.html")));
    m_view->Refresh();
}

// The link is placed absolutely with a large font so it has a fixed, non-empty box. Its centre,
// read from script, is where the mouse is moved.
void EngineViewTest::hoverGivesHyperlinkTransitions()
{
    m_server->route(
        "/links.html",
        HttpResponse::html(page("Links", "<a id=far style=\"position:absolute;left:20px;top:20px;"
                                         "font-size:40px\" href=\"/target.html\">a link</a>")));
    showFocused(m_view->viewWidget());
    QVERIFY(load(*m_view, m_server->url("/links.html")));
    // getBoundingClientRect gives the link's box in page coordinates; the lambda returns its
    // centre as two numbers, which are used as widget coordinates.
    const QVariantList box =
        evaluate(m_view->page(),
                 QStringLiteral("(() => { const r = document.getElementById('far')"
                                ".getBoundingClientRect(); return [r.x + r.width / 2, "
                                "r.y + r.height / 2]; })()"))
            .toList();
    QCOMPARE(box.size(), 2);
    // Mouse events go to the widget that takes input for the view, its focus proxy, rather than to
    // the outer view widget.
    QWidget *target = m_view->viewWidget()->focusProxy();
    QVERIFY(target);

    QSignalSpy hover(m_view, &WebView::HyperlinkTransition);
    auto moveTo = [&](const QPoint &pos) {
        // The event carries both the local position and that position mapped to the screen, and no
        // buttons are pressed, so it is a plain move.
        QMouseEvent move(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    moveTo(QPoint(box.at(0).toInt(), box.at(1).toInt()));
    QVERIFY(hover.wait(20000));
    const QString link = m_server->address(QStringLiteral("/target.html"));
    // Entering the link gives (absolute target address, true).
    QCOMPARE(hover.at(0), (QVariantList{link, true}));

    // A point away from the link; leaving gives the same address with false, and no other
    // transition in between, so the total is two.
    moveTo(QPoint(700, 500));
    if (hover.size() < 2)
        QVERIFY(hover.wait(20000));
    QCOMPARE(hover.at(1), (QVariantList{link, false}));
    QCOMPARE(hover.size(), 2);
}

// Selections made from script and through SelectAllText are reported by TextSelectionChange as
// three integers.
void EngineViewTest::selectionGivesTextSelectionChange()
{
    m_server->route("/text.html", HttpResponse::html(page("Text", "<p id=para>Twelve chars</p>")));
    showFocused(m_view->viewWidget());
    QVERIFY(load(*m_view, m_server->url("/text.html")));

    QSignalSpy selection(m_view, &WebView::TextSelectionChange);
    evaluate(m_view->page(),
             QStringLiteral("getSelection().selectAllChildren(document.getElementById('para'))"));
    if (selection.isEmpty())
        QVERIFY(selection.wait(20000));
    // 12 matches the length of the paragraph "Twelve chars"; the first value is 2 while text is
    // selected.
    QCOMPARE(selection.last(), (QVariantList{2, 0, 12}));

    evaluate(m_view->page(), QStringLiteral("getSelection().removeAllRanges()"));
    if (selection.size() < 2)
        QVERIFY(selection.wait(20000));
    // Removing all ranges reports all three values as 0.
    QCOMPARE(selection.last(), (QVariantList{0, 0, 0}));

    m_view->SelectAllText();
    if (selection.size() < 3)
        QVERIFY(selection.wait(20000));
    // Only the first and third values are checked after SelectAllText; the second is left
    // unchecked.
    QCOMPARE(selection.last().at(0).toInt(), 2);
    QCOMPARE(selection.last().at(2).toInt(), 12);
}

// Each row serves one body under /doc with a given Content-Type and optional Cache-Control.
// Content reads must return the server's exact bytes, while title, link count and text size come
// from the page as shown.
void EngineViewTest::queriesGiveWhatServerSent_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("cacheControl");
    QTest::addColumn<QString>("expectedType");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("expectedLinks");
    QTest::addColumn<int>("expectedRequests");
    QTest::addColumn<int>("expectedTextSize"); // the page's text as shown, in UTF-8 bytes

    // The script replaces title and body after load, so the raw bytes hold two links and the title
    // "Before". The shown page has one link and the title "After", and its text is "rewritten", a
    // blank line, then "three".
    const QByteArray rewriting =
        "<!DOCTYPE html>\r\n<html><head><title>Before</title></head>\r\n<body>"
        "<a href=\"/one\">one</a> <a href=\"/two\">two</a>\r\n"
        "<script>document.title = 'After'; document.body.innerHTML = "
        "'<p>rewritten</p><a href=\"/three\">three</a>';</script>\r\n</body></html>\r\n";
    QTest::newRow("page whose script rewrites it")
        << QByteArray("text/html; charset=utf-8") << rewriting << QByteArray() << "text/html"
        << "After" << 1 << 1 << int(QByteArray("rewritten\n\nthree").size());
    QTest::newRow("bytes in a legacy charset")
        << QByteArray("text/html; charset=windows-1252")
        << QByteArray("<html><title>Caf\xe9</title><body>na\xefve \x93quoted\x94</body></html>")
        << QByteArray("max-age=600") << "text/html" << QString::fromUtf8("Caf\xc3\xa9") << 0 << 1
        << int(QByteArray("na\xc3\xafve \xe2\x80\x9cquoted\xe2\x80\x9d").size());
    QTest::newRow("plain text") << QByteArray("text/plain")
                                << QByteArray("line one\nline two <b>not bold</b>\n")
                                << QByteArray() << "text/plain" << QString() << 0 << 1
                                << int(QByteArray("line one\nline two <b>not bold</b>\n").size());
    // The second fetch may not come from the cache; the bytes must still be the server's.
    QTest::newRow("page the cache may not keep")
        << QByteArray("text/html") << page("Fresh", "<a href=\"/x\">x</a>")
        << QByteArray("no-store") << "text/html"
        << "Fresh" << 1 << 2 << 1;
}

// The body queries must match the bytes sent, and the header query must rebuild the server's
// status line and headers.
void EngineViewTest::queriesGiveWhatServerSent()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, cacheControl);
    QFETCH(QString, expectedType);
    QFETCH(QString, expectedTitle);
    QFETCH(int, expectedLinks);
    QFETCH(int, expectedRequests);
    QFETCH(int, expectedTextSize);
    // The custom header proves the header query reports what this server sent rather than a header
    // built from the content type alone.
    HttpResponse response = HttpResponse::withType(contentType, body);
    response.header("X-Velmer-Check", "sent by the test server");
    if (!cacheControl.isEmpty())
        response.header("Cache-Control", cacheControl);
    m_server->route("/doc", response);

    QVERIFY(load(*m_view, m_server->url("/doc")));
    // Asking for 100 bytes past the end still returns the body exactly, so the read is capped at
    // the data present.
    QCOMPARE(m_view->GetContent({}, 0, body.size() + 100), body);
    // The second argument is an offset and the third a length: bytes 5 to 11 of the body.
    QCOMPARE(m_view->GetContent({}, 5, 7), body.mid(5, 7));
    QCOMPARE(m_view->GetTextSize(), qint64(expectedTextSize));
    // Only a lower bound: the count read may exceed the body but never fall short of it; the
    // message prints the actual value.
    QVERIFY2(m_view->GetContentSizeRead() >= body.size(),
             qPrintable(QString::number(m_view->GetContentSizeRead())));
    QCOMPARE(m_view->GetContentType(), expectedType);
    QCOMPARE(m_view->GetTitle(), expectedTitle);
    QCOMPARE(m_view->GetLinkCount(), expectedLinks);

    const QString header = m_view->GetHTTPHeader();
    QVERIFY2(header.startsWith(QLatin1String("HTTP/1.1 200 OK\r\n")), qPrintable(header));
    // Header lines are separated by CRLF, and skipping empty parts drops the blank line that ends
    // the header.
    const QStringList lines = header.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(QStringLiteral("X-Velmer-Check: sent by the test server")),
             qPrintable(header));
    // The Content-Type line echoes the server's value exactly, charset included where one was
    // sent.
    QVERIFY(lines.contains(QStringLiteral("Content-Type: ") + QString::fromLatin1(contentType)));
    QCOMPARE(m_server->count("/doc"), expectedRequests);
}

// The previous page's data stays readable while the next request is held. It is replaced only once
// the next page shows.
void EngineViewTest::pageDataStaysUntilNextPageShows()
{
    m_server->route("/first.html", HttpResponse::html(page("First", "1")));
    m_server->route("/second.html", HttpResponse::html(page("Second", "2")));
    m_server->hold("/second.html");
    QVERIFY(load(*m_view, m_server->url("/first.html")));
    QCOMPARE(m_view->GetTitle(), QStringLiteral("First"));
    const QByteArray first = m_view->GetContent({}, 0, 4096);
    QVERIFY(first.contains("<title>First</title>"));

    // While the next page is asked for, the first one is still on screen and its data stands.
    QSignalSpy changed(m_view, &WebView::PageDataChanged);
    m_view->setPageURL(m_server->address(QStringLiteral("/second.html")));
    QVERIFY(waitForRequest(*m_server, "/second.html"));
    QCOMPARE(changed.size(), 0);
    QVERIFY(m_view->PageDataReady());
    QCOMPARE(m_view->GetTitle(), QStringLiteral("First"));
    QCOMPARE(m_view->GetContent({}, 0, 4096), first);

    QSignalSpy shown(m_view, &WebView::PageShowing);
    m_server->release("/second.html");
    // After release, both title and content move to the second page together.
    QVERIFY(waitForShown(shown, *m_view, m_server->url("/second.html")));
    QCOMPARE(m_view->GetTitle(), QStringLiteral("Second"));
    QVERIFY(m_view->GetContent({}, 0, 4096).contains("<title>Second</title>"));
}

// Loads from a local file have no HTTP header. Content reads still return the exact file bytes,
// while the title and link count come from the page as shown.
void EngineViewTest::localFileQueries()
{
    QTemporaryDir folder;
    // The script empties the body after load, so the one link in the file is gone from the shown
    // page and the link count is 0.
    const QByteArray bytes = "<html><head><title>On disk</title></head><body>\r\n"
                             "<a href=\"a.html\">a</a><script>document.body.innerHTML='';</script>"
                             "</body></html>\r\n";
    const QString path = folder.filePath(QStringLiteral("local.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // The temporary folder and the file in it are removed when the test returns.
    QVERIFY(load(*m_view, QUrl::fromLocalFile(path)));
    QCOMPARE(m_view->GetContent({}, 0, 4096), bytes);
    QCOMPARE(m_view->GetTitle(), QStringLiteral("On disk"));
    QCOMPARE(m_view->GetContentType(), QStringLiteral("text/html"));
    QCOMPARE(m_view->GetLinkCount(), 0);
    // A file load has no HTTP exchange, so the header query gives an empty string.
    QCOMPARE(m_view->GetHTTPHeader(), QString());
}

// The handle is non-zero, differs between two views of the same engine, and is the same on every
// call for one view.
void EngineViewTest::handlesAreUniquePerView()
{
    // The second view is deleted by the unique_ptr when the test returns; m_view is still deleted
    // in cleanup.
    std::unique_ptr<WebView> other(m_engine->createWebView(nullptr));
    QVERIFY(m_view->GetSingleObjectHandle() != 0);
    QVERIFY(m_view->GetSingleObjectHandle() != other->GetSingleObjectHandle());
    QCOMPARE(m_view->GetSingleObjectHandle(), m_view->GetSingleObjectHandle());
}

// Save with or without a dialog, and with or without a file name. A cancelled dialog is not ok but
// carries no error text, while a silent save with no name fails with text.
void EngineViewTest::saveObjectToFile_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("giveName");    // a file name passed in
    QTest::addColumn<bool>("userChooses"); // the dialog answers with a file
    QTest::addColumn<bool>("expectOk");
    QTest::addColumn<bool>("expectError"); // a failure with text to show
    QTest::addColumn<int>("expectQuestions");
    QTest::newRow("asked, user chooses a file") << true << false << true << true << false << 1;
    QTest::newRow("silent, with a file name") << false << true << false << true << false << 0;
    QTest::newRow("asked, dialog cancelled") << true << false << false << false << false << 1;
    QTest::newRow("silent, no file name") << false << false << false << false << true << 0;
}

void EngineViewTest::saveObjectToFile()
{
    QFETCH(bool, ask);
    QFETCH(bool, giveName);
    QFETCH(bool, userChooses);
    QFETCH(bool, expectOk);
    QFETCH(bool, expectError);
    QFETCH(int, expectQuestions);
    // document.write changes the shown page, so a saved file equal to these bytes proves the save
    // writes the server's bytes.
    const QByteArray body = page("Saved", "<script>document.write('generated')</script>kept\r\n");
    m_server->route("/folder/saved.html", HttpResponse::html(body));
    QVERIFY(load(*m_view, m_server->url("/folder/saved.html")));

    QTemporaryDir folder;
    // The save dialog's suggested path is this folder joined with the last segment of the page
    // path: "saved.html", dropping "/folder".
    m_view->setDownloadDirectory(folder.path());
    const QString target = folder.filePath(QStringLiteral("out.html"));
    if (userChooses)
        m_questions.answerFile(target);
    // A file name is passed only in the giveName row; in the asked rows the file comes from the
    // scripted dialog answer.
    const SaveResult result = m_view->SaveObjectToFile({}, giveName ? target : QString(), ask);
    QCOMPARE(result.ok, expectOk);
    // A non-empty error is what marks a failure that has text to show; a cancel leaves the error
    // empty.
    QCOMPARE(!result.error.isEmpty(), expectError);
    QCOMPARE(m_questions.asked().size(), expectQuestions);
    if (expectQuestions) {
        QCOMPARE(m_questions.last().kind, QStringLiteral("saveFile"));
        QCOMPARE(m_questions.last().text, folder.filePath(QStringLiteral("saved.html")));
    }
    QFile saved(target);
    // The target exists only when the save reported ok, so a failed or cancelled save leaves no
    // file behind.
    QCOMPARE(saved.exists(), expectOk);
    if (expectOk) {
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), body);
    }
}

// A print to a PDF file, the same after a cancelled dialog, and a print to a printer name that
// does not exist, which must warn and report failure.
void EngineViewTest::print_data()
{
    QTest::addColumn<bool>("cancelFirst");
    QTest::addColumn<QString>("printer"); // empty: a PDF file
    QTest::addColumn<bool>("expectOk");
    QTest::addColumn<QString>("expectWarning");
    QTest::newRow("to a PDF file") << false << QString() << true << QString();
    // A cancelled dialog starts nothing, so the next print is not refused as still running.
    QTest::newRow("after a cancelled print dialog") << true << QString() << true << QString();
    QTest::newRow("to a printer that does not exist")
        << false << "No Such Printer" << false
        << "The printer \"No Such Printer\" is not available.";
}

// DoPrint asks the print question and finishes asynchronously through printFinished (ok, pdf
// path). The checks cover the question count, the warning text and the PDF on disk.
void EngineViewTest::print()
{
    QFETCH(bool, cancelFirst);
    QFETCH(QString, printer);
    QFETCH(bool, expectOk);
    QFETCH(QString, expectWarning);
    m_server->route("/print.html", HttpResponse::html(page("Print", "<h1>Printed words</h1>")));
    QVERIFY(load(*m_view, m_server->url("/print.html")));
    QTemporaryDir folder;
    // The PDF path is set only when no printer is named; for the printer row it stays empty and
    // printFinished reports it empty.
    const QString pdf = printer.isEmpty() ? folder.filePath(QStringLiteral("page.pdf")) : QString();
    QSignalSpy finished(m_view, &EngineWebView::printFinished);
    // A cancelled dialog is recorded as one question, right after DoPrint returns, and produces no
    // printFinished emission.
    if (cancelFirst) {
        m_questions.answerPrint(std::nullopt);
        m_view->DoPrint(true);
        QCOMPARE(m_questions.asked().size(), 1);
    }
    m_questions.answerPrint(PrintChoice{printer, pdf});
    m_view->DoPrint(true);
    const int dialogs = cancelFirst ? 2 : 1;
    QCOMPARE(m_questions.asked().at(dialogs - 1).kind, QStringLiteral("print"));

    // 30 seconds because producing a PDF can take longer than the other waits here.
    if (finished.isEmpty())
        QVERIFY(finished.wait(30000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0), (QVariantList{expectOk, pdf}));
    if (expectWarning.isEmpty()) {
        QCOMPARE(m_questions.asked().size(), dialogs);
    } else {
        // The missing printer adds one message question after the print dialogs, with the warning
        // as its text.
        QCOMPARE(m_questions.asked().size(), dialogs + 1);
        QCOMPARE(m_questions.last().text, expectWarning);
    }
    if (!pdf.isEmpty()) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with "%PDF-"; the size floor rules out a file that is only a stub.
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        QVERIFY(file.size() > 500);
    }
}

// The page holds "needle" twice in lower case. The matching column sets case sensitivity, and a
// search with no match beeps once. A cancelled dialog runs no search and emits nothing.
void EngineViewTest::findString_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("text"); // typed into the dialog when asked, else passed in
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("expectMatches"); // -1: no search
    QTest::addColumn<int>("expectBeeps");
    QTest::newRow("asked, text found twice") << true << "needle" << false << false << 2 << 0;
    QTest::newRow("asked, text missing beeps") << true << "absent" << false << false << 0 << 1;
    QTest::newRow("asked, dialog cancelled") << true << QString() << true << false << -1 << 0;
    QTest::newRow("given, case matters") << false << "NEEDLE" << false << true << 0 << 1;
    QTest::newRow("given, case ignored") << false << "NEEDLE" << false << false << 2 << 0;
}

void EngineViewTest::findString()
{
    QFETCH(bool, ask);
    QFETCH(QString, text);
    QFETCH(bool, cancel);
    QFETCH(bool, matchCase);
    QFETCH(int, expectMatches);
    QFETCH(int, expectBeeps);
    m_server->route("/find.html",
                    HttpResponse::html(page("Find", "<p>a needle and another needle</p>")));
    QVERIFY(load(*m_view, m_server->url("/find.html")));
    // When asked, the text comes from the scripted input answer; a cancel answers with no value.
    if (ask)
        m_questions.answerInput(cancel ? std::nullopt : std::optional<QString>(text));
    // Beeps are counted from here, so only those caused by this search are compared.
    const int beepsBefore = m_questions.beeps();

    QSignalSpy found(m_view, &EngineWebView::findFinished);
    // The text argument is empty whenever the dialog is used, so a found match can only come from
    // the typed answer.
    m_view->FindString(ask, ask ? QString() : text, matchCase);
    QCOMPARE(m_questions.asked().size(), ask ? 1 : 0);
    if (ask) {
        QCOMPARE(m_questions.last().kind, QStringLiteral("input"));
        QCOMPARE(m_questions.last().title, QStringLiteral("Find"));
    }
    // A cancelled dialog must not emit findFinished; the spy is checked right away and the row
    // ends.
    if (expectMatches < 0) {
        QVERIFY(found.isEmpty());
        return;
    }
    QVERIFY(found.wait(20000));
    QCOMPARE(found.at(0).at(0).toInt(), expectMatches);
    QCOMPARE(m_questions.beeps() - beepsBefore, expectBeeps);
}

void EngineViewTest::javaScriptDialogsGoThroughQuestions()
{
    m_server->route("/dialogs.html", HttpResponse::html(page("Dialogs", "")));
    QVERIFY(load(*m_view, m_server->url("/dialogs.html")));
    // Answers are consumed in the order the script raises dialogs: alert, then confirm, then
    // prompt.
    m_questions.answerMessage(Questions::Answer::Ok); // the alert
    m_questions.answerMessage(Questions::Answer::Ok); // the confirmation
    m_questions.answerInput(QStringLiteral("typed"));
    // Ok on confirm gives true, and the prompt returns the typed answer in place of its default
    // 'x', so the joined result is "true|typed".
    const QVariant result = evaluate(
        m_view->page(),
        QStringLiteral("alert('hello'); [confirm('sure?'), prompt('name?', 'x')].join('|')"));
    QCOMPARE(result.toString(), QStringLiteral("true|typed"));
    QCOMPARE(m_questions.asked().size(), 3);
    QCOMPARE(m_questions.asked().at(0).kind, QStringLiteral("message"));
    QCOMPARE(m_questions.asked().at(0).text, QStringLiteral("hello"));
    // The confirmation is asked with both Ok and Cancel, unlike the alert before it.
    QCOMPARE(m_questions.asked().at(1).buttons, Questions::Buttons::OkCancel);
    QCOMPARE(m_questions.asked().at(2).kind, QStringLiteral("input"));
}

// Each row lists the login answers in order. The expected columns give the final page title, the
// number of requests the server gets, and the user name shown in each login box.
void EngineViewTest::serverAuthentication_data()
{
    QTest::addColumn<QList<std::optional<Login>>>("answers");
    QTest::addColumn<QString>("expectTitle");
    QTest::addColumn<int>("expectRequests");
    QTest::addColumn<QStringList>("expectUsersShown"); // the user box at each login asked
    // The password holds a colon and a non-ASCII character, so it checks both the UTF-8 encoding
    // and that only the first colon separates user from password.
    const Login right{QStringLiteral("bob"), QStringLiteral("pw:é")};
    const Login wrong{QStringLiteral("bob"), QStringLiteral("nope")};
    // A correct answer gives 2 requests: one unauthenticated that draws the 401, then one with
    // credentials.
    QTest::newRow("credentials typed in")
        << QList<std::optional<Login>>{right} << "Private" << 2 << QStringList{QString()};
    QTest::newRow("login cancelled: the server's 401 page")
        << QList<std::optional<Login>>{std::nullopt} << "Denied" << 1 << QStringList{QString()};
    // A wrong password draws a second 401 and a second box that already shows the user name, for 3
    // requests in all.
    QTest::newRow("wrong password, asked again with the user kept")
        << QList<std::optional<Login>>{wrong, right} << "Private" << 3
        << QStringList{QString(), QStringLiteral("bob")};
}

void EngineViewTest::serverAuthentication()
{
    QFETCH(QList<std::optional<Login>>, answers);
    QFETCH(QString, expectTitle);
    QFETCH(int, expectRequests);
    QFETCH(QStringList, expectUsersShown);
    // The expected header is "Basic " plus base64 of the UTF-8 bytes of "user:password", built the
    // same way the engine must build it.
    const QByteArray granted = "Basic " + QStringLiteral("bob:pw:é").toUtf8().toBase64();
    // The handler grants the page only for an exact header match; any other request, with or
    // without credentials, gets a 401 naming the realm.
    m_server->route("/private.html", [granted](const HttpRequest &request) {
        if (request.header("Authorization") == granted)
            return HttpResponse::html(page("Private", "welcome"));
        HttpResponse denied = HttpResponse::html(page("Denied", "no"));
        denied.status = 401;
        denied.header("WWW-Authenticate", "Basic realm=\"velmer test\"");
        return denied;
    });
    // All login answers are queued before the load, since every challenge during it takes the next
    // one.
    for (const std::optional<Login> &answer : answers)
        m_questions.answerLogin(answer);
    QVERIFY(load(*m_view, m_server->url("/private.html"), false));
    QCOMPARE(m_view->PageTitle(), expectTitle);
    QCOMPARE(m_server->count("/private.html"), expectRequests);
    // One login box each time, never an input box that shows the password.
    QCOMPARE(m_questions.asked().size(), expectUsersShown.size());
    for (qsizetype i = 0; i < expectUsersShown.size(); ++i) {
        const ScriptedQuestions::Asked asked = m_questions.asked().at(i);
        QCOMPARE(asked.kind, QStringLiteral("login"));
        QCOMPARE(asked.text, QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()));
        QCOMPARE(asked.realm, QStringLiteral("velmer test"));
        QCOMPARE(asked.initial, expectUsersShown.at(i));
    }
    const QList<HttpRequest> requests = m_server->requestsFor("/private.html");
    // The first request never carries credentials: they are sent only after the server's
    // challenge.
    QVERIFY(!requests.first().hasHeader("Authorization"));
    // The last request carries the granted header exactly in the rows that end on the private
    // page.
    QCOMPARE(requests.last().header("Authorization") == granted, expectTitle == "Private");
}

void EngineViewTest::webPagesCannotOpenMakerPages()
{
    // A frame is asked for while the page loads, so by the time the page shows, the engine
    // has either let it through our navigation check or refused it outright.
    m_server->route(
        "/outside.html",
        HttpResponse::html(page("Outside", "<iframe src=\"velmer://site/index.html\"></iframe>"
                                           "<iframe src=\"/inner.html\"></iframe>")));
    // The second iframe is an ordinary page, so the navigation list shows that frame navigations
    // do reach the check.
    m_server->route("/inner.html", HttpResponse::html(page("Inner", "")));
    QStringList navigations;
    QObject scope;
    // Every navigation the view checks is recorded and none is cancelled, so the list shows
    // exactly which addresses reached BeforeNavigate.
    connect(m_view, &WebView::BeforeNavigate, &scope,
            [&](const QString &url, int, int, const QString &, const QString &, const QString &,
                bool *) { navigations.append(url); });
    QVERIFY(load(*m_view, m_server->url("/outside.html")));
    // Only the top page and the ordinary frame reach BeforeNavigate; the custom-scheme frame never
    // appears in the list.
    QCOMPARE(navigations, (QStringList{m_server->address(QStringLiteral("/outside.html")),
                                       m_server->address(QStringLiteral("/inner.html"))}));
}

void EngineViewTest::makerPagesLoadOffline_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("check"); // a script that must give true on the page
    // Each row gives a page address from MakerSite, the title the page must have, and a script
    // that must evaluate to true on it.
    QTest::newRow("start page")
        << MakerSite::homePage() << "Web Velmer 5.00"
        << "(() => { const f = document.querySelector('form'); return f.action === "
           "'https://duckduckgo.com/html/' && !!f.querySelector('input[name=q]'); })()";
    QTest::newRow("search page")
        << MakerSite::searchPage() << "Web Velmer Search"
        << "(() => { const f = document.querySelector('form'); return f.action.startsWith("
           "'https://') && !!f.querySelector('input[name=q]'); })()";
    QTest::newRow("release notes")
        << MakerSite::releaseNotesPage() << "Web Velmer 5.00 beta - release notes"
        << "!!document.querySelector('a[href=\"/beta/report.html\"]')";
    // The check is built with the support address, so the link must start with mailto: and that
    // address, followed by "?".
    QTest::newRow("bug report") << MakerSite::reportPage() << "Web Velmer 5.00 beta - report a bug"
                                << "document.getElementById('support').href.startsWith('mailto:" +
                                       MakerSite::supportEmail() + "?')";
}

// These pages come from the engine itself, so no route is set and the server gets no request. The
// page shown, its titles, its script check and its raw bytes are all compared.
void EngineViewTest::makerPagesLoadOffline()
{
    QFETCH(QString, address);
    QFETCH(QString, title);
    QFETCH(QString, check);
    QSignalSpy shown(m_view, &WebView::PageShowing);
    QVERIFY(load(*m_view, QUrl(address)));
    // The first PageShowing is the requested address itself, as a normal page rather than a status
    // page.
    QCOMPARE(shown.at(0), (QVariantList{address, false}));
    QCOMPARE(m_view->PageTitle(), title);
    QCOMPARE(m_view->GetTitle(), title);
    QVERIFY(evaluate(m_view->page(), check).toBool());
    // The shared style sheet came from the same scheme.
    QCOMPARE(evaluate(m_view->page(),
                      QStringLiteral("getComputedStyle(document.querySelector('h1')).color")),
             QVariant(QStringLiteral("rgb(31, 79, 134)")));
    // The page source the engine holds for the path; GetContent must return it byte for byte.
    const QByteArray source = BrowserEngine::makerPage(QUrl(address).path());
    QVERIFY(!source.isEmpty());
    QCOMPARE(m_view->GetContent({}, 0, source.size()), source);
    // The placeholder for the support address has been replaced in the source the engine serves.
    QVERIFY(!source.contains("@SUPPORT_EMAIL@"));
}

// QTEST_MAIN creates the application object and runs every test slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EngineViewTest)
#include "tst_engineview.moc"
