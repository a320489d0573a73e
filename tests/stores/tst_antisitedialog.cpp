/*
 * Tests for AntiSiteDialog, which keeps a list of names paired row by row with URL prefixes and
 * saves both to files in a folder. Each test builds a Program (a temporary folder, scripted
 * questions), may write the two files, opens the dialog, and finds its controls through Parts by
 * object name. It then drives the controls by clicks, setText or real key events. Finally it
 * checks both lists, their shared selection, which controls are enabled, and the exact bytes
 * written. The data functions supply rows to their same-named tests through QFETCH, and the last
 * tests check the dialog's texts against a table through ShownTexts.
 */
#include "AntiSite.h"
#include "AntiSiteDialog.h"
#include "ListWidgets.h"
#include "ScriptedQuestions.h"
#include "ShownTexts.h"
#include "TestFiles.h"
#include "TopLevelInput.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {
using namespace ListWidgets;

// Paired by row: the name at row i belongs with the prefix at row i. Tests write these as the
// files and also use them as the lists expected to be left unchanged.
const QStringList Names = {"One", "Two", "Three", "Four"};
const QStringList Prefixes = {"http://1.test/", "http://2.test/", "http://3.test/",
                              "http://4.test/"};

// The exact bytes expected in a saved file: each line in UTF-8 followed by CRLF, the last line
// included. For example {"Ex", ""} gives "Ex\r\n\r\n", and an empty list gives empty bytes.
QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Each test declares its Program before the dialog's QScopedPointer, so the dialog is destroyed
// first and the folder and questions outlive it.
struct Program
{
    QTemporaryDir folder;
    // Records what the dialog asks the user; tests check it stays empty on success and holds one
    // warning on a failed save.
    ScriptedQuestions questions;

    // Full path of a file inside the temporary folder, for reading back what the dialog saved.
    QString path(const char *name) const { return QDir(folder.path()).filePath(name); }
    // Writes both files, so the dialog opens with both lists loaded and its entry boxes locked.
    void write(const QStringList &names, const QStringList &prefixes)
    {
        TestFiles::writeLines(folder.path(), AntiSite::NamesFile, names);
        TestFiles::writeLines(folder.path(), AntiSite::PrefixesFile, prefixes);
    }
    // The caller owns the returned dialog; every test wraps it in a QScopedPointer. It is shown
    // before it is returned, so tests can check visibility and focus.
    AntiSiteDialog *open()
    {
        auto *dialog = new AntiSiteDialog(folder.path(), questions);
        TopLevelInput::showActive(dialog);
        return dialog;
    }
};

// The dialog's parts, found by the names the opener and the layout know them by.
struct Parts
{
    // findChild gives null when no child has the name, so these names must match the dialog's
    // object names exactly.
    explicit Parts(AntiSiteDialog *d)
        : names(d->findChild<QListWidget *>("antilist")),
          prefixes(d->findChild<QListWidget *>("List1")), name(d->findChild<QLineEdit *>("nam")),
          url(d->findChild<QLineEdit *>("newyanti")), newButton(d->findChild<QPushButton *>("ad")),
          remove(d->findChild<QPushButton *>("remy")), add(d->findChild<QPushButton *>("Command2")),
          ok(d->findChild<QPushButton *>("Command1"))
    {
    }
    // True only when both boxes and Add are all enabled. A mixed state counts as locked and also
    // logs a warning, so a half-unlocked entry is visible in the test output.
    bool entryEnabled() const
    {
        const bool all = name->isEnabled() && url->isEnabled() && add->isEnabled();
        const bool none = !name->isEnabled() && !url->isEnabled() && !add->isEnabled();
        if (!all && !none)
            qWarning("the entry boxes and Add disagree");
        return all;
    }
    // A negative row means "no selection", which leaves the lists as the dialog opened them.
    void select(int row) const
    {
        if (row >= 0)
            click(names, row);
    }

