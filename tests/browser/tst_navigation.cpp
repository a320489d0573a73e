/*
 * Tests how the address box turns typed text into addresses, key codes and history completions,
 * and how buttons, list choices, shortcuts and Stop act on a window's scripted view. The pure
 * AddressBox helpers are checked from data tables alone. Each window test builds a TestProgram
 * from the "Multi Style" data lines, loads its settings, opens a Multi or Classic window and
 * drives it with TopLevelInput as a person would. Results are read back from the ScriptedWebView's
 * records such as pageUrlWrites, writeLog and its counters, from LoadStatus, and from the
 * program's questions. Completion tests first write HistoryLines to history.txt so the suggestions
 * come from a known order.
 */
#include "AddressBox.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "LoadState.h"
#include "LoadStatus.h"
#include "MakerSite.h"
#include "TestProgram.h"
#include "TopLevelInput.h"
#include "VisitList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Lets WindowKind travel in QTest data columns and through QFETCH.
Q_DECLARE_METATYPE(WindowKind)

namespace {
using Edit = std::optional<AddressBox::Edit>;

const QString Alpha = "http://alpha.test/";
const QString AlphaDeep = "http://alpha.test/deep/";

// A before AB, with an unrelated line between them.
const QStringList HistoryLines = {"http://zeta.test/", Alpha, "http://beta.test/", AlphaDeep,
                                  "http://www.gamma.test/"};

QLineEdit *editOf(BrowserWindow *window)
{
    return window->addressBox()->lineEdit();
}

// Opens the box's list with a click on its arrow and clicks entry row, as a person does.
bool chooseFromList(QComboBox *box, int row)
{
    // Showing and focusing first lets the click reach the box; the point is 4 pixels in from the
    // right edge at half height, on the arrow.
    TopLevelInput::showActive(box);
    TopLevelInput::focus(box);
    TopLevelInput::click(box, QPoint(box->width() - 4, box->height() / 2));
    QAbstractItemView *list = box->view();
    // The list opens as a window of its own, and waiting for it to be exposed keeps the row click
    // from landing before it is on screen. The comma operator logs and returns false in one
    // statement.
    if (!QTest::qWaitForWindowExposed(list->window()))
        return qWarning("the list did not open"), false;
    // Counting starts once the list is open, so only the row click is measured: exactly one
    // activated signal carrying row must follow.
    QSignalSpy chosen(box, &QComboBox::activated);
    TopLevelInput::click(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
    if (chosen.count() != 1)
        return qWarning("%lld choices", qint64(chosen.count())), false;
    return chosen.first().first().toInt() == row;
}

// The address box as a person reaches it: clicked into, so it has the keyboard focus.
QLineEdit *focusedBox(BrowserWindow *window)
{
    // If showing or focusing fails the test, nullptr comes back and the caller's QVERIFY stops the
    // test instead of typing into an unfocused box.
    TopLevelInput::showActive(window);
    TopLevelInput::focus(window->addressBox());
    return QTest::currentTestFailed() ? nullptr : editOf(window);
}
} // namespace

class NavigationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void multiStylePrefixes_data();
    void multiStylePrefixes();
    void enterInAddressBox_data();
    void enterInAddressBox();
    void keyCodes_data();
    void keyCodes();
    void completionRules_data();
    void completionRules();
    void typingCompletes_data();
    void typingCompletes();
    void backspaceLeavesTypedPart();
    void completionStateIsPerWindow();
    void homeAndSearch_data();
    void homeAndSearch();
    void listClickPollsOnlyBeforeFirstPage();
    void shortcutsInAddressBox_data();
    void shortcutsInAddressBox();
    void stopShowsSiteLoaded();

private:
    // The data lines for a "Multi Style" program. init reloads them before every test, so a test
    // that changes entries, as homeAndSearch does, leaves the next one untouched.
    QStringList m_data;
};

void NavigationTest::init()
{
    m_data = TestProgram::dataFile("Multi Style");
}

