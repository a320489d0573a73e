/*
 * Exercises the picks dialog and its folder-import dialog end to end against real files in a
 * temporary folder. Each test builds a Fixture holding four picks on disk and a ScriptedQuestions
 * object that records every question asked and replays answers queued beforehand. A test drives a
 * dialog by clicking buttons found by object name or by sending keys through TopLevelInput. It
 * then compares the list, the selection, the address label, the files on disk and the recorded
 * questions. Answers must be queued before the click that asks for them.
 */
#include "DirectoryDialog.h"
#include "ListWidgets.h"
#include "Picks.h"
#include "PicksDialog.h"
#include "ScriptedQuestions.h"
#include "ShownTexts.h"
#include "TestFiles.h"
#include "TopLevelInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {
QByteArray pickBytes(const QString &address)
{
    return "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n";
}

// Gives the first selected item's text, or an empty QString when nothing is selected, so a
// "nothing selected" row can expect "".
QString selected(const QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// Finds the button by its objectName rather than its caption, and fails with that name as the
// message when no such button exists.
void click(QWidget *dialog, const char *button)
{
    QPushButton *push = dialog->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(push, button);
    push->click();
}

// A program folder with picks, and favourites and bookmarks elsewhere.
struct Fixture
{
    Fixture()
    {
        QDir().mkpath(picks);
        for (const char *title : {"banana", "Apple", "cherry", "apple pie"})
            TestFiles::write(picks, QString::fromLatin1(title) + ".url",
                             pickBytes(QStringLiteral("http://%1.test/").arg(title)));
    }
    // Path of a pick's file as the dialog would name it, used to check existence and content on
    // disk.
    QString pick(const QString &title) const { return Picks::pickPath(picks, title); }

    // Removed together with the fixture; picks and every import or export file live under it, and
    // it is declared before picks because members are initialised in declaration order and picks
    // reads dir.path().
    QTemporaryDir dir;
    QString picks = QDir(dir.path()).filePath("picks");
    // Records each question and hands out queued answers in order.
    ScriptedQuestions questions;
};
} // namespace

// Each slot with a _data sibling runs once per row added there.
class PicksDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textsAsWritten_data();
    void textsAsWritten();
    void noOtherTexts();
    void laidOut();
    void listSortedIgnoringCase();
    void selectionShowsAddress();
    void removeSelected_data();
    void removeSelected();
    void removeAll_data();
    void removeAll();
    void removeAllKeepsPickThatCannotBeDeleted();
    void closingAsksForRebuild_data();
    void closingAsksForRebuild();
    void importFavouriteReplacesPick();
    void importBookmarksAndCancelReadsAgain();
    void favouriteImportClearsFileName();
    void folderImport();
    void folderImportRefusesProgramFolder();
    void directoryDialogIsShownOnce();
    void driveAndFolderListsFollowEachOther();
    void enterPressesOkOrTheFocusedButton_data();
    void enterPressesOkOrTheFocusedButton();
    void enterInFolderListOpensFolderOnly();
    void exportWritesEveryPick();
    void exportFailureSaysSo();
};

// Checks the dialog's object name, title, absent close and min/max buttons, bold address label and
// exact set of button captions.
void PicksDialogTest::laidOut()
{
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    QCOMPARE(dialog.objectName(), "picks");
    QCOMPARE(dialog.windowTitle(), "Web Velmer 5.00 - Picks");
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(dialog.addressLabel()->font().bold());
    QStringList buttons;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        buttons.append(button->text());
    // Sorting removes any dependence on the order in which the buttons were created.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Export…", "Import MSIE Favourites", "Import Netscape Bookmarks",
                                   "OK", "Remove", "Remove All"}));
}

// "Apple" sorts before "apple pie" because, ignoring case, it is a prefix of it.
void PicksDialogTest::listSortedIgnoringCase()
{
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    // By title, not by file name ("apple pie.url" comes before "Apple.url").
    QCOMPARE(ListWidgets::texts(dialog.list()),
             QStringList({"Apple", "apple pie", "banana", "cherry"}));
}

