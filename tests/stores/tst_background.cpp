/*
 * Tests the background store and its options dialog together, each case in its own temporary
 * program folder. The file bg.qzb holds a colour line and a picture line. Background::read and
 * Background::save parse and write it, and Background::writeDefault writes the first-run file.
 * BackgroundRequest serves a pending change on a later timer tick, so it can still be withdrawn,
 * and it keeps retrying while the file is missing. BackgroundDialog loads the file, asks for a
 * colour or picture through ScriptedQuestions in place of real pickers, and writes only on OK.
 */
#include "Background.h"
#include "BackgroundDialog.h"
#include "ScriptedQuestions.h"
#include "TestFiles.h"
#include "TopLevelInput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using Color = std::optional<qint32>;
using Text = std::optional<QString>;
// These declarations let QTest::addColumn and QFETCH carry std::optional values. An empty Color
// means no number was parsed, and an empty Text means no picture line was present.
Q_DECLARE_METATYPE(Color)
Q_DECLARE_METATYPE(Text)

namespace {
QString bgPath(const QTemporaryDir &folder)
{
    return QDir(folder.path()).filePath("bg.qzb");
}

void writeBg(const QTemporaryDir &folder, const QByteArray &bytes)
{
    TestFiles::write(folder.path(), "bg.qzb", bytes);
}

void click(QDialog *dialog, const char *button)
{
    // findChild returns null when no button has that object name, so every name passed here must
    // exist in the dialog.
    dialog->findChild<QPushButton *>(button)->click();
}

QLineEdit *text1(QDialog *dialog)
{
    return dialog->findChild<QLineEdit *>("Text1");
}

QColor swatch(QDialog *dialog)
{
    // The swatch colour is read from the Window role of Label1's palette.
    return dialog->findChild<QLabel *>("Label1")->palette().color(QPalette::Window);
}
} // namespace

class BackgroundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsFile_data();
    void readsFile();
    void save_data();
    void save();
    void defaultFile_data();
    void defaultFile();

    void request_data();
    void request();
    void missingFileIsRetried();
    void failingApplyIsServedOnce();

    void dialogLoad_data();
    void dialogLoad();
    void dialogLayout();
    void okWrites_data();
    void okWrites();
    void colorButton_data();
    void colorButton();
    void pictureButton_data();
    void pictureButton();
    void cancelLeavesFile();
    void failedWriteKeepsDialogOpen();
    void enterPressesOkOrTheFocusedButton_data();
    void enterPressesOkOrTheFocusedButton();
};

void BackgroundTest::readsFile_data()
{
    // Each row gives raw file bytes and the colour and picture that read must report, with an
    // unset optional where that line is absent or unparsable.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Color>("color");
    QTest::addColumn<Text>("picture");

    QTest::newRow("colour and picture")
        << QByteArray(" 255 \r\n/p/a.gif\r\n") << Color(255) << Text("/p/a.gif");
    // 0x8000000C read as a signed 32-bit value is -2147483648 + 12 = -2147483636, so the file's
    // negative decimal and the hex literal are the same colour.
    QTest::newRow("negative colour")
        << QByteArray("-2147483636\r\n\r\n") << Color(qint32(0x8000000C)) << Text("");
    QTest::newRow("not a number leaves the colour unset")
        << QByteArray("red\r\n/p/a.gif\r\n") << Color() << Text("/p/a.gif");
    QTest::newRow("only a colour line") << QByteArray("0\r\n") << Color(0) << Text();
    // An empty first line leaves only the colour unset; the picture on line two is still read.
    QTest::newRow("empty first line, picture kept")
        << QByteArray("\r\n/p/b.gif\r\n") << Color() << Text("/p/b.gif");
    QTest::newRow("further lines ignored")
        << QByteArray(" 16 \r\n/p/a.gif\r\n 99 \r\nmore\r\n") << Color(16) << Text("/p/a.gif");
    QTest::newRow("lone LF line ends")
        << QByteArray("42\n/p/c.gif\n") << Color(42) << Text("/p/c.gif");
    // Even an empty file counts as found, because found is checked on every row below.
    QTest::newRow("empty file") << QByteArray() << Color() << Text();
}

