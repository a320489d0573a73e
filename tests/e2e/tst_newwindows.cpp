// Windows a page opens, on the real engine: links with a target and window.open() with a
// click behind them open a window of the opener's kind, refused pop-ups are told in the
// status bar, and a page closes only a window that was opened for it.

#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "EngineProgram.h"
#include "EngineWebView.h"
#include "History.h"
#include "HttpServer.h"
#include "LoadState.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "PagePointer.h"
#include "TextLines.h"
#include "VisitList.h"
#include "WindowDriving.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWebEnginePage>

Q_DECLARE_METATYPE(WindowKind)

namespace {
// Each link fills a band of the page, one under the other.
QByteArray homePage()
{
    return "<html><head><title>Home</title><style>body{margin:0} a{display:block;height:60px}"
           "</style></head><body>"
           "<a id=blank target=_blank rel=opener href=/next.html>next in a new window</a>"
           "<a id=open href=# onclick=\"window.open('/opened.html'); return false\">open</a>"
           "<a id=blocked target=_blank href=/blocked/page.html>blocked</a>"
           "<a id=pictured target=_blank href=/pictured.html>pictured</a>" +
           QByteArray(PagePointer::ClickCounter) + "</body></html>";
}
constexpr QPoint NextLink(40, 30);
constexpr QPoint OpenLink(40, 90);
constexpr QPoint BlockedLink(40, 150);
constexpr QPoint PicturedLink(40, 210);

QString styleOf(WindowKind kind)
{
    return kind == WindowKind::Multi ? QStringLiteral("Multi Style")
                                     : QStringLiteral("Classic Style");
}

QList<BrowserWindow *> browserWindows(EngineProgram &p, WindowKind kind)
{
    QList<BrowserWindow *> windows;
    if (kind == WindowKind::Multi) {
        for (MultiWindow *window : p.frame.multiWindows())
            windows.append(window);
    } else {
        for (ClassicWindow *window : p.frame.classicWindows())
            windows.append(&window->browser());
    }
    return windows;
}

bool waitForArrival(QSignalSpy &shown, const QString &url)
{
    return EngineTest::waitUntil(shown, [&] {
        for (const QList<QVariant> &event : std::as_const(shown)) {
            if (event.value(0).toString() == url)
                return true;
        }
        return false;
    });
}

} // namespace

class NewWindowsTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void init() { m_server.clearRequests(); }
    void linksOpenWindowsOfTheOpenersKind_data();
    void linksOpenWindowsOfTheOpenersKind();
    void popupWithoutClickIsBlocked_data();
    void popupWithoutClickIsBlocked();
    void newWindowPassesTheGate_data();
    void newWindowPassesTheGate();
    void newWindowSeesItsRequests();
    void pageCannotCloseWindowTheUserOpened();

private:
    // The program started in kind on the home page, with a new window about to open from
    // a click at link: the window opened and its page shown.
    BrowserWindow *clickForWindow(EngineProgram &p, WindowKind kind, BrowserWindow *opener,
                                  const QPoint &link);

    HttpServer m_server;
};

void NewWindowsTest::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.route("/home.html", HttpResponse::html(homePage()));
    m_server.route("/next.html", HttpResponse::html("<html><title>Next</title>next</html>"));
    m_server.route("/opened.html",
                   HttpResponse::html("<html><head><title>Opened</title><style>body{margin:0}"
                                      "a{display:block;height:60px}</style></head><body>"
                                      "<a href=# onclick=\"window.close(); return false\">"
                                      "close</a></body></html>"));
    m_server.route("/popup.html", HttpResponse::html("<html><title>Popup</title></html>"));
    m_server.route("/blocked/page.html", HttpResponse::html("<html>refused</html>"));
    m_server.route("/pictured.html",
                   HttpResponse::html("<html><title>Pictured</title><img src=/pic.png></html>"));
    m_server.route("/pic.png", HttpResponse::withType("image/png", "not really"));
}

