/*
 * Drives OptionsDialog through its real widgets, found by object name, against a data.qzb file in
 * a temporary folder of each test's own. Program bundles that folder with a ScriptedQuestions that
 * records each question asked and a ScriptedSecretStore that holds the proxy password and counts
 * its reads, writes and removes. Program::open builds the dialog over these and shows it active,
 * so that TopLevelInput's keys and clicks reach it. Each test writes a file, opens the dialog,
 * edits as a person would, and ends with OK (Command1), Cancel (Command4) or the close box. It
 * then compares the 16 written lines, the store, the questions asked, and the backgroundChanged,
 * picksChanged and ProgramSettings::changed signals.
 */
#include "OptionsDialog.h"
#include "ScriptedQuestions.h"
#include "ScriptedSecretStore.h"
#include "SecretStore.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TestFiles.h"
#include "TextLines.h"
#include "TopLevelInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {
// A complete file as the dialog writes it, with no password so it survives a save unchanged.
QStringList fullFile()
{
    // Uses user "ann" and an empty password line, so an OK that puts any password in the store
    // writes these same lines back.
    return TestFiles::settingsLines("ann", "");
}

QStringList withLine(QStringList lines, int number, const QString &text)
{
    // number is 1-based like the file's own line numbers, so withLine(lines, 5, text) replaces
    // lines[4]. The list is taken by value, so the caller's copy is left as it was.
    lines[number - 1] = text;
    return lines;
}

// The 16 lines OK writes for the design values.
QStringList designFile()
{
    return {"Web Velmer 5.00 DATA",
            "-2147483640 ",
            " 12582912 ",
            "-2147483643 ",
            "",
            "",
            "",
            "",
            "",
            "",
            "Multi Style",
            "",
            "",
            "",
            "Do not show images",
            "Do not show frames"};
}

using Edit = std::function<void(OptionsDialog &)>;

template <typename W> W *part(OptionsDialog &dialog, const char *name)
{
    // A missing control ends the whole run with qFatal instead of failing one test, since every
    // caller dereferences the result at once.
    W *widget = dialog.findChild<W *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void click(OptionsDialog &dialog, const char *button)
{
    part<QPushButton>(dialog, button)->click();
}

void chooseSite(OptionsDialog &dialog, int row)
{
    auto *list = part<QListWidget>(dialog, "List1");
    // Clicks the centre of the row's rectangle in viewport coordinates, as a mouse would. type()
    // below treats row 0 as home and row 1 as search.
    TopLevelInput::click(list->viewport(), list->visualItemRect(list->item(row)).center());
}

// Replaces a box's text as a person does: to its box, select all, type. The home and search
// boxes share a place; the site is chosen first when its box is not the one shown.
void type(OptionsDialog &dialog, const char *box, const QString &text)
{
    auto *edit = part<QLineEdit>(dialog, box);
    if (edit->isHidden())
        chooseSite(dialog, qstrcmp(box, "hom") == 0 ? 0 : 1);
    TopLevelInput::focus(edit);
    // Ctrl+A and Delete empty the box through key events, so the dialog sees the same edits a
    // person would make.
    TopLevelInput::key(edit, Qt::Key_A, Qt::ControlModifier);
    TopLevelInput::key(edit, Qt::Key_Delete);
    TopLevelInput::type(edit, text);
}

bool readableByOthers(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Any group or other read or write bit counts, while the owner's bits are ignored.
    return (QFile::permissions(path) & others) != QFileDevice::Permissions();
}

// One program's worth of what the dialog needs, in a folder of its own.
struct Program
{
    QTemporaryDir folder;
    ScriptedQuestions questions;
    ScriptedSecretStore secrets;
    // Initialised from folder.path(), so it relies on folder being declared before it, since
    // members are built in declaration order.
    ProgramSettings settings{folder.path()};

    // Settings read and write the password through the same store the dialog is given, so both see
    // one set of secrets.
    Program() { settings.setSecretStore(&secrets); }
    QString path() const { return QDir(folder.path()).filePath("data.qzb"); }
    QString secretName() const { return SettingsFile::passwordSecretName(folder.path()); }
    void write(const QStringList &lines)
    {
        TestFiles::writeLines(folder.path(), "data.qzb", lines);
    }
    QStringList lines() const { return readTextLines(path()); }
    std::unique_ptr<OptionsDialog>
    open(OptionsDialog::Variant variant = OptionsDialog::Variant::MainProgram)
    {
        // Each call makes a new dialog over the same settings, questions and secrets, so a later
        // open sees what an earlier OK stored.
        auto dialog = std::make_unique<OptionsDialog>(settings, questions, secrets, variant);
        TopLevelInput::showActive(dialog.get());
        return dialog;
    }
};
} // namespace