// Overwrites banana with two URL lines; after sorting, row 2 is banana, and the label must show
// the last URL line.
void PicksDialogTest::selectionShowsAddress()
{
    Fixture f;
    TestFiles::write(f.picks, "banana.url",
                     "[InternetShortcut]\r\nURL=http://first.test/\r\nURL=http://last.test/\r\n");
    PicksDialog dialog(f.picks, f.questions);
    dialog.list()->setCurrentRow(2);
    QCOMPARE(dialog.addressLabel()->text(), "http://last.test/");
    // An entry whose file is gone leaves the address shown.
    QFile::remove(f.pick("cherry"));
    dialog.list()->setCurrentRow(3);
    QCOMPARE(dialog.addressLabel()->text(), "http://last.test/");
}

// A row of -1 skips setCurrentRow. After removal the same row index stays selected when it still
// exists, otherwise the new last row: removing row 3 of 4 leaves rows 0 to 2, so row 2, "banana",
// is selected.
void PicksDialogTest::removeSelected_data()
{
    QTest::addColumn<int>("row"); // -1: nothing selected
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("address");
    QTest::newRow("nothing selected")
        << -1 << QStringList{"Apple", "apple pie", "banana", "cherry"} << ""
        << "";
    QTest::newRow("first entry: the next takes its place")
        << 0 << QStringList{"apple pie", "banana", "cherry"} << "apple pie"
        << "http://apple pie.test/";
    QTest::newRow("middle entry: the next takes its place")
        << 1 << QStringList{"Apple", "banana", "cherry"} << "banana"
        << "http://banana.test/";
    QTest::newRow("last entry: the new last one is selected")
        << 3 << QStringList{"Apple", "apple pie", "banana"} << "banana"
        << "http://banana.test/";
}

// Remove acts on the selection without confirming, so no question may be recorded.
void PicksDialogTest::removeSelected()
{
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(QString, selected);
    QFETCH(QString, address);
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    if (row >= 0)
        dialog.list()->setCurrentRow(row);
    click(&dialog, "cmdRemove");
    QCOMPARE(ListWidgets::texts(dialog.list()), left);
    QCOMPARE(::selected(dialog.list()), selected);
    QCOMPARE(dialog.addressLabel()->text(), address);
    // The count on disk must equal the remaining entries, so exactly one file went, and each
    // remaining title must still have its file.
    QCOMPARE(Picks::pickCaptions(f.picks).size(), left.size());
    for (const QString &title : left)
        QVERIFY(QFile::exists(f.pick(title)));
    QVERIFY(f.questions.asked().isEmpty());
}

// The answer given to the Remove All confirmation and the picks expected afterwards.
void PicksDialogTest::removeAll_data()
{
    QTest::addColumn<Questions::Answer>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("No keeps every pick")
        << Questions::Answer::No << QStringList{"Apple", "apple pie", "banana", "cherry"};
    QTest::newRow("Yes removes every pick") << Questions::Answer::Yes << QStringList{};
}

// A non-pick file, data.qzb, sits in the picks folder and must survive Remove All, so only picks
// are deleted.
void PicksDialogTest::removeAll()
{
    QFETCH(Questions::Answer, answer);
    QFETCH(QStringList, left);
    Fixture f;
    TestFiles::write(f.picks, "data.qzb", "settings\r\n");
    PicksDialog dialog(f.picks, f.questions);
    // Queued after construction but before the click, which is when the confirmation is asked.
    f.questions.answerMessage(answer);
    click(&dialog, "cmdRemoveAll");
    QCOMPARE(f.questions.asked().size(), 1);
    QCOMPARE(f.questions.last().title, "Delete Previous Velms?");
    QCOMPARE(f.questions.last().text,
             "Are you sure you want to remove the contents of your Picks?");
    QCOMPARE(f.questions.last().icon, Questions::Icon::Question);
    QCOMPARE(f.questions.last().buttons, Questions::Buttons::YesNo);
    QCOMPARE(ListWidgets::texts(dialog.list()), left);
    // Captions read from disk are put in the dialog's order so they can be compared with the list.
    QStringList onDisk = Picks::pickCaptions(f.picks);
    Picks::sortCaptions(onDisk);
    QCOMPARE(onDisk, left);
    QVERIFY(QFile::exists(QDir(f.picks).filePath("data.qzb")));
}