void BackgroundTest::readsFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Color, color);
    QFETCH(Text, picture);
    QTemporaryDir folder;
    writeBg(folder, bytes);
    const Background::Content content = Background::read(folder.path());
    // found only reflects that the file was there, not that either line parsed.
    QVERIFY(content.found);
    QCOMPARE(content.color, color);
    QCOMPARE(content.picture, picture);
}

void BackgroundTest::save_data()
{
    QTest::addColumn<qint32>("color");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QByteArray>("bytes");

    // save pads the number with one space on each side and ends both lines with CRLF, even when
    // the picture is empty.
    QTest::newRow("black, no picture") << 0 << "" << QByteArray(" 0 \r\n\r\n");
    // 0x00FF8040 is 255*65536 + 128*256 + 64 = 16744512, the decimal written on the first line.
    QTest::newRow("colour and picture")
        << 0x00FF8040 << "/x/y.gif" << QByteArray(" 16744512 \r\n/x/y.gif\r\n");
    QTest::newRow("negative colour")
        << qint32(0x8000000C) << "p" << QByteArray("-2147483636 \r\np\r\n");
}

void BackgroundTest::save()
{
    QFETCH(qint32, color);
    QFETCH(QString, picture);
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    // The old content is longer than anything saved here, so the byte comparison fails if save
    // overwrote in place and left a tail instead of replacing the file.
    writeBg(folder, "old longer content\r\nold\r\nold\r\n");
    QVERIFY(Background::save(folder.path(), color, picture).ok);
    QCOMPARE(TestFiles::read(bgPath(folder)), bytes);
    // Reading back closes the loop: the padded number that save writes parses to the colour that
    // was saved.
    QCOMPARE(Background::read(folder.path()).color, Color(color));
}

void BackgroundTest::defaultFile_data()
{
    QTest::addColumn<bool>("pictureThere");
    QTest::newRow("default picture beside the program") << true;
    QTest::newRow("no default picture") << false;
}

void BackgroundTest::defaultFile()
{
    QFETCH(bool, pictureThere);
    QTemporaryDir folder;
    if (pictureThere)
        TestFiles::write(folder.path(), "dorvane.gif", "GIF89a");
    QVERIFY(Background::writeDefault(folder.path()).ok);
    // writeDefault writes colour 0 without padding spaces, and adds the local 8-bit path of
    // dorvane.gif only when that picture exists in the folder.
    const QByteArray expected =
        pictureThere ? "0\r\n" + QDir(folder.path()).filePath("dorvane.gif").toLocal8Bit() + "\r\n"
                     : QByteArray("0\r\n");
    QCOMPARE(TestFiles::read(bgPath(folder)), expected);
}

void BackgroundTest::request_data()
{
    // fileThere decides whether bg.qzb exists, cancel decides whether clear runs before the first
    // tick, and applies is how many apply signals are expected in all.
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("applies");

    QTest::newRow("served within a tick") << true << false << 1;
    QTest::newRow("cancel before the tick withdraws it") << true << true << 0;
    QTest::newRow("missing file keeps it waiting") << false << false << 0;
}

void BackgroundTest::request()
{
    QFETCH(bool, fileThere);
    QFETCH(bool, cancel);
    QFETCH(int, applies);
    QTemporaryDir folder;
    if (fileThere)
        writeBg(folder, "0\r\n");
    BackgroundRequest request(folder.path());
    QSignalSpy applied(&request, &BackgroundRequest::apply);
    // A fresh request has nothing pending until set is called.
    QVERIFY(!request.BackgroundChanged());

    QElapsedTimer clock;
    clock.start();
    request.set();
    QVERIFY(request.BackgroundChanged());
    QCOMPARE(applied.count(), 0); // served by a tick, so a Cancel can still withdraw it
    if (cancel)
        request.clear();
    if (applies) {
        QVERIFY(applied.wait(1000));
        // One tick, with room for a busy machine.
        QVERIFY2(clock.elapsed() < 100 + 150, qPrintable(QString::number(clock.elapsed())));
    }
    // Waiting three more ticks checks that apply is not emitted a second time and that a withdrawn
    // or waiting request never fires.
    QTest::qWait(3 * BackgroundRequest::TickMs);
    QCOMPARE(applied.count(), applies);
    // The change stays pending only when the file is missing and nothing was withdrawn; serving or
    // clearing both reset it.
    QCOMPARE(request.BackgroundChanged(), !fileThere && !cancel);
}

