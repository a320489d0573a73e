// Private windows on the real engine: what they visit stays off the disk and out of the
// history file, their cookies reach neither normal windows nor the private windows opened
// after the last one closed, and their pages' windows and files work as in any window.

#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "Download.h"
#include "DownloadWindow.h"
#include "DownloadWindows.h"
#include "EngineProgram.h"
#include "EngineWebView.h"
#include "History.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MakerSite.h"
#include "MultiWindow.h"
#include "PagePointer.h"
#include "TextLines.h"
#include "VisitList.h"
#include "WindowDriving.h"

#include <QDirIterator>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWebEngineProfile>
#include <memory>

Q_DECLARE_METATYPE(WindowKind)

namespace {
constexpr int Timeout = 20000;
constexpr QPoint Link(40, 30);
// Host names only this test's servers answer to, so they can be looked for on disk.
const QString PrivateHost = QStringLiteral("privsite.test");
const QString OpenHost = QStringLiteral("opensite.test");

QString styleOf(WindowKind kind)
{
    return kind == WindowKind::Multi ? QStringLiteral("Multi Style")
                                     : QStringLiteral("Classic Style");
}

// A page that leaves all it can behind: a lasting cookie, local storage, and a body any
// cache may keep for an hour.
HttpResponse lingeringPage(const QByteArray &mark)
{
    HttpResponse response = HttpResponse::html(
        "<html><head><title>Visit " + mark + "</title></head><body>" + mark +
        "<script>localStorage.setItem('mark', '" + mark + "-stored');</script></body></html>");
    response.header("Set-Cookie", mark + "-cookie=1; Max-Age=3600; Path=/");
    response.header("Cache-Control", "public, max-age=3600");
    return response;
}

QByteArray linkPage(const QByteArray &title, const QByteArray &link)
{
    return "<html><head><title>" + title +
           "</title><style>body{margin:0} a{display:block;height:60px}</style></head><body>" +
           link + PagePointer::ClickCounter + "</body></html>";
}

// The files under folder whose bytes hold text, by path.
QStringList filesHolding(const QString &folder, const QString &text)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toLatin1()))
            found.append(file.fileName());
    }
    return found;
}

// The title a person reads: the frame's subwindow's or the top-level window's.
QString shownTitle(const BrowserWindow &window)
{
    return window.kind() == WindowKind::Multi ? window.parentWidget()->windowTitle()
                                              : window.window()->windowTitle();
}

QList<BrowserWindow *> privateWindows(EngineProgram &p)
{
    QList<BrowserWindow *> found;
    for (MultiWindow *window : p.frame.multiWindows()) {
        if (window->isPrivate())
            found.append(window);
    }
    for (ClassicWindow *window : p.frame.classicWindows()) {
        if (window->browser().isPrivate())
            found.append(&window->browser());
    }
    return found;
}

// File > New > Private ... of the frame, or of the Classic Style window when there is one;
// the new window once it shows its home page.
BrowserWindow *openPrivate(EngineProgram &p, WindowKind kind, const QString &home)
{
    const QString item = kind == WindowKind::Multi ? QStringLiteral("mnuPrivateMultiWindow")
                                                   : QStringLiteral("mnuPrivateClassicWindow");
    const QList<ClassicWindow *> classics = p.frame.classicWindows();
    QAction *action =
        classics.isEmpty() ? p.frame.menuItem(item) : classics.first()->menuItem(item);
    const qsizetype before = privateWindows(p).size();
    action->trigger();
    if (privateWindows(p).size() != before + 1)
        return nullptr;
    BrowserWindow *window = privateWindows(p).last();
    return WindowDriving::showReady(*window, home) ? window : nullptr;
}

// Closes a window as its close box does, and waits until it is gone.
bool closeWindow(BrowserWindow *window)
{
    QPointer<QWidget> top =
        window->kind() == WindowKind::Multi ? window->parentWidget() : window->window();
    top->close();
    // The window goes by a deferred delete, which a nested spy's loop may not run.
    return QTest::qWaitFor([&] { return top.isNull(); }, Timeout);
}