// Registered so that these types can serve as QFETCH columns in the data rows.
Q_DECLARE_METATYPE(OptionsControls)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(OptionsDialog::Variant)
Q_DECLARE_METATYPE(std::optional<qint32>)

class OptionsDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loading_data();
    void loading();
    void writing_data();
    void writing();
    void cancelLeavesEverything_data();
    void cancelLeavesEverything();
    void okReloadsAndSignals_data();
    void okReloadsAndSignals();
    void colourButtons_data();
    void colourButtons();
    void enterPressesOkOrTheFocusedButton_data();
    void enterPressesOkOrTheFocusedButton();
    void passwordKeptInSecretStore();
    void oldPasswordMovesToStore();
    void noStoreKeepsPasswordOwnerOnly();
    void failedWriteWarnsAndStaysOpen();
    void storeOnlyWhereASecretIs_data();
    void storeOnlyWhereASecretIs();
    void optionsProgramLook_data();
    void optionsProgramLook();
};

void OptionsDialogTest::loading_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<OptionsControls>("expected");

    const OptionsControls design;
    // Without a file, every control must match a default-built OptionsControls.
    QTest::newRow("missing file keeps the design values") << false << QStringList() << design;

    OptionsControls full;
    full.textColor = 255;
    full.linkColor = 16711680;
    full.backColor = -2147483643;
    full.hom = "http://home.test/";
    full.sea = "http://search.test/";
    full.prox = "proxy.test";
    full.por = "8080";
    full.user = "ann";
    full.cookies = "Never submit cookies.";
    full.downdir = "/downloads";
    full.cookiedir = "/cookies";
    full.showImages = true;
    full.showFrames = true;
    full.list1Selection = 0;
    QTest::newRow("full file") << true << fullFile() << full;

    OptionsControls c = full;
    c.showImages = false;
    QTest::newRow("show images in lower case clears Check1")
        << true << withLine(fullFile(), 15, "show images") << c;
    c = full;
    c.showFrames = false;
    QTest::newRow("empty line 16 keeps Check2 cleared")
        << true << withLine(fullFile(), 16, "") << c;
    c = full;
    c.cookies.clear();
    QTest::newRow("unknown cookie text selects no entry")
        << true << withLine(fullFile(), 12, "Sometimes submit cookies.") << c;
    c = full;
    // Only the exact text "Classic Style" sets classicStyle, so this row expects full's Multi
    // Style before c.classicStyle is set for the next row.
    QTest::newRow("classic style in lower case selects Multi Style")
        << true << withLine(fullFile(), 11, "classic style") << c;
    c.classicStyle = true;
    QTest::newRow("Classic Style") << true << withLine(fullFile(), 11, "Classic Style") << c;
    c = full;
    c.textColor = design.textColor;
    // A colour line that does not parse as a number leaves the design colour in place.
    QTest::newRow("colour line that is no number keeps the design colour")
        << true << withLine(fullFile(), 2, "red") << c;
}

void OptionsDialogTest::loading()
{
    QFETCH(bool, fileExists);
    QFETCH(QStringList, lines);
    QFETCH(OptionsControls, expected);
    Program p;
    if (fileExists)
        p.write(lines);
    auto dialog = p.open();

    // controls() is compared first, and then each widget directly, so a mismatch between the
    // snapshot and what is shown also fails.
    QVERIFY(dialog->controls() == expected);
    QCOMPARE(part<QCheckBox>(*dialog, "Check1")->isChecked(), expected.showImages);
    QCOMPARE(part<QCheckBox>(*dialog, "Check2")->isChecked(), expected.showFrames);
    QCOMPARE(part<QRadioButton>(*dialog, "Option1")->isChecked(), expected.classicStyle);
    QCOMPARE(part<QRadioButton>(*dialog, "Option2")->isChecked(), !expected.classicStyle);
    QCOMPARE(part<QComboBox>(*dialog, "cookies")->currentText(), expected.cookies);
    QCOMPARE(part<QListWidget>(*dialog, "List1")->selectedItems().size(),
             expected.list1Selection < 0 ? 0 : 1);
    // Home is shown whether it was chosen or nothing was.
    QVERIFY(part<QLineEdit>(*dialog, "hom")->isVisible());
    QVERIFY(!part<QLineEdit>(*dialog, "sea")->isVisible());
    // Loading, even of odd lines, must not ask or warn about anything.
    QVERIFY(p.questions.asked().isEmpty());
}