// A non-empty folder named like banana's file takes its place; Remove All with Yes must keep
// "banana" listed and ask nothing beyond the confirmation.
void PicksDialogTest::removeAllKeepsPickThatCannotBeDeleted()
{
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    // Something took the pick's place that cannot be deleted as a file.
    QFile::remove(f.pick("banana"));
    QVERIFY(QDir().mkpath(f.pick("banana") + "/inside"));
    f.questions.answerMessage(Questions::Answer::Yes);
    click(&dialog, "cmdRemoveAll");
    QCOMPARE(ListWidgets::texts(dialog.list()), QStringList{"banana"});
    QCOMPARE(f.questions.asked().size(), 1); // no message of its own
}

// Closing by OK button or by Escape.
void PicksDialogTest::closingAsksForRebuild_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("OK") << false;
    // Removals and imports are already on disk: Esc leaves the menus as stale as OK would.
    QTest::newRow("Esc") << true;
}

// The dialog is shown active and focused so keys reach it. Escape normally rejects a QDialog, yet
// both rows expect one accepted signal and a hidden dialog.
void PicksDialogTest::closingAsksForRebuild()
{
    QFETCH(bool, byEscape);
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    TopLevelInput::showActive(&dialog);
    TopLevelInput::focus(dialog.list());
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    if (byEscape)
        TopLevelInput::key(&dialog, Qt::Key_Escape);
    else
        TopLevelInput::click(dialog.findChild<QPushButton *>("cmdOK"));
    QCOMPARE(accepted.size(), 1);
    QVERIFY(dialog.isHidden());
}

// Answering No to the folder question chooses single-file import, then the open-file answer names
// the favourite. Its LF-ended DEFAULT and InternetShortcut sections are rewritten with CRLF over
// the existing banana pick, which stays listed once.
void PicksDialogTest::importFavouriteReplacesPick()
{
    Fixture f;
    const QString favourite = TestFiles::write(
        f.dir.path(), "favs/banana.url",
        "[DEFAULT]\nBASEURL=http://new.test/\n[InternetShortcut]\nURL=http://new.test/\n");
    PicksDialog dialog(f.picks, f.questions);
    f.questions.answerMessage(Questions::Answer::No);
    f.questions.answerFile(favourite);
    click(&dialog, "cmdMSIE");
    QCOMPARE(f.questions.asked().size(), 2);
    const ScriptedQuestions::Asked choice = f.questions.asked().first();
    QCOMPARE(choice.title, "Choice");
    QCOMPARE(choice.text, "You can import one favourite, or an entire directory. Would you like to "
                          "import an entire directory?");
    QCOMPARE(choice.icon, Questions::Icon::Question);
    QCOMPARE(choice.buttons, Questions::Buttons::YesNo);
    QCOMPARE(f.questions.last().kind, "openFile");
    QCOMPARE(TestFiles::read(f.pick("banana")),
             QByteArray("[DEFAULT]\r\nBASEURL=http://new.test/\r\n[InternetShortcut]\r\n"
                        "URL=http://new.test/\r\n"));
    // Listed once, in its place.
    QCOMPARE(ListWidgets::texts(dialog.list()),
             QStringList({"Apple", "apple pie", "banana", "cherry"}));

    // A new title, "Avocado", is inserted in sorted place between "apple pie" and "banana".
    const QString fresh =
        TestFiles::write(f.dir.path(), "favs/Avocado.url", pickBytes("http://a/"));
    f.questions.answerMessage(Questions::Answer::No);
    f.questions.answerFile(fresh);
    click(&dialog, "cmdMSIE");
    QCOMPARE(ListWidgets::texts(dialog.list()),
             QStringList({"Apple", "apple pie", "Avocado", "banana", "cherry"}));
}