    // Non-owning pointers into the dialog, valid only while the dialog lives.
    QListWidget *names;
    QListWidget *prefixes;
    QLineEdit *name;
    QLineEdit *url;
    QPushButton *newButton;
    QPushButton *remove;
    QPushButton *add;
    QPushButton *ok;
};
} // namespace

// QTest runs the private slots in declaration order and feeds each test from the _data slot of the
// same name.
class AntiSiteDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textsAsWritten_data();
    void textsAsWritten();
    void noOtherTexts();
    void loadsAndOkWritesBoth_data();
    void loadsAndOkWritesBoth();
    void firstUseAddsWithoutNew();
    void newUnlocksEntry();
    void add_data();
    void add();
    void remove_data();
    void remove();
    void selectionFollowsAcrossLists_data();
    void selectionFollowsAcrossLists();
    void removeEnabledWhileNameSelected();
    void closeBoxWritesNothing();
    void failedSaveWarnsAndStaysOpen_data();
    void failedSaveWarnsAndStaysOpen();
    void enterAddsInEntryBoxesElseOk_data();
    void enterAddsInEntryBoxesElseOk();
};

// The entry boxes start locked only when both files existed; in every row OK writes both files.
void AntiSiteDialogTest::loadsAndOkWritesBoth_data()
{
    QTest::addColumn<bool>("namesFile");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("prefixesFile");
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QStringList>("shownNames");
    QTest::addColumn<QStringList>("shownPrefixes");
    QTest::addColumn<bool>("entryEnabled");
    // The empty middle line shows that empty lines are kept rather than dropped; prefixes ends
    // with an empty line for the same reason.
    const QStringList withGap = {"Ex", "", "Other"};
    const QStringList prefixes = {"http://ex.test/", "http://gap.test/", ""};
    QTest::newRow("no files: empty lists, two empty files")
        << false << QStringList() << false << QStringList() << QStringList() << QStringList()
        << true;
    QTest::newRow("names file only: names as read, entry open")
        << true << withGap << false << QStringList() << withGap << QStringList() << true;
    // OK must not wipe prefixes the user could not see: they are shown beside empty names.
    QTest::newRow("prefixes file only: kept beside empty names")
        << false << QStringList() << true << prefixes << QStringList{"", "", ""} << prefixes
        << true;
    QTest::newRow("both files: empty lines kept, entry locked")
        << true << withGap << true << prefixes << withGap << prefixes << false;
}

// Writes only the files the row asks for. It opens the dialog and checks what is loaded, with
// Remove disabled because nothing is selected yet. Then OK must write both files in CRLF form,
// even ones that did not exist before.
void AntiSiteDialogTest::loadsAndOkWritesBoth()
{
    QFETCH(bool, namesFile);
    QFETCH(QStringList, names);
    QFETCH(bool, prefixesFile);
    QFETCH(QStringList, prefixes);
    QFETCH(QStringList, shownNames);
    QFETCH(QStringList, shownPrefixes);
    QFETCH(bool, entryEnabled);
    Program p;
    if (namesFile)
        TestFiles::writeLines(p.folder.path(), AntiSite::NamesFile, names);
    if (prefixesFile)
        TestFiles::writeLines(p.folder.path(), AntiSite::PrefixesFile, prefixes);
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    QCOMPARE(texts(parts.names), shownNames);
    QCOMPARE(texts(parts.prefixes), shownPrefixes);
    QCOMPARE(parts.entryEnabled(), entryEnabled);
    QVERIFY(!parts.remove->isEnabled());

    parts.ok->click();
    // OK accepts and hides the dialog rather than merely saving.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QVERIFY(QFile::exists(p.path(AntiSite::NamesFile)));
    QVERIFY(QFile::exists(p.path(AntiSite::PrefixesFile)));
    // In the prefixes-only row, shownNames is three empty strings, so the names file becomes
    // "\r\n\r\n\r\n".
    QCOMPARE(TestFiles::read(p.path(AntiSite::NamesFile)), crlf(shownNames));
    QCOMPARE(TestFiles::read(p.path(AntiSite::PrefixesFile)), crlf(shownPrefixes));
    // A successful save asks nothing.
    QVERIFY(p.questions.asked().isEmpty());
}