BrowserWindow *NewWindowsTest::clickForWindow(EngineProgram &p, WindowKind kind,
                                              BrowserWindow *opener, const QPoint &link)
{
    const qsizetype before = browserWindows(p, kind).size();
    QSignalSpy opened(&p.lifetime, &ProgramLifetime::openWindowCountChanged);
    QSignalSpy activated(p.frame.mdiArea(), &QMdiArea::subWindowActivated);
    if (!PagePointer::clickLink(opener->view(), link))
        return nullptr;
    QSignalSpy &spy = kind == WindowKind::Multi ? activated : opened;
    if (!EngineTest::waitUntil(spy, [&] { return browserWindows(p, kind).size() > before; }))
        return nullptr;
    return browserWindows(p, kind).last();
}

void NewWindowsTest::linksOpenWindowsOfTheOpenersKind_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi") << WindowKind::Multi;
    QTest::newRow("Classic") << WindowKind::Classic;
}

void NewWindowsTest::linksOpenWindowsOfTheOpenersKind()
{
    QFETCH(WindowKind, kind);
    const QString home = m_server.address("/home.html");
    const QString next = m_server.address("/next.html");
    EngineProgram p(styleOf(kind), home);
    BrowserWindow *opener = p.startWindow(styleOf(kind));
    QVERIFY(opener);
    QVERIFY(WindowDriving::showReady(*opener, home));
    const int count = p.lifetime.OpenWindowCount();

    // A link with a target.
    BrowserWindow *window = clickForWindow(p, kind, opener, NextLink);
    QVERIFY(window);
    QCOMPARE(window->kind(), kind);
    QCOMPARE(p.lifetime.OpenWindowCount(), kind == WindowKind::Classic ? count + 1 : count);
    QSignalSpy shown(&window->view(), &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, WindowDriving::engineView(*window), QUrl(next)));
    QVERIFY(waitForArrival(shown, next));
    QCOMPARE(window->view().PageURL(), next);
    QCOMPARE(window->view().PageTitle(), "Next");
    QCOMPARE(
        EngineTest::evaluate(WindowDriving::engineView(*window).page(), "window.opener !== null")
            .toBool(),
        true);
    // Its first page is a visit like any other, and it never loaded the home page.
    QCOMPARE(window->visits().entries(), QStringList{next});
    QVERIFY(readTextLines(History::path(p.folder)).contains(next));
    QCOMPARE(m_server.count("/home.html"), 1);
    QCOMPARE(opener->view().PageURL(), home);

    // window.open() from a click; the page it opened closes its window again.
    BrowserWindow *opened = clickForWindow(p, kind, opener, OpenLink);
    QVERIFY(opened);
    QVERIFY(opened != window);
    QCOMPARE(opened->kind(), kind);
    const QString openedUrl = m_server.address("/opened.html");
    QVERIFY(WindowDriving::showReady(*opened, openedUrl));
    QCOMPARE(
        EngineTest::evaluate(WindowDriving::engineView(*opened).page(), "window.opener !== null")
            .toBool(),
        true);
    QCOMPARE(p.lifetime.OpenWindowCount(), kind == WindowKind::Classic ? count + 2 : count);
    const qsizetype windows = browserWindows(p, kind).size();
    QPointer<QWidget> top = kind == WindowKind::Multi ? opened->parentWidget() : opened->window();
    QSignalSpy gone(top.data(), &QObject::destroyed);
    // A click lost to a window still taking its place is clicked again, as a person would;
    // once the window has gone there is nothing left to click.
    for (int click = 0; click < 5 && top; ++click) {
        QVERIFY(PagePointer::pointAtLink(opened->view(), QPoint(40, 30)));
        TopLevelInput::click(opened->view().viewWidget(), QPoint(40, 30));
        gone.wait(5000);
    }
    QVERIFY(!top);
    QCOMPARE(browserWindows(p, kind).size(), windows - 1);
    QCOMPARE(p.lifetime.OpenWindowCount(), kind == WindowKind::Classic ? count + 1 : count);
    QCOMPARE(m_server.count("/home.html"), 1);
}

void NewWindowsTest::popupWithoutClickIsBlocked_data()
{
    linksOpenWindowsOfTheOpenersKind_data();
}

