/*
 * Checks that three ways of splitting history.txt into lines agree: TextLineReader over a buffer,
 * forEachLine over the whole file's bytes, and forEachLine over each block that LineBlocks hands
 * out, at several block sizes. Each data row comes from a Text, which keeps the file's bytes and
 * the lines expected from them side by side. The rows treat CR LF, LF and a lone CR each as one
 * line end, and count a last line without a line end. Several rows put a line end right at the
 * 16-byte scan step, at TextLineReader's chunk edge or at History::ReadBlock's edge.
 */
#include "History.h"
#include "HistoryScan.h"
#include "TestFiles.h"
#include "TextLines.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace HistoryInternals;

namespace {
// TextLineReader reads its device this many bytes at a time.
constexpr qsizetype ReaderChunk = 64 * 1024;

// Bytes of a file and the lines they hold, built line by line.
struct Text
{
    QByteArray bytes;
    QByteArrayList lines;

    // Appends text plus end to bytes but only text to lines, so an empty end makes a last line
    // with no line end.
    Text &line(const QByteArray &text, const QByteArray &end)
    {
        bytes += text + end;
        lines += text;
        return *this;
    }

    // Short lines, then one whose line end starts at position at.
    Text &lineEndingAt(qsizetype at, const QByteArray &end)
    {
        // Adds 9-byte numbered lines until at most 16 bytes remain before at, then fills up to at
        // with 'z'. For at = 20: one numbered line takes bytes 0 to 8, eleven 'z' follow, and the
        // end starts at byte 20.
        for (int i = 0; at - bytes.size() > 16; ++i)
            line(QByteArray::number(i).rightJustified(8, '0'), "\n");
        return line(QByteArray(at - bytes.size(), 'z'), end);
    }
};

// The bytes are taken by copy because QBuffer wraps a non-const QByteArray.
QByteArrayList readerLines(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TextLineReader reader(buffer);
    QByteArrayList lines;
    QByteArray line;
    while (reader.nextBytes(line))
        lines += line;
    return lines;
}

QByteArrayList scannedLines(QByteArrayView bytes)
{
    QByteArrayList lines;
    forEachLine(bytes, [&](QByteArrayView line) {
        // Copies each view, since the view points into bytes owned by the caller.
        lines += line.toByteArray();
        return true;
    });
    return lines;
}

QByteArrayList scannedInBlocks(const QString &path, qsizetype blockSize)
{
    LineBlocks blocks(path, blockSize);
    QByteArrayList lines;
    QByteArrayView block;
    // Lines of each block are appended in order, so the result matches the file's lines only when
    // no line and no CR LF is split between two blocks.
    while (blocks.next(block))
        lines += scannedLines(block);
    return lines;
}

QByteArray firstDifference(const QByteArrayList &got, const QByteArrayList &expected)
{
    qsizetype i = 0;
    while (i < got.size() && i < expected.size() && got.at(i) == expected.at(i))
        ++i;
    const auto shown = [](const QByteArrayList &lines, qsizetype i) {
        // Shows at most 40 bytes as hex, or "none" when that list has already ended.
        return i < lines.size() ? '"' + lines.at(i).left(40).toHex(' ') + '"' : QByteArray("none");
    };
    return "line " + QByteArray::number(i) + ": " + shown(got, i) + " instead of " +
           shown(expected, i) + " (" + QByteArray::number(got.size()) + " lines instead of " +
           QByteArray::number(expected.size()) + ")";
}
} // namespace

class HistoryScanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitsLinesAsTextLineReader_data();
    void splitsLinesAsTextLineReader();
};