void NavigationTest::multiStylePrefixes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::newRow("www. gets http://") << "www.example.com"
                                       << "http://www.example.com";
    QTest::newRow("ftp. gets ftp://") << "ftp.example.com"
                                      << "ftp://ftp.example.com";
    QTest::newRow("capital WWW. as typed") << "WWW.example.com"
                                           << "WWW.example.com";
    QTest::newRow("capital FTP. as typed") << "FTP.example.com"
                                           << "FTP.example.com";
    QTest::newRow("bare host as typed") << "example.com"
                                        << "example.com";
    QTest::newRow("www without dot as typed") << "wwwexample.com"
                                              << "wwwexample.com";
    QTest::newRow("leading blank as typed") << " www.example.com"
                                            << " www.example.com";
    QTest::newRow("full address as typed") << "http://www.example.com"
                                           << "http://www.example.com";
    QTest::newRow("empty") << ""
                           << "";
}

void NavigationTest::multiStylePrefixes()
{
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QCOMPARE(AddressBox::multiStyleAddress(typed), address);
}

void NavigationTest::enterInAddressBox_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("statuses"); // status texts that Enter shows, in turn
    // Multi shows "Finding Site..." whether or not the view refuses the address. Classic shows
    // "Finding Site." and, on a refusal, "Cannot Navigate" right after it, with a beep.
    QTest::newRow("Multi adds the prefix")
        << WindowKind::Multi << "www.example.com" << false << "http://www.example.com"
        << QStringList{"Finding Site..."};
    QTest::newRow("Multi refused address is ignored")
        << WindowKind::Multi << "bad address" << true << "bad address"
        << QStringList{"Finding Site..."};
    QTest::newRow("Classic adds no prefix") << WindowKind::Classic << "www.example.com" << false
                                            << "www.example.com" << QStringList{"Finding Site."};
    QTest::newRow("Classic refused address")
        << WindowKind::Classic << "bad address" << true << "bad address"
        << QStringList{"Finding Site.", "Cannot Navigate"};
}

void NavigationTest::enterInAddressBox()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, written);
    QFETCH(QStringList, statuses);
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    // Listing the exact text that will be written as unloadable makes the view refuse that one
    // navigation.
    if (refused)
        view.unloadableUrls.append(written);
    view.arrive("http://home.test/"); // idle, so the load poll leaves the status alone
    QLineEdit *edit = focusedBox(window);
    QVERIFY(edit);
    // setText sends no key events, so no completion runs before Enter.
    edit->setText(typed);
    // The spy starts after the text is in, so it collects only the status texts that Enter causes.
    QSignalSpy shown(&window->loadStatus(), &LoadStatus::statusTextChanged);
    TopLevelInput::key(edit, Qt::Key_Return);
    QCOMPARE(view.pageUrlWrites.count(written), 1); // once, not again by the window
    QCOMPARE(view.pageUrlWrites.last(), written);
    QStringList texts;
    for (const QList<QVariant> &emitted : std::as_const(shown))
        texts.append(emitted.value(0).toString());
    // The view's own status texts and the load poll's come around them.
    bool shownInTurn = false;
    // Slides a run of statuses.size() texts over the collected list and stops at the first exact
    // match. For example, the texts X, Finding Site., Cannot Navigate, Y match the Classic refused
    // pair at i = 1. If fewer texts were shown than expected, the loop never runs and the check
    // fails.
    for (qsizetype i = 0; i + statuses.size() <= texts.size() && !shownInTurn; ++i)
        shownInTurn = texts.mid(i, statuses.size()) == statuses;
    QVERIFY2(shownInTurn, qPrintable(texts.join(" | ")));
    QCOMPARE(edit->text(), typed); // the box keeps what was typed
    // Only a Classic window beeps, and only on a refused address.
    QCOMPARE(p.questions.beeps(), kind == WindowKind::Classic && refused ? 1 : 0);
    // The poll runs while the load does; after a refused address its first tick ends it.
    if (kind == WindowKind::Multi && !refused)
        QVERIFY(window->loadStatus().pollRunning());
}