// With no files the entry starts open, so Add works without New. After adding, the boxes are
// emptied and locked again.
void AntiSiteDialogTest::firstUseAddsWithoutNew()
{
    Program p;
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    parts.name->setText("Ads");
    parts.url->setText("http://ads.test/");
    parts.add->click();
    QCOMPARE(texts(parts.names), QStringList{"Ads"});
    QCOMPARE(texts(parts.prefixes), QStringList{"http://ads.test/"});
    QVERIFY(!parts.entryEnabled());
    QVERIFY(parts.name->text().isEmpty());
    QVERIFY(parts.url->text().isEmpty());
    parts.ok->click();
    QCOMPARE(TestFiles::read(p.path(AntiSite::NamesFile)), QByteArray("Ads\r\n"));
    QCOMPARE(TestFiles::read(p.path(AntiSite::PrefixesFile)), QByteArray("http://ads.test/\r\n"));
}

// Both files exist, so the entry starts locked and only New opens it.
void AntiSiteDialogTest::newUnlocksEntry()
{
    Program p;
    p.write(Names, Prefixes);
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    QVERIFY(!parts.entryEnabled());
    parts.newButton->click();
    QVERIFY(parts.entryEnabled());
}

// The new pair goes in at the selected row, or on top when nothing is selected. The old selected
// pair moves down one and stays selected: with row 2 selected, New lands at 2, Three moves to 3,
// and selectedAfter is 3. Refused rows leave the lists and selection as they were, and the entry
// stays open.
void AntiSiteDialogTest::add_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<bool>("entryEnabledAfter");
    const QString url = "http://new.test/";
    QTest::newRow("nothing selected: pair goes on top")
        << -1 << "New" << url << QStringList{"New", "One", "Two", "Three", "Four"}
        << QStringList{url, "http://1.test/", "http://2.test/", "http://3.test/", "http://4.test/"}
        << -1 << false;
    QTest::newRow("third selected: pair third, old third fourth and still selected")
        << 2 << "New" << url << QStringList{"One", "Two", "New", "Three", "Four"}
        << QStringList{"http://1.test/", "http://2.test/", url, "http://3.test/", "http://4.test/"}
        << 3 << false;
    QTest::newRow("first selected: pair on top, old first second")
        << 0 << "New" << url << QStringList{"New", "One", "Two", "Three", "Four"}
        << QStringList{url, "http://1.test/", "http://2.test/", "http://3.test/", "http://4.test/"}
        << 1 << false;
    // No check for an existing name or prefix: a second "One" pair is inserted on top.
    QTest::newRow("duplicates are taken as they come")
        << -1 << "One"
        << "http://1.test/" << QStringList{"One", "One", "Two", "Three", "Four"}
        << QStringList{"http://1.test/", "http://1.test/", "http://2.test/", "http://3.test/",
                       "http://4.test/"}
        << -1 << false;
    // Row 1 stays selected and the entry stays open so the user can finish typing.
    QTest::newRow("empty name adds nothing") << 1 << "" << url << Names << Prefixes << 1 << true;
    QTest::newRow("empty URL adds nothing") << 1 << "New"
                                            << "" << Names << Prefixes << 1 << true;
}

