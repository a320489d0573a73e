// Private windows with scripted views: the File > New items that open them, their caption,
// what they keep out of the history file, and the windows and downloads they lead to.

#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "DownloadWindows.h"
#include "History.h"
#include "MultiWindow.h"
#include "TestProgram.h"
#include "TextLines.h"
#include "VisitList.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

// WindowKind is used as a QTest column type, which needs this meta-type declaration.
Q_DECLARE_METATYPE(WindowKind)

namespace {
// Suffix carried by the shown title of a private window. caption() itself never includes it.
const QString Mark = QStringLiteral(" (Private)");

// The browser window whose view is view.
BrowserWindow *windowOf(WebView *view)
{
    // A null view, or one whose parent is not a BrowserWindow, gives null.
    return view ? qobject_cast<BrowserWindow *>(view->parent()) : nullptr;
}

// The title a person reads: the frame's subwindow's or the top-level window's.
QString shownTitle(const BrowserWindow &window)
{
    return window.kind() == WindowKind::Multi ? window.parentWidget()->windowTitle()
                                              : window.window()->windowTitle();
}

// Reads the history file under the test folder afresh on each call, so every check sees what has
// been written up to that point.
QStringList historyLines(const TestProgram &p)
{
    return readTextLines(History::path(p.folder.path()));
}

// A private window opened through File > New of the frame or of a Classic Style window.
BrowserWindow *openPrivate(TestProgram &p, WindowKind kind, bool fromClassic = false)
{
    // The item is found by object name, either in the frame's menu or in the first Classic
    // window's menu. The fromClassic path therefore needs a Classic window to exist already.
    const QString item = kind == WindowKind::Multi ? QStringLiteral("mnuPrivateMultiWindow")
                                                   : QStringLiteral("mnuPrivateClassicWindow");
    QAction *action =
        fromClassic ? p.frame.classicWindows().first()->menuItem(item) : p.frame.menuItem(item);
    // A missing item gives null, which the caller's QVERIFY reports instead of triggering a null
    // action.
    if (!action)
        return nullptr;
    action->trigger();
    // Triggering opens the window at once. Its view is the last one created, and the window is
    // found as that view's parent.
    return windowOf(p.views.last());
}

void addKinds()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi") << WindowKind::Multi;
    QTest::newRow("Classic") << WindowKind::Classic;
}
} // namespace

class PrivateWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newItemsFollowTheExistingOnes_data();
    void newItemsFollowTheExistingOnes();
    void menuOpensCountedPrivateWindow_data();
    void menuOpensCountedPrivateWindow();
    void captionKeepsPrivateMark_data() { addKinds(); }
    void captionKeepsPrivateMark();
    void visitsStayOutOfHistory_data() { addKinds(); }
    void visitsStayOutOfHistory();
    void windowsForPagesKeepPrivacy_data();
    void windowsForPagesKeepPrivacy();
    void openCurrentFileInKeepsPrivacy_data();
    void openCurrentFileInKeepsPrivacy();
    void downloadsUsePrivateTransfers_data();
    void downloadsUsePrivateTransfers();

private:
    QStringList m_data;
};

void PrivateWindowsTest::init()
{
    // Each test builds a fresh TestProgram from this data.
    m_data = TestProgram::dataFile("Multi Style");
}

void PrivateWindowsTest::cleanup()
{
    // Download windows of their own are deleted after each test, so later ownWindows() counts
    // start from empty.
    qDeleteAll(DownloadWindows::ownWindows());
}

void PrivateWindowsTest::newItemsFollowTheExistingOnes_data()
{
    QTest::addColumn<bool>("classic");
    QTest::newRow("frame") << false;
    QTest::newRow("Classic Style window") << true;
}

