/*
 * Tests the frame's background, which it reads from bg.qzb: the colour and picture applied at
 * start-up, the default file written when the frame is loaded again from a Classic Style window,
 * the single background dialog reached from the menu, and the pending background request that a
 * timer tick applies. Each test makes a TestProgram over a fresh folder, writes the bg.qzb lines
 * with writeBg before calling FrameLoad, and checks the result through backgroundColor,
 * backgroundPicture and the scripted questions. The first line of bg.qzb is a colour number and
 * the second a picture path; the rows read the number as 0xBBGGRR, so 255 is red, 65280 green and
 * 16711680 blue.
 */
#include "Background.h"
#include "BackgroundDialog.h"
#include "ClassicWindow.h"
#include "OptionsDialog.h"
#include "TestProgram.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The colour the frame keeps when bg.qzb is absent or its first line is not a number.
const QColor Grey(0x80, 0x80, 0x80);

QString bgPath(const TestProgram &p)
{
    return QDir(p.folder.path()).filePath("bg.qzb");
}

void writeBg(TestProgram &p, const QStringList &lines)
{
    TestFiles::writeLines(p.folder.path(), "bg.qzb", lines);
}

QString shipPicture(TestProgram &p)
{
    const QString target = QDir(p.folder.path()).filePath("dorvane.gif");
    // The picture is put into the program folder so bg.qzb can name it by its absolute path.
    QFile::copy(QStringLiteral(VELMER_DORVANE_GIF), target);
    return target;
}

// Closes the frame beside a Classic Style window, then opens a Multi Style window from it,
// which loads the frame anew.
void loadFrameAnew(TestProgram &p)
{
    // Closing the frame asks "Quit Window?"; Yes lets it close while the Classic window keeps the
    // program running. laterLoadWritesDefault relies on this being the last question asked.
    p.questions.answerMessage(Questions::Answer::Yes);
    p.frame.close();
    // QTRY lets the event loop run until the Multi Style windows are gone, and only then reopens
    // the frame from the Classic window.
    QTRY_VERIFY(p.frame.multiWindows().isEmpty());
    p.frame.classicWindows().first()->menuItem("mnuMultiWindow")->trigger();
}
} // namespace

class FrameBackgroundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstLoad_data();
    void firstLoad();
    void unreadablePictureIsUnknownError();
    void laterLoadWritesDefault_data();
    void laterLoadWritesDefault();
    void laterLoadKeepsExistingFile();
    void menuOpensOneDialog();
    void dialogOkAppliesWithinTick();
    void cancelWithdrawsOptionsRequest();
    void requestWaitsForFile();
};

void FrameBackgroundTest::firstLoad_data()
{
    // An empty list means no bg.qzb is written, so the first row sees the design default.
    QTest::addColumn<QStringList>("lines"); // empty: no bg.qzb
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("picture");
    // In the expected text "<missing>" is replaced by the absolute path of gone.gif, as it is in
    // the lines.
    QTest::addColumn<QString>("message"); // "<missing>": the missing-picture path

    QTest::newRow("no file keeps the design grey") << QStringList() << Grey << false << "";
    // Spaces around the number are accepted: " 255 " is read as 255, which is red.
    QTest::newRow("colour, no picture")
        << QStringList{" 255 ", ""} << QColor(0xFF, 0, 0) << false << "";
    QTest::newRow("colour and shipped picture")
        << QStringList{" 16711680 ", "<shipped>"} << QColor(0, 0, 0xFF) << true << "";
    QTest::newRow("missing picture: message, colour stays")
        << QStringList{" 65280 ", "<missing>"} << QColor(0, 0xFF, 0) << false
        << "Background image '<missing>' was not found.";
    QTest::newRow("not a number keeps the grey") << QStringList{"blue", ""} << Grey << false << "";
}

