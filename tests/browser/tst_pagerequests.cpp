// What a page asks of its window, with scripted views: new windows, pop-ups refused, a
// page closing its window, and files the page sends.

#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "DownloadWindow.h"
#include "DownloadWindows.h"
#include "History.h"
#include "LoadState.h"
#include "MultiWindow.h"
#include "TestProgram.h"
#include "TextLines.h"
#include "VisitList.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

// WindowKind and Answer serve as QTest column types, which needs these meta-type declarations.
Q_DECLARE_METATYPE(WindowKind)
Q_DECLARE_METATYPE(Questions::Answer)

namespace {
const QString SaveTitle = QStringLiteral("Save to disk?");

// Adds the bool of each title comparison, 0 or 1, so every asked question with that title counts
// once.
int timesAsked(const ScriptedQuestions &questions, const QString &title)
{
    int n = 0;
    for (const ScriptedQuestions::Asked &asked : questions.asked())
        n += asked.title == title;
    return n;
}

// The browser window whose view is view.
BrowserWindow *windowOf(WebView *view)
{
    // A null view gives null, and so does a view whose parent is not a BrowserWindow, since
    // qobject_cast fails.
    return view ? qobject_cast<BrowserWindow *>(view->parent()) : nullptr;
}

// Shared data table, so a test runs once for each window kind.
void addKinds()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi") << WindowKind::Multi;
    QTest::newRow("Classic") << WindowKind::Classic;
}
} // namespace

class PageRequestsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newWindowOfTheOpenersKind_data() { addKinds(); }
    void newWindowOfTheOpenersKind();
    void newWindowPassesTheGate_data() { addKinds(); }
    void newWindowPassesTheGate();
    void popupBlocked_data() { addKinds(); }
    void popupBlocked();
    void incomingFile_data();
    void incomingFile();
    void fileDeclinedAtTheGateIsNotAskedAgain();

private:
    QStringList m_data;
};

void PageRequestsTest::init()
{
    // Every test builds a fresh TestProgram from this data, so no program state carries from one
    // row to the next.
    m_data = TestProgram::dataFile("Multi Style");
}

void PageRequestsTest::cleanup()
{
    // Download windows of their own are deleted after each test, so that the next test's
    // ownWindows() counts start from empty.
    qDeleteAll(DownloadWindows::ownWindows());
}

void PageRequestsTest::newWindowOfTheOpenersKind()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    p.settings.load();
    p.openWindow(kind);
    ScriptedWebView &opener = *p.views.last();
    opener.arrive("http://home.test/");
    // Counts are taken before the request, so the later checks compare against a baseline rather
    // than fixed numbers.
    const int views = int(p.views.views().size());
    const int count = p.lifetime.OpenWindowCount();
    const auto windowsOfKind = [&] {
        return kind == WindowKind::Multi ? p.frame.multiWindows().size()
                                         : p.frame.classicWindows().size();
    };
    const qsizetype windows = windowsOfKind();

    const QString next = QStringLiteral("http://site.test/next.html");
    WebView *taken = opener.requestWindow(next);
    QVERIFY(taken);
    QCOMPARE(p.views.views().size(), views + 1);
    auto *view = qobject_cast<ScriptedWebView *>(taken);
    QCOMPARE(view, p.views.last());
    BrowserWindow *window = windowOf(view);
    QVERIFY(window);
    QCOMPARE(window->kind(), kind);
    QCOMPARE(windowsOfKind(), windows + 1);
    QVERIFY(window->window()->isVisible());
    // A Multi window lives inside the frame, which is what the lifetime count counts, so the count
    // stays. A Classic window is its own top-level window and adds one.
    if (kind == WindowKind::Multi) {
        QVERIFY(qobject_cast<MultiWindow *>(window));
        QCOMPARE(p.lifetime.OpenWindowCount(), count);
    } else {
        QCOMPARE(p.lifetime.OpenWindowCount(), count + 1);
    }
    // The page fills the window: its home page is never written, the request's address is
    // the first navigation and it went through BeforeNavigate.
    QVERIFY2(view->pageUrlWrites.filter(QStringLiteral("home.test")).isEmpty(),
             qPrintable(view->pageUrlWrites.join(' ')));
    QCOMPARE(view->openedFor, next);
    QCOMPARE(view->pendingUrl, next);
    QCOMPARE(window->addressBox()->currentText(), next);

    // Its first page is a visit like any other.
    view->arrive(next, "Next");
    QCOMPARE(window->visits().entries(), QStringList{next});
    QVERIFY(readTextLines(History::path(p.folder.path())).contains(next));

    // The page closes its window the way the user would; the count follows.
    QPointer<QWidget> top = kind == WindowKind::Multi ? window->parentWidget() : window->window();
    QSignalSpy gone(top.data(), &QObject::destroyed);
    view->closeByPage();
    // The window goes away through the event loop, so the test waits for destroyed instead of
    // checking right after closeByPage.
    QVERIFY(gone.wait());
    QVERIFY(!top);
    QCOMPARE(p.lifetime.OpenWindowCount(), count);
    QCOMPARE(windowsOfKind(), windows);
}