void NavigationTest::keyCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("code");
    // Each row pairs a Qt key, on or off the keypad, with the code keyCode must return. The same
    // Qt key can give different codes on the keypad, as Key_Period gives 110 there and 190 off it,
    // and Key_Slash 111 and 191.
    QTest::newRow("letter A") << int(Qt::Key_A) << false << 65;
    QTest::newRow("letter Z") << int(Qt::Key_Z) << false << 90;
    QTest::newRow("digit row 5") << int(Qt::Key_5) << false << 53;
    QTest::newRow("shifted digit !") << int(Qt::Key_Exclam) << false << 49;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 96;
    QTest::newRow("keypad slash") << int(Qt::Key_Slash) << true << 111;
    QTest::newRow("keypad period") << int(Qt::Key_Period) << true << 110;
    QTest::newRow("keypad Home (no NumLock)") << int(Qt::Key_Home) << true << 36;
    QTest::newRow("F1") << int(Qt::Key_F1) << false << 112;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 8;
    QTest::newRow("Space") << int(Qt::Key_Space) << false << 32;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 46;
    QTest::newRow("Left") << int(Qt::Key_Left) << false << 37;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false << 16;
    QTest::newRow("system key") << int(Qt::Key_Meta) << false << 91;
    QTest::newRow("menu key") << int(Qt::Key_Menu) << false << 93;
    QTest::newRow("period") << int(Qt::Key_Period) << false << 190;
    QTest::newRow("slash") << int(Qt::Key_Slash) << false << 191;
    QTest::newRow("colon") << int(Qt::Key_Colon) << false << 186;
    QTest::newRow("letter of another alphabet") << int(Qt::Key_Eacute) << false << 223;
}

void NavigationTest::keyCodes()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(int, code);
    // The bool column becomes Qt::KeypadModifier, the only modifier these rows use.
    QCOMPARE(AddressBox::keyCode(key, keypad ? Qt::KeypadModifier : Qt::NoModifier), code);
}

void NavigationTest::completionRules_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // activeBefore and startBefore seed the Classic completion state. result, caret and selected
    // describe the returned edit, and activeAfter describes the state it leaves.
    QTest::addColumn<bool>("activeBefore");
    QTest::addColumn<int>("startBefore");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("activeAfter");

    const auto multi = WindowKind::Multi;
    const auto classic = WindowKind::Classic;
    QTest::newRow("Multi: first match wins")
        << multi << 65 << "http://a" << false << 0 << true << Alpha << 8 << 10 << false;
    QTest::newRow("Classic: the chain's last line wins")
        << classic << 65 << "http://a" << false << 0 << true << AlphaDeep << 8 << 15 << true;
    QTest::newRow("6 characters never complete")
        << multi << 65 << "http:/" << false << 0 << false << "" << 0 << 0 << false;
    QTest::newRow("7 characters complete") << multi << 90 << "http://" << false << 0 << true
                                           << "http://zeta.test/" << 7 << 10 << false;
    QTest::newRow("keypad key 111 completes") << multi << 111 << "http://b" << false << 0 << true
                                              << "http://beta.test/" << 8 << 9 << false;
    // Codes 64, 49 and 112 make no completion even with enough text, and in a Classic window 112
    // also turns an active completion off.
    QTest::newRow("key 64 never completes")
        << multi << 64 << "http://b" << false << 0 << false << "" << 0 << 0 << false;
    QTest::newRow("digit never completes")
        << multi << 49 << "http://b" << false << 0 << false << "" << 0 << 0 << false;
    QTest::newRow("function key 112 never completes")
        << multi << 112 << "http://b" << false << 0 << false << "" << 0 << 0 << false;
    QTest::newRow("Classic function key clears the completion")
        << classic << 112 << "http://beta.test/" << true << 8 << false << "" << 0 << 0 << false;
    QTest::newRow("text ending in www")
        << multi << 87 << "http://www" << false << 0 << false << "" << 0 << 0 << false;
    QTest::newRow("text ending in www.")
        << multi << 65 << "http://www." << false << 0 << false << "" << 0 << 0 << false;
    QTest::newRow("Classic short text clears the completion")
        << classic << 65 << "http:" << true << 3 << false << "" << 0 << 0 << false;
    QTest::newRow("capitals differ")
        << multi << 65 << "HTTP://a" << false << 0 << false << "" << 0 << 0 << false;
    QTest::newRow("no line matches")
        << classic << 81 << "http://q" << false << 0 << false << "" << 0 << 0 << false;
    // In Classic, with a completion active, Backspace (8) and Left (37) cut the text back to its
    // first startBefore characters. The caret goes there with nothing selected and the completion
    // ends. Multi keeps no state and returns no edit.
    QTest::newRow("Classic Backspace cuts back to the typed part")
        << classic << 8 << "http://alpha.test/deep/" << true << 8 << true << "http://a" << 8 << 0
        << false;
    QTest::newRow("Classic arrow cuts back too") << classic << 37 << "http://beta.test/" << true
                                                 << 8 << true << "http://b" << 8 << 0 << false;
    QTest::newRow("Multi Backspace leaves the text")
        << multi << 8 << "http://alpha.test/" << false << 0 << false << "" << 0 << 0 << false;
}