void PrivateWindowsTest::newItemsFollowTheExistingOnes()
{
    QFETCH(bool, classic);
    TestProgram p(m_data);
    // StartUp gives the frame its menus, which menuItem looks up.
    p.frame.StartUp();
    // The window returned for Classic has a top-level ClassicWindow that holds that window's own
    // File > New menu.
    QAction *first = classic ? qobject_cast<ClassicWindow *>(p.frame.OpenClassicWindow()->window())
                                   ->menuItem("mnuMultiWindow")
                             : p.frame.menuItem("mnuMultiWindow");
    QVERIFY(first);
    // The File > New submenu is reached as the parent of its first item, and its actions are then
    // read in order.
    auto *fileNew = qobject_cast<QMenu *>(first->parent());
    QVERIFY(fileNew);
    QStringList order;
    for (QAction *action : fileNew->actions()) {
        order.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
        // Private items must have no keyboard shortcut; the failing item's name is printed.
        if (!action->isSeparator() && action->objectName().startsWith("mnuPrivate"))
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
    }
    // The private items come last, after a separator, behind the existing items, in the same order
    // in both menus.
    QCOMPARE(order, (QStringList{"mnuMultiWindow", "mnuSingleWindow", "-", "mnuVelmerPad", "-",
                                 "mnuPrivateMultiWindow", "mnuPrivateClassicWindow"}));
}

void PrivateWindowsTest::menuOpensCountedPrivateWindow_data()
{
    QTest::addColumn<bool>("fromClassic");
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("frame, Multi") << false << WindowKind::Multi;
    QTest::newRow("frame, Classic") << false << WindowKind::Classic;
    QTest::newRow("Classic Style window, Multi") << true << WindowKind::Multi;
    QTest::newRow("Classic Style window, Classic") << true << WindowKind::Classic;
}

void PrivateWindowsTest::menuOpensCountedPrivateWindow()
{
    QFETCH(bool, fromClassic);
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    // A Classic window is opened first so the fromClassic rows have a menu to use; the baseline
    // counts include it.
    p.frame.StartUp();
    p.frame.OpenClassicWindow();
    const int count = p.lifetime.OpenWindowCount();
    const qsizetype multis = p.frame.multiWindows().size();
    const qsizetype classics = p.frame.classicWindows().size();

    BrowserWindow *window = openPrivate(p, kind, fromClassic);
    QVERIFY(window);
    QVERIFY(window->isPrivate());
    QCOMPARE(window->kind(), kind);
    QVERIFY(p.views.last()->privateView);
    // Its home page, as any new window of its kind.
    QVERIFY(p.views.last()->pageUrlWrites.contains("http://home.test/"));
    QVERIFY(window->window()->isVisible());
    if (kind == WindowKind::Multi) {
        // In the frame, beside the others; the frame is what counts.
        QVERIFY(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
        QCOMPARE(p.frame.multiWindows().size(), multis + 1);
        QCOMPARE(p.lifetime.OpenWindowCount(), count);
        return;
    }
    QCOMPARE(p.frame.classicWindows().size(), classics + 1);
    QCOMPARE(p.lifetime.OpenWindowCount(), count + 1);
    QPointer<QWidget> top = window->window();
    // close() deletes the window through the event loop, so QTRY_VERIFY polls until the pointer is
    // null before the count is checked.
    top->close();
    QTRY_VERIFY(!top);
    QCOMPARE(p.lifetime.OpenWindowCount(), count);
}

void PrivateWindowsTest::captionKeepsPrivateMark()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    // The window is opened directly here rather than through the menu; p.frame.show() comes first.
    BrowserWindow *window = p.frame.OpenPrivateWindow(kind);
    ScriptedWebView *view = p.views.last();
    // The two kinds use different base titles, and the mark is added to either.
    const QString untitled = kind == WindowKind::Multi
                                 ? QStringLiteral("Web Velmer 5.00 BETA v1.0 Browser Window")
                                 : QStringLiteral("Web Velmer 5.00 Browser Window");
    QCOMPARE(shownTitle(*window), untitled + Mark);

    view->arrive("http://home.test/", "News");
    const QString titled = kind == WindowKind::Multi
                               ? QStringLiteral("News - Web Velmer 5.00 BETA v1.0")
                               : QStringLiteral("News - Web Velmer 5.00");
    // caption() holds the title without the mark; only the title a person sees carries it.
    QCOMPARE(window->caption(), titled);
    QCOMPARE(shownTitle(*window), titled + Mark);
    // The bare title a finished load leaves stays, mark and all.
    window->setCaption("News");
    window->CaptionUpkeep();
    QCOMPARE(window->caption(), "News");
    QCOMPARE(shownTitle(*window), "News" + Mark);
    // An empty page title falls back to the untitled base title, still marked.
    view->setTitle("");
    QCOMPARE(shownTitle(*window), untitled + Mark);
}