void BackgroundTest::missingFileIsRetried()
{
    QTemporaryDir folder;
    BackgroundRequest request(folder.path());
    QSignalSpy applied(&request, &BackgroundRequest::apply);
    // With no bg.qzb present, every tick finds nothing to serve, and the request stays pending
    // instead of giving up.
    request.set();
    QTest::qWait(3 * BackgroundRequest::TickMs);
    QCOMPARE(applied.count(), 0);
    QVERIFY(request.BackgroundChanged());

    // A folder named bg.qzb is not the file.
    QVERIFY(QDir(folder.path()).mkdir("bg.qzb"));
    // Two ticks with only a directory in the file's place must still not serve the request.
    QTest::qWait(2 * BackgroundRequest::TickMs);
    QCOMPARE(applied.count(), 0);
    // The directory is removed so that writeBg below can create a real file at the same path.
    QVERIFY(QDir(folder.path()).rmdir("bg.qzb"));

    writeBg(folder, "0\r\n");
    // Once the file exists, a later tick serves the request without set being called again.
    QVERIFY(applied.wait(1000));
    QVERIFY(!request.BackgroundChanged());
    // After one serve, further ticks find nothing pending and the count stays at one.
    QTest::qWait(2 * BackgroundRequest::TickMs);
    QCOMPARE(applied.count(), 1);
}

void BackgroundTest::failingApplyIsServedOnce()
{
    QTemporaryDir folder;
    // The picture path names a file that does not exist, which is the case the test calls a
    // failing apply.
    writeBg(folder, "0\r\n/missing.gif\r\n");
    BackgroundRequest request(folder.path());
    int reports = 0;
    // A message box keeps the events going while it is open; ticks must not report again.
    connect(&request, &BackgroundRequest::apply, this, [&reports] {
        ++reports;
        QEventLoop box;
        QTimer::singleShot(4 * BackgroundRequest::TickMs, &box, &QEventLoop::quit);
        // The nested event loop runs for four ticks, so the request's timer fires inside the
        // handler while apply is still being handled.
        box.exec();
    });
    request.set();
    // QTRY_COMPARE keeps processing events until the first apply arrives or its timeout expires.
    QTRY_COMPARE(reports, 1);
    QTest::qWait(6 * BackgroundRequest::TickMs);
    // Still one report after six more ticks: ticks that arrive inside the handler or after it do
    // not emit apply again.
    QCOMPARE(reports, 1);
    QVERIFY(!request.BackgroundChanged());
}

void BackgroundTest::dialogLoad_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no bg.qzb
    QTest::addColumn<qint32>("color");
    QTest::addColumn<QString>("picture"); // "<default>": the default picture's path

    // An empty bytes value means no file is written, and the dialog falls back to colour 0 and the
    // default picture path.
    QTest::newRow("no file: black and the default picture") << QByteArray() << 0 << "<default>";
    QTest::newRow("colour and picture from the file")
        << QByteArray(" 65280 \r\n/pics/sky.gif\r\n") << 0x00FF00 << "/pics/sky.gif";
    QTest::newRow("empty picture line") << QByteArray(" 255 \r\n\r\n") << 0xFF << "";
    QTest::newRow("first line not a number stays black")
        << QByteArray("green\r\n/pics/sky.gif\r\n") << 0 << "/pics/sky.gif";
}