// Selects before clicking New, so the rows with a selection also show that New keeps it.
void AntiSiteDialogTest::add()
{
    QFETCH(int, selected);
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QStringList, names);
    QFETCH(QStringList, prefixes);
    QFETCH(int, selectedAfter);
    QFETCH(bool, entryEnabledAfter);
    Program p;
    p.write(Names, Prefixes);
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    parts.select(selected);
    parts.newButton->click();
    parts.name->setText(name);
    parts.url->setText(url);
    parts.add->click();
    QCOMPARE(texts(parts.names), names);
    QCOMPARE(texts(parts.prefixes), prefixes);
    // Both lists must report the same selected row, since a selection always covers a name and its
    // prefix together.
    QCOMPARE(selectedRow(parts.names), selectedAfter);
    QCOMPARE(selectedRow(parts.prefixes), selectedAfter);
    QCOMPARE(parts.entryEnabled(), entryEnabledAfter);
    // Emptied only when something was added; a refused entry stays to be completed.
    QCOMPARE(parts.name->text().isEmpty(), !entryEnabledAfter || name.isEmpty());
}

// After a removal the selection moves to the row above, clamped to row 0, and becomes -1 once the
// list is empty. Removing row 2 of four selects row 1; removing row 0 selects the new row 0.
void AntiSiteDialogTest::remove_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("first: the new first is selected")
        << Names << 0 << QStringList{"Two", "Three", "Four"} << 0;
    QTest::newRow("third: the one above is selected")
        << Names << 2 << QStringList{"One", "Two", "Four"} << 1;
    QTest::newRow("last: the new last is selected")
        << Names << 3 << QStringList{"One", "Two", "Three"} << 2;
    QTest::newRow("last remaining: empty, nothing selected")
        << QStringList{"One"} << 0 << QStringList() << -1;
    QTest::newRow("nothing selected: nothing removed") << Names << -1 << Names << -1;
}

// Calls removeEntry directly rather than clicking Remove, because clicking a disabled button does
// nothing. The "nothing selected" row would otherwise never reach the method.
void AntiSiteDialogTest::remove()
{
    QFETCH(QStringList, before);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);
    // Each prefix is its name's address, so the pairs must stay together.
    const auto addresses = [](const QStringList &names) {
        QStringList all;
        for (const QString &name : names)
            all.append("http://" + name.toLower() + ".test/");
        return all;
    };
    Program p;
    p.write(before, addresses(before));
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    parts.select(selected);
    dialog->removeEntry();
    QCOMPARE(texts(parts.names), after);
    QCOMPARE(texts(parts.prefixes), addresses(after));
    QCOMPARE(selectedRow(parts.names), selectedAfter);
    QCOMPARE(selectedRow(parts.prefixes), selectedAfter);
    // Remove stays enabled exactly while something is still selected.
    QCOMPARE(parts.remove->isEnabled(), selectedAfter >= 0);
}

// Five prefixes against four names: prefix row 4 has no name to go with it.
void AntiSiteDialogTest::selectionFollowsAcrossLists_data()
{
    QTest::addColumn<bool>("inNames");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("namesRow");
    QTest::addColumn<int>("prefixesRow");
    QTest::newRow("name picks its address") << true << 1 << 1 << 1;
    QTest::newRow("address picks its name") << false << 2 << 2 << 2;
    QTest::newRow("address past the names: no name") << false << 4 << -1 << 4;
}

// The extra prefix makes the lists unequal in length, so one prefix row has no name.
void AntiSiteDialogTest::selectionFollowsAcrossLists()
{
    QFETCH(bool, inNames);
    QFETCH(int, row);
    QFETCH(int, namesRow);
    QFETCH(int, prefixesRow);
    Program p;
    p.write(Names, Prefixes + QStringList{"http://extra.test/"});
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    // A names row chosen first, so the next click must replace it. Picking prefix row 4 has to
    // clear name row 3, not leave it selected.
    click(parts.names, 3); // a previous choice, to be replaced
    click(inNames ? parts.names : parts.prefixes, row);
    QCOMPARE(selectedRow(parts.names), namesRow);
    QCOMPARE(selectedRow(parts.prefixes), prefixesRow);
    // Remove depends on a name being selected, not a prefix.
    QCOMPARE(parts.remove->isEnabled(), namesRow >= 0);
}