// Waits until the engine has let the private profile go, once no private view is left.
bool privateProfileGone(BrowserEngine &engine, QPointer<QWebEngineProfile> profile)
{
    if (engine.privateProfile())
        return false;
    if (!profile)
        return true;
    QSignalSpy gone(profile.data(), &QObject::destroyed);
    return gone.wait(Timeout);
}

QByteArray cookiesSent(const HttpServer &server, const QByteArray &path)
{
    const QList<HttpRequest> requests = server.requestsFor(path);
    return requests.isEmpty() ? QByteArray("<no request>") : requests.last().header("Cookie");
}
} // namespace

class PrivateWindowsEngineTest : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        EngineTest::prepareProcess("MAP " + PrivateHost.toLatin1() + " 127.0.0.1, MAP " +
                                   OpenHost.toLatin1() + " 127.0.0.1");
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { qDeleteAll(DownloadWindows::ownWindows()); }
    void privateVisitLeavesNothingOnDisk_data();
    void privateVisitLeavesNothingOnDisk();
    void privateCookiesStayWithPrivateWindows_data();
    void privateCookiesStayWithPrivateWindows();
    void fileFromPrivateWindowOutlivesIt_data();
    void fileFromPrivateWindowOutlivesIt();

private:
    HttpServer m_private; // reached as privsite.test
    HttpServer m_open;    // reached as opensite.test
    const QByteArray m_file = QByteArray(96 * 1024, '\x5a') + "end of the file\x00\xff";
};

void PrivateWindowsEngineTest::initTestCase()
{
    m_private.setHost(PrivateHost);
    m_open.setHost(OpenHost);
    QVERIFY(m_private.listen());
    QVERIFY(m_open.listen());
    m_open.route("/home.html", HttpResponse::html("<html><title>Home</title>home</html>"));
    m_open.route("/visit.html", lingeringPage("openmark"));
    m_private.route("/visit.html", lingeringPage("privmark"));

    HttpResponse set = HttpResponse::html("<html><title>Set</title>set</html>");
    set.header("Set-Cookie",
               "secret=" + QByteArray::number(QRandomGenerator::global()->generate()) +
                   "; Max-Age=3600; Path=/");
    m_private.route("/set.html", set);
    m_private.route("/echo.html", HttpResponse::html("<html><title>Echo</title>echo</html>"));
    m_private.route("/opener.html",
                    HttpResponse::html(linkPage(
                        "Opener", "<a target=_blank href=/echo-blank.html>echo in a window</a>")));
    m_private.route("/echo-blank.html",
                    HttpResponse::html("<html><title>Echo blank</title>echo</html>"));

    HttpResponse file = HttpResponse::withType("application/octet-stream", m_file);
    file.header("Content-Disposition", "attachment; filename=\"private.bin\"");
    // Half, then a pause in which the window that asked for it closes.
    file.pauseAfter = m_file.size() / 2;
    file.pauseMs = 1500;
    m_private.route("/private.bin", file);
    m_private.route("/files.html",
                    HttpResponse::html(linkPage("Files", "<a href=/private.bin>file</a>")));
}

void PrivateWindowsEngineTest::init()
{
    m_private.clearRequests();
    m_open.clearRequests();
}

void PrivateWindowsEngineTest::privateVisitLeavesNothingOnDisk_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi") << WindowKind::Multi;
    QTest::newRow("Classic") << WindowKind::Classic;
}