void BackgroundTest::dialogLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint32, color);
    QFETCH(QString, picture);
    QTemporaryDir folder;
    if (!bytes.isEmpty())
        writeBg(folder, bytes);
    // The placeholder is swapped for the real default picture path, which depends on the temporary
    // folder.
    if (picture == "<default>")
        picture = QDir(folder.path()).filePath("dorvane.gif");
    ScriptedQuestions questions;
    BackgroundDialog dialog(folder.path(), questions);
    QCOMPARE(dialog.color(), color);
    // The swatch takes red from the low byte, green from the next and blue from the third. For
    // example 65280 = 0x00FF00 becomes QColor(0, 255, 0).
    QCOMPARE(swatch(&dialog), QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    QCOMPARE(text1(&dialog)->text(), picture);
    QCOMPARE(dialog.pictureFileName(), picture);
    // With no input file, bg.qzb must still be absent after loading. When a file was written, the
    // check passes trivially.
    QVERIFY(!QFile::exists(bgPath(folder)) || !bytes.isEmpty()); // loading writes nothing
}

void BackgroundTest::dialogLayout()
{
    QTemporaryDir folder;
    ScriptedQuestions questions;
    BackgroundDialog dialog(folder.path(), questions);
    QCOMPARE(dialog.objectName(), "bg");
    QCOMPARE(dialog.windowTitle(), "Background Options");
    // The dialog's flags must include neither a close button nor minimise and maximise buttons.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    // Object names and captions are checked together, so renaming a button or changing its caption
    // fails this loop.
    const struct
    {
        const char *name;
        const char *caption;
    } buttons[] = {{"Command1", "Background Color"},
                   {"Command2", "Background Image"},
                   {"Command4", "Cancel"},
                   {"Command3", "OK"}};
    for (const auto &button : buttons)
        QCOMPARE(dialog.findChild<QPushButton *>(button.name)->text(), button.caption);
}

void BackgroundTest::okWrites_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no bg.qzb
    QTest::addColumn<QString>("typed");     // "<untouched>" leaves Text1 alone
    QTest::addColumn<QByteArray>("after");  // "<default>" in it: the default picture's path

    // Even with the text untouched, OK rewrites the file in save's padded format, so an unpadded
    // input does not come back byte for byte.
    QTest::newRow("untouched writes back what was shown")
        << QByteArray("255\r\n/pics/a.gif\r\n") << "<untouched>"
        << QByteArray(" 255 \r\n/pics/a.gif\r\n");
    QTest::newRow("no file: black and the default picture")
        << QByteArray() << "<untouched>" << QByteArray(" 0 \r\n<default>\r\n");
    QTest::newRow("typed path written as typed")
        << QByteArray(" 16 \r\n/pics/a.gif\r\n") << "relative dir/b c.gif"
        << QByteArray(" 16 \r\nrelative dir/b c.gif\r\n");
    QTest::newRow("emptied path keeps the colour")
        << QByteArray(" 16 \r\n/pics/a.gif\r\n") << "" << QByteArray(" 16 \r\n\r\n");
}

void BackgroundTest::okWrites()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, typed);
    QFETCH(QByteArray, after);
    QTemporaryDir folder;
    if (!before.isEmpty())
        writeBg(folder, before);
    // The default picture path depends on the temporary folder, so it is put into the expected
    // bytes at run time.
    after.replace("<default>", QDir(folder.path()).filePath("dorvane.gif").toLocal8Bit());
    ScriptedQuestions questions;
    auto *dialog = new BackgroundDialog(folder.path(), questions);
    // With WA_DeleteOnClose set, the dialog deletes itself after it closes. The QPointer becomes
    // null at that point, which the last check waits for.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QDialog> alive(dialog);
    QSignalSpy changed(dialog, &BackgroundDialog::backgroundChanged);
    TopLevelInput::showActive(dialog);
    if (typed != "<untouched>") {
        // Ctrl+A then Backspace clears Text1 through real key events before the new path is typed.
        TopLevelInput::focus(text1(dialog));
        TopLevelInput::key(dialog, Qt::Key_A, Qt::ControlModifier);
        TopLevelInput::key(dialog, Qt::Key_Backspace);
        TopLevelInput::type(dialog, typed);
    }
    // Command3 is OK; it writes the file and emits backgroundChanged once, without asking any
    // question.
    click(dialog, "Command3");
    QCOMPARE(TestFiles::read(bgPath(folder)), after);
    QCOMPARE(changed.count(), 1);
    QVERIFY(questions.asked().isEmpty());
    // Deletion is deferred to the event loop, so QTRY_VERIFY keeps processing events until the
    // pointer clears.
    QTRY_VERIFY(!alive);
}