// Two bookmarks: "Date" is taken as written, while "Fig: dried" prompts for a new title and gets
// "Fig"; "&amp;" in the link is stored as "&", and the dialog remembers the file it read.
void PicksDialogTest::importBookmarksAndCancelReadsAgain()
{
    Fixture f;
    const QString bookmarks = TestFiles::write(
        f.dir.path(), "Bookmarks.HTML",
        "<DL><p>\r\n<DT><A HREF=\"http://date.test/\">Date</A>\r\n"
        "<DT><A HREF=\"http://fig.test/?a=1&amp;b=2\">Fig: dried</A>\r\n</DL>\r\n");
    PicksDialog dialog(f.picks, f.questions);
    f.questions.answerFile(bookmarks);
    f.questions.answerInput(QStringLiteral("Fig"));
    click(&dialog, "cmdNetscape");
    QCOMPARE(ListWidgets::texts(dialog.list()),
             QStringList({"Apple", "apple pie", "banana", "cherry", "Date", "Fig"}));
    QCOMPARE(Picks::dialogAddress(f.pick("Fig")), "http://fig.test/?a=1&b=2");
    QCOMPARE(dialog.fileName(), bookmarks);

    // Cancel keeps the file name: the same file is read again, its titles are picks already.
    f.questions.clear();
    // No file answer follows clear, so the open-file question starts at the remembered file, and
    // the read goes ahead with that file. Only Fig's prompt is asked, with its bookmark text as
    // initial value; Date is not asked about, the list gains no duplicates and Fig's address is
    // unchanged.
    f.questions.answerInput(QStringLiteral("Fig"));
    click(&dialog, "cmdNetscape");
    QCOMPARE(f.questions.asked().size(), 2);
    QCOMPARE(f.questions.asked().at(0).kind, "openFile");
    QCOMPARE(f.questions.asked().at(0).text, bookmarks); // the dialog starts at the last file
    QCOMPARE(f.questions.asked().at(1).title, "Please Enter New Title");
    QCOMPARE(f.questions.asked().at(1).initial, "Fig: dried");
    QCOMPARE(Picks::dialogAddress(f.pick("Fig")), "http://fig.test/?a=1&b=2");
    QCOMPARE(ListWidgets::texts(dialog.list()),
             QStringList({"Apple", "apple pie", "banana", "cherry", "Date", "Fig"}));
}

// A bookmarks import first sets the remembered file name; Date's pick is then deleted so any later
// re-read would bring it back.
void PicksDialogTest::favouriteImportClearsFileName()
{
    Fixture f;
    const QString bookmarks =
        TestFiles::write(f.dir.path(), "b.htm", "<DT><A HREF=\"http://date.test/\">Date</A>\r\n");
    PicksDialog dialog(f.picks, f.questions);
    f.questions.answerFile(bookmarks);
    click(&dialog, "cmdNetscape");
    QFile::remove(f.pick("Date"));
    // No to the folder question with no file answer queued cancels the favourite import, and that
    // must empty the remembered file name.
    f.questions.answerMessage(Questions::Answer::No);
    click(&dialog, "cmdMSIE"); // cancelled
    QCOMPARE(dialog.fileName(), QString());
    // With nothing remembered, the cancelled Netscape import reads nothing, so Date is not
    // recreated.
    click(&dialog, "cmdNetscape"); // cancelled: no file to read
    QVERIFY(!QFile::exists(f.pick("Date")));
}