void PrivateWindowsTest::visitsStayOutOfHistory()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    BrowserWindow *window = p.frame.OpenPrivateWindow(kind);
    ScriptedWebView *view = p.views.last();
    view->arrive("http://secret.test/a.html", "A");
    view->arrive("http://secret.test/b.html", "B");

    // No line of the history file may mention the private site; on failure, the file's lines are
    // printed.
    QVERIFY2(historyLines(p).filter("secret.test").isEmpty(),
             qPrintable(historyLines(p).join(' ')));
    // Within the window the visits are kept as ever.
    QVERIFY(window->visits().entries().contains("http://secret.test/b.html"));
    // The window's own address list puts the latest visit first.
    QCOMPARE(window->visits().addressList().value(0), "http://secret.test/b.html");

    // A normal window opened afterwards knows nothing of them; its own visits are kept.
    BrowserWindow *normal = p.openWindow(kind);
    ScriptedWebView *normalView = p.views.last();
    QVERIFY(!normal->isPrivate());
    QVERIFY(!normalView->privateView);
    normalView->arrive("http://open.test/", "Open");
    QVERIFY(normal->visits().addressList().filter("secret.test").isEmpty());
    QVERIFY(historyLines(p).contains("http://open.test/"));
    QVERIFY(historyLines(p).filter("secret.test").isEmpty());
}

void PrivateWindowsTest::windowsForPagesKeepPrivacy_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("privateOpener");
    QTest::newRow("private Multi") << WindowKind::Multi << true;
    QTest::newRow("private Classic") << WindowKind::Classic << true;
    QTest::newRow("normal Multi") << WindowKind::Multi << false;
    QTest::newRow("normal Classic") << WindowKind::Classic << false;
}

// Windows a page asks for, and those its page menu opens for a link.
void PrivateWindowsTest::windowsForPagesKeepPrivacy()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, privateOpener);
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    // The rows with a normal opener check that windows opened for its pages are not private
    // either.
    BrowserWindow *opener = privateOpener ? p.frame.OpenPrivateWindow(kind) : p.openWindow(kind);
    ScriptedWebView &openerView = *p.views.last();
    openerView.arrive("http://home.test/");

    const QString next = QStringLiteral("http://site.test/next.html");
    auto *taken = qobject_cast<ScriptedWebView *>(openerView.requestWindow(next));
    QVERIFY(taken);
    QCOMPARE(taken->privateView, privateOpener);
    QCOMPARE(windowOf(taken)->isPrivate(), privateOpener);
    QCOMPARE(windowOf(taken)->kind(), kind);
    taken->arrive(next, "Next");
    // The new window's visit reaches the history file only when the opener is normal.
    QCOMPARE(historyLines(p).contains(next), !privateOpener);

    PageMenu::Context context;
    context.link = QUrl("http://site.test/linked.html");
    // Open Link in New Window from the opener's page menu makes a further view, of the opener's
    // kind and privacy, whose first written address is the link.
    opener->runPageMenuItem(PageMenu::Item::OpenLinkInNewWindow, context);
    ScriptedWebView *linked = p.views.last();
    QVERIFY(linked != taken);
    QCOMPARE(linked->privateView, privateOpener);
    QCOMPARE(windowOf(linked)->kind(), kind);
    QVERIFY(linked->pageUrlWrites.contains("http://site.test/linked.html"));
}

void PrivateWindowsTest::openCurrentFileInKeepsPrivacy_data()
{
    QTest::addColumn<WindowKind>("source");
    QTest::addColumn<bool>("privateSource");
    QTest::addColumn<WindowKind>("target");
    QTest::newRow("private Classic to Multi") << WindowKind::Classic << true << WindowKind::Multi;
    QTest::newRow("private Classic to Classic")
        << WindowKind::Classic << true << WindowKind::Classic;
    QTest::newRow("private Multi to Classic") << WindowKind::Multi << true << WindowKind::Classic;
    QTest::newRow("normal Classic to Multi") << WindowKind::Classic << false << WindowKind::Multi;
}