void NavigationTest::completionRules()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, activeBefore);
    QFETCH(int, startBefore);
    QFETCH(bool, completes);
    QFETCH(QString, result);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(bool, activeAfter);

    // A fresh folder per row means history.txt holds only HistoryLines.
    QTemporaryDir folder;
    TestFiles::writeLines(folder.path(), "history.txt", HistoryLines);
    // Only a Classic call gets the state; Multi passes nullptr. The Multi rows' state therefore
    // keeps activeBefore, which is why their activeAfter matches it as false.
    AddressBox::CompletionState state{activeBefore, startBefore};
    // The caret is passed as text.size(), as if the key were released with the caret at the end.
    const Edit edit = AddressBox::completeOnKeyRelease(
        kind, key, text, int(text.size()), kind == WindowKind::Classic ? &state : nullptr,
        folder.path());
    QCOMPARE(edit.has_value(), completes);
    if (edit) {
        QCOMPARE(edit->text, result);
        QCOMPARE(edit->caret, caret);
        QCOMPARE(edit->selectionLength, selected);
    }
    QCOMPARE(state.CompletionActive, activeAfter);
}

void NavigationTest::typingCompletes_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("completed");
    QTest::newRow("Multi") << WindowKind::Multi << Alpha;
    QTest::newRow("Classic") << WindowKind::Classic << AlphaDeep;
}

void NavigationTest::typingCompletes()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, completed);
    TestProgram p(m_data);
    // The history goes into the program's own folder, where the window finds its completions.
    TestFiles::writeLines(p.folder.path(), "history.txt", HistoryLines);
    p.settings.load();
    QLineEdit *edit = focusedBox(p.openWindow(kind));
    QVERIFY(edit);
    edit->clear();
    TopLevelInput::type(edit, "http://a");
    QCOMPARE(edit->text(), completed);
    QCOMPARE(edit->selectionStart(), 8);
    QCOMPARE(edit->selectedText(), completed.mid(8));
    // Typing on replaces the completed part and looks again.
    TopLevelInput::type(edit, "lpha.test/x");
    // No history line starts with this text, so no suggestion is selected.
    QCOMPARE(edit->text(), "http://alpha.test/x");
    QVERIFY(!edit->hasSelectedText());
}

void NavigationTest::backspaceLeavesTypedPart()
{
    TestProgram p(m_data);
    TestFiles::writeLines(p.folder.path(), "history.txt", HistoryLines);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenClassicWindow();
    QLineEdit *edit = focusedBox(window);
    QVERIFY(edit);
    edit->clear();
    TopLevelInput::type(edit, "http://a");
    QCOMPARE(edit->text(), AlphaDeep);
    TopLevelInput::key(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), "http://a");
    QCOMPARE(edit->cursorPosition(), 8);
    QVERIFY(!edit->hasSelectedText());
    // completion is the window's own state, the same one completionStateIsPerWindow checks.
    QVERIFY(!window->completion.CompletionActive);
}

// One window's completion must not cut the text of another window's box.
void NavigationTest::completionStateIsPerWindow()
{
    TestProgram p(m_data);
    TestFiles::writeLines(p.folder.path(), "history.txt", HistoryLines);
    p.settings.load();
    BrowserWindow *first = p.frame.OpenClassicWindow();
    BrowserWindow *second = p.frame.OpenClassicWindow();
    QVERIFY(focusedBox(first));
    editOf(first)->clear();
    // The first window now holds an active completion, which cut-back keys would act on.
    TopLevelInput::type(editOf(first), "http://a");
    QVERIFY(first->completion.CompletionActive);
    QLineEdit *other = focusedBox(second);
    QVERIFY(other);
    other->setText("http://somewhere.test/page");
    // If the state were shared, this key in the second box could act on the first window's
    // completion. Both the second box's text and the first window's state must come through
    // unchanged.
    TopLevelInput::key(other, Qt::Key_End);
    QCOMPARE(other->text(), "http://somewhere.test/page");
    QVERIFY(first->completion.CompletionActive);
}