// Yes to the folder question opens the directory dialog. Done, Command1, imports only the chosen
// folder's own .url files: sub/Elder is not listed, Date is added and banana's address is
// replaced. The single question recorded is the folder choice.
void PicksDialogTest::folderImport()
{
    Fixture f;
    const QString favs = QDir(f.dir.path()).filePath("favs");
    TestFiles::write(favs, "banana.url", pickBytes("http://new-banana.test/"));
    TestFiles::write(favs, "Date.url", pickBytes("http://date.test/"));
    TestFiles::write(favs, "sub/Elder.url", pickBytes("http://elder.test/"));
    PicksDialog dialog(f.picks, f.questions);
    f.questions.answerMessage(Questions::Answer::Yes);
    click(&dialog, "cmdMSIE");
    QPointer<DirectoryDialog> directory = dialog.directoryDialog();
    QVERIFY(directory);
    QVERIFY(directory->isVisible());
    QCOMPARE(directory->windowTitle(), "Browse Directory Structure");
    directory->setFolder(favs);
    click(directory, "Command1");
    // Deferred deletions run only when posted events are processed; after that the QPointer must
    // be null, showing the directory dialog deleted itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!directory);
    QCOMPARE(ListWidgets::texts(dialog.list()),
             QStringList({"Apple", "apple pie", "banana", "cherry", "Date"}));
    QCOMPARE(Picks::dialogAddress(f.pick("banana")), "http://new-banana.test/");
    QCOMPARE(f.questions.asked().size(), 1);
}

// Built directly with one drive root; choosing the picks folder itself must warn, emit no imported
// signal and hide the dialog.
void PicksDialogTest::folderImportRefusesProgramFolder()
{
    Fixture f;
    DirectoryDialog directory(f.picks, f.questions, {f.dir.path()});
    QSignalSpy imported(&directory, &DirectoryDialog::imported);
    directory.show();
    directory.setFolder(f.picks);
    click(&directory, "Command1");
    QCOMPARE(f.questions.asked().size(), 1);
    QCOMPARE(f.questions.last().title, "Cannot import");
    QCOMPARE(f.questions.last().text, "Cannot import Web Velmer Picks.");
    QCOMPARE(f.questions.last().icon, Questions::Icon::Warning);
    QCOMPARE(imported.size(), 0);
    QVERIFY(directory.isHidden());
}

// A second folder import reuses the first directory dialog, so one child of that type exists.
void PicksDialogTest::directoryDialogIsShownOnce()
{
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    f.questions.answerMessage(Questions::Answer::Yes);
    click(&dialog, "cmdMSIE");
    DirectoryDialog *first = dialog.directoryDialog();
    f.questions.answerMessage(Questions::Answer::Yes);
    click(&dialog, "cmdMSIE");
    QCOMPARE(dialog.directoryDialog(), first);
    QCOMPARE(dialog.findChildren<DirectoryDialog *>().size(), 1);
}

// Three drives, the third a missing folder. Opening b/x selects drive b, and the folder list shows
// the drive root in native separators, then "x", then x's subfolders ignoring case: "Alpha" before
// "deep".
void PicksDialogTest::driveAndFolderListsFollowEachOther()
{
    Fixture f;
    const QString driveA = QDir(f.dir.path()).filePath("a");
    const QString driveB = QDir(f.dir.path()).filePath("b");
    for (const char *folder : {"a/one", "a/two", "b/x/deep", "b/x/Alpha"})
        QDir(f.dir.path()).mkpath(folder);
    DirectoryDialog directory(f.picks, f.questions, {driveA, driveB, f.dir.path() + "/missing"});
    QComboBox *drives = directory.driveList();
    QCOMPARE(drives->objectName(), "Drive1");
    QCOMPARE(directory.folderList()->objectName(), "Dir1");
    QCOMPARE(drives->count(), 3);

    directory.setFolder(driveB + "/x");
    QCOMPARE(drives->currentData().toString(), driveB);
    QStringList shown;
    for (int row = 0; row < directory.folderList()->count(); ++row)
        shown.append(directory.folderList()->item(row)->text().trimmed());
    QCOMPARE(shown, QStringList({QDir::toNativeSeparators(driveB), "x", "Alpha", "deep"}));

    directory.setDrive(driveA);
    QCOMPARE(directory.folder(), driveA);
    QListWidgetItem *one = directory.folderList()->item(1);
    QCOMPARE(one->text().trimmed(), "one");
    // Emitting itemActivated opens the folder as a user activation does.
    Q_EMIT directory.folderList()->itemActivated(one);
    QCOMPARE(directory.folder(), driveA + "/one");
    // Each drive remembers the folder last shown on it.
    directory.setDrive(driveB);
    QCOMPARE(directory.folder(), driveB + "/x");
    directory.setDrive(driveA);
    QCOMPARE(directory.folder(), driveA + "/one");

    // Choosing the missing drive warns and leaves both the folder and the drive selection on drive
    // a.
    directory.setDrive(f.dir.path() + "/missing");
    QCOMPARE(f.questions.last().title, "Cannot import");
    QCOMPARE(f.questions.last().icon, Questions::Icon::Warning);
    QCOMPARE(directory.folder(), driveA + "/one");
    QCOMPARE(drives->currentData().toString(), driveA);
}

