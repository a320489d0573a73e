/*
 * Tests the download-extensions dialog: its loading, editing, sizing, saving and keyboard
 * behaviour. Program owns a temporary folder and scripted questions; open writes the extensions
 * file from the given lines and shows a new dialog, which the caller must own. Parts looks up the
 * dialog's controls by object name, so each case can click, type and read the list directly. The
 * dialog reads the file on opening and writes it only when OK succeeds. A strip with a text box
 * and its own Add button opens below the list and makes the window taller.
 */
#include "BrowserLayout.h"
#include "DownloadExtensions.h"
#include "DownloadExtensionsDialog.h"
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

struct Program
{
    QTemporaryDir folder;
    ScriptedQuestions questions;

    // The store file name comes from DownloadExtensions::FileName, so the dialog and these checks
    // use the same path.
    QString path() const { return QDir(folder.path()).filePath(DownloadExtensions::FileName); }
    QByteArray file() const { return TestFiles::read(path()); }
    DownloadExtensionsDialog *open(const QStringList &lines)
    {
        // The lines are written before the dialog is built, since the dialog reads the file when
        // it is constructed.
        TestFiles::writeLines(folder.path(), DownloadExtensions::FileName, lines);
        auto *dialog = new DownloadExtensionsDialog(folder.path(), questions);
        TopLevelInput::showActive(dialog);
        return dialog;
    }
};

struct Parts
{
    // Each pointer is null if the dialog has no control with that object name, and the cases below
    // rely on all seven existing.
    explicit Parts(DownloadExtensionsDialog *d)
        : list(d->findChild<QListWidget *>("List1")), typed(d->findChild<QLineEdit *>("Text1")),
          add(d->findChild<QPushButton *>("Command3")),
          remove(d->findChild<QPushButton *>("Command4")),
          cancel(d->findChild<QPushButton *>("Command2")),
          ok(d->findChild<QPushButton *>("Command1")),
          addTyped(d->findChild<QPushButton *>("Command5"))
    {
    }
    // A negative row means no selection, so no click is sent and the list keeps its initial state.
    void select(int row) const
    {
        if (row >= 0)
            click(list, row);
    }

    QListWidget *list;
    QLineEdit *typed;
    QPushButton *add;
    QPushButton *remove;
    QPushButton *cancel;
    QPushButton *ok;
    QPushButton *addTyped;
};

// Three shared entries for the remove cases, where the row that ends up selected depends on the
// list's length.
const QStringList Three = {".a", ".b", ".c"};
} // namespace

class DownloadExtensionsDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textsAsWritten_data();
    void textsAsWritten();
    void noOtherTexts();
    void loadsDottedLinesAndOkWrites_data();
    void loadsDottedLinesAndOkWrites();
    void stripGrowsAndShrinksDialog();
    void clientHeightLeavesRoomForTheFrame_data();
    void clientHeightLeavesRoomForTheFrame();
    void addTyped_data();
    void addTyped();
    void remove_data();
    void remove();
    void closingWithoutOkWritesNothing_data();
    void closingWithoutOkWritesNothing();
    void failedSaveWarnsAndStaysOpen();
    void enterAddsInTheBoxElseOk_data();
    void enterAddsInTheBoxElseOk();
};

void DownloadExtensionsDialogTest::loadsDottedLinesAndOkWrites_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("written");
    // Lines without a leading dot, the empty line included, are not shown, and OK writes back only
    // the shown entries with CRLF ends.
    QTest::newRow("lines without a dot are dropped and gone after OK")
        << QStringList{".zip", "exe", "", ".gz"} << QStringList{".zip", ".gz"}
        << QByteArray(".zip\r\n.gz\r\n");
    QTest::newRow("empty list writes an empty file")
        << QStringList() << QStringList() << QByteArray();
}

void DownloadExtensionsDialogTest::loadsDottedLinesAndOkWrites()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, written);
    Program p;
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open(lines));
    Parts parts(dialog.data());
    QCOMPARE(texts(parts.list), shown);
    parts.ok->click();
    QVERIFY(!dialog->isVisible());
    // Closing by OK gives QDialog::Accepted and asks no question.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(p.file(), written);
    QVERIFY(p.questions.asked().isEmpty());
}