void FrameBackgroundTest::firstLoad()
{
    QFETCH(QStringList, lines);
    QFETCH(QColor, color);
    QFETCH(bool, picture);
    QFETCH(QString, message);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    const QString missing = QDir(p.folder.path()).filePath("gone.gif");
    const QString shipped = shipPicture(p);
    // The placeholders are replaced before the file is written, so bg.qzb holds real paths.
    lines.replaceInStrings("<missing>", missing).replaceInStrings("<shipped>", shipped);
    message.replace("<missing>", missing);
    if (!lines.isEmpty())
        writeBg(p, lines);

    p.frame.FrameLoad();
    QCOMPARE(p.frame.backgroundColor(), color);
    QCOMPARE(!p.frame.backgroundPicture().isNull(), picture);
    if (message.isEmpty()) {
        QVERIFY(p.questions.asked().isEmpty());
    } else {
        QCOMPARE(p.questions.asked().size(), 1);
        QCOMPARE(p.questions.last().title, "Background not found");
        QCOMPARE(p.questions.last().text, message);
        QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
    }
    // Start-up goes on either way.
    QCOMPARE(p.frame.multiWindows().size(), 1);
    // A first load never creates bg.qzb: the file exists only if the row wrote it.
    QCOMPARE(QFile::exists(bgPath(p)), !lines.isEmpty());
}

void FrameBackgroundTest::unreadablePictureIsUnknownError()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    // The file has a picture name but text content. The load reports it under a different title
    // than a missing file, and the colour from the first line is still applied.
    const QString bad = TestFiles::write(p.folder.path(), "bad.gif", "not a picture");
    writeBg(p, {" 255 ", bad});
    p.frame.FrameLoad();
    QCOMPARE(p.questions.last().title, "Unknown Error!");
    QCOMPARE(p.frame.backgroundColor(), QColor(0xFF, 0, 0));
    QCOMPARE(p.frame.multiWindows().size(), 1);
}

void FrameBackgroundTest::laterLoadWritesDefault_data()
{
    QTest::addColumn<bool>("pictureThere");
    QTest::newRow("with the shipped picture") << true;
    QTest::newRow("without a picture") << false;
}

void FrameBackgroundTest::laterLoadWritesDefault()
{
    QFETCH(bool, pictureThere);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    // The default file written by the later load names the picture only when one was copied into
    // the folder.
    const QString picture = pictureThere ? shipPicture(p) : QString();
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    QVERIFY(!QFile::exists(bgPath(p)));
    QCOMPARE(p.frame.backgroundColor(), Grey);

    loadFrameAnew(p);
    // Expected default: colour 0, which reads as black, then the picture path if there is one,
    // each line ended by CR LF.
    QByteArray expected = "0\r\n";
    if (pictureThere)
        expected += picture.toLocal8Bit() + "\r\n";
    QCOMPARE(TestFiles::read(bgPath(p)), expected);
    QCOMPARE(p.frame.backgroundColor(), QColor(Qt::black));
    QCOMPARE(!p.frame.backgroundPicture().isNull(), pictureThere);
    if (pictureThere)
        QCOMPARE(p.frame.backgroundPicture().size(), QImage(picture).size());
    // The quit prompt from loadFrameAnew is still the last question, so writing the default asked
    // nothing.
    QCOMPARE(p.questions.last().title, "Quit Window?"); // nothing asked since
}

void FrameBackgroundTest::laterLoadKeepsExistingFile()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    p.frame.OpenClassicWindow();
    writeBg(p, {" 255 ", ""});
    loadFrameAnew(p);
    // The existing file is read and not rewritten; its empty second line survives as its own CR
    // LF.
    QCOMPARE(TestFiles::read(bgPath(p)), QByteArray(" 255 \r\n\r\n"));
    QCOMPARE(p.frame.backgroundColor(), QColor(0xFF, 0, 0));
}

void FrameBackgroundTest::menuOpensOneDialog()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    writeBg(p, {" 255 ", "/first.gif"});
    p.frame.FrameLoad();
    p.questions.clear();
    QAction *item = p.frame.menuItem("mnuBackground");
    QCOMPARE(item->text(), "&Background");
    item->trigger();
    auto *dialog = p.frame.findChild<BackgroundDialog *>("bg");
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // The dialog shows the picture path that was in the file when it was first opened.
    QCOMPARE(dialog->pictureFileName(), "/first.gif");

    // Shown again: the same dialog, not loaded again.
    writeBg(p, {" 0 ", "/second.gif"});
    item->trigger();
    QCOMPARE(p.frame.findChildren<BackgroundDialog *>().size(), 1);
    QCOMPARE(dialog->pictureFileName(), "/first.gif");
}