void BackgroundTest::colorButton_data()
{
    QTest::addColumn<Color>("answer");
    QTest::addColumn<qint32>("shown");

    QTest::newRow("chosen colour") << Color(0x0000FF) << 0x0000FF;
    QTest::newRow("chosen black") << Color(0) << 0;
    // An unset answer means the picker was cancelled, so the loaded colour 65280 = 0x00FF00 stays.
    QTest::newRow("cancelled keeps the colour") << Color() << 0x00FF00;
}

void BackgroundTest::colorButton()
{
    QFETCH(Color, answer);
    QFETCH(qint32, shown);
    QTemporaryDir folder;
    writeBg(folder, " 65280 \r\n/pics/a.gif\r\n");
    ScriptedQuestions questions;
    questions.answerColor(answer);
    BackgroundDialog dialog(folder.path(), questions);
    click(&dialog, "Command1");
    QCOMPARE(questions.last().kind, "color");
    // The picker is opened with the current colour as a decimal string, here the 65280 read from
    // the file.
    QCOMPARE(questions.last().text, "65280"); // starts at its current colour
    QCOMPARE(dialog.color(), shown);
    QCOMPARE(swatch(&dialog), QColor(shown & 0xFF, (shown >> 8) & 0xFF, (shown >> 16) & 0xFF));

    // The next opening starts where the last one ended.
    click(&dialog, "Command1");
    // The second opening starts from whatever the first left, either the chosen colour or the
    // unchanged one.
    QCOMPARE(questions.last().text, QString::number(shown));
    click(&dialog, "Command3");
    // OK then saves the shown colour, and it reads back from the file.
    QCOMPARE(Background::read(folder.path()).color, Color(shown));
}

void BackgroundTest::pictureButton_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");

    QTest::newRow("chosen file") << "/other/new.gif"
                                 << "/other/new.gif";
    // An empty file answer means the file dialog was cancelled, so Text1 keeps the loaded path.
    QTest::newRow("cancelled keeps the name") << ""
                                              << "/pics/a.gif";
}

void BackgroundTest::pictureButton()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    writeBg(folder, " 0 \r\n/pics/a.gif\r\n");
    ScriptedQuestions questions;
    questions.answerFile(answer);
    BackgroundDialog dialog(folder.path(), questions);
    click(&dialog, "Command2");
    QCOMPARE(questions.last().kind, "openFile");
    // The open-file question starts from the picture path currently in Text1.
    QCOMPARE(questions.last().text, "/pics/a.gif");
    QCOMPARE(text1(&dialog)->text(), shown);
    click(&dialog, "Command2");
    // The second opening starts from Text1's text after the first answer.
    QCOMPARE(questions.last().text, shown);
}