void DownloadExtensionsDialogTest::stripGrowsAndShrinksDialog()
{
    Program p;
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open({".zip"}));
    Parts parts(dialog.data());
    // Twips are converted to pixels at the dialog's vertical DPI. For example, at 96 DPI 3555
    // twips is 3555*96/1440 = 237 pixels.
    const auto pixels = [&](int twips) { return Twips::toPixels(twips, dialog->logicalDpiY()); };
    QWidget *strip = dialog->findChild<QWidget *>("Frame1");
    // The heights are the window's outer ones, its frame included.
    const auto outer = [&] { return dialog->frameGeometry().height(); };
    // The closed height is 3555 twips and the open height is 4290 twips, 735 twips apart, which is
    // 49 pixels at 96 DPI.
    QCOMPARE(dialog->heightTwips(), 3555);
    QCOMPARE(outer(), pixels(3555));
    // The strip starts below the closed dialog's edge.
    QVERIFY(strip->geometry().top() >= dialog->height());

    TopLevelInput::click(parts.add);
    QCOMPARE(dialog->heightTwips(), 4290);
    QCOMPARE(outer(), pixels(4290));
    QVERIFY(strip->geometry().bottom() < dialog->height());
    TopLevelInput::click(parts.add); // already shown: no further growth
    QCOMPARE(dialog->heightTwips(), 4290);

    // With an empty box, the strip's Add only closes the strip, and the list stays as it was.
    TopLevelInput::click(parts.addTyped); // empty box: only hides the strip
    QCOMPARE(dialog->heightTwips(), 3555);
    QCOMPARE(outer(), pixels(3555));
    QVERIFY(strip->geometry().top() >= dialog->height());
    QCOMPARE(texts(parts.list), QStringList{".zip"});
}

void DownloadExtensionsDialogTest::clientHeightLeavesRoomForTheFrame_data()
{
    QTest::addColumn<int>("outerTwips");
    QTest::addColumn<int>("framePixels");
    QTest::addColumn<int>("clientPixels"); // at 96 dots per inch
    // At 96 DPI the closed outer height is 237 pixels and the open one is 286. With a 28-pixel
    // frame the client heights are 237-28 = 209 and 286-28 = 258.
    QTest::newRow("closed, no frame") << 3555 << 0 << 237;
    QTest::newRow("closed, title bar and borders") << 3555 << 28 << 209;
    QTest::newRow("open, title bar and borders") << 4290 << 28 << 258;
    // With a 60-pixel frame the expected client heights stay at 209 and 258, the same as with a
    // 28-pixel frame, not 177 and 226.
    QTest::newRow("closed, a frame taller than the room left") << 3555 << 60 << 209;
    QTest::newRow("open, a frame taller than the room left") << 4290 << 60 << 258;
}

void DownloadExtensionsDialogTest::clientHeightLeavesRoomForTheFrame()
{
    QFETCH(int, outerTwips);
    QFETCH(int, framePixels);
    QFETCH(int, clientPixels);
    QCOMPARE(DownloadExtensionsDialog::clientHeightPixels(outerTwips, framePixels, 96),
             clientPixels);
}

void DownloadExtensionsDialogTest::addTyped_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("boxAfter");
    QTest::newRow("without a dot: dot put in front, at the end")
        << QStringList{".exe"} << -1 << "zip" << QStringList{".exe", ".zip"} << ".zip";
    QTest::newRow("with a dot: unchanged, at the end")
        << QStringList{".exe"} << -1 << ".zip" << QStringList{".exe", ".zip"} << ".zip";
    // With a row selected, the new entry goes in before that row; with none, it goes at the end.
    QTest::newRow("before the selected entry") << QStringList{".gz", ".exe"} << 1 << ".zip"
                                               << QStringList{".gz", ".zip", ".exe"} << ".zip";
    // Row 2 is selected, but the entry goes in before row 0, the first entry with the same text as
    // the selected one.
    QTest::newRow("selected repeat: before its first copy")
        << QStringList{".exe", ".gz", ".exe"} << 2 << ".zip"
        << QStringList{".zip", ".exe", ".gz", ".exe"} << ".zip";
    QTest::newRow("duplicates are taken")
        << QStringList{".zip"} << -1 << ".zip" << QStringList{".zip", ".zip"} << ".zip";
    QTest::newRow("empty box adds nothing")
        << QStringList{".exe"} << 0 << "" << QStringList{".exe"} << "";
}

