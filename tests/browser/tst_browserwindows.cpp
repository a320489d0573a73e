/*
 * Drives real browser windows of both kinds through TestProgram, which builds a program from a
 * data file and exposes its frame, settings, questions, folder and every ScriptedWebView the
 * windows create. Each test builds its own TestProgram from m_data, usually loads the settings,
 * and opens windows through the frame or openWindow. It then plays pages into a view with arrive
 * or setTitle. Captions, twips layout, menus, the address box, the view's recorded calls and files
 * written to the folder are then checked against what the rule tests predict.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "LoadStatus.h"
#include "MultiWindow.h"
#include "TestProgram.h"
#include "TopLevelInput.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

// Needed so WindowKind can fill a data column in the two data-driven slots.
Q_DECLARE_METATYPE(WindowKind)

class BrowserWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void captionFollowsTitle_data();
    void captionFollowsTitle();
    void settingsReachEveryOpenWindow();
    void newViewsStartInStep();
    void classicToolbarToggle();
    void classicEmptyHomeLoadsMakerHome();
    void blockedPictureClick();
    void multiWindowStartsWithStartUrl();
    void multiCloseStopsView();
    void classicMenuBarLaidOut();
    void arrivalsAreRecordedOnce_data();
    void arrivalsAreRecordedOnce();

private:
    // Holds the data file line by line; tests change single lines by index before building a
    // TestProgram from it.
    QStringList m_data = TestProgram::dataFile("Multi Style");
};

// Qt Test calls init before each test function, so the line edits made by newViewsStartInStep and
// classicEmptyHomeLoadsMakerHome never reach later tests.
void BrowserWindowsTest::init()
{
    m_data = TestProgram::dataFile("Multi Style");
}

// Multi captions carry "BETA v1.0" and Classic ones do not, both in the untitled caption and after
// the " - " that follows a title.
void BrowserWindowsTest::captionFollowsTitle_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("untitled");
    QTest::addColumn<QString>("titled");
    QTest::newRow("Multi") << WindowKind::Multi << "Web Velmer 5.00 BETA v1.0 Browser Window"
                           << "News - Web Velmer 5.00 BETA v1.0";
    QTest::newRow("Classic") << WindowKind::Classic << "Web Velmer 5.00 Browser Window"
                             << "News - Web Velmer 5.00";
}

void BrowserWindowsTest::captionFollowsTitle()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, untitled);
    QFETCH(QString, titled);
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    BrowserWindow *window = p.openWindow(kind);
    ScriptedWebView *view = p.views.last();
    QCOMPARE(window->caption(), untitled);
    view->arrive("http://home.test/", "News");
    QCOMPARE(window->caption(), titled);
    // A Multi window sits inside an MDI subwindow, so its caption must be copied to the parent; a
    // Classic window's caption goes on its top-level window.
    if (kind == WindowKind::Multi)
        QCOMPARE(window->parentWidget()->windowTitle(), titled); // the frame's subwindow
    else
        QCOMPARE(window->window()->windowTitle(), titled);
    // The bare title, once set, stays.
    window->setCaption("News");
    // CaptionUpkeep leaves a caption equal to the bare title alone, as in the rule test's "bare
    // title stays" row. Clearing the title afterwards must bring the untitled caption back.
    window->CaptionUpkeep();
    QCOMPARE(window->caption(), "News");
    view->setTitle("");
    QCOMPARE(window->caption(), untitled);

    // An untitled page whose load the poll sees end keeps the browser-window caption.
    view->arrive("http://home.test/plain.html", "");
    // One tick after a finished load must stop the poll, and the untitled page must not replace
    // the browser-window caption.
    window->startLoadPoll();
    window->loadStatus().pollTick();
    QVERIFY(!window->loadStatus().pollRunning());
    QCOMPARE(window->caption(), untitled);
}

// FrameLoad opens one window of its own, so with the two opened after it there are three views,
// and replace must push the changed settings into all three.
void BrowserWindowsTest::settingsReachEveryOpenWindow()
{
    TestProgram p(m_data);
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    p.frame.OpenMultiWindow();
    QCOMPARE(p.views.views().size(), 3);

    // changed is a copy, so the edits below reach the views only through replace.
    Settings changed = p.settings.value();
    changed.LinkColor = " 255 ";
    changed.ProxyServer = "proxy.test";
    changed.ProxyPassword = "new secret";
    changed.ShowImages = false;
    p.settings.replace(changed);
    for (const auto &view : p.views.views()) {
        QCOMPARE(view->LinkColor(), 255);
        QCOMPARE(view->ProxyServer(), "proxy.test");
        QCOMPARE(view->ProxyPassword(), "new secret");
        QVERIFY(!view->ShowImages());
    }
    // An emptied colour leaves the views' colour alone; an emptied proxy is written as empty.
    changed.LinkColor.clear();
    changed.ProxyServer.clear();
    p.settings.replace(changed);
    for (const auto &view : p.views.views()) {
        QCOMPARE(view->LinkColor(), 255);
        QCOMPARE(view->ProxyServer(), QString());
    }
}

void BrowserWindowsTest::newViewsStartInStep()
{
    m_data[14] = "Do not show images"; // line 15
    m_data[15] = "Do not show frames"; // line 16
    TestProgram p(m_data);
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    for (const auto &view : p.views.views()) {
        QVERIFY(!view->ShowImages());
        QVERIFY(view->SuppressFrames());
        QCOMPARE(view->ProxyPort(), 80);
        QCOMPARE(view->LinkColor(), 16711680);
        QCOMPARE(view->CookieMode(), 0);
    }
}

// Drives the same toggle as the rule test, this time through the mnuToolBar action. The check
// mark, the strip's visibility and the twips layout must all follow, and a second trigger must
// restore the first view height.
void BrowserWindowsTest::classicToolbarToggle()
{
    TestProgram p(m_data);
    p.settings.load();
    p.frame.OpenClassicWindow();
    ClassicWindow *window = p.frame.classicWindows().last();
    BrowserWindow &browser = window->browser();
    QAction *toolbar = window->menuItem("mnuToolBar");
    QVERIFY(toolbar->isChecked());
    const int viewHeight = browser.layoutTwips().view.height();

    toolbar->trigger();
    QVERIFY(!toolbar->isChecked());
    QVERIFY(browser.toolbarStrip()->isHidden());
    QCOMPARE(browser.layoutTwips().address.y(), 80);
    QCOMPARE(browser.layoutTwips().view.y(), 440);
    QCOMPARE(browser.layoutTwips().view.height(), viewHeight + 520);

    toolbar->trigger();
    QVERIFY(toolbar->isChecked());
    QVERIFY(!browser.toolbarStrip()->isHidden());
    QCOMPARE(browser.layoutTwips().address.y(), 600);
    QCOMPARE(browser.layoutTwips().view.y(), 960);
    QCOMPARE(browser.layoutTwips().view.height(), viewHeight);
}

// An empty home-page line makes a Classic window load the site root. The single entry in
// pageUrlWrites shows it is loaded once, and StartURL and the address box must show the same
// address.
void BrowserWindowsTest::classicEmptyHomeLoadsMakerHome()
{
    m_data[4] = ""; // line 5, the home page
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenClassicWindow();
    const QString makerHome = "velmer://site/"; // the site's root address
    QCOMPARE(p.views.last()->pageUrlWrites, QStringList{makerHome});
    QCOMPARE(p.views.last()->StartURL(), makerHome);
    QCOMPARE(window->addressBox()->currentText(), makerHome);
}

// A click while the site is not blocked must change nothing. For the blocked case, the test sets
// SiteBlocked and the widget visibility by hand, makes the window active, then clicks through
// TopLevelInput. That click must clear the flag, hide the picture and bring the strip and address
// box back.
void BrowserWindowsTest::blockedPictureClick()
{
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    // Not blocked: nothing happens.
    window->blockedPictureClicked();
    QVERIFY(!window->SiteBlocked);
    QVERIFY(window->blockedPicture()->isHidden());

    // Blocked the way the gate leaves it: picture shown, the rest hidden.
    window->SiteBlocked = true;
    window->toolbarStrip()->hide();
    window->addressBox()->hide();
    window->blockedPicture()->show();
    TopLevelInput::showActive(window);
    TopLevelInput::click(window->blockedPicture());
    QVERIFY(!window->SiteBlocked);
    QVERIFY(window->blockedPicture()->isHidden());
    QVERIFY(!window->toolbarStrip()->isHidden());
    QVERIFY(!window->addressBox()->isHidden());
}

// Opening a Multi window must load the start address exactly once and list it once in the address
// box.
void BrowserWindowsTest::multiWindowStartsWithStartUrl()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    // LoadStep ran before the opener wrote StartURL: the list holds the view's first StartURL.
    QCOMPARE(window->addressBox()->count(), 1);
    QCOMPARE(p.views.last()->StartURL(), "http://home.test/");
    QCOMPARE(p.views.last()->pageUrlWrites, QStringList{"http://home.test/"});
}

// Closing the Multi window's subwindow must succeed, raise the view's stop count by exactly one,
// and ask the user no question.
void BrowserWindowsTest::multiCloseStopsView()
{
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    ScriptedWebView *view = p.views.last();
    const int stops = view->stops;
    QVERIFY(window->parentWidget()->close());
    QCOMPARE(view->stops, stops + 1);
    QVERIFY(p.questions.asked().isEmpty());
}

// Each listed action name must exist exactly as spelled, since menuItem looks actions up by name;
// QVERIFY2 reports the missing one. Four shortcuts are pinned as well.
void BrowserWindowsTest::classicMenuBarLaidOut()
{
    TestProgram p(m_data);
    p.settings.load();
    p.frame.OpenClassicWindow();
    ClassicWindow *window = p.frame.classicWindows().last();
    const QStringList names = {
        "mnuMultiWindow",   "mnuSingleWindow", "mnuVelmerPad",   "mnuMutlicurr",
        "mnuSinglecurrent", "mnuVelPad",       "mnuOpen",        "mnuSave",
        "mnuPrint",         "mnuBETAupd",      "mnuExit",        "mnuCut",
        "mnuCopy",          "mnuPaste",        "mnuDelete",      "mnuFind",
        "mnuSelectAll",     "mnutimedate",     "mnuToolBar",     "mnuSource",
        "mnuprop",          "mnuHis",          "mnuAntiSite",    "mnuDownloadExt",
        "mnuOptions",       "mnuAdd",          "mnuUpdatePicks", "mnuCustomizePicks",
        "mnuDorvane",       "mnuAbout",        "mnuReportBug",   "mnuBETA"};
    for (const QString &name : names)
        QVERIFY2(window->menuItem(name), qPrintable(name));
    QCOMPARE(window->menuItem("mnuToolBar")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(window->menuItem("mnuHis")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(window->menuItem("mnuAdd")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QCOMPARE(window->menuItem("mnuOptions")->shortcut(), QKeySequence(Qt::Key_F2));
}

void BrowserWindowsTest::arrivalsAreRecordedOnce_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi") << WindowKind::Multi;
    QTest::newRow("Classic") << WindowKind::Classic;
}

// Arriving at a, b and then a again must leave history.txt with each address once, in
// first-arrival order, each line ending in CR LF. The second visit to a adds nothing.
void BrowserWindowsTest::arrivalsAreRecordedOnce()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    p.openWindow(kind);
    ScriptedWebView *view = p.views.last();
    view->arrive("http://a.test/", "A");
    view->arrive("http://b.test/", "B");
    view->arrive("http://a.test/", "A");
    QCOMPARE(TestFiles::read(p.folder.path() + "/history.txt"),
             QByteArray("http://a.test/\r\nhttp://b.test/\r\n"));
}

// QTEST_MAIN creates a full application object, which these tests need because they create, show
// and click widgets.
QTEST_MAIN(BrowserWindowsTest)
#include "tst_browserwindows.moc"