void OptionsDialogTest::writing_data()
{
    QTest::addColumn<QStringList>("initial"); // empty: no data.qzb
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("expected");

    const Edit nothing = [](OptionsDialog &) {};
    // OK writes a complete file even when none existed before.
    QTest::newRow("no file: OK creates the 16 lines of the design values")
        << QStringList() << nothing << designFile();
    QTest::newRow("untouched file is written back as it was")
        << fullFile() << nothing << fullFile();
    QTest::newRow("Search chosen: typing goes to line 6, line 5 kept")
        << fullFile() << Edit([](OptionsDialog &d) {
               chooseSite(d, 1);
               QVERIFY(!part<QLineEdit>(d, "hom")->isVisible());
               QVERIFY(part<QLineEdit>(d, "sea")->isVisible());
               type(d, "sea", "http://other-search.test/");
           })
        << withLine(fullFile(), 6, "http://other-search.test/");
    QTest::newRow("Home chosen again edits line 5") << fullFile() << Edit([](OptionsDialog &d) {
        chooseSite(d, 1);
        chooseSite(d, 0);
        QVERIFY(part<QLineEdit>(d, "hom")->isVisible());
        type(d, "hom", "http://other-home.test/");
    }) << withLine(fullFile(), 5, "http://other-home.test/");
    QTest::newRow("typed port stored in line 8")
        << fullFile() << Edit([](OptionsDialog &d) { type(d, "por", "3128"); })
        << withLine(fullFile(), 8, "3128");
    QTest::newRow("Classic Style chosen")
        << fullFile() << Edit([](OptionsDialog &d) { part<QRadioButton>(d, "Option1")->click(); })
        << withLine(fullFile(), 11, "Classic Style");
    QTest::newRow("boxes cleared") << fullFile() << Edit([](OptionsDialog &d) {
        part<QCheckBox>(d, "Check1")->click();
        part<QCheckBox>(d, "Check2")->click();
    }) << withLine(withLine(fullFile(), 15, "Do not show images"), 16, "Do not show frames");
    QTest::newRow("unknown cookie text writes an empty line 12")
        << withLine(fullFile(), 12, "whatever") << nothing << withLine(fullFile(), 12, "");
}

void OptionsDialogTest::writing()
{
    QFETCH(QStringList, initial);
    QFETCH(Edit, edit);
    QFETCH(QStringList, expected);
    Program p;
    if (!initial.isEmpty())
        p.write(initial);
    auto dialog = p.open();
    edit(*dialog);
    click(*dialog, "Command1");

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(p.lines(), expected);
    // Every line, the last one included, ends in CRLF, so the file holds exactly 16 of them.
    QCOMPARE(TestFiles::read(p.path()).count("\r\n"), 16);
    QVERIFY(TestFiles::read(p.path()).endsWith("\r\n"));
}

void OptionsDialogTest::cancelLeavesEverything_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void OptionsDialogTest::cancelLeavesEverything()
{
    QFETCH(bool, closeBox);
    Program p;
    // Bytes no writer would produce, so any rewrite shows.
    const QByteArray before = "first\nsecond\r\n\r\nhttp://home.test/\nno end";
    TestFiles::write(p.folder.path(), "data.qzb", before);
    // Loaded before opening, so settingsBefore is what any reload after Cancel would have to
    // match.
    p.settings.load();
    const Settings settingsBefore = p.settings.value();
    auto dialog = p.open();
    QSignalSpy background(dialog.get(), &OptionsDialog::backgroundChanged);
    QSignalSpy picks(dialog.get(), &OptionsDialog::picksChanged);
    QSignalSpy reloaded(&p.settings, &ProgramSettings::changed);

    type(*dialog, "hom", "http://changed.test/");
    // A typed password must not reach the store when the dialog is cancelled.
    type(*dialog, "pass", "typed");
    part<QRadioButton>(*dialog, "Option1")->click();
    if (closeBox)
        dialog->close();
    else
        click(*dialog, "Command4");

    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(TestFiles::read(p.path()), before);
    QCOMPARE(p.secrets.size(), 0);
    // None of the three signals may fire on Cancel, not even the settings reload.
    QCOMPARE(background.count() + picks.count() + reloaded.count(), 0);
    QVERIFY(p.settings.value() == settingsBefore);
}