void PrivateWindowsTest::openCurrentFileInKeepsPrivacy()
{
    QFETCH(WindowKind, source);
    QFETCH(bool, privateSource);
    QFETCH(WindowKind, target);
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    BrowserWindow *window =
        privateSource ? p.frame.OpenPrivateWindow(source) : p.openWindow(source);
    p.views.last()->arrive("http://secret.test/", "Secret");

    // The item name picks the target kind; the names are used as they stand in the menus.
    const QString item = target == WindowKind::Multi ? QStringLiteral("mnuMutlicurr")
                                                     : QStringLiteral("mnuSinglecurrent");
    // A Classic source uses its own menu. A Multi source has none, so the frame's item acts on the
    // active child.
    if (source == WindowKind::Classic)
        qobject_cast<ClassicWindow *>(window->window())->menuItem(item)->trigger();
    else
        p.frame.menuItem(item)->trigger(); // on the active child, the window just opened
    BrowserWindow *copy = windowOf(p.views.last());
    QVERIFY(copy && copy != window);
    QCOMPARE(copy->kind(), target);
    // The copy keeps the source's privacy whichever kind it becomes, and it carries the source's
    // visits over.
    QCOMPARE(copy->isPrivate(), privateSource);
    QCOMPARE(p.views.last()->privateView, privateSource);
    QVERIFY(copy->visits().entries().contains("http://secret.test/"));
}

void PrivateWindowsTest::downloadsUsePrivateTransfers_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("privateWindow");
    QTest::addColumn<bool>("sentByPage"); // else refused at the gate as a listed file
    QTest::newRow("private Multi, sent by the page") << WindowKind::Multi << true << true;
    QTest::newRow("private Classic, sent by the page") << WindowKind::Classic << true << true;
    QTest::newRow("private Multi, at the gate") << WindowKind::Multi << true << false;
    QTest::newRow("private Classic, at the gate") << WindowKind::Classic << true << false;
    QTest::newRow("normal Multi, sent by the page") << WindowKind::Multi << false << true;
    QTest::newRow("normal Classic, at the gate") << WindowKind::Classic << false << false;
}

void PrivateWindowsTest::downloadsUsePrivateTransfers()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, privateWindow);
    QFETCH(bool, sentByPage);
    TestProgram p(m_data);
    // An empty block list plus .zip as a listed extension, so navigating to the .zip meets only
    // the download gate.
    TestFiles::writeLines(p.folder.path(), "antisite2.inf", {});
    TestFiles::writeLines(p.folder.path(), "downloadext.qzb", {".zip"});
    p.settings.load();
    p.frame.show();
    if (privateWindow)
        p.frame.OpenPrivateWindow(kind);
    else
        p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    view.arrive("http://home.test/");
    // Yes answers the save question on both paths.
    p.questions.answerMessage(Questions::Answer::Yes);

    const QString file = QStringLiteral("http://f.test/setup.zip");
    // sendFile returns the taker of a file the page sends. navigate returns false for a listed
    // file because the gate refuses it and starts a transfer of its own.
    if (sentByPage)
        QVERIFY(view.sendFile(file, "setup.zip"));
    else
        QVERIFY(!view.navigate(file));
    const bool multi = kind == WindowKind::Multi;
    QCOMPARE(DownloadWindows::framed(p.frame).size(), multi ? 1 : 0);
    QCOMPARE(DownloadWindows::ownWindows().size(), multi ? 0 : 1);
    ScriptedWebView *transfer = p.views.lastTransfer();
    QVERIFY(transfer);
    // The transfer view is private exactly when its window is.
    QCOMPARE(transfer->privateView, privateWindow);
    // A file the page sent is handed over as receivedFile; one refused at the gate is fetched
    // anew, so the file's address is its only page-address write.
    if (sentByPage)
        QCOMPARE(transfer->receivedFile, file);
    else
        QCOMPARE(transfer->pageUrlWrites, QStringList{file});
}

QTEST_MAIN(PrivateWindowsTest)
#include "tst_privatewindows.moc"