// Clicking prefix row 1 selects name row 1, enabling Remove. Adding inserts New at row 1, and Two
// moves to row 2 still selected. Three removals then go row 2 → select 1, row 1 → select 0, row 0
// → empty, after which Remove is disabled.
void AntiSiteDialogTest::removeEnabledWhileNameSelected()
{
    Program p;
    p.write({"One", "Two"}, {"http://1.test/", "http://2.test/"});
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    QVERIFY(!parts.remove->isEnabled());
    click(parts.prefixes, 1);
    QVERIFY(parts.remove->isEnabled());
    parts.newButton->click();
    parts.name->setText("New");
    parts.url->setText("http://new.test/");
    parts.add->click();
    QVERIFY(parts.remove->isEnabled()); // the selection moved down with its entry
    parts.remove->click();
    parts.remove->click();
    parts.remove->click();
    QVERIFY(!parts.remove->isEnabled());
    QCOMPARE(parts.names->count(), 0);
}

// Closing with the close box rejects the dialog. The earlier removal must not reach the files,
// which keep exactly the bytes written before opening.
void AntiSiteDialogTest::closeBoxWritesNothing()
{
    Program p;
    p.write(Names, Prefixes);
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    parts.select(0);
    parts.remove->click();
    dialog->close();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(TestFiles::read(p.path(AntiSite::NamesFile)), crlf(Names));
    QCOMPARE(TestFiles::read(p.path(AntiSite::PrefixesFile)), crlf(Prefixes));

    // Without any files, closing must not create them: the folder stays empty.
    Program fresh;
    QScopedPointer<AntiSiteDialog> unused(fresh.open());
    unused->close();
    QVERIFY(QDir(fresh.folder.path()).isEmpty());
}

void AntiSiteDialogTest::failedSaveWarnsAndStaysOpen_data()
{
    // A folder in place of a file makes that one save fail.
    QTest::addColumn<QString>("blocked");
    // A folder where the file belongs: permissions would not stop a test run as root.
    QTest::newRow("names file is a folder") << QString(AntiSite::NamesFile);
    QTest::newRow("prefixes file is a folder") << QString(AntiSite::PrefixesFile);
}

// Whichever file cannot be written, OK asks exactly one warning and leaves the dialog open with
// the added pair still listed.
void AntiSiteDialogTest::failedSaveWarnsAndStaysOpen()
{
    QFETCH(QString, blocked);
    Program p;
    QVERIFY(QDir(p.folder.path()).mkdir(blocked));
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    parts.newButton->click();
    parts.name->setText("Ads");
    parts.url->setText("http://ads.test/");
    parts.add->click();
    parts.ok->click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(p.questions.asked().size(), 1);
    QCOMPARE(p.questions.last().title, "Anti Site Options");
    QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
    QVERIFY(p.questions.last().text.startsWith("Could not save the Anti Site list"));
    QCOMPARE(texts(parts.names), QStringList{"Ads"}); // nothing lost
}

// "focused" is the object name of the control holding focus when Enter is pressed: "nam" and
// "newyanti" are the entry boxes, "antilist" is the names list, and "Command1" is OK. In an entry
// box Enter acts as Add; elsewhere it acts as OK.
void AntiSiteDialogTest::enterAddsInEntryBoxesElseOk_data()
{
    QTest::addColumn<QByteArray>("focused");
    QTest::addColumn<QString>("url"); // typed before Enter; the name is always "Ads"
    QTest::addColumn<bool>("keypad"); // the keypad's Enter rather than Return
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("closed"); // by OK, the lists written

    // Nothing is selected, so the added pair goes on top.
    const QStringList added = QStringList{"Ads"} + Names;
    QTest::newRow("in the name box: Add, the dialog stays")
        << QByteArray("nam") << "http://ads.test/" << false << added << false;
    QTest::newRow("in the URL box: Add, the dialog stays")
        << QByteArray("newyanti") << "http://ads.test/" << false << added << false;
    QTest::newRow("keypad Enter in the URL box: Add")
        << QByteArray("newyanti") << "http://ads.test/" << true << added << false;
    // Add refuses the pair for lack of a URL, and Enter still does not fall through to OK: the
    // dialog stays open and the files are unchanged.
    QTest::newRow("in the name box without a URL: nothing, not OK")
        << QByteArray("nam") << "" << false << Names << false;
    QTest::newRow("in the names list: OK, the typed pair not added")
        << QByteArray("antilist") << "http://ads.test/" << false << Names << true;
    QTest::newRow("on OK: OK") << QByteArray("Command1") << "http://ads.test/" << false << Names
                               << true;
}