void BackgroundTest::cancelLeavesFile()
{
    QTemporaryDir folder;
    // The third line would be dropped by any save, so a byte-for-byte match proves Cancel wrote
    // nothing.
    const QByteArray before = "255\r\n/pics/a.gif\r\nextra\r\n";
    writeBg(folder, before);
    ScriptedQuestions questions;
    questions.answerColor(0x123456);
    auto *dialog = new BackgroundDialog(folder.path(), questions);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QDialog> alive(dialog);
    QSignalSpy changed(dialog, &BackgroundDialog::backgroundChanged);
    QSignalSpy withdrawn(dialog, &BackgroundDialog::backgroundWithdrawn);
    dialog->show();
    click(dialog, "Command1");
    text1(dialog)->setText("/elsewhere.gif");
    // Command4 is Cancel; it emits backgroundWithdrawn once and no backgroundChanged, even after
    // the colour and the path were changed.
    click(dialog, "Command4");
    QCOMPARE(withdrawn.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(TestFiles::read(bgPath(folder)), before);
    QTRY_VERIFY(!alive);
}

void BackgroundTest::failedWriteKeepsDialogOpen()
{
    QTemporaryDir folder;
    // A directory named bg.qzb makes the write fail whatever the process's permissions are.
    QVERIFY(QDir(folder.path()).mkdir("bg.qzb"));
    ScriptedQuestions questions;
    questions.answerColor(0xFF);
    BackgroundDialog dialog(folder.path(), questions);
    QSignalSpy changed(&dialog, &BackgroundDialog::backgroundChanged);
    dialog.show();
    click(&dialog, "Command1");
    text1(&dialog)->setText("/typed.gif");
    click(&dialog, "Command3");

    QCOMPARE(questions.last().kind, "message");
    QCOMPARE(questions.last().icon, Questions::Icon::Warning);
    QVERIFY2(questions.last().text.contains(QDir::toNativeSeparators(bgPath(folder))),
             qPrintable(questions.last().text));
    QCOMPARE(changed.count(), 0);
    QVERIFY(dialog.isVisible());
    // result() is 0 because the dialog was never accepted, and it stays visible.
    QCOMPARE(dialog.result(), 0);
    // The edits are still there for another try.
    QCOMPARE(dialog.color(), 0xFF);
    QCOMPARE(text1(&dialog)->text(), "/typed.gif");
    // The directory in bg.qzb's place is still a directory, so the failed write did not replace or
    // remove it.
    QVERIFY(QFileInfo(bgPath(folder)).isDir());
}

void BackgroundTest::enterPressesOkOrTheFocusedButton_data()
{
    QTest::addColumn<QByteArray>("focused");
    // For a picker button, outcome is the kind of question that Return opens; OK and Cancel close
    // the dialog.
    QTest::addColumn<QString>("outcome"); // "OK", "Cancel", or the question asked, still open

    QTest::newRow("in the picture box: OK") << QByteArray("Text1") << "OK";
    QTest::newRow("on OK: OK") << QByteArray("Command3") << "OK";
    QTest::newRow("on Background Color, tabbed to: the colour picker")
        << QByteArray("Command1") << "color";
    QTest::newRow("on Background Image, tabbed to: the file dialog")
        << QByteArray("Command2") << "openFile";
    QTest::newRow("on Cancel, tabbed to: Cancel") << QByteArray("Command4") << "Cancel";
}

void BackgroundTest::enterPressesOkOrTheFocusedButton()
{
    QFETCH(QByteArray, focused);
    QFETCH(QString, outcome);
    QTemporaryDir folder;
    const QByteArray before = "255\r\n/pics/a.gif\r\n";
    writeBg(folder, before);
    ScriptedQuestions questions;
    BackgroundDialog dialog(folder.path(), questions);
    QSignalSpy changed(&dialog, &BackgroundDialog::backgroundChanged);
    TopLevelInput::showActive(&dialog);
    TopLevelInput::focus(dialog.findChild<QWidget *>(focused));
    // Return goes to the top-level dialog. The text box and OK count as OK, and any other focused
    // button is pressed instead.
    TopLevelInput::key(&dialog, Qt::Key_Return);

    QStringList asked;
    // Only the kinds of the recorded questions are compared, in the order they were asked.
    for (const ScriptedQuestions::Asked &question : questions.asked())
        asked.append(question.kind);
    const bool closes = outcome == "OK" || outcome == "Cancel";
    QCOMPARE(asked, closes ? QStringList() : QStringList{outcome});
    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(changed.count(), outcome == "OK" ? 1 : 0);
    QCOMPARE(TestFiles::read(bgPath(folder)),
             outcome == "OK" ? QByteArray(" 255 \r\n/pics/a.gif\r\n") : before);
    // The picker was cancelled: the colour stays.
    QCOMPARE(dialog.color(), 255);
}

QTEST_MAIN(BackgroundTest)
#include "tst_background.moc"