// Which control has focus, whether the key is keypad Enter or Return, the question titles
// expected, and whether the dialog accepts.
void PicksDialogTest::enterPressesOkOrTheFocusedButton_data()
{
    QTest::addColumn<QByteArray>("focused");
    QTest::addColumn<bool>("keypad");       // the keypad's Enter rather than Return
    QTest::addColumn<QStringList>("asked"); // titles
    QTest::addColumn<bool>("accepted");

    QTest::newRow("in the list: OK, no question")
        << QByteArray("List1") << false << QStringList() << true;
    QTest::newRow("keypad Enter in the list: OK")
        << QByteArray("List1") << true << QStringList() << true;
    QTest::newRow("on OK: OK") << QByteArray("cmdOK") << false << QStringList() << true;
    QTest::newRow("on Remove All, tabbed to: its question, answered No")
        << QByteArray("cmdRemoveAll") << false << QStringList{"Delete Previous Velms?"} << false;
}

void PicksDialogTest::enterPressesOkOrTheFocusedButton()
{
    QFETCH(QByteArray, focused);
    QFETCH(bool, keypad);
    QFETCH(QStringList, asked);
    QFETCH(bool, accepted);
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    QSignalSpy accepting(&dialog, &QDialog::accepted);
    TopLevelInput::showActive(&dialog);
    // Selecting row 1 first gives the dialog a selection, which must survive Enter; the label
    // confirms the click landed on "apple pie".
    ListWidgets::click(dialog.list(), 1);
    QCOMPARE(dialog.addressLabel()->text(), "http://apple pie.test/");
    TopLevelInput::focus(dialog.findChild<QWidget *>(focused));
    if (keypad)
        TopLevelInput::key(&dialog, Qt::Key_Enter, Qt::KeypadModifier);
    else
        TopLevelInput::key(&dialog, Qt::Key_Return);

    QStringList titles;
    for (const ScriptedQuestions::Asked &question : f.questions.asked())
        titles.append(question.title);
    // On Remove All, Enter presses that button, so its confirmation is recorded and the dialog
    // stays open; elsewhere Enter presses OK and nothing is asked.
    QCOMPARE(titles, asked);
    QCOMPARE(accepting.size(), accepted ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !accepted);
    // In every row all four picks remain on disk.
    QCOMPARE(Picks::pickCaptions(f.picks).size(), 4); // nothing removed
}

// Enter on a highlighted folder opens it and does not trigger Done: the dialog stays visible,
// nothing is imported and nothing is asked, so Date's pick never appears.
void PicksDialogTest::enterInFolderListOpensFolderOnly()
{
    Fixture f;
    const QString drive = QDir(f.dir.path()).filePath("a");
    QVERIFY(QDir(drive).mkpath("one"));
    TestFiles::write(drive + "/one", "Date.url", pickBytes("http://date.test/"));
    DirectoryDialog directory(f.picks, f.questions, {drive});
    QSignalSpy imported(&directory, &DirectoryDialog::imported);
    directory.setFolder(drive);
    TopLevelInput::showActive(&directory);
    QListWidget *folders = directory.folderList();
    ListWidgets::click(folders, 1);
    QCOMPARE(folders->item(1)->text().trimmed(), "one");
    TopLevelInput::key(&directory, Qt::Key_Return);

    // The folder opens; Done is not pressed with it.
    QCOMPARE(directory.folder(), drive + "/one");
    QVERIFY(directory.isVisible());
    QCOMPARE(imported.size(), 0);
    QVERIFY(f.questions.asked().isEmpty());
    QVERIFY(!QFile::exists(f.pick("Date")));
}

