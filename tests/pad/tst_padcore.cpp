/*
 * Tests the Pad's window-free logic with data-driven QTest rows. PadFile converts between file
 * text and the editor's LF-only text and detects a line-end style, PadTools reverses lines and
 * counts characters, and PadLayout places the text box in twips. The Character Count case runs
 * PadTools::characterCount against a ScriptedQuestions object that has input answers queued in
 * advance. It then reads back every box shown, in order, so prompts, warnings and results are
 * checked as one list. QTEST_GUILESS_MAIN runs all of it without a GUI application.
 */
#include "PadFile.h"
#include "PadLayout.h"
#include "PadTools.h"
#include "ScriptedQuestions.h"

#include <QTemporaryDir>
#include <QTest>

// Registers LineEnd with the meta-type system, so QTest::addColumn<LineEnd> and QFETCH can carry
// it as row data.
Q_DECLARE_METATYPE(LineEnd)

// The Pad's rules apart from its window: line ends, the text tools, the Character Count
// questions and the layout in twips.
class PadCoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineEnds_data();
    void lineEnds();
    void unreadableFiles();
    void reverseLines_data();
    void reverseLines();
    void characterCount_data();
    void characterCount();
    void countIsNotSixteenBit();
    void textBox_data();
    void textBox();
};

void PadCoreTest::lineEnds_data()
{
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<LineEnd>("style");
    QTest::addColumn<QString>("writtenBack");
    // Each row is checked three ways: file text to editor text, the style detected in the file
    // text, and editor text written back in that style. Where writtenBack equals fileText, the
    // round trip loses nothing.
    QTest::newRow("CR LF") << "a\r\nb\r\n"
                           << "a\nb\n"
                           << LineEnd::CrLf << "a\r\nb\r\n";
    QTest::newRow("LF") << "a\nb\n"
                        << "a\nb\n"
                        << LineEnd::Lf << "a\nb\n";
    QTest::newRow("lone CR") << "a\rb\r"
                             << "a\nb\n"
                             << LineEnd::Cr << "a\rb\r";
    QTest::newRow("CR LF, no final line end") << "a\r\nb"
                                              << "a\nb" << LineEnd::CrLf << "a\r\nb";
    QTest::newRow("blank lines in CR LF") << "\r\n\r\na"
                                          << "\n\na" << LineEnd::CrLf << "\r\n\r\na";
    // With no line end to detect, the expected style is whatever PadFile::platformLineEnd() gives
    // on the machine that runs the test.
    QTest::newRow("no line end: the platform's") << "abc"
                                                 << "abc" << PadFile::platformLineEnd() << "abc";
    // LF appears first in "a\nb\r\nc\rd", so LF is detected and all three separators are written
    // back as LF; here the written text differs from the file text.
    QTest::newRow("mixed: the first one found wins") << "a\nb\r\nc\rd"
                                                     << "a\nb\nc\nd" << LineEnd::Lf << "a\nb\nc\nd";
}

void PadCoreTest::lineEnds()
{
    QFETCH(QString, fileText);
    QFETCH(QString, editorText);
    QFETCH(LineEnd, style);
    QFETCH(QString, writtenBack);
    QCOMPARE(PadFile::toEditorText(fileText), editorText);
    QCOMPARE(PadFile::detectLineEnd(fileText), style);
    QCOMPARE(PadFile::toFileText(editorText, style), writtenBack);
}

// Reading a missing name, reading a folder and writing over a folder must all fail; the missing
// read and the folder write must also carry a non-empty error text.
void PadCoreTest::unreadableFiles()
{
    QTemporaryDir dir;
    const PadFile::ReadResult missing = PadFile::read(dir.filePath(QStringLiteral("none.txt")));
    QVERIFY(!missing.ok);
    QVERIFY(!missing.error.isEmpty());
    // A folder path exists but is not a readable file, so it must fail just as the missing name
    // does; only ok is checked here.
    QVERIFY(!PadFile::read(dir.path()).ok);
    const SaveResult intoFolder = PadFile::write(dir.path(), QStringLiteral("x"), LineEnd::Lf);
    QVERIFY(!intoFolder.ok);
    QVERIFY(!intoFolder.error.isEmpty());
}

void PadCoreTest::reverseLines_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reversed");
    // A reversal always starts with a line end, even for empty input, which comes back as just
    // "\n".
    QTest::newRow("abc: a line end, then cba") << "abc"
                                               << "\ncba";
    QTest::newRow("empty: a lone line end") << ""
                                            << "\n";
    // Each line is reversed where it stands rather than the lines being swapped: "ab\ncd" becomes
    // "\nba\ndc".
    QTest::newRow("two lines keep their order") << "ab\ncd"
                                                << "\nba\ndc";
    QTest::newRow("a final line end gives an empty last line") << "ab\n"
                                                               << "\nba\n";
    // The four-byte UTF-8 character is two UTF-16 units in a QString, and reversing unit by unit
    // would swap them. Here a, the character, z must come back as a line end, z, the character
    // whole, a.
    QTest::newRow("a character beyond 16 bits stays whole")
        << QString::fromUtf8("a\xF0\x9F\x98\x80z")
        << QString::fromUtf8("\nz\xF0\x9F\x98\x80"
                             "a");
}

void PadCoreTest::reverseLines()
{
    QFETCH(QString, source);
    QFETCH(QString, reversed);
    QCOMPARE(PadTools::reverseLines(source), reversed);
}