void NavigationTest::homeAndSearch_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("emptySettings");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("search");
    QTest::newRow("Multi, settings") << WindowKind::Multi << false << "http://home.test/"
                                     << "http://search.test/";
    QTest::newRow("Classic, settings") << WindowKind::Classic << false << "http://home.test/"
                                       << "http://search.test/";
    // With empty settings the home and search pages come from MakerSite instead.
    QTest::newRow("Multi, empty settings")
        << WindowKind::Multi << true << MakerSite::homePage() << MakerSite::searchPage();
    QTest::newRow("Classic, empty settings")
        << WindowKind::Classic << true << MakerSite::homePage() << MakerSite::searchPage();
}

void NavigationTest::homeAndSearch()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, emptySettings);
    QFETCH(QString, home);
    QFETCH(QString, search);
    // Entries 4 and 5 of the data lines are blanked before the program is built, and the
    // empty-settings rows expect MakerSite's pages in their place; init restores m_data for the
    // next test.
    if (emptySettings) {
        m_data[4] = "";
        m_data[5] = "";
    }
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    const bool classic = kind == WindowKind::Classic;

    // Arriving elsewhere and clearing the log first means the writes seen next come from the
    // button alone.
    view.arrive("http://elsewhere.test/");
    view.writeLog.clear();
    // Button 4 must send the window home. Classic writes StartURL then PageURL and shows the home
    // address in its box, while Multi writes PageURL only.
    window->button(4)->click();
    QCOMPARE(view.pageUrlWrites.last(), home);
    QCOMPARE(view.writeLog,
             classic ? QStringList({"StartURL", "PageURL"}) : QStringList("PageURL"));
    if (classic)
        QCOMPARE(window->addressBox()->currentText(), home);

    // Text is put in before button 5 so the test can see whether the search replaces it: Classic
    // shows the search address, Multi keeps "typed".
    window->addressBox()->setEditText("typed");
    window->button(5)->click();
    QCOMPARE(view.pageUrlWrites.last(), search);
    QCOMPARE(window->addressBox()->currentText(), classic ? search : QString("typed"));
}

void NavigationTest::listClickPollsOnlyBeforeFirstPage()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    ScriptedWebView &view = *p.views.last();
    LoadStatus &status = window->loadStatus();
    // With an idle view one tick stops any poll the window started, so the test begins with none
    // running.
    view.setLoadState(LoadIdle);
    status.pollTick();
    QVERIFY(!status.pollRunning());
    window->addressBox()->addItems({"http://a.test/", "http://b.test/"});
    // Within the offscreen screen, where a person could reach it.
    window->parentWidget()->setGeometry(0, 0, 500, 300);
    // The view reports a load on its way, so a running poll keeps running through the
    // events the clicks process: what the asserts see does not depend on the poll's ticks.
    view.setLoadState(LoadWaiting);
    // Before any page has arrived, choosing an entry from the list starts the poll.
    QVERIFY(chooseFromList(window->addressBox(), 1));
    QVERIFY(status.pollRunning());

    // Once a page has arrived and a tick has stopped the poll, a later choice must not start it
    // again, even with a load reported waiting.
    view.arrive("http://a.test/");
    status.pollTick();
    QVERIFY(!status.pollRunning());
    view.setLoadState(LoadWaiting);
    QVERIFY(chooseFromList(window->addressBox(), 0));
    QVERIFY(!status.pollRunning());
    QCOMPARE(view.pageUrlWrites, QStringList{"http://home.test/"}); // nothing loaded
}