void NewWindowsTest::popupWithoutClickIsBlocked()
{
    QFETCH(WindowKind, kind);
    const QString home = m_server.address("/home.html");
    EngineProgram p(styleOf(kind), home);
    BrowserWindow *window = p.startWindow(styleOf(kind));
    QVERIFY(window);
    QVERIFY(WindowDriving::showReady(*window, home));
    const qsizetype windows = browserWindows(p, kind).size();
    const int count = p.lifetime.OpenWindowCount();

    QSignalSpy status(window->statusBar(), &QStatusBar::messageChanged);
    // A timer the page set itself, with no click behind it.
    EngineTest::evaluate(WindowDriving::engineView(*window).page(),
                         "setTimeout(() => window.open('/popup.html'), 0); true");
    QVERIFY(EngineTest::waitUntil(
        status, [&] { return window->statusBar()->currentMessage() == "Pop-up blocked"; }));
    QCOMPARE(browserWindows(p, kind).size(), windows);
    QCOMPARE(p.lifetime.OpenWindowCount(), count);
    QCOMPARE(m_server.count("/popup.html"), 0);
}

void NewWindowsTest::newWindowPassesTheGate_data()
{
    linksOpenWindowsOfTheOpenersKind_data();
}

void NewWindowsTest::newWindowPassesTheGate()
{
    QFETCH(WindowKind, kind);
    const QString home = m_server.address("/home.html");
    EngineProgram p(styleOf(kind), home);
    TestFiles::writeLines(p.folder, "antisite2.inf", {m_server.address("/blocked/")});
    BrowserWindow *opener = p.startWindow(styleOf(kind));
    QVERIFY(opener);
    QVERIFY(WindowDriving::showReady(*opener, home));

    BrowserWindow *window = clickForWindow(p, kind, opener, BlockedLink);
    QVERIFY(window);
    QSignalSpy examined(&window->view(), &WebView::BeforeNavigate);
    QVERIFY(EngineTest::waitUntil(examined, [&] { return window->SiteBlocked; }));
    QVERIFY(window->blockedPicture()->isVisibleTo(window));
    // Let a page load after it, so a request let through would have come by then.
    QSignalSpy shown(&opener->view(), &WebView::PageShowing);
    opener->view().setPageURL(home + "?after");
    QVERIFY(waitForArrival(shown, home + "?after"));
    QCOMPARE(m_server.count("/blocked/page.html"), 0);
}

// The engine's new contents come without the page's request interceptor: the window a page
// opened must still see its page's requests, as its status bar and image rules depend on them.
void NewWindowsTest::newWindowSeesItsRequests()
{
    const QString home = m_server.address("/home.html");
    EngineProgram p("Multi Style", home);
    BrowserWindow *opener = p.startWindow("Multi Style");
    QVERIFY(opener);
    QVERIFY(WindowDriving::showReady(*opener, home));

    BrowserWindow *window = clickForWindow(p, WindowKind::Multi, opener, PicturedLink);
    QVERIFY(window);
    QSignalSpy objects(&window->view(), &WebView::ObjectStatusChange);
    QSignalSpy shown(&window->view(), &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, WindowDriving::engineView(*window),
                                     QUrl(m_server.address("/pictured.html"))));
    const QList<QVariant> image{m_server.address("/pic.png"), int(LoadImages)};
    QVERIFY(objects.contains(image));
}

// The engine lets a page with one entry in its history close itself; a window the user
// opened stays all the same.
void NewWindowsTest::pageCannotCloseWindowTheUserOpened()
{
    const QString home = m_server.address("/home.html");
    EngineProgram p("Classic Style", home);
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    QVERIFY(WindowDriving::showReady(*window, home));
    QPointer<QWidget> top = window->window();
    QSignalSpy asked(WindowDriving::engineView(*window).page(),
                     &QWebEnginePage::windowCloseRequested);
    EngineTest::evaluate(WindowDriving::engineView(*window).page(), "window.close(); true");
    QVERIFY(asked.wait(20000));
    QCoreApplication::sendPostedEvents();
    QVERIFY(top);
    QVERIFY(top->isVisible());
    // Closing the last window would have ended the program.
    QVERIFY(!p.lifetime.isEnding());
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);
}

QTEST_MAIN(NewWindowsTest)
#include "tst_newwindows.moc"