void PrivateWindowsEngineTest::privateVisitLeavesNothingOnDisk()
{
    QFETCH(WindowKind, kind);
    const QString home = m_open.address("/home.html");
    auto p = std::make_unique<EngineProgram>(styleOf(kind), home);
    const QString programFolder = p->folder;
    const QString storage = p->engine.storageFolder();
    const QString cache = p->engine.cacheFolder();
    BrowserWindow *normal = WindowDriving::startShown(*p, styleOf(kind), home);
    QVERIFY(normal);

    BrowserWindow *secret = openPrivate(*p, kind, home);
    QVERIFY(secret);
    const QString privateVisit = m_private.address("/visit.html");
    QVERIFY(WindowDriving::enter(*secret, privateVisit));
    QVERIFY(WindowDriving::waitForTitle(*secret, "Visit privmark"));
    QVERIFY2(shownTitle(*secret).endsWith(" (Private)"), qPrintable(shownTitle(*secret)));
    // Within the window it is a visit like any other.
    QVERIFY(secret->visits().entries().contains(privateVisit));
    QCOMPARE(secret->visits().addressList().value(0), privateVisit);
    // The program's own pages are served to private windows too.
    QVERIFY(WindowDriving::enter(*secret, MakerSite::homePage()));

    const QString openVisit = m_open.address("/visit.html");
    QVERIFY(WindowDriving::enter(*normal, openVisit));
    QVERIFY(WindowDriving::waitForTitle(*normal, "Visit openmark"));
    QVERIFY(normal->visits().addressList().filter(PrivateHost).isEmpty());

    const QStringList history = readTextLines(History::path(programFolder));
    QVERIFY(history.contains(openVisit));
    QVERIFY2(history.filter(PrivateHost).isEmpty(), qPrintable(history.join(' ')));

    QPointer<QWebEngineProfile> profile = p->engine.privateProfile();
    QVERIFY(profile && profile->isOffTheRecord());
    QVERIFY(closeWindow(secret));
    QVERIFY(privateProfileGone(p->engine, profile));

    // What the normal window visited reaches the disk; by then nothing of the private visit
    // has, nor does once the engine is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!filesHolding(cache, OpenHost).isEmpty(), Timeout);
    for (const QString &folder : {storage, cache, programFolder}) {
        QVERIFY2(filesHolding(folder, PrivateHost).isEmpty(), qPrintable(folder));
        QVERIFY2(filesHolding(folder, "privmark").isEmpty(), qPrintable(folder));
    }
    p.reset();
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cacheHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    for (const QString &folder : {storage, cache, programFolder, dataHome, cacheHome}) {
        QVERIFY2(filesHolding(folder, PrivateHost).isEmpty(),
                 qPrintable(filesHolding(folder, PrivateHost).join(' ')));
        QVERIFY2(filesHolding(folder, "privmark").isEmpty(),
                 qPrintable(filesHolding(folder, "privmark").join(' ')));
    }
}

void PrivateWindowsEngineTest::privateCookiesStayWithPrivateWindows_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi") << WindowKind::Multi;
    QTest::newRow("Classic") << WindowKind::Classic;
}