// What a shortcut does while the address box has the focus, with "abc def" typed and "def"
// selected: the menu item that fires, if any, and the box's text and selection after it.
void NavigationTest::shortcutsInAddressBox_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    const auto multi = WindowKind::Multi;
    const auto classic = WindowKind::Classic;
    const QString typed = "abc def";
    // Ctrl+A and Ctrl+Z differ by kind. In Multi, Ctrl+A fires mnuSelectAll for the page and
    // Ctrl+Z undoes the typing, leaving an empty box. In Classic, Ctrl+A selects the box's text
    // and Ctrl+Z fires mnuHis.
    QTest::newRow("Multi Ctrl+A selects the page")
        << multi << int(Qt::Key_A) << "mnuSelectAll" << typed << "def"
        << "before";
    QTest::newRow("Classic Ctrl+A selects the box's text")
        << classic << int(Qt::Key_A) << "" << typed << typed << "before";
    QTest::newRow("Classic Ctrl+Z opens Previous Velms")
        << classic << int(Qt::Key_Z) << "mnuHis" << typed << "def"
        << "before";
    QTest::newRow("Multi Ctrl+Z undoes the typing in the box") << multi << int(Qt::Key_Z) << ""
                                                               << ""
                                                               << ""
                                                               << "before";
    QTest::newRow("Multi Ctrl+U updates the picks")
        << multi << int(Qt::Key_U) << "mnuUpdatePicks" << typed << "def"
        << "before";
    QTest::newRow("Classic Ctrl+U updates the picks")
        << classic << int(Qt::Key_U) << "mnuUpdatePicks" << typed << "def"
        << "before";
    // Copy, cut, paste and Delete act on the box in both kinds and fire no menu item. The
    // clipboard, which starts as "before", shows whether the box read from it or wrote to it.
    for (const WindowKind kind : {multi, classic}) {
        const char *name = kind == multi ? "Multi" : "Classic";
        QTest::addRow("%s Ctrl+C copies from the box", name)
            << kind << int(Qt::Key_C) << "" << typed << "def"
            << "def";
        QTest::addRow("%s Ctrl+X cuts from the box", name) << kind << int(Qt::Key_X) << ""
                                                           << "abc "
                                                           << ""
                                                           << "def";
        QTest::addRow("%s Ctrl+V pastes into the box", name) << kind << int(Qt::Key_V) << ""
                                                             << "abc before"
                                                             << ""
                                                             << "before";
        QTest::addRow("%s Del deletes in the box", name) << kind << int(Qt::Key_Delete) << ""
                                                         << "abc "
                                                         << ""
                                                         << "before";
    }
}

void NavigationTest::shortcutsInAddressBox()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, key);
    QFETCH(QString, menuItem);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    QStringList fired;
    // Every action under the top-level window records its object name when triggered, so the test
    // sees which menu item, if any, a key fired.
    for (QAction *action : window->window()->findChildren<QAction *>()) {
        connect(action, &QAction::triggered, this,
                [&fired, action] { fired.append(action->objectName()); });
    }
    // A known clipboard text tells a copy or cut, which replace it, apart from a paste, which
    // reads it.
    QApplication::clipboard()->setText("before");
    QLineEdit *edit = focusedBox(window);
    QVERIFY(edit);
    edit->clear();
    TopLevelInput::type(edit, "abc def");
    // Three Shift+Left presses from the end of "abc def" select "def".
    for (int i = 0; i < 3; ++i)
        TopLevelInput::key(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit->selectedText(), "def");

    // Delete is sent on its own; every other key is sent with Ctrl.
    const bool plain = key == Qt::Key_Delete;
    TopLevelInput::key(edit, Qt::Key(key), plain ? Qt::NoModifier : Qt::ControlModifier);
    QCOMPARE(fired, menuItem.isEmpty() ? QStringList() : QStringList(menuItem));
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // The page must be selected once when mnuSelectAll fired, and never otherwise.
    QCOMPARE(view.selectAlls, menuItem == "mnuSelectAll" ? 1 : 0);
}

void NavigationTest::stopShowsSiteLoaded()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    ScriptedWebView &view = *p.views.last();
    // The busy cursor is set first so the test can tell that Stop restored the arrow. Button 2
    // must add exactly one stop to the view's count and show "Site Loaded.".
    window->setCursor(Qt::BusyCursor);
    const int stops = view.stops;
    window->button(2)->click();
    QCOMPARE(view.stops, stops + 1);
    QCOMPARE(window->loadStatus().text(), "Site Loaded.");
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