void PadCoreTest::characterCount_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QStringList>("answers"); // "<cancel>" cancels the input box
    QTest::addColumn<QStringList>("asked");   // title: text
    const QString ask = QStringLiteral("Please enter character: Please enter character to count.");
    const QString tooMany =
        QStringLiteral("Too many characters!: Only one character is permitted.");
    QTest::newRow("a in Banana") << "Banana" << QStringList{"a"}
                                 << QStringList{ask, "Character Count Results: 3 instance(s) of "
                                                     "'a' were found."};
    QTest::newRow("A in Banana: case matters")
        << "Banana" << QStringList{"A"}
        << QStringList{ask, "Character Count Results: 0 instance(s) of 'A' were found."};
    // Answers are used in order. "an" is two characters, so the warning shows and the prompt is
    // asked again; that prompt takes "n", and Banana holds two of them.
    QTest::newRow("two characters: warned and asked again")
        << "Banana" << QStringList{"an", "n"}
        << QStringList{ask, tooMany, ask,
                       "Character Count Results: 2 instance(s) of 'n' were found."};
    // Cancelling the input ends the command with no result box, whether it happens at once or at
    // the prompt repeated after a warning.
    QTest::newRow("Cancel at once: no result")
        << "Banana" << QStringList{"<cancel>"} << QStringList{ask};
    QTest::newRow("Cancel after a warning: no result")
        << "Banana" << QStringList{"abc", "<cancel>"} << QStringList{ask, tooMany, ask};
    // An empty answer also ends the command silently, with no length warning and no result.
    QTest::newRow("an empty answer: no result") << "Banana" << QStringList{""} << QStringList{ask};
    // Counting is by whole characters. The scope holds two of the four-byte character around an x,
    // and the answer, two UTF-16 units long, is accepted as one character.
    QTest::newRow("a character beyond 16 bits is one character")
        << QString::fromUtf8("\xF0\x9F\x98\x80x\xF0\x9F\x98\x80")
        << QStringList{QString::fromUtf8("\xF0\x9F\x98\x80")}
        << QStringList{ask, QString::fromUtf8("Character Count Results: 2 instance(s) of "
                                              "'\xF0\x9F\x98\x80' were found.")};
}

void PadCoreTest::characterCount()
{
    QFETCH(QString, scope);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, asked);
    // Every answer is queued before the command runs, so each prompt takes the next one.
    // "<cancel>" becomes std::nullopt, the value a cancelled input box gives.
    ScriptedQuestions questions;
    for (const QString &answer : answers) {
        if (answer == QLatin1String("<cancel>"))
            questions.answerInput(std::nullopt);
        else
            questions.answerInput(answer);
    }
    PadTools::characterCount(questions, scope);
    QStringList seen;
    for (const ScriptedQuestions::Asked &question : questions.asked())
        seen.append(question.title + QStringLiteral(": ") + question.text);
    QCOMPARE(seen, asked);
    // Besides the texts, the too-many warning must carry the Warning icon and the result box no
    // icon at all.
    for (const ScriptedQuestions::Asked &question : questions.asked()) {
        if (question.title == QLatin1String("Too many characters!"))
            QCOMPARE(question.icon, Questions::Icon::Warning);
        if (question.title == QLatin1String("Character Count Results"))
            QCOMPARE(question.icon, Questions::Icon::None);
    }
}

void PadCoreTest::countIsNotSixteenBit()
{
    // 70000 is above 65535, so a 16-bit counter would wrap to 4464; both the count and the
    // reversal must handle the full length.
    const QString scope = QString(70000, u'a') + QStringLiteral("b");
    QCOMPARE(PadTools::countCharacter(scope, QStringLiteral("a")), qsizetype(70000));
    const QString reversed = PadTools::reverseLines(scope);
    // Reversal adds exactly one character, the leading line end, so 70001 characters come back as
    // 70002.
    QCOMPARE(reversed.size(), scope.size() + 1);
    // Reversing seventy thousand a's followed by b puts b first, right after that line end.
    QVERIFY(reversed.startsWith(QStringLiteral("\nba")));
}

void PadCoreTest::textBox_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("statusHeight");
    QTest::addColumn<bool>("applied"); // false: the box keeps its place
    QTest::addColumn<QRect>("box");
    // Width is 6855 − 40 = 6815. Height is 3155, so 3855 − 480 − 3155 leaves 220 twips under the
    // box with a 200-twip status bar.
    QTest::newRow("design size, thin status bar")
        << QSize(6855, 3855) << 200 << true << QRect(0, 480, 6815, 3155);
    // With a 345-twip status bar, the box ends exactly on top of it: 3855 − 480 − 345 = 3030.
    QTest::newRow("a taller status bar keeps the box above it")
        << QSize(6855, 3855) << 345 << true << QRect(0, 480, 6815, 3030);
    // A 40-twip width leaves nothing after the 40-twip margin, and 700 − 480 − 220 is also zero,
    // yet a zero-size box is still placed rather than refused.
    QTest::newRow("just room for nothing") << QSize(40, 700) << 0 << true << QRect(0, 480, 0, 0);
    // A minimised window reports a zero client size, and no box is placed, whatever the status bar
    // height.
    QTest::newRow("minimised: left alone") << QSize(0, 0) << 300 << false << QRect();
    // 600 − 480 leaves 120 twips, less than the 200-twip status bar alone, so no box fits.
    QTest::newRow("too low: left alone") << QSize(5000, 600) << 200 << false << QRect();
}

void PadCoreTest::textBox()
{
    QFETCH(QSize, client);
    QFETCH(int, statusHeight);
    QFETCH(bool, applied);
    QFETCH(QRect, box);
    // A value means the layout is applied and std::nullopt means the box keeps its place; the
    // rectangle is compared only when there is one.
    const std::optional<QRect> placed = PadLayout::textBox(client, statusHeight);
    QCOMPARE(placed.has_value(), applied);
    if (placed)
        QCOMPARE(*placed, box);
}

QTEST_GUILESS_MAIN(PadCoreTest)
#include "tst_padcore.moc"
