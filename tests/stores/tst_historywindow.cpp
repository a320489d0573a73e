/*
 * Tests the window that lists the visits in history.txt: its sorted list, the Too Long warning,
 * the open commands, deletion, horizontal scrolling, when the file is written, Delete All, a
 * single shared window and the menu bar. Each test builds a HistoryProgram, which writes three
 * visits and loads the frame, and then opens a window through open(). The helpers read the list's
 * model and selection the same way the window's commands take them, so select() sets up exactly
 * what a command will act on. questions records every message the window asks, and the tests check
 * its title, text, icon and buttons.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "History.h"
#include "HistoryWindow.h"
#include "MultiWindow.h"
#include "PathFunctions.h"
#include "ShownTexts.h"
#include "TestProgram.h"
#include "TopLevelInput.h"

#include <QApplication>
#include <QListView>
#include <QMdiArea>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

namespace {
// Not in sorted order, so listsSortedEntries can show the window sorts them.
const QStringList Visits = {"http://c.test/", "http://a.test/", "http://b.test/"};

// A program with a frame and one Multi Style window, and history.txt holding visits.
struct HistoryProgram : TestProgram
{
    HistoryProgram() : TestProgram(TestProgram::dataFile("Multi Style"))
    {
        TestFiles::writeLines(folder.path(), "history.txt", Visits);
        frame.FrameLoad();
    }
    // A capacity below the number of visits brings up the Too Long warning, as tooLongWarns shows.
    HistoryWindow *open(qsizetype capacity = HistoryWindow::Capacity)
    {
        // With a null parent the window is top level and the caller owns it.
        auto *window = new HistoryWindow(folder.path(), questions, frame, nullptr, capacity);
        window->loadList();
        window->show();
        return window;
    }
    // Raw bytes, so tests can compare exact CR LF content.
    QByteArray file() const { return TestFiles::read(History::path(folder.path())); }
};

int count(const HistoryWindow *window)
{
    // Rows of the list's model, counted without regard to the selection.
    return window->list()->model()->rowCount();
}

QStringList listed(const HistoryWindow *window)
{
    QStringList all;
    // Display texts in model order, which is the order the list shows.
    for (int i = 0; i < count(window); ++i)
        all.append(window->list()->model()->index(i, 0).data().toString());
    return all;
}

void select(HistoryWindow *window, int row)
{
    QListView *list = window->list();
    // ClearAndSelect makes the row both current and the only selected one, which selected() and
    // the commands need.
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect);
}

// The current entry when it is also selected, as the commands take it; empty otherwise.
QString selected(const HistoryWindow *window)
{
    const QListView *list = window->list();
    const QModelIndex current = list->currentIndex();
    return current.isValid() && list->selectionModel()->isSelected(current)
               ? current.data().toString()
               : QString();
}
} // namespace

class HistoryWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuBarAsWritten_data();
    void menuBarAsWritten();
    void listsSortedEntries();
    void tooLongWarns();
    void opensEntry_data();
    void opensEntry();
    void nothingSelectedOpensNothing();
    void currentMultiWithoutWindowDoesNothing();
    void fullStopDeletesDeleteKeyDoesNot();
    void scrollsAcrossWidestEntry_data();
    void scrollsAcrossWidestEntry();
    void closeBoxKeepsFileExitSaves();
    void deleteAll_data();
    void deleteAll();
    void shownOnceFromBothMenus();
};

void HistoryWindowTest::listsSortedEntries()
{
    HistoryProgram p;
    QScopedPointer<HistoryWindow> window(p.open());
    // Visits c, a, b come out as a, b, c, and no question is asked while they fit the capacity.
    QCOMPARE(listed(window.data()),
             (QStringList{"http://a.test/", "http://b.test/", "http://c.test/"}));
    QCOMPARE(window->windowTitle(), "Previous Velms");
    QVERIFY(p.questions.asked().isEmpty());
}

void HistoryWindowTest::tooLongWarns()
{
    HistoryProgram p;
    // Capacity 2 with three visits: two rows are kept and a warning names the file, with a
    // trailing slash added after the folder.
    QScopedPointer<HistoryWindow> window(p.open(2));
    QCOMPARE(count(window.data()), 2);
    QCOMPARE(p.questions.last().title, "Too Long");
    QCOMPARE(p.questions.last().text, "History is too long to read, open '" +
                                          EnsureTrailingSlash(p.folder.path()) +
                                          "history.txt' and delete some addresses.");
    QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
}

void HistoryWindowTest::opensEntry_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("multis");
    QTest::addColumn<int>("classics");
    QTest::addColumn<int>("count");
    // Starting from one Multi Style window: a new Multi window gives two multis and a window count
    // of 1, a Classic window adds one classic and makes the count 2, and the current window leaves
    // every count as it was.
    QTest::newRow("new Multi Style window") << "mnuMultiVelm" << 2 << 0 << 1;
    QTest::newRow("new Classic Style window") << "mnuSingleVelm" << 1 << 1 << 2;
    QTest::newRow("current Multi Style window") << "mnucurrentvelm" << 1 << 0 << 1;
}

void HistoryWindowTest::opensEntry()
{
    QFETCH(QString, item);
    QFETCH(int, multis);
    QFETCH(int, classics);
    QFETCH(int, count);
    HistoryProgram p;
    QScopedPointer<HistoryWindow> window(p.open());
    // Row 1 is b.test after sorting, so the last address written to a view must be b.test.
    select(window.data(), 1);
    window->findChild<QAction *>(item)->trigger();
    QCOMPARE(p.frame.multiWindows().size(), multis);
    QCOMPARE(p.frame.classicWindows().size(), classics);
    QCOMPARE(p.lifetime.OpenWindowCount(), count);
    QCOMPARE(p.views.last()->pageUrlWrites.last(), "http://b.test/");
}

void HistoryWindowTest::nothingSelectedOpensNothing()
{
    HistoryProgram p;
    QScopedPointer<HistoryWindow> window(p.open());
    const int views = int(p.views.views().size());
    // With no row selected, none of the three commands creates a view.
    for (const char *name : {"mnuMultiVelm", "mnuSingleVelm", "mnucurrentvelm"})
        window->findChild<QAction *>(name)->trigger();
    QCOMPARE(int(p.views.views().size()), views);
}

void HistoryWindowTest::currentMultiWithoutWindowDoesNothing()
{
    HistoryProgram p;
    // No Multi window is left for "In Current Multi Velm Window" to use.
    p.frame.mdiArea()->closeAllSubWindows();
    QScopedPointer<HistoryWindow> window(p.open());
    select(window.data(), 0);
    window->findChild<QAction *>("mnucurrentvelm")->trigger();
    QVERIFY(p.questions.asked().isEmpty());
    QCOMPARE(p.views.views().size(), 1);
}

void HistoryWindowTest::fullStopDeletesDeleteKeyDoesNot()
{
    HistoryProgram p;
    QScopedPointer<HistoryWindow> window(p.open());
    // Shown, active and focused on the list, so the keys below reach the list.
    TopLevelInput::showActive(window.data());
    TopLevelInput::focus(window->list());
    select(window.data(), 0);
    // The Delete key must leave all three rows; only the full stop deletes.
    TopLevelInput::key(window.data(), Qt::Key_Delete);
    QCOMPARE(count(window.data()), 3);
    TopLevelInput::key(window.data(), '.');
    QCOMPARE(listed(window.data()), (QStringList{"http://b.test/", "http://c.test/"}));
    QCOMPARE(selected(window.data()), "http://b.test/"); // the one that followed
    select(window.data(), 1);
    // Row 1 is c.test, now the last row, so the selection cannot move to a following row.
    window->findChild<QAction *>("mnuDelete")->trigger();
    QCOMPARE(selected(window.data()), "http://b.test/"); // past the end: the last
}

void HistoryWindowTest::scrollsAcrossWidestEntry_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("deleted"); // empty for none
    QTest::addColumn<QString>("widest");
    const auto wide = [](const QString &host, int letters, QChar letter = 'w') {
        // Appends letters letters to a distinct host's address, so the same host count can be
        // given entries of very different widths.
        return QString("http://%1.test/").arg(host) + QString(letters, letter);
    };
    QTest::newRow("widest sorts last")
        << QStringList{wide("a", 0), wide("b", 40), wide("c", 80)} << QString() << wide("c", 80);
    QTest::newRow("widest sorts first")
        << QStringList{wide("c", 0), wide("b", 40), wide("a", 80)} << QString() << wide("a", 80);
    QTest::newRow("wide letters beat more characters")
        << QStringList{wide("a", 70, 'W'), wide("b", 100, 'i')} << QString() << wide("a", 70, 'W');
    QTest::newRow("deleting the widest narrows the range")
        << QStringList{wide("a", 80), wide("b", 40), wide("c", 0)} << wide("a", 80)
        << wide("b", 40);
    // More entries than are measured: the longest ones are, and again after a deletion.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(wide(QChar('a' + i % 26) + QString::number(i), 5 * i));
    QTest::newRow("many entries") << many << QString() << many.last();
    QTest::newRow("many entries, widest deleted")
        << many << many.last() << many.at(many.size() - 2);
}

// Every row has the same size, yet the list scrolls just far enough to show the widest entry.
void HistoryWindowTest::scrollsAcrossWidestEntry()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, deleted);
    QFETCH(QString, widest);
    HistoryProgram p;
    // Replaces the three default visits before the window loads them.
    TestFiles::writeLines(p.folder.path(), "history.txt", lines);
    QScopedPointer<HistoryWindow> window(p.open());
    // Widths and scroll ranges only settle once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QListView *list = window->list();
    if (!deleted.isEmpty()) {
        QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0); // laid out before the deletion
        // Selects the deleted entry by its sorted position, not by its place in lines.
        select(window.data(), int(listed(window.data()).indexOf(deleted)));
        window->deleteSelected();
        QVERIFY(!listed(window.data()).contains(deleted));
    }
    const QFontMetrics metrics = list->fontMetrics();
    const int text = metrics.horizontalAdvance(widest);
    const auto scrolled = [list] {
        // The scroll bar's maximum plus the viewport's width is the full width the list can scroll
        // across.
        return list->horizontalScrollBar()->maximum() + list->viewport()->width();
    };
    // The slack is the item's margins, well below the gaps between the entries' widths.
    QTRY_VERIFY2(
        scrolled() >= text && scrolled() < text + metrics.height(),
        qPrintable(QString("scrolls %1 px for a text %2 px wide").arg(scrolled()).arg(text)));
    // Row height must stay between one and two font heights; with a 16 px font, from 16 px up to
    // 31 px.
    const int row = list->visualRect(list->model()->index(1, 0)).height();
    QVERIFY2(row >= metrics.height() && row < 2 * metrics.height(),
             qPrintable(QString::number(row)));
}

void HistoryWindowTest::closeBoxKeepsFileExitSaves()
{
    HistoryProgram p;
    const QByteArray before = p.file();
    HistoryWindow *window = p.open();
    select(window, 0);
    window->deleteSelected();
    // Closing by the close box after a deletion must leave the file byte for byte as before.
    window->close();
    QCOMPARE(p.file(), before);

    window = p.open();
    select(window, 0);
    window->deleteSelected();
    // Added after the window loaded; Exit's save must keep it after the remaining visits, each
    // ended by CR LF.
    History::addIfAbsent(p.folder.path(), "http://visited-meanwhile.test/");
    window->findChild<QAction *>("mnuExit")->trigger();
    QCOMPARE(p.file(),
             QByteArray("http://b.test/\r\nhttp://c.test/\r\nhttp://visited-meanwhile.test/\r\n"));
}

void HistoryWindowTest::deleteAll_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No changes nothing") << false;
    QTest::newRow("Yes empties file and list") << true;
}

void HistoryWindowTest::deleteAll()
{
    QFETCH(bool, yes);
    HistoryProgram p;
    const QByteArray before = p.file();
    QScopedPointer<HistoryWindow> window(p.open());
    // The answer is scripted before the trigger, since the question is asked while the action
    // runs.
    p.questions.answerMessage(yes ? Questions::Answer::Yes : Questions::Answer::No);
    window->findChild<QAction *>("mnuDeleteAll")->trigger();
    QCOMPARE(p.questions.last().title, "Delete All?");
    QCOMPARE(p.questions.last().text,
             "Are you sure you want to delete the contents of 'Previous Velms'?");
    QCOMPARE(p.questions.last().buttons, Questions::Buttons::YesNo);
    // Yes leaves the file holding a single CR LF and the list empty; No leaves both as they were.
    QCOMPARE(p.file(), yes ? QByteArray("\r\n") : before);
    QCOMPARE(count(window.data()), yes ? 0 : 3);
}

void HistoryWindowTest::shownOnceFromBothMenus()
{
    HistoryProgram p;
    // A Classic window supplies the second menu, so both the frame's and its History items are
    // tried.
    p.frame.OpenClassicWindow();
    p.frame.menuItem("mnuHis")->trigger();
    p.frame.classicWindows().first()->menuItem("mnuHis")->trigger();
    QList<HistoryWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<HistoryWindow *>(widget))
            windows.append(window);
    }
    // Both triggers must end with one visible window that still holds all three visits.
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.first()->isVisible());
    QCOMPARE(count(windows.first()), 3);
}

namespace {
// The window's menu bar in the order shown: depth, item, caption, shortcut.
const QList<ShownTexts::MenuItem> HistoryMenuBar = {
    {0, "mnuAction", "&Action", {}},
    {1, "mnuOpen", "&Open", {}},
    {2, "mnuMultiVelm", "In New &Multi Velm Window", {}},
    {2, "mnuSingleVelm", "In New &Single Velm Window", {}},
    {2, "", "-", {}},
    {2, "mnucurrentvelm", "In &Current Multi Velm Window", {}},
    {1, "", "-", {}},
    {1, "mnuDelete", "&Delete", {}},
    {1, "mnuDeleteAll", "Delete &All", {}},
    {1, "", "-", {}},
    {1, "mnuExit", "&Exit", {}},
};
} // namespace

void HistoryWindowTest::menuBarAsWritten_data()
{
    QTest::addColumn<int>("position");
    for (int i = 0; i < HistoryMenuBar.size(); ++i) {
        const ShownTexts::MenuItem &item = HistoryMenuBar.at(i);
        // Separators have no name and are named by their caption "-"; the leading position keeps
        // the three separator rows' names apart, for example "4 -".
        QTest::addRow("%d %s", i, qPrintable(item.name.isEmpty() ? item.caption : item.name)) << i;
    }
}

void HistoryWindowTest::menuBarAsWritten()
{
    QFETCH(int, position);
    HistoryProgram p;
    QScopedPointer<HistoryWindow> window(p.open());
    // Items in the order shown, with nesting depth, read from the window's own menu bar.
    const QList<ShownTexts::MenuItem> shown = ShownTexts::items(window->menuBar());
    // Nothing more and nothing less than the design's items.
    QCOMPARE(shown.size(), HistoryMenuBar.size());
    const ShownTexts::MenuItem &want = HistoryMenuBar.at(position);
    // Compared field by field, so a failure names the one field that differs at this position.
    const ShownTexts::MenuItem &have = shown.at(position);
    QCOMPARE(have.depth, want.depth);
    QCOMPARE(have.name, want.name);
    QCOMPARE(have.caption, want.caption);
    QCOMPARE(have.shortcut, want.shortcut);
}

QTEST_MAIN(HistoryWindowTest)
#include "tst_historywindow.moc"