void PageRequestsTest::newWindowPassesTheGate()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    // bad.test is on the site block list and .zip is a listed download extension, so the two
    // requests below each meet one gate. Settings are loaded after the files are written so the
    // lists are read.
    TestFiles::writeLines(p.folder.path(), "antisite2.inf", {"http://bad.test"});
    TestFiles::writeLines(p.folder.path(), "downloadext.qzb", {".zip"});
    p.settings.load();
    p.openWindow(kind);
    ScriptedWebView &opener = *p.views.last();
    opener.arrive("http://home.test/");

    auto *blocked = qobject_cast<ScriptedWebView *>(opener.requestWindow("http://bad.test/x"));
    QVERIFY(blocked);
    // The blocked address is refused by the new view, which still exists; its window shows the
    // blocked picture instead of the page.
    QCOMPARE(blocked->refusedUrls, QStringList{"http://bad.test/x"});
    QVERIFY(windowOf(blocked)->SiteBlocked);
    QVERIFY(windowOf(blocked)->blockedPicture()->isVisibleTo(windowOf(blocked)));

    // Yes is queued before the request, so the save question about the .zip is answered at once.
    p.questions.answerMessage(Questions::Answer::Yes);
    auto *file = qobject_cast<ScriptedWebView *>(opener.requestWindow("http://f.test/setup.zip"));
    QVERIFY(file);
    QCOMPARE(timesAsked(p.questions, SaveTitle), 1);
    QCOMPARE(file->refusedUrls, QStringList{"http://f.test/setup.zip"});
    const bool multi = kind == WindowKind::Multi;
    // An accepted download opens inside the frame for a Multi opener and as a window of its own
    // for a Classic one.
    QCOMPARE(DownloadWindows::framed(p.frame).size(), multi ? 1 : 0);
    QCOMPARE(DownloadWindows::ownWindows().size(), multi ? 0 : 1);
}

void PageRequestsTest::popupBlocked()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    view.arrive("http://home.test/");
    const int views = int(p.views.views().size());

    view.blockPopup("http://ads.test/");
    // A blocked pop-up only leaves a status-bar message; no view is created.
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Pop-up blocked"));
    QCOMPARE(p.views.views().size(), views);
}

void PageRequestsTest::incomingFile_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<Questions::Answer>("answer");
    QTest::newRow("Multi, Yes: in the frame") << WindowKind::Multi << Questions::Answer::Yes;
    QTest::newRow("Classic, Yes: on its own") << WindowKind::Classic << Questions::Answer::Yes;
    QTest::newRow("Multi, No") << WindowKind::Multi << Questions::Answer::No;
    QTest::newRow("Classic, No") << WindowKind::Classic << Questions::Answer::No;
}