void OptionsDialogTest::okReloadsAndSignals_data()
{
    QTest::addColumn<OptionsDialog::Variant>("variant");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("main program reloads and asks the frame")
        << OptionsDialog::Variant::MainProgram << true;
    QTest::newRow("options program only writes") << OptionsDialog::Variant::OptionsProgram << false;
}

void OptionsDialogTest::okReloadsAndSignals()
{
    QFETCH(OptionsDialog::Variant, variant);
    QFETCH(bool, reloads);
    Program p;
    p.write(fullFile());
    auto dialog = p.open(variant);
    QSignalSpy background(dialog.get(), &OptionsDialog::backgroundChanged);
    QSignalSpy picks(dialog.get(), &OptionsDialog::picksChanged);
    QSignalSpy reloaded(&p.settings, &ProgramSettings::changed);
    QSignalSpy finished(dialog.get(), &QDialog::finished);

    type(*dialog, "hom", "http://new-home.test/");
    type(*dialog, "pass", "new password");
    type(*dialog, "por", "3128");
    click(*dialog, "Command1");

    QCOMPARE(finished.count(), 1);
    QCOMPARE(p.lines()[4], "http://new-home.test/");
    QCOMPARE(background.count(), reloads ? 1 : 0);
    QCOMPARE(picks.count(), reloads ? 1 : 0);
    QCOMPARE(reloaded.count(), reloads ? 1 : 0);
    // Only the main program reloads settings, and only it emits the two signals to the frame.
    if (reloads) {
        QCOMPARE(p.settings.value().HomePage, "http://new-home.test/");
        // The running browser gets the new password at once, and keeps its port.
        QCOMPARE(p.settings.value().ProxyPassword, "new password");
        QCOMPARE(p.settings.value().ProxyPort, "3128");
    } else {
        // This test never loads settings, so without the reload HomePage stays an empty string.
        QCOMPARE(p.settings.value().HomePage, QString());
    }
}

void OptionsDialogTest::colourButtons_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<std::optional<qint32>>("answer");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("written");

    // An empty optional scripts the colour picker as cancelled.
    const std::optional<qint32> cancelled;
    QTest::newRow("Text chosen") << QByteArray("dfsdf") << std::optional<qint32>(0x808080) << 2
                                 << " 8421504 ";
    QTest::newRow("Text cancelled keeps the colour")
        << QByteArray("dfsdf") << cancelled << 2 << " 255 ";
    QTest::newRow("Link chosen") << QByteArray("Command2") << std::optional<qint32>(0) << 3
                                 << " 0 ";
    QTest::newRow("Link cancelled keeps the colour")
        << QByteArray("Command2") << cancelled << 3 << " 16711680 ";
    QTest::newRow("Background chosen")
        << QByteArray("Command3") << std::optional<qint32>(0x00FF00) << 4 << " 65280 ";
    QTest::newRow("Background cancelled keeps the system colour")
        << QByteArray("Command3") << cancelled << 4 << "-2147483643 ";
}