void FrameBackgroundTest::dialogOkAppliesWithinTick()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    const QString picture = shipPicture(p);
    writeBg(p, {" 255 ", picture});
    p.frame.FrameLoad();
    QVERIFY(!p.frame.backgroundPicture().isNull());
    p.frame.menuItem("mnuBackground")->trigger();
    auto *dialog = p.frame.findChild<BackgroundDialog *>("bg");
    // Scripts the colour that Command1's picker returns; 0x00FF00 is green in either byte order.
    p.questions.answerColor(0x00FF00);
    dialog->findChild<QPushButton *>("Command1")->click();
    // Clearing Text1 drops the picture name, so applying leaves no picture.
    dialog->findChild<QLineEdit *>("Text1")->clear();
    dialog->findChild<QPushButton *>("Command3")->click();
    // OK only raises the request flag; the frame applies it on a later tick, within 250 ms here.
    QVERIFY(p.frame.BackgroundChanged());

    QTRY_COMPARE_WITH_TIMEOUT(p.frame.backgroundColor(), QColor(0, 0xFF, 0), 250);
    QVERIFY(p.frame.backgroundPicture().isNull());
    QVERIFY(!p.frame.BackgroundChanged());
    // The dialog goes away after OK, but not at once, so QTRY waits for it.
    QTRY_VERIFY(!p.frame.findChild<BackgroundDialog *>("bg"));
}

void FrameBackgroundTest::cancelWithdrawsOptionsRequest()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    writeBg(p, {" 255 ", ""});
    p.frame.FrameLoad();
    p.frame.menuItem("mnuBackground")->trigger();
    // Rewritten after the dialog opened, so an Options OK request would apply green if nothing
    // withdrew it.
    writeBg(p, {" 65280 ", ""});

    p.frame.ShowOptions();
    auto *options = p.frame.findChild<OptionsDialog *>();
    QVERIFY(options);
    options->findChild<QPushButton *>("Command1")->click();
    QVERIFY(p.frame.BackgroundChanged());

    // Cancel (Command4) in the background dialog clears the request that the Options OK raised;
    // the colour then stays red over three ticks.
    p.frame.findChild<BackgroundDialog *>("bg")->findChild<QPushButton *>("Command4")->click();
    QVERIFY(!p.frame.BackgroundChanged());
    QTest::qWait(3 * BackgroundRequest::TickMs);
    QCOMPARE(p.frame.backgroundColor(), QColor(0xFF, 0, 0));

    // Without the Cancel the Options OK re-applies the file, missing picture message included.
    writeBg(p, {" 65280 ", "/gone.gif"});
    p.frame.ShowOptions();
    p.frame.findChild<OptionsDialog *>()->findChild<QPushButton *>("Command1")->click();
    QTRY_COMPARE(p.frame.backgroundColor(), QColor(0, 0xFF, 0));
    QTRY_COMPARE(p.questions.last().title, "Background not found");
    QTest::qWait(3 * BackgroundRequest::TickMs);
    // Counting the whole history shows the file's report appears once over three further ticks, so
    // the request is applied once and not on every tick.
    int reports = 0;
    for (const auto &asked : p.questions.asked())
        reports += asked.title == "Background not found";
    QCOMPARE(reports, 1);
}

void FrameBackgroundTest::requestWaitsForFile()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    // A request with no bg.qzb stays pending over three ticks and leaves the colour grey.
    p.frame.SetBackgroundChanged();
    QTest::qWait(3 * BackgroundRequest::TickMs);
    QVERIFY(p.frame.BackgroundChanged());
    QCOMPARE(p.frame.backgroundColor(), Grey);

    // Once the file appears, the next tick applies it and clears the flag.
    writeBg(p, {" 255 ", ""});
    QTRY_COMPARE(p.frame.backgroundColor(), QColor(0xFF, 0, 0));
    QVERIFY(!p.frame.BackgroundChanged());
}

QTEST_MAIN(FrameBackgroundTest)
#include "tst_framebackground.moc"