// Export asks for a save file, writes a Netscape bookmark file with one entry per pick, then
// reports the count. Here there are 4, and the address holding a space is written as is.
void PicksDialogTest::exportWritesEveryPick()
{
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    TopLevelInput::showActive(&dialog);
    const QString file = QDir(f.dir.path()).filePath("exported.html");
    f.questions.answerFile(file);
    TopLevelInput::click(dialog.findChild<QPushButton *>("cmdExport"));
    QCOMPARE(f.questions.asked().size(), 2);
    QCOMPARE(f.questions.asked().first().kind, "saveFile");
    QCOMPARE(f.questions.last().text, "4 picks exported.");
    QCOMPARE(f.questions.last().icon, Questions::Icon::Information);
    const QByteArray bytes = TestFiles::read(file);
    QVERIFY(bytes.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
    QCOMPARE(bytes.count("<DT><A HREF="), 4);
    QVERIFY(bytes.contains("<DT><A HREF=\"http://apple pie.test/\">apple pie</A>"));

    // Cancelled: nothing written, nothing said.
    f.questions.clear();
    QVERIFY(QFile::remove(file));
    // An empty file answer cancels the save, so only the save question is recorded and no file is
    // created.
    f.questions.answerFile({});
    TopLevelInput::click(dialog.findChild<QPushButton *>("cmdExport"));
    QCOMPARE(f.questions.asked().size(), 1);
    QVERIFY(!QFile::exists(file));
}

// The chosen path is an existing folder, so the write fails and the last message is a warning
// starting with "The picks were not written to".
void PicksDialogTest::exportFailureSaysSo()
{
    Fixture f;
    PicksDialog dialog(f.picks, f.questions);
    TopLevelInput::showActive(&dialog);
    // A folder where the file should go: the save fails and says so, never "exported".
    const QString folder = QDir(f.dir.path()).filePath("taken.html");
    QVERIFY(QDir().mkpath(folder));
    f.questions.answerFile(folder);
    TopLevelInput::click(dialog.findChild<QPushButton *>("cmdExport"));
    QVERIFY(f.questions.last().text.startsWith("The picks were not written to"));
    QCOMPARE(f.questions.last().icon, Questions::Icon::Warning);
}

namespace {
// Every text the dialog shows, by control, as the design writes it.
const ShownTexts::Table PicksTexts = {
    {"picks", "Web Velmer 5.00 - Picks"},
    {"cmdRemoveAll", "Remove All"},
    {"cmdRemove", "Remove"},
    {"cmdNetscape", "Import Netscape Bookmarks"},
    {"cmdMSIE", "Import MSIE Favourites"},
    {"cmdOK", "OK"},
    {"cmdExport", "Export…"},
};
} // namespace

// One data row per control in the table, so each text failure names its control.
void PicksDialogTest::textsAsWritten_data()
{
    ShownTexts::addRows(PicksTexts);
}

// Shown active so the texts are checked as they appear on screen.
void PicksDialogTest::textsAsWritten()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    Fixture f;
    QScopedPointer<PicksDialog> dialog(new PicksDialog(f.picks, f.questions));
    TopLevelInput::showActive(dialog.data());
    ShownTexts::verifyShown(dialog.data(), control, text);
}

// Fails on any shown text that the table does not list.
void PicksDialogTest::noOtherTexts()
{
    Fixture f;
    QScopedPointer<PicksDialog> dialog(new PicksDialog(f.picks, f.questions));
    TopLevelInput::showActive(dialog.data());
    ShownTexts::verifyNoOtherTexts(dialog.data(), PicksTexts);
}

// Creates the application object and runs every private slot in turn; the .moc include supplies
// the meta-object code Q_OBJECT needs for a class defined in this file.
QTEST_MAIN(PicksDialogTest)
#include "tst_picksdialog.moc"
