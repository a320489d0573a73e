/*
 * Checks the program's menu bars against fixed lists of expected text. Each of the two menu-bar
 * data functions gives rows of a menu caption and its expected lines. An empty caption means the
 * row checks the bar's own top-level captions, through captions, instead of one menu, through
 * menuOf and entries. entries flattens a QMenu into strings by walking its actions in order and
 * recursing into submenus. frameMenuBar reads the frame built from the Multi Style data file, and
 * classicMenuBar loads settings and opens a Classic Style window first. pageCommandItems looks up
 * the same commands by object name in both windows and compares caption and shortcut directly.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "TestProgram.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {
// One line per entry of a menu, in order: the caption, a tab and the shortcut when there is
// one, " [ticked]" for a ticked item, "-" for a separator. A submenu gives "Caption >" and
// then its own entries as "Caption > entry". The pick items stand as one "<picks>" line, as
// their captions come from the pick files.
QStringList entries(const QMenu *menu, const QString &prefix = {})
{
    QStringList lines;
    // Keeps a run of pick items to one line however many there are, so three "mnupickz" actions in
    // a row give a single "<picks>".
    bool picksSeen = false;
    for (QAction *action : menu->actions()) {
        // Pick items are matched by object name rather than caption, and this test comes before
        // the separator test, so a pick action is never reported as "-".
        if (action->objectName() == QLatin1String("mnupickz")) {
            if (!picksSeen)
                lines.append(prefix + QStringLiteral("<picks>"));
            picksSeen = true;
            continue;
        }
        if (action->isSeparator()) {
            lines.append(prefix + QStringLiteral("-"));
            continue;
        }
        // The caption keeps its & mnemonic markers as written, so expected lines such as "Cu&t"
        // compare the raw text.
        QString line = prefix + action->text();
        if (!action->shortcut().isEmpty())
            line += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
        // The tick mark comes after the shortcut, as in "&ToolBar\tCtrl+T [ticked]", and only a
        // checkable item that is checked gets it.
        if (action->isCheckable() && action->isChecked())
            line += QStringLiteral(" [ticked]");
        // The submenu's own line gets " >", and its children are prefixed with the plain caption,
        // with no shortcut or tick. Nested submenus extend the prefix, as in "A > B > item".
        if (action->menu()) {
            lines.append(line + QStringLiteral(" >"));
            lines += entries(action->menu(), prefix + action->text() + QStringLiteral(" > "));
            continue;
        }
        lines.append(line);
    }
    return lines;
}

// Returns the menu of the first top-level action whose raw text, & included, equals caption. It
// returns nullptr when no caption matches or when the matching action has no menu.
QMenu *menuOf(const QMenuBar *bar, const QString &caption)
{
    for (QAction *action : bar->actions()) {
        if (action->text() == caption)
            return action->menu();
    }
    return nullptr;
}

// Lists the top-level captions in bar order, with their & markers kept, for the rows whose menu
// column is empty.
QStringList captions(const QMenuBar *bar)
{
    QStringList shown;
    for (QAction *action : bar->actions())
        shown.append(action->text());
    return shown;
}

// Both menu-bar data functions share these columns. menu is the caption to open and is empty for
// the bar itself, while expected is what captions or entries must return.
void addMenuColumns()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("expected");
}
} // namespace

// The captions, order, shortcuts and ticks of the frame's and the Classic Style window's menu
// bars, and the page command items, exactly as the program's tables give them.
class MenuTextsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frameMenuBar_data();
    void frameMenuBar();
    void classicMenuBar_data();
    void classicMenuBar();
    // Compares single commands of the Classic window and the frame. The item names can differ
    // between the two windows, so each side has its own name column.
    void pageCommandItems_data();
    void pageCommandItems();
};

void MenuTextsTest::frameMenuBar_data()
{
    addMenuColumns();
    // The empty menu column sends this row to the captions check. The frame's bar has seven menus
    // including "&Window", while the Classic bar in classicMenuBar_data has six.
    QTest::newRow("menu bar") << QString() << QStringList{"&File",  "&Edit",   "&View", "&Options",
                                                          "&Picks", "&Window", "&Help"};
    QTest::newRow("&File") << "&File"
                           << QStringList{"&New >",
                                          "&New > &Multi Style Window",
                                          "&New > &Classic Style Window",
                                          "&New > -",
                                          "&New > V&elmer Pad",
                                          "&New > -",
                                          "&New > &Private Multi Style Window",
                                          "&New > Pri&vate Classic Style Window",
                                          "Open &Current File in >",
                                          "Open &Current File in > &Multi Style Window",
                                          "Open &Current File in > &Classic Style Window",
                                          "Open &Current File in > -",
                                          "Open &Current File in > V&elmer Pad",
                                          "&Open File\tCtrl+O",
                                          "-",
                                          "&Save File As\tCtrl+S",
                                          "-",
                                          "&Print\tCtrl+P",
                                          "-",
                                          "&Check for BETA updates",
                                          "-",
                                          "&Exit\tCtrl+Q",
                                          "-",
                                          "&Restore Last Session"};
    QTest::newRow("&Edit") << "&Edit" << QStringList{"Cu&t\tCtrl+X",
                                                     "&Copy\tCtrl+C",
                                                     "&Paste\tCtrl+V",
                                                     "&Delete\tDel",
                                                     "-",
                                                     "&Find",
                                                     "-",
                                                     "&Select All\tCtrl+A",
                                                     "Time/D&ate"};
    QTest::newRow("&View") << "&View"
                           << QStringList{
                                  "&Navigation Toolbar [ticked]", "-", "&View Source Code",
                                  "P&age Properties\tF12",        "-", "&Previous Velms\tCtrl+H"};
    QTest::newRow("&Options") << "&Options"
                              << QStringList{"&Anti Site Options", "-", "&Download Extensions",
                                             "&Background", "&Options\tF2"};
    QTest::newRow("&Picks") << "&Picks"
                            << QStringList{"&Add URL to Picks\tShift+F1",
                                           "&Update Picks\tCtrl+U",
                                           "&Customize Picks",
                                           "-",
                                           "<picks>",
                                           "-",
                                           "&Dorvane\tCtrl+M"};
    // The row name carries a note, while the menu column holds the exact caption that menuOf
    // searches for.
    QTest::newRow("&Window (no child window)")
        << "&Window"
        << QStringList{"&Cascade", "&Tile Horizontal", "&Tile Vertical", "&Arrange Icons"};
    QTest::newRow("&Help") << "&Help"
                           << QStringList{"&About\tF1", "-", "&Report Bug", "-",
                                          "&Check for BETA updates"};
}

void MenuTextsTest::frameMenuBar()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, expected);
    // Each row builds a fresh TestProgram, so the ticks and shortcuts come only from the Multi
    // Style data file and no row sees another row's changes.
    TestProgram p(TestProgram::dataFile("Multi Style"));
    const QMenuBar *bar = p.frame.menuBar();
    if (menu.isEmpty()) {
        QCOMPARE(captions(bar), expected);
        return;
    }
    const QMenu *shown = menuOf(bar, menu);
    // Stops the row with the missing caption in the message; otherwise entries would be called
    // with a null menu.
    QVERIFY2(shown, qPrintable(menu));
    QCOMPARE(entries(shown), expected);
}

void MenuTextsTest::classicMenuBar_data()
{
    addMenuColumns();
    // The Classic bar has no "&Window" menu, and several items differ from the frame, such as
    // "&Exit" without Ctrl+Q and "&Find" with Ctrl+F.
    QTest::newRow("menu bar") << QString() << QStringList{"&File",    "&Edit",  "&View",
                                                          "&Options", "&Picks", "&Help"};
    QTest::newRow("&File") << "&File"
                           << QStringList{"&New >",
                                          "&New > &Multi Style Window",
                                          "&New > &Classic Style Window",
                                          "&New > -",
                                          "&New > V&elmer Pad",
                                          "&New > -",
                                          "&New > &Private Multi Style Window",
                                          "&New > Pri&vate Classic Style Window",
                                          "Open &Current File in >",
                                          "Open &Current File in > &Multi Style Window",
                                          "Open &Current File in > &Classic Style Window",
                                          "Open &Current File in > -",
                                          "Open &Current File in > V&elmer Pad",
                                          "&Open File\tCtrl+O",
                                          "-",
                                          "&Save File As\tCtrl+S",
                                          "-",
                                          "&Print\tCtrl+P",
                                          "-",
                                          "&Check for BETA updates",
                                          "-",
                                          "&Exit",
                                          "-",
                                          "&Restore Last Session"};
    QTest::newRow("&Edit") << "&Edit" << QStringList{"Cu&t\tCtrl+X",
                                                     "&Copy\tCtrl+C",
                                                     "&Paste\tCtrl+V",
                                                     "&Delete\tDel",
                                                     "-",
                                                     "&Find\tCtrl+F",
                                                     "-",
                                                     "&Select All",
                                                     "Time/D&ate"};
    QTest::newRow("&View") << "&View"
                           << QStringList{
                                  "&ToolBar\tCtrl+T [ticked]", "-", "&View Source Code",
                                  "&Page Properties",          "-", "&Previous Velms\tCtrl+Z"};
    QTest::newRow("&Options") << "&Options"
                              << QStringList{"&Anti Site Options", "-", "&Download Extensions",
                                             "&Options\tF2"};
    QTest::newRow("&Picks") << "&Picks"
                            << QStringList{"&Add Site to Picks\tShift+F1",
                                           "&Update Picks\tCtrl+U",
                                           "&Customize Picks",
                                           "-",
                                           "<picks>",
                                           "-",
                                           "&Dorvane"};
    QTest::newRow("&Help") << "&Help"
                           << QStringList{"&About\tF1", "-", "&Report Bug", "-",
                                          "&Check for BETA updates"};
}

void MenuTextsTest::classicMenuBar()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, expected);
    TestProgram p(TestProgram::dataFile("Classic Style"));
    // Settings are loaded before OpenClassicWindow builds the window, in the same order that
    // pageCommandItems uses.
    p.settings.load();
    // qobject_cast yields null when the top-level widget of the opened window is not a
    // ClassicWindow, and the QVERIFY below catches that case.
    auto *classic = qobject_cast<ClassicWindow *>(p.frame.OpenClassicWindow()->window());
    QVERIFY(classic);
    const QMenuBar *bar = classic->menuBar();
    if (menu.isEmpty()) {
        QCOMPARE(captions(bar), expected);
        return;
    }
    const QMenu *shown = menuOf(bar, menu);
    QVERIFY2(shown, qPrintable(menu));
    QCOMPARE(entries(shown), expected);
}

void MenuTextsTest::pageCommandItems_data()
{
    QTest::addColumn<QString>("classicItem");
    QTest::addColumn<QString>("classicCaption");
    QTest::addColumn<QKeySequence>("classicKeys");
    QTest::addColumn<QString>("frameItem");
    QTest::addColumn<QString>("frameCaption");
    QTest::addColumn<QKeySequence>("frameKeys");
    // An empty key sequence. Comparing it with shortcut() checks that the item has no key bound at
    // all.
    const QKeySequence none;
    QTest::newRow("Open File") << "mnuOpen"
                               << "&Open File" << QKeySequence(Qt::CTRL | Qt::Key_O)
                               << "mnuOpenFile"
                               << "&Open File" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("Save File As") << "mnuSave"
                                  << "&Save File As" << QKeySequence(Qt::CTRL | Qt::Key_S)
                                  << "mnuSaveFile"
                                  << "&Save File As" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Print") << "mnuPrint"
                           << "&Print" << QKeySequence(Qt::CTRL | Qt::Key_P) << "mnuPrint"
                           << "&Print" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Cut") << "mnuCut"
                         << "Cu&t" << QKeySequence(Qt::CTRL | Qt::Key_X) << "mnuCut"
                         << "Cu&t" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("Copy") << "mnuCopy"
                          << "&Copy" << QKeySequence(Qt::CTRL | Qt::Key_C) << "mnuCopy"
                          << "&Copy" << QKeySequence(Qt::CTRL | Qt::Key_C);
    QTest::newRow("Paste") << "mnuPaste"
                           << "&Paste" << QKeySequence(Qt::CTRL | Qt::Key_V) << "mnuPaste"
                           << "&Paste" << QKeySequence(Qt::CTRL | Qt::Key_V);
    QTest::newRow("Delete") << "mnuDelete"
                            << "&Delete" << QKeySequence(Qt::Key_Delete) << "mnuDelete"
                            << "&Delete" << QKeySequence(Qt::Key_Delete);
    // These two rows are where the windows differ: Ctrl+F is bound to Find only in the Classic
    // window, and Ctrl+A to Select All only in the frame. This agrees with the menu rows above.
    QTest::newRow("Find: Ctrl+F in the Classic window only")
        << "mnuFind"
        << "&Find" << QKeySequence(Qt::CTRL | Qt::Key_F) << "mnuFind"
        << "&Find" << none;
    QTest::newRow("Select All: Ctrl+A in the frame only")
        << "mnuSelectAll"
        << "&Select All" << none << "mnuSelectAll"
        << "&Select All" << QKeySequence(Qt::CTRL | Qt::Key_A);
    // The object names differ only in case, "mnutimedate" against "mnuTimeDate". They are given
    // exactly as each window names the item.
    QTest::newRow("Time/Date") << "mnutimedate"
                               << "Time/D&ate" << none << "mnuTimeDate"
                               << "Time/D&ate" << none;
}

void MenuTextsTest::pageCommandItems()
{
    QFETCH(QString, classicItem);
    QFETCH(QString, classicCaption);
    QFETCH(QKeySequence, classicKeys);
    QFETCH(QString, frameItem);
    QFETCH(QString, frameCaption);
    QFETCH(QKeySequence, frameKeys);
    // Both windows come from one program here: the Classic window is opened from the Multi Style
    // frame rather than from a Classic Style data file.
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.settings.load();
    auto *classic = qobject_cast<ClassicWindow *>(p.frame.OpenClassicWindow()->window());
    QVERIFY(classic);
    const QAction *inClassic = classic->menuItem(classicItem);
    QVERIFY2(inClassic, qPrintable(classicItem));
    QCOMPARE(inClassic->text(), classicCaption);
    // QKeySequence equality is exact, so an extra or missing binding fails, including against the
    // empty none.
    QCOMPARE(inClassic->shortcut(), classicKeys);
    const QAction *inFrame = p.frame.menuItem(frameItem);
    QVERIFY2(inFrame, qPrintable(frameItem));
    QCOMPARE(inFrame->text(), frameCaption);
    QCOMPARE(inFrame->shortcut(), frameKeys);
}

QTEST_MAIN(MenuTextsTest)
#include "tst_menutexts.moc"
