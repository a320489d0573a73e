/*
 * Runs the main frame on a TestProgram with scripted questions, views and lifetime, and checks
 * which windows a start opens for each style, how closing or exiting a window is asked about and
 * counted, how the Window menu arranges and lists child windows, and the wording of the
 * unknown-error message. Each test builds its own TestProgram and calls FrameLoad before anything
 * else. Any answer is queued on p.questions before the close or menu action that asks. The test
 * then reads OpenWindowCount and isEnding from the lifetime to see whether the program goes on.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "MultiWindow.h"
#include "TestProgram.h"
#include "UnknownError.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

// Each private slot is a Qt Test function; a slot ending in _data fills the rows that its partner
// reads with QFETCH, so the partner runs once for each row.
class StartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void multiStyleStart_data();
    void multiStyleStart();
    void classicStyleStart();
    void missingSettingsFileStartsMulti();
    void closingLastClassicWindowEndsWithoutQuestion();
    void closingFrameAlone_data();
    void closingFrameAlone();
    void closingFrameBesideClassicWindow();
    void frameLoadsAnewFromClassicWindow();
    void frameExit_data();
    void frameExit();
    void classicCloseAndExit_data();
    void classicCloseAndExit();
    void classicStartFrameCountsOnceShown();
    void windowMenuArranges();
    void unknownErrorMessage();
};

void StartupTest::multiStyleStart_data()
{
    QTest::addColumn<QString>("startStyle");
    QTest::newRow("Multi Style") << "Multi Style";
    // An empty style and a lower-case "classic style" both give a Multi Style start, so only
    // "Classic Style" as written opens a Classic Style window.
    QTest::newRow("empty") << "";
    QTest::newRow("classic style in lower case") << "classic style";
}

void StartupTest::multiStyleStart()
{
    QFETCH(QString, startStyle);
    TestProgram p(TestProgram::dataFile(startStyle));
    p.frame.FrameLoad();
    QVERIFY(p.frame.isVisible());
    QVERIFY(p.frame.isMaximized());
    QCOMPARE(p.frame.multiWindows().size(), 1);
    QVERIFY(p.frame.classicWindows().isEmpty());
    // The count is 1 with the frame and one Multi Style child open, so the frame counts once and
    // its child windows add nothing.
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);
    ScriptedWebView *view = p.views.last();
    QCOMPARE(view->StartURL(), "http://home.test/");
    // The home page is written to the new view exactly once during the start.
    QCOMPARE(view->pageUrlWrites, QStringList{"http://home.test/"});
    QCOMPARE(view->ProxyPort(), 80);
}

void StartupTest::classicStyleStart()
{
    TestProgram p(TestProgram::dataFile("Classic Style"));
    p.frame.FrameLoad();
    // A Classic Style start keeps the frame hidden, and the single count belongs to the Classic
    // Style window.
    QVERIFY(!p.frame.isVisible());
    QVERIFY(p.frame.multiWindows().isEmpty());
    QCOMPARE(p.frame.classicWindows().size(), 1);
    QVERIFY(p.frame.classicWindows().first()->isVisible());
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);
    QCOMPARE(p.views.last()->pageUrlWrites, QStringList{"http://home.test/"});
}

void StartupTest::missingSettingsFileStartsMulti()
{
    TestProgram p;
    p.frame.FrameLoad();
    QVERIFY(p.frame.isVisible());
    QCOMPARE(p.frame.multiWindows().size(), 1);
    // An empty home page loads nothing.
    QCOMPARE(p.views.last()->pageUrlWrites, QStringList{QString()});
    QVERIFY(p.views.last()->pendingUrl.isEmpty());
}

void StartupTest::closingLastClassicWindowEndsWithoutQuestion()
{
    TestProgram p(TestProgram::dataFile("Classic Style"));
    p.frame.FrameLoad();
    p.frame.classicWindows().first()->close();
    // The only counted window is closed, so the program ends at once and no question is asked.
    QVERIFY(p.lifetime.isEnding());
    QVERIFY(p.questions.asked().isEmpty());
}

void StartupTest::closingFrameAlone_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No leaves everything open") << false;
    QTest::newRow("Yes ends the program") << true;
}

void StartupTest::closingFrameAlone()
{
    QFETCH(bool, yes);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    // The answer is queued before close, because close asks its question while it runs and reads
    // the answer then.
    p.questions.answerMessage(yes ? Questions::Answer::Yes : Questions::Answer::No);
    p.frame.close();
    QCOMPARE(p.questions.asked().size(), 1);
    QCOMPARE(p.questions.last().title, "Quit Web Velmer?");
    QCOMPARE(p.questions.last().text, "Are you sure you want to quit Web Velmer?");
    QCOMPARE(p.questions.last().icon, Questions::Icon::Question);
    QCOMPARE(p.questions.last().buttons, Questions::Buttons::YesNo);
    // No keeps the frame shown with its child, and Yes ends the program.
    QCOMPARE(p.lifetime.isEnding(), yes);
    if (!yes) {
        QVERIFY(p.frame.isVisible());
        QCOMPARE(p.frame.multiWindows().size(), 1);
    }
}

void StartupTest::closingFrameBesideClassicWindow()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    QCOMPARE(p.lifetime.OpenWindowCount(), 2);

    p.questions.answerMessage(Questions::Answer::Yes);
    p.frame.close();
    // With another top-level window still open, the question concerns this window only.
    QCOMPARE(p.questions.last().title, "Quit Window?");
    QCOMPARE(p.questions.last().text, "Are you sure you want to quit this Web Velmer window?");
    QVERIFY(!p.frame.isVisible());
    QVERIFY(!p.lifetime.isEnding());
    // Yes closes just the frame: the count drops from 2 to 1, and the Classic Style window keeps
    // the program running.
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);
    QTRY_VERIFY(p.frame.multiWindows().isEmpty()); // closed subwindows are deleted later
    QCOMPARE(p.frame.classicWindows().size(), 1);
    QVERIFY(p.frame.classicWindows().first()->isVisible());
}

void StartupTest::frameLoadsAnewFromClassicWindow()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    p.questions.answerMessage(Questions::Answer::Yes);
    p.frame.close();
    QTRY_VERIFY(p.frame.multiWindows().isEmpty());
    // Views are counted after the frame's close, so the reopening below can be measured against
    // this number.
    const int viewsBefore = int(p.views.views().size());

    ClassicWindow *classic = p.frame.classicWindows().first();
    // Multi Style Window on a Classic Style window shows the hidden frame again and counts it,
    // which takes the count from 1 to 2.
    classic->menuItem("mnuMultiWindow")->trigger();
    QCOMPARE(p.lifetime.OpenWindowCount(), 2);
    QVERIFY(p.frame.isVisible());
    QCOMPARE(p.frame.multiWindows().size(), 1); // no second home-page window
    // Exactly one new view is made, the one for the single Multi Style window.
    QCOMPARE(int(p.views.views().size()), viewsBefore + 1);
}

void StartupTest::frameExit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<bool>("frameVisible");
    QTest::addColumn<bool>("ending");
    // At count 3, Yes closes only the frame (3 to 2, hidden, not ending). At count 1 the question
    // names the program, and Yes ends it while the frame stays visible and counted.
    QTest::newRow("count 3, No") << 3 << false << "Quit Window?" << 3 << true << false;
    QTest::newRow("count 3, Yes") << 3 << true << "Quit Window?" << 2 << false << false;
    QTest::newRow("count 1, No") << 1 << false << "Quit Web Velmer?" << 1 << true << false;
    QTest::newRow("count 1, Yes") << 1 << true << "Quit Web Velmer?" << 1 << true << true;
}

void StartupTest::frameExit()
{
    QFETCH(int, count);
    QFETCH(bool, yes);
    QFETCH(QString, title);
    QFETCH(int, countAfter);
    QFETCH(bool, frameVisible);
    QFETCH(bool, ending);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    // Starting at 1 opens count - 1 Classic Style windows, so the frame makes up the rest; with
    // count 1 no window is opened.
    for (int i = 1; i < count; ++i)
        p.frame.OpenClassicWindow();
    QCOMPARE(p.lifetime.OpenWindowCount(), count);
    p.questions.answerMessage(yes ? Questions::Answer::Yes : Questions::Answer::No);
    p.frame.menuItem("mnuExit")->trigger();
    QCOMPARE(p.questions.asked().size(), 1);
    QCOMPARE(p.questions.last().title, title);
    QCOMPARE(p.lifetime.OpenWindowCount(), countAfter);
    QCOMPARE(p.frame.isVisible(), frameVisible);
    QCOMPARE(p.lifetime.isEnding(), ending);
}

void StartupTest::classicCloseAndExit_data()
{
    QTest::addColumn<int>("classics");
    QTest::addColumn<bool>("useExit");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<bool>("ending");
    // With the frame counted, two Classic Style windows make three.
    QTest::newRow("close box at count 3") << 2 << false << 2 << false;
    // Exit on a Classic Style window acts like its close box: neither one asks, and each takes one
    // off the count.
    QTest::newRow("Exit at count 3") << 2 << true << 2 << false;
    // At count 2, closing the last Classic Style window still leaves the visible frame, so the
    // program does not end.
    QTest::newRow("close box at count 2") << 1 << false << 1 << false;
}

void StartupTest::classicCloseAndExit()
{
    QFETCH(int, classics);
    QFETCH(bool, useExit);
    QFETCH(int, countAfter);
    QFETCH(bool, ending);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    for (int i = 0; i < classics; ++i)
        p.frame.OpenClassicWindow();
    // The QPointer turns null once the window is deleted, which is what the last QTRY_VERIFY waits
    // for.
    QPointer<ClassicWindow> window = p.frame.classicWindows().last();
    if (useExit)
        window->menuItem("mnuExit")->trigger();
    else
        window->close();
    QCOMPARE(p.lifetime.OpenWindowCount(), countAfter);
    QCOMPARE(p.lifetime.isEnding(), ending);
    QVERIFY(p.questions.asked().isEmpty());
    QTRY_VERIFY(!window); // deleted on close
}

// The frame a Classic Style start leaves hidden counts once a Multi Style window shows it,
// so the last Classic Style window no longer ends the program under a visible frame.
void StartupTest::classicStartFrameCountsOnceShown()
{
    TestProgram p(TestProgram::dataFile("Classic Style"));
    p.frame.FrameLoad();
    // Multi Style Window shows the frame, taking the count from 1 to 2 before the Classic Style
    // window is closed.
    p.frame.classicWindows().first()->menuItem("mnuMultiWindow")->trigger();
    QVERIFY(p.frame.isVisible());
    QCOMPARE(p.lifetime.OpenWindowCount(), 2);
    p.frame.classicWindows().first()->close();
    QVERIFY(!p.lifetime.isEnding());
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);
}

void StartupTest::windowMenuArranges()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    // The frame is made normal and sized so that the tiled sizes are compared with a known
    // viewport rather than a maximized frame.
    p.frame.showNormal();
    p.frame.resize(900, 700);
    // Two more windows beside the one FrameLoad opened make three.
    p.frame.OpenMultiWindow();
    p.frame.OpenMultiWindow();
    const QList<QMdiSubWindow *> subs = p.frame.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 3);
    const QRect area = p.frame.mdiArea()->viewport()->rect();

    p.frame.menuItem("mnuTileHorizontal")->trigger();
    for (QMdiSubWindow *sub : subs) {
        QCOMPARE(sub->width(), area.width());
        // Horizontal tiling stacks the three at full width, each a third of the height by integer
        // division; a viewport 600 high would give 200 each.
        QCOMPARE(sub->height(), area.height() / 3);
    }
    p.frame.menuItem("mnuTileVertical")->trigger();
    for (QMdiSubWindow *sub : subs) {
        QCOMPARE(sub->height(), area.height());
        QCOMPARE(sub->width(), area.width() / 3);
    }
    // The menu lists the open child windows, the active one ticked; choosing one activates it.
    p.frame.mdiArea()->setActiveSubWindow(subs[1]);
    QMenu *windowMenu = p.frame.findChild<QMenu *>("mnuWindow");
    // Emitting aboutToShow builds the window list without opening the menu.
    Q_EMIT windowMenu->aboutToShow();
    QList<QAction *> listed;
    for (QAction *action : windowMenu->actions()) {
        // The test treats the checkable actions as the window entries.
        if (action->isCheckable())
            listed.append(action);
    }
    QCOMPARE(listed.size(), 3);
    // Entries are numbered from 1 with an accelerator, so the second entry is "&2 " followed by
    // that window's title.
    QCOMPARE(listed[1]->text(), "&2 " + subs[1]->windowTitle());
    QVERIFY(listed[1]->isChecked());
    QVERIFY(!listed[0]->isChecked());
    listed[2]->trigger();
    QCOMPARE(p.frame.mdiArea()->activeSubWindow(), subs[2]);
    Q_EMIT windowMenu->aboutToShow(); // rebuilt, not appended
    // A second aboutToShow leaves the same number of actions, so the three window entries are
    // replaced each time and not added again.
    QCOMPARE(windowMenu->actions().size(), 4 + 1 + 3);

    subs[0]->showMinimized();
    subs[1]->showMinimized();
    p.frame.menuItem("mnuArrangeIcons")->trigger();
    // Arrange Icons lines the minimized windows along the bottom of the viewport, left to right,
    // at the same height.
    QCOMPARE(subs[0]->geometry().bottom(), area.bottom());
    QCOMPARE(subs[1]->y(), subs[0]->y());
    QVERIFY(subs[1]->x() >= subs[0]->geometry().right());
}

void StartupTest::unknownErrorMessage()
{
    ScriptedQuestions questions;
    // runGuarded catches the thrown exception and reports it through the given questions as a
    // single message.
    runGuarded(questions, [] { throw std::runtime_error("disk on fire"); });
    QCOMPARE(questions.asked().size(), 1);
    QCOMPARE(questions.last().title, "Unknown Error!");
    QCOMPARE(questions.last().icon, Questions::Icon::Warning);
    QCOMPARE(questions.last().buttons, Questions::Buttons::Ok);
    const QStringList lines = questions.last().text.split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], "An unknown error has occured.");
    QCOMPARE(lines[1], "The error number is 1.");
    QCOMPARE(lines[2], "The error description is:");
    QCOMPARE(lines[3], "disk on fire");
    // Only the two ends of the contact line are checked.
    QVERIFY(lines[4].startsWith("Please contact us at "));
    QVERIFY(lines[4].endsWith(" with these deatils for help."));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
