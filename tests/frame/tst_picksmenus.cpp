/*
 * Tests the Picks menus that the frame and Classic Style windows build from the ".url" pick files
 * in the program's folder. Tests write pick files with writePick and call FrameLoad to build the
 * menus. They then read each menu through PicksMenuView, whose layout lists only the span between
 * "&Customize Picks" and "&Dorvane". Choosing a pick is judged by the addresses a ScriptedWebView
 * records in pageUrlWrites, and prompts by p.questions, which takes answers in advance and records
 * what was asked. settle flushes deferred deletes and posted events, so closed windows and dialogs
 * are gone before the menus are checked.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "MultiWindow.h"
#include "Picks.h"
#include "PicksDialog.h"
#include "PicksMenu.h"
#include "TestProgram.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Deferred deletes are sent first and other posted events after. This way, widgets closed by
// closeAllSubWindows or a dialog's OK are destroyed and their follow-up events handled before the
// test reads any menu.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QByteArray pickBytes(const QString &address)
{
    return "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n";
}

void writePick(TestProgram &p, const QString &title, const QString &address = {})
{
    TestFiles::write(p.folder.path(), title + ".url",
                     pickBytes(address.isEmpty() ? "http://" + title + ".test/" : address));
}

// Returns null when the window's view is not a ScriptedWebView; callers use the result without
// checking.
ScriptedWebView *viewOf(const BrowserWindow *window)
{
    return qobject_cast<ScriptedWebView *>(&window->view());
}

// The Picks menu of the frame or of a Classic Style window.
struct PicksMenuView
{
    PicksMenu *picks;
    // Finds the named action among the children of the menu that PicksMenu was created on,
    // matching by object name.
    QAction *item(const char *name) const
    {
        return picks->parent()->findChild<QAction *>(QLatin1String(name));
    }
    // The menu between "&Customize Picks" and "&Dorvane": "-" for a separator, "[hidden]" for
    // a hidden item.
    QStringList layout() const
    {
        QStringList shown;
        bool inside = false;
        // Casts the parent to QMenu, which is what PicksMenu is created on in
        // newItemTakesTheItemsState.
        for (const QAction *action : static_cast<QMenu *>(picks->parent())->actions()) {
            if (action->objectName() == "mnuDorvane")
                break;
            if (inside)
                shown.append(action->isSeparator() ? "-"
                             : action->isVisible() ? action->text()
                                                   : "[hidden]");
            // inside turns true only after "&Customize Picks" is passed, so that item is not
            // listed, and the loop stops at "&Dorvane". For example, Customize, separator, News,
            // separator, Dorvane gives "-", "News", "-".
            inside = inside || action->objectName() == "mnuCustomizePicks";
        }
        return shown;
    }
};

PicksMenuView frameMenus(const TestProgram &p)
{
    return {p.frame.picksMenu()};
}

PicksMenuView classicMenus(const ClassicWindow *window)
{
    return {window->picksMenu()};
}
} // namespace

class PicksMenusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menusBuiltAtLoad_data();
    void menusBuiltAtLoad();
    void updatePicksRebuilds_data();
    void updatePicksRebuilds();
    void choosingPick_data();
    void choosingPick();
    void frameSendsPickToDownloadWindow();
    void frameWithoutWindowSaysSo();
    void frameWithoutWindowDisablesPicksBehindHiddenFirst();
    void frameAddRebuildsMenu();
    void frameAddWithoutWindowAsksNothing();
    void classicAddGoesAtTheEnd();
    void classicFirstPickCanBeChosen();
    void newItemTakesTheItemsState_data();
    void newItemTakesTheItemsState();
    void addUnderExistingTitleReplacesPick();
    void customizePicksShowsOneDialog();
    void laterFrameLoadRebuilds();
};

void PicksMenusTest::menusBuiltAtLoad_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("layout");
    for (const char *style : {"Multi Style", "Classic Style"}) {
        const QString prefix = QString::fromLatin1(style) + ": ";
        // With no pick files, one hidden item still sits between the separators;
        // updatePicksRebuilds relies on this when it expects items() to have size 1.
        QTest::newRow(qPrintable(prefix + "no picks"))
            << style << QStringList{} << QStringList{"-", "[hidden]", "-"};
        QTest::newRow(qPrintable(prefix + "one pick"))
            << style << QStringList{"News"} << QStringList{"-", "News", "-"};
        // Sorting ignores case, so "Apple" comes before "banana" and "R&D" comes last, with its &
        // kept in the caption.
        QTest::newRow(qPrintable(prefix + "several, ignoring case"))
            << style << QStringList{"banana", "R&D", "Apple", "cherry"}
            << QStringList{"-", "Apple", "banana", "cherry", "R&D", "-"};
    }
}

void PicksMenusTest::menusBuiltAtLoad()
{
    QFETCH(QString, style);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, layout);
    TestProgram p(TestProgram::dataFile(style));
    for (const QString &title : titles)
        writePick(p, title);
    p.frame.FrameLoad();
    QCOMPARE(frameMenus(p).layout(), layout);
    // A Classic Style program also opens a Classic window at load, and that window's menu must
    // match the frame's.
    if (style == "Classic Style")
        QCOMPARE(classicMenus(p.frame.classicWindows().first()).layout(), layout);
    // Every item that PicksMenu reports carries the object name "mnupickz", which entries in the
    // menu-text test relies on.
    for (QAction *item : p.frame.picksMenu()->items())
        QCOMPARE(item->objectName(), "mnupickz");
}

void PicksMenusTest::updatePicksRebuilds_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("frame") << "Multi Style";
    QTest::newRow("Classic Style window") << "Classic Style";
}

void PicksMenusTest::updatePicksRebuilds()
{
    QFETCH(QString, style);
    TestProgram p(TestProgram::dataFile(style));
    writePick(p, "b");
    p.frame.FrameLoad();
    const PicksMenuView menus =
        style == "Classic Style" ? classicMenus(p.frame.classicWindows().first()) : frameMenus(p);
    QCOMPARE(menus.layout(), QStringList({"-", "b", "-"}));
    writePick(p, "c");
    writePick(p, "a");
    // The folder changes happen before Update Picks, so the menu shows only what the folder holds
    // when it is triggered: b is gone, and a and c are sorted.
    QFile::remove(Picks::pickPath(p.folder.path(), "b"));
    menus.item("mnuUpdatePicks")->trigger();
    QCOMPARE(menus.layout(), QStringList({"-", "a", "c", "-"}));
    QFile::remove(Picks::pickPath(p.folder.path(), "a"));
    QFile::remove(Picks::pickPath(p.folder.path(), "c"));
    menus.item("mnuUpdatePicks")->trigger();
    QCOMPARE(menus.layout(), QStringList({"-", "[hidden]", "-"}));
    // Once every file is gone, the menu falls back to the single hidden item rather than having
    // none.
    QCOMPARE(menus.picks->items().size(), 1);
}

void PicksMenusTest::choosingPick_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QByteArray>("content"); // the chosen pick's file; empty: the file is gone
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QStringList>("layout");
    // The built layout for the three picks, sorted. It is expected unchanged wherever the chosen
    // file still exists.
    const QStringList all = {"-", "Apple", "R&D", "Zed", "-"};
    for (const char *style : {"Multi Style", "Classic Style"}) {
        const QString prefix = QString::fromLatin1(style) + ": ";
        QTest::newRow(qPrintable(prefix + "address loads"))
            << style << pickBytes("http://chosen.test/") << 0 << QStringList{"http://chosen.test/"}
            << all;
        QTest::newRow(qPrintable(prefix + "caption with & names the file"))
            << style << pickBytes("http://rd.test/?a=1&b=2") << 1
            << QStringList{"http://rd.test/?a=1&b=2"} << all;
        QTest::newRow(qPrintable(prefix + "no URL= line: the last line loads"))
            << style << QByteArray("[InternetShortcut]\r\nhttp://last.test/\r\n") << 2
            << QStringList{"http://last.test/"} << all;
        // A missing file is treated by position: item 0 is hidden and stays in the menu, while a
        // later item is removed. In both cases nothing is loaded.
        QTest::newRow(qPrintable(prefix + "item 0 without its file is hidden"))
            << style << QByteArray() << 0 << QStringList{}
            << QStringList{"-", "[hidden]", "R&D", "Zed", "-"};
        QTest::newRow(qPrintable(prefix + "later item without its file goes"))
            << style << QByteArray() << 1 << QStringList{} << QStringList{"-", "Apple", "Zed", "-"};
    }
    // The styles differ on an empty last line: Multi Style records an empty address, while Classic
    // Style records nothing.
    QTest::newRow("Multi Style: an empty last line is written")
        << "Multi Style" << QByteArray("[InternetShortcut]\r\n\r\n") << 2 << QStringList{""} << all;
    QTest::newRow("Classic Style: an empty last line loads nothing")
        << "Classic Style" << QByteArray("[InternetShortcut]\r\n\r\n") << 2 << QStringList{} << all;
}

void PicksMenusTest::choosingPick()
{
    QFETCH(QString, style);
    QFETCH(QByteArray, content);
    QFETCH(int, item);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, layout);
    TestProgram p(TestProgram::dataFile(style));
    for (const char *title : {"Apple", "R&D", "Zed"})
        writePick(p, title);
    p.frame.FrameLoad();
    const bool classic = style == "Classic Style";
    // A Classic Style pick loads into the Classic window's browser, and a Multi Style pick into
    // the first Multi Style window.
    BrowserWindow *window =
        classic ? &p.frame.classicWindows().first()->browser() : p.frame.multiWindows().first();
    const PicksMenuView menus =
        classic ? classicMenus(p.frame.classicWindows().first()) : frameMenus(p);
    QAction *chosen = menus.picks->items().at(item);
    // The file is resolved from the item's caption after the build, so each row rewrites or
    // removes exactly the file that item was made from.
    const QString file = Picks::pickPath(p.folder.path(), chosen->text());
    if (content.isEmpty())
        QFile::remove(file);
    else
        TestFiles::write(p.folder.path(), QFileInfo(file).fileName(), content);
    ScriptedWebView *view = viewOf(window);
    // The count taken before triggering leaves out addresses loaded earlier, such as during
    // FrameLoad, so only the writes caused by the choice are compared.
    const qsizetype before = view->pageUrlWrites.size();

    chosen->trigger();
    settle();

    QCOMPARE(view->pageUrlWrites.mid(before), loaded);
    QCOMPARE(menus.layout(), layout);
    // No row asks any question, including the ones whose file is gone.
    QVERIFY(p.questions.asked().isEmpty());
}

// A download window in the frame holds a web view too; it is the one that gets the address.
void PicksMenusTest::frameSendsPickToDownloadWindow()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    writePick(p, "News", "http://news.test/");
    p.frame.FrameLoad();
    p.frame.OpenDownload("http://files.test/setup.zip", WindowKind::Multi);
    ScriptedWebView *transfer = p.views.lastTransfer();
    QVERIFY(transfer);
    // The download window opened last receives the pick, and the check below shows the Multi Style
    // window is not given the address.
    p.frame.picksMenu()->items().first()->trigger();
    QCOMPARE(transfer->pageUrlWrites.last(), "http://news.test/");
    QCOMPARE(viewOf(p.frame.multiWindows().first())->pageUrlWrites.count("http://news.test/"), 0);
}

void PicksMenusTest::frameWithoutWindowSaysSo()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    writePick(p, "News");
    p.frame.FrameLoad();
    p.frame.mdiArea()->closeAllSubWindows();
    settle();
    // With no subwindow open, the pick items are disabled, yet calling openPickAddress directly
    // still shows the warning checked below.
    QVERIFY(!p.frame.picksMenu()->items().first()->isEnabled());
    p.frame.openPickAddress("http://News.test/");
    QCOMPARE(p.questions.asked().size(), 1);
    QCOMPARE(p.questions.last().title, "Window Not Open");
    QCOMPARE(p.questions.last().text, "No Web Velmer windows are currently open.");
    QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
    QCOMPARE(p.questions.last().buttons, Questions::Buttons::Ok);
}

// Item 0 hides when its pick file is gone; the items after it still go with the page items.
void PicksMenusTest::frameWithoutWindowDisablesPicksBehindHiddenFirst()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    writePick(p, "Alpha", "http://alpha.test/");
    writePick(p, "Beta", "http://beta.test/");
    p.frame.FrameLoad();
    QVERIFY(QFile::remove(Picks::pickPath(p.folder.path(), "Alpha")));
    // Choosing item 0 after its file is removed hides it, as in the choosingPick rows.
    p.frame.picksMenu()->items().first()->trigger();
    QCOMPARE(frameMenus(p).layout(), QStringList({"-", "[hidden]", "Beta", "-"}));

    p.frame.mdiArea()->closeAllSubWindows();
    settle();
    // The item after the hidden first one is still disabled when no window is open, and enabled
    // again once a window opens.
    QVERIFY(!p.frame.picksMenu()->items().last()->isEnabled());

    p.frame.OpenMultiWindow();
    settle();
    QVERIFY(p.frame.picksMenu()->items().last()->isEnabled());
}

void PicksMenusTest::frameAddRebuildsMenu()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    writePick(p, "Zed");
    p.frame.FrameLoad();
    ScriptedWebView *view = viewOf(p.frame.multiWindows().first());
    view->arrive("http://news.test/today", "News");
    // Two answers are queued. Both prompts are titled "Pick Title" and start from the page title,
    // and the file ends up under the second answer only.
    p.questions.answerInput(QStringLiteral("Daily: News"));
    p.questions.answerInput(QStringLiteral("Daily News"));

    p.frame.menuItem("mnuAdd")->trigger();

    QCOMPARE(p.questions.asked().size(), 2);
    for (const ScriptedQuestions::Asked &asked : p.questions.asked()) {
        QCOMPARE(asked.title, "Pick Title");
        QCOMPARE(asked.initial, "News");
    }
    QCOMPARE(TestFiles::read(Picks::pickPath(p.folder.path(), "Daily News")),
             pickBytes("http://news.test/today"));
    // PicksChanged was served at once.
    QVERIFY(!p.frame.PicksChanged());
    QCOMPARE(frameMenus(p).layout(), QStringList({"-", "Daily News", "Zed", "-"}));
}

void PicksMenusTest::frameAddWithoutWindowAsksNothing()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.mdiArea()->closeAllSubWindows();
    settle();
    // The add item is disabled. Calling addPick directly still leaves the queued answer unused and
    // writes no file.
    QVERIFY(!p.frame.menuItem("mnuAdd")->isEnabled());
    p.questions.answerInput(QStringLiteral("Nothing"));
    p.frame.addPick();
    QVERIFY(p.questions.asked().isEmpty());
    QVERIFY(Picks::pickFiles(p.folder.path()).isEmpty());
}

void PicksMenusTest::classicAddGoesAtTheEnd()
{
    TestProgram p(TestProgram::dataFile("Classic Style"));
    writePick(p, "b");
    writePick(p, "d");
    p.frame.FrameLoad();
    ClassicWindow *adding = p.frame.classicWindows().first();
    p.frame.OpenClassicWindow();
    ClassicWindow *other = p.frame.classicWindows().last();
    viewOf(&adding->browser())->arrive("http://a.test/", "A page");
    p.questions.answerInput(QStringLiteral("a"));

    adding->menuItem("mnuAdd")->trigger();

    QCOMPARE(p.questions.last().initial, "A page");
    QCOMPARE(Picks::menuAddress(Picks::pickPath(p.folder.path(), "a")), "http://a.test/");
    // The adding Classic window appends the new item at the end, unsorted, while the frame
    // rebuilds sorted and the other Classic window keeps its old items. Update Picks then sorts
    // the adding window.
    QCOMPARE(classicMenus(adding).layout(), QStringList({"-", "b", "d", "a", "-"}));
    QCOMPARE(frameMenus(p).layout(), QStringList({"-", "a", "b", "d", "-"}));
    QCOMPARE(classicMenus(other).layout(), QStringList({"-", "b", "d", "-"}));
    adding->menuItem("mnuUpdatePicks")->trigger();
    QCOMPARE(classicMenus(adding).layout(), QStringList({"-", "a", "b", "d", "-"}));
}

void PicksMenusTest::classicFirstPickCanBeChosen()
{
    TestProgram p(TestProgram::dataFile("Classic Style"));
    p.frame.FrameLoad();
    ClassicWindow *window = p.frame.classicWindows().first();
    viewOf(&window->browser())->arrive("http://a.test/", "A page");
    p.questions.answerInput(QStringLiteral("a"));

    window->menuItem("mnuAdd")->trigger();

    // No picks existed at load, so item 0 is hidden. The added item follows it, is enabled, and
    // loads its own address even after the view has moved to another page.
    QCOMPARE(classicMenus(window).layout(), QStringList({"-", "[hidden]", "a", "-"}));
    QAction *added = window->picksMenu()->items().last();
    QVERIFY(added->isEnabled());
    viewOf(&window->browser())->arrive("http://b.test/", "B page");
    added->trigger();
    QCOMPARE(viewOf(&window->browser())->pageUrlWrites.last(), "http://a.test/");
}

void PicksMenusTest::newItemTakesTheItemsState_data()
{
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("item 0 hidden, items enabled") << false << true;
    QTest::newRow("item 0 hidden, items disabled") << false << false;
    QTest::newRow("item 0 shown, items enabled") << true << true;
    QTest::newRow("item 0 shown, items disabled") << true << false;
}

void PicksMenusTest::newItemTakesTheItemsState()
{
    QFETCH(bool, firstShown);
    QFETCH(bool, enabled);
    QTemporaryDir dir;
    if (firstShown)
        TestFiles::write(dir.path(), "first.url", pickBytes("http://first.test/"));
    QMenu menu;
    // PicksMenu is built here on a bare QMenu over a temporary folder, with no TestProgram.
    PicksMenu picks(&menu, dir.path());
    picks.RebuildPicksMenu();
    QCOMPARE(picks.items().first()->isVisible(), firstShown);
    // As the frame switches its items while no window is open.
    picks.setItemsEnabled(enabled);

    // The appended item takes the enabled state set just before, and item 0's visibility is left
    // as it was.
    picks.appendItem(QStringLiteral("second"));

    QCOMPARE(picks.items().last()->isEnabled(), enabled);
    QCOMPARE(picks.items().first()->isVisible(), firstShown);
}

void PicksMenusTest::addUnderExistingTitleReplacesPick()
{
    TestProgram p(TestProgram::dataFile("Classic Style"));
    // The old file holds an extra section; after the add, the whole file equals the plain
    // pickBytes output.
    TestFiles::write(p.folder.path(), "News.url",
                     "[DEFAULT]\r\nBASEURL=http://old.test/\r\n[InternetShortcut]\r\n"
                     "URL=http://old.test/\r\n");
    p.frame.FrameLoad();
    ClassicWindow *window = p.frame.classicWindows().first();
    viewOf(&window->browser())->arrive("http://new.test/", "New");
    p.questions.answerInput(QStringLiteral("News"));
    window->menuItem("mnuAdd")->trigger();
    QCOMPARE(TestFiles::read(Picks::pickPath(p.folder.path(), "News")),
             pickBytes("http://new.test/"));
}

void PicksMenusTest::customizePicksShowsOneDialog()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    p.frame.menuItem("mnuCustomizePicks")->trigger();
    // The trigger from the Classic window does not create a second dialog; the one dialog is a
    // child of the frame.
    p.frame.classicWindows().first()->menuItem("mnuCustomizePicks")->trigger();
    const QList<PicksDialog *> dialogs = p.frame.findChildren<PicksDialog *>();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.first()->isVisible());

    // Changes made meanwhile reach the frame's menu when the dialog is closed with OK.
    writePick(p, "Imported");
    // Writing a file while the dialog is open does not rebuild the menu; the rebuild happens only
    // when OK is clicked.
    QCOMPARE(frameMenus(p).layout(), QStringList({"-", "[hidden]", "-"}));
    dialogs.first()->findChild<QPushButton *>("cmdOK")->click();
    settle();
    QCOMPARE(frameMenus(p).layout(), QStringList({"-", "Imported", "-"}));
    QVERIFY(!p.frame.PicksChanged());
    // After OK, PicksChanged is false and settle has deleted the dialog.
    QVERIFY(p.frame.findChildren<PicksDialog *>().isEmpty());
}

void PicksMenusTest::laterFrameLoadRebuilds()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    writePick(p, "a");
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow(); // keeps the program running while the frame is closed
    // A Yes answer is queued for any message shown while the frame closes.
    p.questions.answerMessage(Questions::Answer::Yes);
    p.frame.close();
    settle();
    writePick(p, "b");
    // Opening a Multi Style window brings the frame back, and its menu then lists b, which was
    // written while the frame was closed.
    p.frame.OpenMultiWindow();
    QCOMPARE(frameMenus(p).layout(), QStringList({"-", "a", "b", "-"}));
}

QTEST_MAIN(PicksMenusTest)
#include "tst_picksmenus.moc"