void DownloadExtensionsDialogTest::addTyped()
{
    QFETCH(QStringList, before);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(QString, boxAfter);
    Program p;
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open(before));
    Parts parts(dialog.data());
    parts.select(selected);
    // Add opens the strip before the entry is typed, and the strip's Add then inserts it and
    // closes the strip again.
    parts.add->click();
    parts.typed->setText(typed);
    parts.addTyped->click();
    QCOMPARE(texts(parts.list), after);
    QCOMPARE(parts.typed->text(), boxAfter); // kept for the next entry
    QCOMPARE(dialog->heightTwips(), 3555);

    parts.ok->click();
    QStringList lines;
    // Expected file bytes are the final list, one entry per line, each ending in CRLF.
    for (const QString &entry : after)
        lines.append(entry + "\r\n");
    QCOMPARE(p.file(), lines.join("").toUtf8());
}

void DownloadExtensionsDialogTest::remove_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");
    // Removing row 0 of three leaves two rows, and row 1 ends up selected, which holds the former
    // third entry.
    QTest::newRow("first of three: the former third is selected")
        << Three << 0 << QStringList{".b", ".c"} << 1;
    QTest::newRow("middle: the one above is selected")
        << Three << 1 << QStringList{".a", ".c"} << 0;
    QTest::newRow("last: the one above is selected") << Three << 2 << QStringList{".a", ".b"} << 1;
    // With two entries, removing the first leaves one and nothing selected.
    QTest::newRow("first of two: nothing selected")
        << QStringList{".a", ".b"} << 0 << QStringList{".b"} << -1;
    QTest::newRow("only entry: empty") << QStringList{".a"} << 0 << QStringList() << -1;
    // Selecting the second ".a" at row 2 removes the first ".a" at row 0, and the remaining ".a",
    // now at row 1, ends up selected.
    QTest::newRow("selected repeat: its first copy goes")
        << QStringList{".a", ".b", ".a"} << 2 << QStringList{".b", ".a"} << 1;
    QTest::newRow("nothing selected: nothing removed") << Three << -1 << Three << -1;
}

void DownloadExtensionsDialogTest::remove()
{
    QFETCH(QStringList, before);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);
    Program p;
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open(before));
    Parts parts(dialog.data());
    parts.select(selected);
    parts.remove->click();
    QCOMPARE(texts(parts.list), after);
    QCOMPARE(selectedRow(parts.list), selectedAfter);
}

void DownloadExtensionsDialogTest::closingWithoutOkWritesNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void DownloadExtensionsDialogTest::closingWithoutOkWritesNothing()
{
    QFETCH(bool, closeBox);
    Program p;
    // The edits below drop a line, remove an entry and add one, so any write at all would change
    // the file.
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open({".a", "b", ".c"}));
    const QByteArray before = p.file();
    Parts parts(dialog.data());
    parts.select(0);
    parts.remove->click();
    parts.add->click();
    parts.typed->setText("zip");
    parts.addTyped->click();
    // The close box and Cancel both give QDialog::Rejected and leave the file byte for byte as it
    // was.
    if (closeBox)
        dialog->close();
    else
        parts.cancel->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(p.file(), before);
}

void DownloadExtensionsDialogTest::failedSaveWarnsAndStaysOpen()
{
    Program p;
    // A folder where the file belongs: permissions would not stop a test run as root.
    QVERIFY(QDir(p.folder.path()).mkdir(DownloadExtensions::FileName));
    auto *dialog = new DownloadExtensionsDialog(p.folder.path(), p.questions);
    QScopedPointer<DownloadExtensionsDialog> owner(dialog);
    TopLevelInput::showActive(dialog);
    Parts parts(dialog);
    parts.add->click();
    parts.typed->setText(".zip");
    parts.addTyped->click();
    parts.ok->click();
    QVERIFY(dialog->isVisible());
    // Exactly one warning is asked, with the dialog's title and a text that starts with the native
    // form of the file's path.
    QCOMPARE(p.questions.asked().size(), 1);
    QCOMPARE(p.questions.last().title, "Download Extensions");
    QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
    QVERIFY(
        p.questions.last().text.startsWith("Could not save " + QDir::toNativeSeparators(p.path())));
    // After the failed save, the list still holds the added entry, so OK can be tried again.
    QCOMPARE(texts(parts.list), QStringList{".zip"}); // nothing lost
}