void PrivateWindowsEngineTest::privateCookiesStayWithPrivateWindows()
{
    QFETCH(WindowKind, kind);
    const QString home = m_open.address("/home.html");
    EngineProgram p(styleOf(kind), home);
    BrowserWindow *normal = WindowDriving::startShown(p, styleOf(kind), home);
    QVERIFY(normal);
    const QString echo = m_private.address("/echo.html");

    BrowserWindow *first = openPrivate(p, kind, home);
    QVERIFY(first);
    QVERIFY(WindowDriving::enter(*first, m_private.address("/set.html")));
    QVERIFY(WindowDriving::enter(*first, echo));
    const QByteArray secret = cookiesSent(m_private, "/echo.html");
    QVERIFY2(secret.startsWith("secret="), secret.constData());

    // A normal window to the same server sends none of it.
    QVERIFY(WindowDriving::enter(*normal, echo));
    QVERIFY2(!cookiesSent(m_private, "/echo.html").contains("secret="),
             cookiesSent(m_private, "/echo.html").constData());

    // Another private window, and the window a private page opens, share it.
    BrowserWindow *second = openPrivate(p, kind, home);
    QVERIFY(second);
    QVERIFY(WindowDriving::enter(*second, echo));
    QCOMPARE(cookiesSent(m_private, "/echo.html"), secret);
    QVERIFY(WindowDriving::enter(*second, m_private.address("/opener.html")));
    QSignalSpy requested(&m_private, &HttpServer::requestReceived);
    QVERIFY(PagePointer::clickLink(second->view(), Link));
    QVERIFY(
        EngineTest::waitUntil(requested, [&] { return m_private.count("/echo-blank.html") == 1; }));
    QCOMPARE(cookiesSent(m_private, "/echo-blank.html"), secret);
    QCOMPARE(privateWindows(p).size(), 3);
    BrowserWindow *opened = privateWindows(p).last();
    QCOMPARE(opened->kind(), kind);
    QVERIFY(opened != first && opened != second);
    QVERIFY(WindowDriving::waitForTitle(*opened, "Echo blank"));
    QVERIFY(opened->isPrivate());
    QVERIFY2(shownTitle(*opened).startsWith("Echo blank") &&
                 shownTitle(*opened).endsWith(" (Private)"),
             qPrintable(shownTitle(*opened)));

    // Once the last private window has closed, a new one starts without it.
    QPointer<QWebEngineProfile> profile = p.engine.privateProfile();
    for (BrowserWindow *window : privateWindows(p))
        QVERIFY(closeWindow(window));
    QVERIFY(privateProfileGone(p.engine, profile));
    BrowserWindow *later = openPrivate(p, kind, home);
    QVERIFY(later);
    QVERIFY(p.engine.privateProfile() && p.engine.privateProfile() != profile);
    QVERIFY(WindowDriving::enter(*later, echo));
    QVERIFY2(!cookiesSent(m_private, "/echo.html").contains("secret="),
             cookiesSent(m_private, "/echo.html").constData());
}

void PrivateWindowsEngineTest::fileFromPrivateWindowOutlivesIt_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi") << WindowKind::Multi;
    QTest::newRow("Classic") << WindowKind::Classic;
}

// A file a private page sends is saved through the download window as from any page, even
// when the private window closes while the file is still coming.
void PrivateWindowsEngineTest::fileFromPrivateWindowOutlivesIt()
{
    QFETCH(WindowKind, kind);
    const QString home = m_open.address("/home.html");
    EngineProgram p(styleOf(kind), home);
    QVERIFY(WindowDriving::startShown(p, styleOf(kind), home));
    const QString target = p.folder + "/saved-private.bin";
    p.questions.answerMessage(Questions::Answer::Yes); // Save to disk?
    p.questions.answerFile(target);
    p.questions.answerMessage(Questions::Answer::Ok); // Download Complete

    BrowserWindow *secret = openPrivate(p, kind, home);
    QVERIFY(secret);
    QVERIFY(WindowDriving::enter(*secret, m_private.address("/files.html")));
    EngineTest::Arrivals arrivals(secret->view());
    QSignalSpy arrived(&arrivals, &EngineTest::Arrivals::arrived);
    QVERIFY(PagePointer::clickLink(secret->view(), Link));
    QVERIFY(arrived.wait(Timeout));
    const bool multi = kind == WindowKind::Multi;
    const QList<DownloadWindow *> downloads =
        multi ? DownloadWindows::framed(p.frame) : DownloadWindows::ownWindows();
    QCOMPARE(downloads.size(), 1);
    QSignalSpy closing(&downloads.first()->download(), &Download::closeWanted);
    QVERIFY(closeWindow(secret));
    QVERIFY(p.engine.privateProfile()); // the transfer still holds it
    QVERIFY(closing.wait(Timeout));
    // The private profile goes with the download window, the last view on it.
    QPointer<DownloadWindow> download = downloads.first();
    QVERIFY(QTest::qWaitFor([&] { return download.isNull(); }, Timeout));
    QVERIFY(!p.engine.privateProfile());

    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == m_file);
    QCOMPARE(p.questions.last().title, "Download Complete");
}

QTEST_MAIN(PrivateWindowsEngineTest)
#include "tst_privatewindows.moc"