void PageRequestsTest::incomingFile()
{
    QFETCH(WindowKind, kind);
    QFETCH(Questions::Answer, answer);
    TestProgram p(m_data);
    p.settings.load();
    p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    view.arrive("http://home.test/");
    // Questions asked while the window was opening are cleared, so the count and last() refer to
    // the file alone.
    p.questions.clear();
    p.questions.answerMessage(answer);
    const QString address = QStringLiteral("http://files.test/export?id=7");

    WebView *taker = view.sendFile(address, QStringLiteral("report.csv"));
    QCOMPARE(timesAsked(p.questions, SaveTitle), 1);
    QCOMPARE(p.questions.last().text, QStringLiteral("This unknown file type can be saved to "
                                                     "disk. Would you like to save it to disk?"));
    const bool multi = kind == WindowKind::Multi;
    // On No, sendFile gives no taker and no download window of either kind appears; the remaining
    // checks apply only to Yes.
    if (answer == Questions::Answer::No) {
        QVERIFY(!taker);
        QVERIFY(DownloadWindows::framed(p.frame).isEmpty());
        QVERIFY(DownloadWindows::ownWindows().isEmpty());
        return;
    }
    QCOMPARE(DownloadWindows::framed(p.frame).size(), multi ? 1 : 0);
    QCOMPARE(DownloadWindows::ownWindows().size(), multi ? 0 : 1);
    ScriptedWebView *transfer = p.views.lastTransfer();
    QCOMPARE(taker, transfer);
    // Moved, not fetched again.
    QCOMPARE(transfer->receivedFile, address);
    // receivedFile holding the address while pageUrlWrites stays empty shows that the transfer
    // took over the page's response instead of loading the address again.
    QVERIFY(transfer->pageUrlWrites.isEmpty());
    // The browser window's own page stays.
    QCOMPARE(view.PageURL(), QStringLiteral("http://home.test/"));

    // The save dialog offers the server's name.
    p.questions.answerFile(QString()); // cancelled: the window closes
    // Reaching LoadText and one tick of the download drive it to the save dialog. The name offered
    // is the name the server sent, not anything taken from the export?id=7 address.
    transfer->setLoadState(LoadText);
    DownloadWindow *window =
        multi ? DownloadWindows::framed(p.frame).value(0) : DownloadWindows::ownWindows().value(0);
    window->download().tick();
    QCOMPARE(p.questions.last().kind, QStringLiteral("saveFile"));
    QCOMPARE(p.questions.last().text, QStringLiteral("report.csv"));
}

// A listed file the user would not save at the gate arrives as a file all the same; the
// answer stands.
void PageRequestsTest::fileDeclinedAtTheGateIsNotAskedAgain()
{
    TestProgram p(m_data);
    // With an empty block list, only the .zip extension gate acts.
    TestFiles::writeLines(p.folder.path(), "antisite2.inf", {});
    TestFiles::writeLines(p.folder.path(), "downloadext.qzb", {".zip"});
    p.settings.load();
    p.openWindow(WindowKind::Multi);
    ScriptedWebView &view = *p.views.last();
    view.arrive("http://home.test/");
    p.questions.clear();
    p.questions.answerMessage(Questions::Answer::No);
    // With No, the gate lets the navigation go on. When the page then sends the same file, there
    // is no taker and no second question, so the title is asked once in all.
    QVERIFY(view.navigate("http://f.test/setup.zip"));
    QVERIFY(!view.sendFile("http://f.test/setup.zip", "setup.zip"));
    QCOMPARE(timesAsked(p.questions, SaveTitle), 1);
    QVERIFY(DownloadWindows::framed(p.frame).isEmpty());

    // Another file is asked about as ever.
    p.questions.answerMessage(Questions::Answer::Yes);
    // A different file is a new question, so the count rises to two.
    QVERIFY(view.sendFile("http://f.test/other.bin", "other.bin"));
    QCOMPARE(timesAsked(p.questions, SaveTitle), 2);
}

QTEST_MAIN(PageRequestsTest)
#include "tst_pagerequests.moc"
