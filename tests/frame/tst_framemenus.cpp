/*
 * Tests the menus of the frame and of Classic Style windows: the menu bar's order and shortcuts,
 * which page items follow the active child, the navigation toolbar item and the layout change it
 * makes in twips, the items that send a view to the maker's pages, and the About box and list
 * editors, each shown once. Each test builds a TestProgram from a data file, loads the frame,
 * triggers items found by object name through menuItem, and checks the windows, the scripted
 * views' write logs and the questions asked. settle deletes closed subwindows at once, so menu
 * state and child lists match what is on screen.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "MakerSite.h"
#include "MenuBuilder.h"
#include "MultiWindow.h"
#include "TestProgram.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

namespace {
// The property names as they appear in a view's writeLog, in the order the proxy values are
// written.
const QStringList ProxyWrites = {"ProxyPort", "ProxyServer", "ProxyPassword", "ProxyUserName"};

void settle()
{
    // Closed subwindows go on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

class FrameMenusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuBarLaidOut();
    void pageItemsFollowActiveChild_data();
    void pageItemsFollowActiveChild();
    void navigationToolbarToggle();
    void navigationToolbarTickFollowsActivation();
    void navigationToolbarOnWindowWithoutStrip();
    void dorvane_data();
    void dorvane();
    void frameMakerLinksOpenNewWindow_data();
    void frameMakerLinksOpenNewWindow();
    void classicMakerLinks_data();
    void classicMakerLinks();
    void aboutBoxIsShownOnce();
    void listEditorsAreShownOnce_data();
    void listEditorsAreShownOnce();
};

void FrameMenusTest::menuBarLaidOut()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    // The top-level menus in the order the bar must show them.
    const QStringList menus = {"&File", "&Edit", "&View", "&Options", "&Picks", "&Window", "&Help"};
    QStringList shown;
    for (QAction *action : p.frame.menuBar()->actions())
        shown.append(action->text());
    QCOMPARE(shown, menus);
    // An empty sequence, as for mnuFind, means the item must have no shortcut.
    const QList<QPair<QString, QKeySequence>> shortcuts = {
        {"mnuExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuOpenFile", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuSaveFile", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnuSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"mnuFind", QKeySequence()},
        {"mnuprop", QKeySequence(Qt::Key_F12)},
        {"mnuHis", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"mnuOptions", QKeySequence(Qt::Key_F2)},
        {"mnuAdd", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        {"mnuUpdatePicks", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"mnuDorvane", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"mnuAbout", QKeySequence(Qt::Key_F1)},
    };
    for (const auto &[name, keys] : shortcuts) {
        QAction *action = p.frame.menuItem(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->shortcut(), keys);
    }
    for (const char *name : {"mnuBETAupd", "mnuBETA", "mnuReportBug", "mnuBackground",
                             "mnuAntiSite", "mnuDownloadExt", "mnuCustomizePicks", "mnupickz",
                             "mnuSourceCode", "mnuMutlicurr", "mnuSinglecurrent", "mnuVelmerPad2"})
        QVERIFY2(p.frame.menuItem(name), name);
    // The navigation toolbar item starts ticked.
    QVERIFY(p.frame.menuItem("mnunavtoolb")->isChecked());
}

void FrameMenusTest::pageItemsFollowActiveChild_data()
{
    QTest::addColumn<QString>("child"); // "none", "multi", "closed", "hidden", "plain"
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no child window") << "none" << false;
    QTest::newRow("a Multi Style window") << "multi" << true;
    QTest::newRow("last child closed") << "closed" << false;
    QTest::newRow("frame hidden by its close") << "hidden" << false;
    QTest::newRow("a child without a web page strip") << "plain" << true;
}

void FrameMenusTest::pageItemsFollowActiveChild()
{
    QFETCH(QString, child);
    QFETCH(bool, enabled);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow(); // so the frame may close without ending the program
    QMdiArea *area = p.frame.mdiArea();
    // Every row except "multi" closes the start window first.
    if (child != "multi") {
        area->closeAllSubWindows();
        settle();
    }
    if (child == "hidden") {
        p.frame.OpenMultiWindow();
        // Yes to the quit prompt lets the frame hide; the Classic window keeps the program alive.
        p.questions.answerMessage(Questions::Answer::Yes);
        p.frame.close();
        settle();
    } else if (child == "closed") {
        p.frame.OpenMultiWindow();
        area->closeAllSubWindows();
        settle();
    } else if (child == "plain") {
        // A download window also holds a web view but has no strip.
        area->addSubWindow(new QWidget)->show();
    }
    // Runs the menu-state update once, so the checks see the state for the current child without
    // waiting for it.
    p.frame.menuStateStep();

    for (const char *name : {"mnuopencurrent", "mnuAdd", "mnuSaveFile", "mnuPrint", "mnuEdit",
                             "mnunavtoolb", "mnuSourceCode", "mnuprop", "mnuWindowMenu"})
        QVERIFY2(p.frame.menuItem(name)->isEnabled() == enabled, name);
    // Items that are always there for the user.
    for (const char *name : {"mnuMultiWindow", "mnuExit", "mnuUpdatePicks", "mnuCustomizePicks",
                             "mnuDorvane", "mnuAbout", "mnuBETA"})
        QVERIFY2(p.frame.menuItem(name)->isEnabled(), name);
    // Commands not built yet stay disabled whatever the child.
    for (const QAction *action : p.frame.findChildren<QAction *>()) {
        // Pending items are checked in every row, whatever the child.
        if (Menus::isPending(action))
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    }
}

void FrameMenusTest::navigationToolbarToggle()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    BrowserWindow *window = p.frame.multiWindows().first();
    QAction *item = p.frame.menuItem("mnunavtoolb");
    const BrowserLayout before = window->layoutTwips();
    // With the strip shown, the view's top is at 960 twips.
    QCOMPARE(before.view.y(), 960);

    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(window->toolbarStrip()->isHidden());
    // Hiding the strip moves the view up by the strip's 510 twips, so 960 - 510 = 450, and the
    // view grows by the same amount.
    QCOMPARE(window->layoutTwips().view.y(), 450);
    QCOMPARE(window->layoutTwips().view.height(), before.view.height() + 510);
    QCOMPARE(window->layoutTwips().address.y(), before.address.y() - 510);

    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(!window->toolbarStrip()->isHidden());
    // Showing the strip again restores the first layout exactly.
    QVERIFY(window->layoutTwips() == before);
}

void FrameMenusTest::navigationToolbarTickFollowsActivation()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    QAction *item = p.frame.menuItem("mnunavtoolb");
    MultiWindow *first = p.frame.multiWindows().first();
    // Only the first window's strip is hidden; the tick then shows the strip state of whichever
    // window is active.
    item->trigger(); // the first window's strip is hidden
    p.frame.OpenMultiWindow();
    QVERIFY(item->isChecked()); // the new window has its strip
    p.frame.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    QVERIFY(!item->isChecked());
}

void FrameMenusTest::navigationToolbarOnWindowWithoutStrip()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    QMdiSubWindow *plain = p.frame.mdiArea()->addSubWindow(new QWidget);
    plain->show();
    p.frame.mdiArea()->setActiveSubWindow(plain);
    QAction *item = p.frame.menuItem("mnunavtoolb");
    // The state before triggering; the warning must leave the tick as it was.
    const bool ticked = item->isChecked();
    item->trigger();
    QCOMPARE(p.questions.asked().size(), 1);
    QCOMPARE(p.questions.last().title, "Wrong Window!");
    QCOMPARE(p.questions.last().text,
             "This property does not apply to the current Web Velmer Window...");
    QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
    QCOMPARE(item->isChecked(), ticked);
}

void FrameMenusTest::dorvane_data()
{
    QTest::addColumn<bool>("childOpen");
    QTest::newRow("in the active child") << true;
    QTest::newRow("no child: a new window first") << false;
}

void FrameMenusTest::dorvane()
{
    QFETCH(bool, childOpen);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    if (!childOpen) {
        p.frame.mdiArea()->closeAllSubWindows();
        settle();
    }
    // Counting the views first shows whether the item had to make a new window.
    const int viewsBefore = int(p.views.views().size());
    p.frame.menuItem("mnuDorvane")->trigger();
    QCOMPARE(p.frame.multiWindows().size(), 1);
    QCOMPARE(int(p.views.views().size()), viewsBefore + (childOpen ? 0 : 1));
    // The new window starts on the home page and is then sent to the maker's.
    const QStringList expected{"http://home.test/", "velmer://site/"};
    // Both addresses are written to the new window's view, the home page first.
    QCOMPARE(p.views.last()->pageUrlWrites, expected);
}

void FrameMenusTest::frameMakerLinksOpenNewWindow_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");
    QTest::newRow("File > Check for BETA updates") << "mnuBETAupd" << MakerSite::releaseNotesPage();
    QTest::newRow("Help > Check for BETA updates") << "mnuBETA" << MakerSite::releaseNotesPage();
    QTest::newRow("Help > Report Bug") << "mnuReportBug" << MakerSite::reportPage();
}

void FrameMenusTest::frameMakerLinksOpenNewWindow()
{
    QFETCH(QString, item);
    QFETCH(QString, page);
    QStringList data = TestProgram::dataFile("Multi Style");
    data[6] = "proxy.test"; // line 7
    TestProgram p(data);
    p.frame.FrameLoad();
    // Clears the start window's view, so the start-up writes are gone from its log.
    p.views.last()->clearWrites();
    p.frame.menuItem(item)->trigger();
    QCOMPARE(p.frame.multiWindows().size(), 2); // a new window though one is open
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);
    ScriptedWebView *view = p.views.last();
    QCOMPARE(view->pageUrlWrites, QStringList{page});
    QCOMPARE(view->StartURL(), page);
    // The four proxy values, each also when empty, then the address, then StartURL.
    const QStringList tail = ProxyWrites + QStringList{"PageURL", "StartURL"};
    // The last six writes: the four proxy names, then PageURL, then StartURL.
    QCOMPARE(view->writeLog.mid(view->writeLog.size() - 6), tail);
    QCOMPARE(view->ProxyServer(), "proxy.test");
    QCOMPARE(view->ProxyPort(), 80);
}

void FrameMenusTest::classicMakerLinks_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("startUrlWritten");
    QTest::addColumn<bool>("proxyWritten");
    // The maker's home page is the site's root address.
    QTest::newRow("Dorvane") << "mnuDorvane"
                             << "velmer://site/" << false << false;
    QTest::newRow("File > Check for BETA updates")
        << "mnuBETAupd"
        << "velmer://site/beta/510.html" << false << true;
    QTest::newRow("Help > Check for BETA updates")
        << "mnuBETA" << MakerSite::releaseNotesPage() << false << true;
    QTest::newRow("Help > Report Bug") << "mnuReportBug" << MakerSite::reportPage() << true << true;
}

void FrameMenusTest::classicMakerLinks()
{
    QFETCH(QString, item);
    QFETCH(QString, page);
    QFETCH(bool, startUrlWritten);
    QFETCH(bool, proxyWritten);
    TestProgram p(TestProgram::dataFile("Classic Style"));
    p.frame.FrameLoad();
    ClassicWindow *window = p.frame.classicWindows().first();
    ScriptedWebView *view = p.views.last();
    // Cleared after start-up, so the log holds only what the menu item wrote.
    view->writeLog.clear();
    window->menuItem(item)->trigger();
    // The Classic window sends its own view and makes no new one.
    QCOMPARE(p.views.views().size(), 1); // in the window's own view
    QCOMPARE(view->pageUrlWrites.last(), page);
    // StartURL changes only where the row says so; otherwise it stays the home page.
    QCOMPARE(view->StartURL(), startUrlWritten ? page : QString("http://home.test/"));
    QStringList expected = proxyWritten ? ProxyWrites : QStringList();
    expected << "PageURL";
    if (startUrlWritten)
        expected << "StartURL";
    QCOMPARE(view->writeLog, expected);
}

void FrameMenusTest::aboutBoxIsShownOnce()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    p.frame.menuItem("mnuAbout")->trigger();
    // The About box is found by its object name among the frame's children, whichever window
    // opened it.
    const QList<QDialog *> boxes = p.frame.findChildren<QDialog *>("Form1");
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first()->isVisible());
    QCOMPARE(boxes.first()->windowTitle(), "About Web Velmer 5.00");
    boxes.first()->close();
    // After its close the Classic window's item shows the same box again, so closing hid it and
    // did not delete it.
    p.frame.classicWindows().first()->menuItem("mnuAbout")->trigger();
    QCOMPARE(p.frame.findChildren<QDialog *>("Form1").size(), 1);
    QVERIFY(boxes.first()->isVisible());
    QVERIFY(p.questions.asked().isEmpty()); // modeless: nothing waits on it
}

void FrameMenusTest::listEditorsAreShownOnce_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Anti Site Options") << "mnuAntiSite"
                                       << "antisitey";
    QTest::newRow("Download Extensions") << "mnuDownloadExt"
                                         << "downlo";
    QTest::newRow("Options") << "mnuOptions"
                             << "options";
}

// From the frame and from a Classic Style window alike: one editor, shown without blocking.
void FrameMenusTest::listEditorsAreShownOnce()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    p.frame.menuItem(item)->trigger();
    const QList<QDialog *> shown = p.frame.findChildren<QDialog *>(dialog);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first()->isVisible());
    QVERIFY(!shown.first()->isModal());
    p.frame.classicWindows().first()->menuItem(item)->trigger();
    // The same editor is shown again, so the list of matches is unchanged.
    QCOMPARE(p.frame.findChildren<QDialog *>(dialog), shown);
    // Closed, it goes; the next use loads the files afresh in a new one.
    shown.first()->close();
    // Closing deletes the editor later; settle carries out the deletion before the lookup.
    settle();
    QVERIFY(p.frame.findChildren<QDialog *>(dialog).isEmpty());
    p.frame.classicWindows().first()->menuItem(item)->trigger();
    QCOMPARE(p.frame.findChildren<QDialog *>(dialog).size(), 1);
}

QTEST_MAIN(FrameMenusTest)
#include "tst_framemenus.moc"