void DownloadExtensionsDialogTest::enterAddsInTheBoxElseOk_data()
{
    QTest::addColumn<QByteArray>("focused");
    QTest::addColumn<bool>("keypad"); // the keypad's Enter rather than Return
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("closed"); // by OK, the list written
    QTest::addColumn<int>("heightTwips");

    QTest::newRow("in the extension box: its Add, the strip hides")
        << QByteArray("Text1") << false << QStringList{".exe", ".zip"} << false << 3555;
    QTest::newRow("keypad Enter in the extension box: its Add")
        << QByteArray("Text1") << true << QStringList{".exe", ".zip"} << false << 3555;
    // Return in the list presses OK; the text still in the box is not added, and the strip stays
    // open at 4290 twips.
    QTest::newRow("in the list: OK, the typed entry not added")
        << QByteArray("List1") << false << QStringList{".exe"} << true << 4290;
    QTest::newRow("on OK: OK") << QByteArray("Command1") << false << QStringList{".exe"} << true
                               << 4290;
    // Return on Cancel presses Cancel, so the dialog closes Rejected, as in the cases that leave
    // it open, and the file is unchanged.
    QTest::newRow("on Cancel, tabbed to: Cancel")
        << QByteArray("Command2") << false << QStringList{".exe"} << false << 4290;
}

void DownloadExtensionsDialogTest::enterAddsInTheBoxElseOk()
{
    QFETCH(QByteArray, focused);
    QFETCH(bool, keypad);
    QFETCH(QStringList, shown);
    QFETCH(bool, closed);
    QFETCH(int, heightTwips);
    Program p;
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open({".exe"}));
    const QByteArray before = p.file();
    Parts parts(dialog.data());
    // Every case starts with the strip open and "zip" typed into its box, before focus moves to
    // the control under test.
    TopLevelInput::click(parts.add);
    TopLevelInput::focus(parts.typed);
    TopLevelInput::type(parts.typed, "zip");

    TopLevelInput::focus(dialog->findChild<QWidget *>(focused));
    if (keypad)
        TopLevelInput::key(dialog.data(), Qt::Key_Enter, Qt::KeypadModifier);
    else
        TopLevelInput::key(dialog.data(), Qt::Key_Return);
    QCOMPARE(texts(parts.list), shown);
    QCOMPARE(dialog->heightTwips(), heightTwips);
    QCOMPARE(dialog->result(), int(closed ? QDialog::Accepted : QDialog::Rejected));
    // Only a close by OK rewrites the file, which then holds just the original entry.
    QCOMPARE(p.file(), closed ? QByteArray(".exe\r\n") : before);
    QVERIFY(p.questions.asked().isEmpty());
    // Cancel closes too; everything else leaves the dialog open.
    QCOMPARE(dialog->isVisible(), !closed && focused != "Command2");
}

namespace {
// Every text the dialog shows, by control, as the design writes it.
const ShownTexts::Table DownloadExtensionsTexts = {
    {"downlo", "Download Extensions"},
    {"Label1", "Any files loaded in Web Velmer with the following extensions will be "
               "downloaded, not interally viewed."},
    {"Command3", "Add"},
    {"Command4", "Remove"},
    {"Command2", "Cancel"},
    {"Command1", "OK"},
    {"Frame1", "Extension (eg '.zip')"},
    {"Command5", "Add"},
};
} // namespace

void DownloadExtensionsDialogTest::textsAsWritten_data()
{
    // Each entry of the table becomes one data row of control name and expected text.
    ShownTexts::addRows(DownloadExtensionsTexts);
}

void DownloadExtensionsDialogTest::textsAsWritten()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    Program p;
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open({".zip"}));
    ShownTexts::verifyShown(dialog.data(), control, text);
}

void DownloadExtensionsDialogTest::noOtherTexts()
{
    Program p;
    QScopedPointer<DownloadExtensionsDialog> dialog(p.open({".zip"}));
    // The dialog may show no text beyond the table, so a caption added without updating the table
    // fails here.
    ShownTexts::verifyNoOtherTexts(dialog.data(), DownloadExtensionsTexts);
}

QTEST_MAIN(DownloadExtensionsDialogTest)
#include "tst_downloadextdialog.moc"