void OptionsDialogTest::colourButtons()
{
    QFETCH(QByteArray, button);
    QFETCH(std::optional<qint32>, answer);
    QFETCH(int, line);
    QFETCH(QString, written);
    Program p;
    p.write(fullFile());
    auto dialog = p.open();
    // Scripted before the click, since the button asks for the colour while it is being clicked.
    p.questions.answerColor(answer);
    click(*dialog, button.constData());
    QCOMPARE(p.questions.asked().size(), 1);
    QCOMPARE(p.questions.last().kind, "color");

    if (answer) {
        // Label55 shows the text colour, Label56 the link and Label54 the background, which uses
        // the Window role while the other two use WindowText.
        const char *label = line == 2 ? "Label55" : line == 3 ? "Label56" : "Label54";
        const QPalette::ColorRole role = line == 4 ? QPalette::Window : QPalette::WindowText;
        const qint32 c = *answer;
        // The stored value keeps red in its low byte, so 0x00FF00 gives QColor(0, 255, 0) and
        // 0x808080 gives QColor(128, 128, 128).
        QCOMPARE(part<QLabel>(*dialog, label)->palette().color(role),
                 QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    click(*dialog, "Command1");
    QCOMPARE(p.lines(), withLine(fullFile(), line, written));
}

void OptionsDialogTest::enterPressesOkOrTheFocusedButton_data()
{
    QTest::addColumn<QByteArray>("focused");
    QTest::addColumn<bool>("keypad");     // the keypad's Enter rather than Return
    QTest::addColumn<QString>("outcome"); // "OK", "Cancel", or "color": the picker, still open

    QTest::newRow("in the home box: OK") << QByteArray("hom") << false << "OK";
    QTest::newRow("in the proxy server box: OK") << QByteArray("prox") << false << "OK";
    QTest::newRow("in the port box: OK") << QByteArray("por") << false << "OK";
    QTest::newRow("in the user box: OK") << QByteArray("user") << false << "OK";
    QTest::newRow("in the password box: OK") << QByteArray("pass") << false << "OK";
    QTest::newRow("in the download folder box: OK") << QByteArray("downdir") << false << "OK";
    QTest::newRow("in the cookie folder box: OK") << QByteArray("cookiedir") << false << "OK";
    QTest::newRow("keypad Enter in the proxy server box: OK") << QByteArray("prox") << true << "OK";
    QTest::newRow("in the sites list: OK") << QByteArray("List1") << false << "OK";
    QTest::newRow("in the cookie list: OK") << QByteArray("cookies") << false << "OK";
    QTest::newRow("on a check box: OK") << QByteArray("Check1") << false << "OK";
    QTest::newRow("on a start style: OK") << QByteArray("Option2") << false << "OK";
    QTest::newRow("on OK: OK") << QByteArray("Command1") << false << "OK";
    // Return on a push button reached by Tab presses that button. On any other control it presses
    // the default OK.
    QTest::newRow("on the Text button, tabbed to: its picker")
        << QByteArray("dfsdf") << false << "color";
    QTest::newRow("on Cancel, tabbed to: Cancel") << QByteArray("Command4") << false << "Cancel";
}

void OptionsDialogTest::enterPressesOkOrTheFocusedButton()
{
    QFETCH(QByteArray, focused);
    QFETCH(bool, keypad);
    QFETCH(QString, outcome);
    Program p;
    p.write(fullFile());
    const QByteArray before = TestFiles::read(p.path());
    auto dialog = p.open();
    // Focus is set before the key, so the key goes to the named control.
    TopLevelInput::focus(part<QWidget>(*dialog, focused.constData()));
    if (keypad)
        TopLevelInput::key(dialog.get(), Qt::Key_Enter, Qt::KeypadModifier);
    else
        TopLevelInput::key(dialog.get(), Qt::Key_Return);

    QStringList asked;
    for (const ScriptedQuestions::Asked &question : p.questions.asked())
        asked.append(question.kind);
    // Only the colour button asks a question. Its picker is scripted with no answer and the dialog
    // stays open.
    QCOMPARE(asked, outcome == "color" ? QStringList{"color"} : QStringList{});
    QCOMPARE(dialog->isVisible(), outcome == "color");
    if (outcome == "OK")
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    if (outcome == "Cancel")
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Written back unchanged at OK, untouched otherwise: no colour turned black on the way.
    QCOMPARE(p.lines(), fullFile());
    // When OK was not pressed, the file's bytes must be exactly those written before.
    if (outcome != "OK")
        QCOMPARE(TestFiles::read(p.path()), before);
}

void OptionsDialogTest::passwordKeptInSecretStore()
{
    Program p;
    p.write(fullFile());
    auto dialog = p.open();
    auto *password = part<QLineEdit>(*dialog, "pass");
    // The password box hides its text while it is typed.
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    type(*dialog, "pass", "s3cret");
    click(*dialog, "Command1");

    QCOMPARE(p.lines()[9], QString());
    QVERIFY(!TestFiles::read(p.path()).contains("s3cret"));
    QCOMPARE(p.secrets.value(p.secretName()), "s3cret");

    // Opened again, the dialog shows the stored password; OK keeps it where it is.
    auto again = p.open();
    QCOMPARE(part<QLineEdit>(*again, "pass")->text(), "s3cret");
    click(*again, "Command1");
    QCOMPARE(p.lines()[9], QString());
    QCOMPARE(p.secrets.value(p.secretName()), "s3cret");

    // Emptied, it leaves the store.
    auto third = p.open();
    // Cleared directly, so OK sees an empty password, which removes the stored secret.
    part<QLineEdit>(*third, "pass")->clear();
    click(*third, "Command1");
    QVERIFY(!p.secrets.contains(p.secretName()));
    QCOMPARE(p.settings.value().ProxyPassword, QString());
}

void OptionsDialogTest::oldPasswordMovesToStore()
{
    Program p;
    p.write(withLine(fullFile(), 10, "old secret"));
    p.settings.load();
    QCOMPARE(p.settings.value().ProxyPassword, "old secret");
    auto dialog = p.open();
    QCOMPARE(part<QLineEdit>(*dialog, "pass")->text(), "old secret");
    click(*dialog, "Command1");

    QCOMPARE(p.lines(), fullFile());
    QCOMPARE(p.secrets.value(p.secretName()), "old secret");
    QCOMPARE(p.settings.value().ProxyPassword, "old secret");
}

void OptionsDialogTest::noStoreKeepsPasswordOwnerOnly()
{
    Program p;
    p.write(fullFile());
    // ReadOther is added first, so the check below shows that writing the password takes it away.
    QFile::setPermissions(p.path(), QFile::permissions(p.path()) | QFileDevice::ReadOther);
    p.secrets.setAvailable(false);
    auto dialog = p.open();
    type(*dialog, "pass", "s3cret");
    click(*dialog, "Command1");

    QVERIFY(!dialog->isVisible());
    QCOMPARE(p.lines(), withLine(fullFile(), 10, "s3cret"));
    QVERIFY(!readableByOthers(p.path()));
    QCOMPARE(p.settings.value().ProxyPassword, "s3cret");
    auto again = p.open();
    QCOMPARE(part<QLineEdit>(*again, "pass")->text(), "s3cret");
}

void OptionsDialogTest::failedWriteWarnsAndStaysOpen()
{
    Program p;
    // A folder where the file belongs: permissions would not stop a test run as root.
    QVERIFY(QDir(p.folder.path()).mkdir("data.qzb"));
    auto dialog = p.open();
    QSignalSpy background(dialog.get(), &OptionsDialog::backgroundChanged);
    QSignalSpy picks(dialog.get(), &OptionsDialog::picksChanged);
    QSignalSpy reloaded(&p.settings, &ProgramSettings::changed);
    type(*dialog, "hom", "http://kept.test/");
    type(*dialog, "pass", "s3cret");
    click(*dialog, "Command1");

    // The dialog stays open with the typed text, so no input is lost.
    QVERIFY(dialog->isVisible());
    QCOMPARE(part<QLineEdit>(*dialog, "hom")->text(), "http://kept.test/");
    QCOMPARE(p.questions.asked().size(), 1);
    const ScriptedQuestions::Asked warning = p.questions.last();
    QCOMPARE(warning.kind, "message");
    QCOMPARE(warning.icon, Questions::Icon::Warning);
    QCOMPARE(warning.buttons, Questions::Buttons::Ok);
    QCOMPARE(warning.title, "Web Velmer 5.00 - Options");
    // The warning names the file with native separators and never shows the password.
    QVERIFY2(warning.text.contains(QDir::toNativeSeparators(p.path())), qPrintable(warning.text));
    QVERIFY(!warning.text.contains("s3cret"));
    QCOMPARE(background.count() + picks.count() + reloaded.count(), 0);
}

void OptionsDialogTest::storeOnlyWhereASecretIs_data()
{
    QTest::addColumn<OptionsDialog::Variant>("variant");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("hanging");
    QTest::addColumn<int>("reads");
    QTest::addColumn<bool>("warned"); // at opening, that the store did not answer
    const auto browser = OptionsDialog::Variant::MainProgram;
    const auto options = OptionsDialog::Variant::OptionsProgram;
    QTest::newRow("browser, no user: store never asked") << browser << "" << true << 0 << false;
    QTest::newRow("options program, no user: store never asked")
        << options << "" << true << 0 << false;
    QTest::newRow("browser, user, store answers: read once")
        << browser << "ann" << false << 1 << false;
    QTest::newRow("browser, user, store hangs: said so, OK still writes")
        << browser << "ann" << true << 1 << true;
    QTest::newRow("options program, user, store hangs: said so, OK still writes")
        << options << "ann" << true << 1 << true;
}

// Opening and OK-ing the dialog with no password typed: the store is asked only for a proxy
// login's password, and a store that never answers neither holds up OK nor the file.
void OptionsDialogTest::storeOnlyWhereASecretIs()
{
    QFETCH(OptionsDialog::Variant, variant);
    QFETCH(QString, user);
    QFETCH(bool, hanging);
    QFETCH(int, reads);
    QFETCH(bool, warned);
    Program p;
    p.write(withLine(fullFile(), 9, user));
    // The secret is stored before opening, and setUpWrites excludes this write from the count
    // below.
    p.secrets.write(p.secretName(), "s3cret");
    const int setUpWrites = p.secrets.writes();
    p.secrets.setHanging(hanging);

    auto dialog = p.open(variant);
    QCOMPARE(p.secrets.reads(), reads);
    // A hanging store is read once while opening, and the dialog warns about it.
    QCOMPARE(p.questions.asked().size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
        QVERIFY(!p.questions.last().text.contains("s3cret"));
    }
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    auto *home = part<QLineEdit>(*dialog, "hom");
    home->setFocus();
    home->selectAll();
    for (const char c : QByteArray("http://typed.test/"))
        QTest::keyClick(dialog->windowHandle(), c);
    auto *ok = part<QPushButton>(*dialog, "Command1");
    // The keys and the click at OK's centre, mapped into dialog coordinates, go to the dialog's
    // window handle.
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                      ok->mapTo(dialog.get(), ok->rect().center()));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(p.lines(), withLine(withLine(fullFile(), 9, user), 5, "http://typed.test/"));
    // Nothing changed in the store, and OK asked it nothing more.
    QCOMPARE(p.secrets.reads(), reads);
    // OK with no password typed neither writes nor removes the secret, beyond the set-up write.
    QCOMPARE(p.secrets.writes() - setUpWrites + p.secrets.removes(), 0);
    // The store is unhung before the secret is read back, since a hanging store does not answer.
    p.secrets.setHanging(false);
    QCOMPARE(p.secrets.value(p.secretName()), "s3cret");
}

void OptionsDialogTest::optionsProgramLook_data()
{
    QTest::addColumn<OptionsDialog::Variant>("variant");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<bool>("greyParts");
    QTest::newRow("main program") << OptionsDialog::Variant::MainProgram << true << false;
    QTest::newRow("options program") << OptionsDialog::Variant::OptionsProgram << false << true;
}

void OptionsDialogTest::optionsProgramLook()
{
    QFETCH(OptionsDialog::Variant, variant);
    QFETCH(bool, underlined);
    QFETCH(bool, greyParts);
    Program p;
    auto dialog = p.open(variant);
    const QColor grey(0xC0, 0xC0, 0xC0);

    QCOMPARE(dialog->objectName(), "options");
    QCOMPARE(dialog->windowTitle(), "Web Velmer 5.00 - Options");
    // The dialog background is grey C0C0C0 in both variants.
    QCOMPARE(dialog->palette().color(QPalette::Window), grey);
    const QFont link = part<QLabel>(*dialog, "Label56")->font();
    QVERIFY(link.bold());
    QCOMPARE(link.underline(), underlined);
    for (const char *name :
         {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Check1", "Check2"}) {
        QWidget *widget = part<QWidget>(*dialog, name);
        QVERIFY2(widget->autoFillBackground(), name);
        // Frames and check boxes fill their own background, and only the options program makes it
        // grey.
        QCOMPARE(widget->palette().color(QPalette::Window) == grey, greyParts);
    }
    // The rest is the same dialog.
    auto *home = part<QLineEdit>(*dialog, "hom");
    // The home box draws green text on black in both variants.
    QCOMPARE(home->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(home->palette().color(QPalette::Text), QColor(0, 0xFF, 0));
    QCOMPARE(part<QLineEdit>(*dialog, "pass")->echoMode(), QLineEdit::Password);
}

QTEST_MAIN(OptionsDialogTest)
#include "tst_optionsdialog.moc"