void HistoryScanTest::splitsLinesAsTextLineReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("lines");
    const auto row = [](const char *name, const Text &text) {
        // Both columns come from the same Text, so each row's bytes and lines always match.
        QTest::newRow(name) << text.bytes << text.lines;
    };
    row("CR LF", Text().line("a", "\r\n").line("b", "\r\n"));
    row("LF", Text().line("a", "\n").line("b", "\n"));
    row("lone CR", Text().line("a", "\r").line("b", "\r"));
    // The first CR is alone and ends line "a"; the CR LF after it ends an empty line.
    row("CR CR LF", Text().line("a", "\r").line("", "\r\n").line("b", "\r\n"));
    row("LF CR", Text().line("a", "\n").line("", "\r").line("b", "\n"));
    row("mixed", Text().line("a", "\r\n").line("b", "\n").line("c", "\r").line("d", "\r\n"));
    row("last line without a line end", Text().line("a", "\r\n").line("b", ""));
    row("empty lines", Text().line("", "\r\n").line("", "\n").line("", "\r").line("", "\r\n"));
    row("a line end alone", Text().line("", "\n"));
    row("empty file", Text());
    row("file ending in CR", Text().line("a", "\r\n").line("b", "\r"));
    // Two CRs give two lines, the second empty, and no third line after the final CR.
    row("file ending in CR CR", Text().line("a", "\r").line("", "\r"));
    row("NUL bytes", Text().line(QByteArray("a\0b", 3), "\r\n").line(QByteArray(1, '\0'), "\n"));
    row("very long line", Text().line(QByteArray(1024 * 1024, 'v'), "\r\n").line("after", ""));
    row("UTF-8 multibyte, continuation bytes 0x8A and 0x8D",
        Text()
            .line("http://b\xc3\xbcro.test/", "\r\n")
            .line("\xc4\x8a\xc4\x8d", "\r")
            .line("\xe2\x82\xac", "\n")
            .line("\xf0\x9f\x98\x80", ""));
    row("bytes that are not UTF-8", Text().line("\xff\xfe\x8d\x8a", "\r\n").line("\xc3", "\r"));
    {
        // The scan looks at sixteen bytes at a time.
        Text text;
        const QByteArray ends[] = {"\r\n", "\n", "\r"};
        // Lengths 0 to 40 with ends cycling through CR LF, LF and CR put line ends of every kind
        // at many offsets within a 16-byte step.
        for (int length = 0; length <= 40; ++length)
            text.line(QByteArray(length, char('a' + length % 26)), ends[length % 3]);
        row("a line end at every position of a 16-byte step", text);
    }
    row("CR LF across TextLineReader's chunk edge",
        Text().lineEndingAt(ReaderChunk - 1, "\r\n").line("y", ""));
    row("lone CR at TextLineReader's chunk edge",
        Text().lineEndingAt(ReaderChunk - 1, "\r").line("y", ""));
    row("CR CR LF, LF past TextLineReader's chunk edge",
        Text().lineEndingAt(ReaderChunk - 2, "\r").line("", "\r\n").line("y", ""));
    row("file ending in CR at TextLineReader's chunk edge",
        Text().lineEndingAt(ReaderChunk - 1, "\r"));
    row("CR LF across the scan's read-block edge",
        Text().lineEndingAt(History::ReadBlock - 1, "\r\n").line("y", ""));
    row("lone CR at the scan's read-block edge",
        Text().lineEndingAt(History::ReadBlock - 1, "\r").line("y", ""));
    row("CR CR LF, LF past the scan's read-block edge",
        Text().lineEndingAt(History::ReadBlock - 2, "\r").line("", "\r\n").line("y", ""));
    row("line across the scan's read-block edge",
        Text().lineEndingAt(History::ReadBlock + 5, "\r\n").line("y", "\r\n"));
}

// history.txt is scanned whole (Exit's save) and a block of lines at a time (the look-ups and
// the window's list); every store reader goes through TextLineReader. All must see the same
// lines.
void HistoryScanTest::splitsLinesAsTextLineReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, lines);
    QTemporaryDir dir;
    // The file goes under History::FileName, so the block scan reads a real history file from
    // disk.
    const QString path = TestFiles::write(dir.path(), History::FileName, bytes);

    const QByteArrayList read = readerLines(bytes);
    QVERIFY2(read == lines, "TextLineReader, " + firstDifference(read, lines));
    const QByteArrayList whole = scannedLines(FileBytes(path).bytes());
    QVERIFY2(whole == lines, "whole file, " + firstDifference(whole, lines));
    // Tiny blocks put a block edge at every place and make most lines longer than a block.
    for (const qsizetype blockSize : {qsizetype(1), qsizetype(16), History::ReadBlock}) {
        const QByteArrayList scanned = scannedInBlocks(path, blockSize);
        QVERIFY2(scanned == lines, "blocks of " + QByteArray::number(blockSize) + " bytes, " +
                                       firstDifference(scanned, lines));
    }
}

QTEST_GUILESS_MAIN(HistoryScanTest)
#include "tst_historyscan.moc"