// Types through real key events rather than setText, so the dialog's own key handling decides what
// Enter does. New is clicked first because both files exist and the entry starts locked.
void AntiSiteDialogTest::enterAddsInEntryBoxesElseOk()
{
    QFETCH(QByteArray, focused);
    QFETCH(QString, url);
    QFETCH(bool, keypad);
    QFETCH(QStringList, names);
    QFETCH(bool, closed);
    Program p;
    p.write(Names, Prefixes);
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    Parts parts(dialog.data());
    TopLevelInput::click(parts.newButton);
    TopLevelInput::focus(parts.name);
    TopLevelInput::type(parts.name, "Ads");
    TopLevelInput::focus(parts.url);
    TopLevelInput::type(parts.url, url);

    // Focus is moved last, so only this control decides whether Enter adds or accepts.
    TopLevelInput::focus(dialog->findChild<QWidget *>(focused));
    if (keypad)
        TopLevelInput::key(dialog.data(), Qt::Key_Enter, Qt::KeypadModifier);
    else
        TopLevelInput::key(dialog.data(), Qt::Key_Return);
    QCOMPARE(texts(parts.names), names);
    QCOMPARE(dialog->isVisible(), !closed);
    // An open dialog has saved nothing, so the names file must still hold the original Names.
    QCOMPARE(TestFiles::read(p.path(AntiSite::NamesFile)), crlf(closed ? names : Names));
    QVERIFY(p.questions.asked().isEmpty());
}

namespace {
// Every text the dialog shows, by control, as the design writes it.
const ShownTexts::Table AntiSiteTexts = {
    {"antisitey", "Web Velmer 5.00 Anti Site Option"},
    {"Label1", "Using the Anti Site option will let you block loading certain sites."},
    {"Label4", "Note: If you type in a domain name such as http://www.example.com, all sites in "
               "that domain will be blocked. If you type in a URL such as "
               "http://www.example.com/search.html, only this URL will be blocked."},
    {"Frame2", "Anti-Site Options"},
    {"ad", "New"},
    {"remy", "Remove"},
    {"Label2", "Name:"},
    {"Label3", "URL:"},
    {"Command2", "Add"},
    {"Command1", "OK"},
};
} // namespace

// One row per table entry, each named after its control.
void AntiSiteDialogTest::textsAsWritten_data()
{
    ShownTexts::addRows(AntiSiteTexts);
}

// Each row opens a fresh dialog without files and checks that one control shows its text exactly
// and fits it whole.
void AntiSiteDialogTest::textsAsWritten()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    Program p;
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    ShownTexts::verifyShown(dialog.data(), control, text);
}

// Checks that no control outside the table shows a text and that the dialog has no minimise or
// maximise box.
void AntiSiteDialogTest::noOtherTexts()
{
    Program p;
    QScopedPointer<AntiSiteDialog> dialog(p.open());
    ShownTexts::verifyNoOtherTexts(dialog.data(), AntiSiteTexts);
}

// QTEST_MAIN supplies main, creates the application object and runs every private slot of the test
// class.
QTEST_MAIN(AntiSiteDialogTest)
#include "tst_antisitedialog.moc"
