/*
 * Qt Test cases for History, which keeps visited addresses one per line in history.txt inside a
 * given folder. Each case builds that file byte for byte in a fresh QTemporaryDir, calls History's
 * static functions, and then compares either their result or the file's new bytes. The tables pin
 * down the file format the store must keep: matches are by whole line and case-sensitive, CR LF,
 * lone CR and lone LF all end a line, the last line may lack its end, text is UTF-8, and lines the
 * store writes end in CR LF. Other cases push line ends across read block borders, shrink the file
 * during reads, and check the display order and how saveList merges an edited list with lines
 * added after a load.
 */
#include "History.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
// Whole lines ending in CR LF, exactly size bytes (at least 40).
QByteArray filler(qsizetype size)
{
    QByteArray lines;
    // Appends 28-byte numbered lines while more than 64 bytes remain, then one line of y bytes
    // plus CR LF fills the exact rest. For size 100: two lines make 56 bytes, 44 remain, so 42 y
    // bytes and a CR LF follow.
    for (int i = 0; size - lines.size() > 64; ++i)
        lines += "http://fill.test/" + QByteArray::number(i).rightJustified(8, '0') + "/\r\n";
    // The rest is over 36 when the loop ran, and equals size when it didn't, so the y line is
    // never empty. Filler therefore holds no empty line, and none of its lines starts with a
    // prefix typed in linesAcrossReadBlocks.
    return lines + QByteArray(size - lines.size() - 2, 'y') + "\r\n";
}
} // namespace

// Each private slot is a test that QTest runs in declaration order. A slot with a _data twin runs
// once per row the twin adds, and reads that row through QFETCH.
class HistoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addIfAbsent_data();
    void addIfAbsent();
    void completion_data();
    void completion();
    void findsLinesAtEveryPosition();
    void linesAcrossReadBlocks_data();
    void linesAcrossReadBlocks();
    void fileCutShortDuringLookUps();
    void loadSortsAndSkipsEmptyLines();
    void load_data();
    void load();
    void sortForDisplay_data();
    void sortForDisplay();
    void sortForDisplayMatchesComparingIgnoringCase();
    void loadStopsAtCapacity();
    void clearLeavesOneEmptyLine();
    void saveListKeepsAddressesAddedMeanwhile();
    void saveList_data();
    void saveList();
    void saveListIntoUnwritableFolderKeepsFile();
};

void HistoryTest::addIfAbsent_data()
{
    QTest::addColumn<QByteArray>("before"); // "<missing>" for no file
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("after");
    // Rows give the file's bytes before the call, the address, and the exact bytes expected
    // afterwards.
    QTest::newRow("no file yet") << QByteArray("<missing>") << "http://a.test/"
                                 << QByteArray("http://a.test/\r\n");
    QTest::newRow("new address appended") << QByteArray("http://a.test/\r\n") << "http://b.test/"
                                          << QByteArray("http://a.test/\r\nhttp://b.test/\r\n");
    QTest::newRow("visited twice, stored once")
        << QByteArray("http://a.test/\r\nhttp://b.test/\r\n") << "http://a.test/"
        << QByteArray("http://a.test/\r\nhttp://b.test/\r\n");
    QTest::newRow("case differs: a new address")
        << QByteArray("http://a.test/\r\n") << "HTTP://a.test/"
        << QByteArray("http://a.test/\r\nHTTP://a.test/\r\n");
    // A lone LF ends a line too. A found address leaves the file exactly as it was, including its
    // LF endings and its unended last line.
    QTest::newRow("file edited on Linux")
        << QByteArray("http://a.test/\nhttp://b.test/") << "http://b.test/"
        << QByteArray("http://a.test/\nhttp://b.test/");
    // When the last line lacks an end, a CR LF is written to close it before the new line, so the
    // two addresses don't run together into one line.
    QTest::newRow("last line without its end")
        << QByteArray("http://a.test/") << "http://c.test/"
        << QByteArray("http://a.test/\r\nhttp://c.test/\r\n");
    QTest::newRow("empty file") << QByteArray("") << "http://a.test/"
                                << QByteArray("http://a.test/\r\n");
    QTest::newRow("found on the first line")
        << QByteArray("http://a.test/\r\nhttp://b.test/\r\n") << "http://a.test/"
        << QByteArray("http://a.test/\r\nhttp://b.test/\r\n");
    QTest::newRow("found on the last line without its end")
        << QByteArray("http://a.test/\r\nhttp://b.test/") << "http://b.test/"
        << QByteArray("http://a.test/\r\nhttp://b.test/");
    QTest::newRow("found in a file with lone CRs")
        << QByteArray("http://a.test/\rhttp://b.test/\rhttp://c.test/\r") << "http://b.test/"
        << QByteArray("http://a.test/\rhttp://b.test/\rhttp://c.test/\r");
    // The trailing lone CR already ends the last line, so the new address follows it directly with
    // no extra CR LF.
    QTest::newRow("absent from a file with lone CRs")
        << QByteArray("http://a.test/\rhttp://b.test/\r") << "http://c.test/"
        << QByteArray("http://a.test/\rhttp://b.test/\rhttp://c.test/\r\n");
    // In this row and the next two, the address appears only as part of a longer line. Matching is
    // by whole line, so each time it is appended.
    QTest::newRow("only the start of a longer line")
        << QByteArray("http://a.test/page\r\n") << "http://a.test/"
        << QByteArray("http://a.test/page\r\nhttp://a.test/\r\n");
    QTest::newRow("only the end of a longer line")
        << QByteArray("http://x.test/?to=http://a.test/\r\n") << "http://a.test/"
        << QByteArray("http://x.test/?to=http://a.test/\r\nhttp://a.test/\r\n");
    QTest::newRow("only inside a longer line")
        << QByteArray("see http://a.test/ now\r\n") << "http://a.test/"
        << QByteArray("see http://a.test/ now\r\nhttp://a.test/\r\n");
    // An address holding CR LF can't equal any single line, so it is appended as it is, which
    // reads back as two lines.
    QTest::newRow("address spanning two lines is no line")
        << QByteArray("http://a.test/\r\nhttp://b.test/\r\n") << "http://a.test/\r\nhttp://b.test/"
        << QByteArray("http://a.test/\r\nhttp://b.test/\r\nhttp://a.test/\r\nhttp://b.test/\r\n");
    // An empty address equals the empty line, so nothing is written.
    QTest::newRow("empty address matches an empty line")
        << QByteArray("\r\n") << "" << QByteArray("\r\n");
    // The file holds UTF-8 bytes, and the QString address must match them after conversion.
    QTest::newRow("non-ASCII address found")
        << QByteArray("http://b\xc3\xa4r.test/\r\n") << QString::fromUtf8("http://b\u00e4r.test/")
        << QByteArray("http://b\xc3\xa4r.test/\r\n");
}

void HistoryTest::addIfAbsent()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, address);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    // With the sentinel no file is written, so the first row shows addIfAbsent creating
    // history.txt. The final comparison only holds when History::path names that same file.
    if (before != "<missing>")
        TestFiles::write(dir.path(), "history.txt", before);
    QVERIFY(History::addIfAbsent(dir.path(), address));
    QCOMPARE(TestFiles::read(History::path(dir.path())), after);
}

void HistoryTest::completion_data()
{
    QTest::addColumn<QByteArray>("file"); // "<missing>" for no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wholeChain");
    QTest::addColumn<QString>("found");
    // visits opens with an empty line, which the rows with nothing typed must not return.
    const QByteArray visits("\r\nhttp://www.b.test/\r\nhttp://www.a.test/\r\n");
    QTest::newRow("first in file order") << visits << "http://w" << false << "http://www.b.test/";
    QTest::newRow("longer prefix") << visits << "http://www.a" << false << "http://www.a.test/";
    QTest::newRow("case-sensitive") << visits << "HTTP" << false << "";
    // An empty typed text gives no completion in either mode, although it starts every line.
    QTest::newRow("nothing typed") << visits << "" << false << "";
    QTest::newRow("nothing typed, whole chain") << visits << "" << true << "";
    QTest::newRow("no match") << visits << "ftp" << false << "";
    QTest::newRow("no file") << QByteArray("<missing>") << "http" << true << "";
    QTest::newRow("whole line typed")
        << visits << "http://www.a.test/" << false << "http://www.a.test/";
    // The typed text must be a prefix of a line, not the other way round.
    QTest::newRow("typed longer than the line") << visits << "http://www.a.test/x" << true << "";

    const QByteArray chain("http://ab.com\r\nhttp://x.org\r\nhttp://ab.com/more\r\n");
    QTest::newRow("first of a chain") << chain << "http://a" << false << "http://ab.com";
    QTest::newRow("whole chain: last link") << chain << "http://a" << true << "http://ab.com/more";
    QTest::newRow("whole chain: later match of typed only is no link")
        << QByteArray("http://ab.com/x\r\nhttp://ab.org\r\n") << "http://ab" << true
        << "http://ab.com/x";
    // a.test leads to a.test/b, and b.test is skipped. a.test/b/c starts with a.test/b and takes
    // over. a.test/d starts only with a.test, not with a.test/b/c, so the chain ends at
    // a.test/b/c.
    QTest::newRow("whole chain: three links")
        << QByteArray("a.test\r\na.test/b\r\nb.test\r\na.test/b/c\r\na.test/d\r\n") << "a" << true
        << "a.test/b/c";
    // A later line equal to the current result leaves the result unchanged.
    QTest::newRow("whole chain: repeated line stays")
        << QByteArray("a.test\r\na.test\r\n") << "a" << true << "a.test";
    QTest::newRow("whole chain: link on the last line without its end")
        << QByteArray("a.test\r\na.test/b") << "a" << true << "a.test/b";

    QTest::newRow("match on the first line") << QByteArray("http://a.test/\r\nhttp://ab.test/\r\n")
                                             << "http://a" << false << "http://a.test/";
    QTest::newRow("match on the last line without its end")
        << QByteArray("http://b.test/\r\nhttp://a.test/") << "http://a" << false
        << "http://a.test/";
    QTest::newRow("file with lone CRs")
        << QByteArray("http://b.test/\rhttp://a.test/\rhttp://a.test/x\r") << "http://a" << true
        << "http://a.test/x";
    QTest::newRow("file with lone LFs")
        << QByteArray("http://b.test/\nhttp://a.test/\nhttp://a.test/x\n") << "http://a" << true
        << "http://a.test/x";
    // Matches count only at a line's start, so typed text found inside lines gives nothing.
    QTest::newRow("typed only inside lines")
        << QByteArray("see http://a.test/\r\nhttp://x.test/?to=http://a.test/\r\n") << "http://a"
        << false << "";
    QTest::newRow("inside one line, at the start of a later one")
        << QByteArray("see http://a.test/\r\nhttp://a.test/b\r\n") << "http://a" << false
        << "http://a.test/b";
    // A typed text holding a line end would span two lines, so no line starts with it.
    QTest::newRow("typed with a line end") << QByteArray("a\r\nb\r\n") << "a\r\nb" << false << "";
    QTest::newRow("non-ASCII") << QByteArray("http://b\xc3\xa4r.test/\r\n")
                               << QString::fromUtf8("http://b\u00e4") << false
                               << QString::fromUtf8("http://b\u00e4r.test/");
}

void HistoryTest::completion()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(bool, wholeChain);
    QFETCH(QString, found);
    QTemporaryDir dir;
    if (file != "<missing>")
        TestFiles::write(dir.path(), "history.txt", file);
    QCOMPARE(History::completion(dir.path(), typed, wholeChain), found);
}

// The scans look at many bytes at once; a line may start at any position and end at any
// position, also the file's last byte.
void HistoryTest::findsLinesAtEveryPosition()
{
    // Padding shifts every later line through 40 byte offsets. With padding 0 the file opens with
    // an empty line.
    for (int padding = 0; padding < 40; ++padding) {
        for (const QByteArray separator : {"\r\n", "\r", "\n"}) {
            for (const bool endsWithLineEnd : {true, false}) {
                QTemporaryDir dir;
                const QByteArray before =
                    QByteArray(padding, 'x') + separator + "http://see.test/?http://a.test/" +
                    separator + "http://a.test/page" + (endsWithLineEnd ? separator : QByteArray());
                TestFiles::write(dir.path(), "history.txt", before);
                // toHex makes the separator readable in a failure message, for example 0d0a for CR
                // LF.
                const QByteArray context = "padding " + QByteArray::number(padding) +
                                           ", line end " + separator.toHex() +
                                           (endsWithLineEnd ? "" : ", none at the end");
                // Whole-chain completion must skip the middle line and land on the last one. A
                // typed text one byte longer than that line must find nothing.
                QVERIFY2(History::completion(dir.path(), "http://a", true) == "http://a.test/page",
                         context);
                QVERIFY2(History::completion(dir.path(), "http://a.test/pagex", true).isEmpty(),
                         context);
                QVERIFY(History::addIfAbsent(dir.path(), "http://a.test/page"));
                QVERIFY2(TestFiles::read(History::path(dir.path())) == before, context);
                QVERIFY(History::addIfAbsent(dir.path(), "http://a.test/"));
                const QByteArray after =
                    before + (endsWithLineEnd ? "" : "\r\n") + "http://a.test/\r\n";
                QVERIFY2(TestFiles::read(History::path(dir.path())) == after, context);
            }
        }
    }
}

void HistoryTest::linesAcrossReadBlocks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completed"); // also a line the file holds
    // Offsets in these rows are counted from the file's start in units of History::ReadBlock, the
    // block the row names refer to.
    constexpr qsizetype Block = History::ReadBlock;
    const QByteArray after = "http://after.test/\r\n";
    QTest::newRow("CR at a block's end, its LF in the next")
        << filler(Block - 15) + "http://x.test/\r\n" + after << "http://x"
        << "http://x.test/";
    // Starting one byte earlier puts CR at Block - 2 and LF at Block - 1. The block then ends just
    // after a full line end, and after.test opens the next block.
    QTest::newRow("CR LF at a block's end")
        << filler(Block - 16) + "http://x.test/\r\n" + after << "http://af"
        << "http://after.test/";
    // This line starts 5 bytes before the border and runs past it.
    QTest::newRow("line across a block's end")
        << filler(Block - 5) + "http://across.test/\r\n" + after << "http://acr"
        << "http://across.test/";
    // At 17 + Block + 100 bytes, this line can't fit in any one block.
    QTest::newRow("line longer than a block")
        << "http://long.test/" + QByteArray(Block + 100, 'z') + "\r\n" + after << "http://lo"
        << "http://long.test/" + QString(Block + 100, u'z');
    // The unended last line starts beyond the first block.
    QTest::newRow("last line without a line end, blocks later")
        << filler(Block + 10) + "http://last.test/"
        << "http://la"
        << "http://last.test/";
}

void HistoryTest::linesAcrossReadBlocks()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, typed);
    QFETCH(QString, completed);
    QTemporaryDir dir;
    const QString file = TestFiles::write(dir.path(), History::FileName, content);

    // Both modes must give the same line, since no later line starts with it.
    QCOMPARE(History::completion(dir.path(), typed, false), completed);
    QCOMPARE(History::completion(dir.path(), typed, true), completed);
    // completed is a line of the file, so addIfAbsent must find it and leave the bytes as they
    // are.
    QVERIFY(History::addIfAbsent(dir.path(), completed));
    QCOMPARE(TestFiles::read(file), content);
    // No empty line anywhere, also where a block was cut: the empty address is new.
    QVERIFY(History::addIfAbsent(dir.path(), QString()));
    // Only the row whose last line lacks an end needs a CR LF to close it before the new empty
    // line.
    const QByteArray lineEnd = content.endsWith('\n') ? "" : "\r\n";
    QCOMPARE(TestFiles::read(file), content + lineEnd + "\r\n");
}

void HistoryTest::fileCutShortDuringLookUps()
{
    QTemporaryDir dir;
    QByteArray content;
    // About 16 MiB of short lines, so each lookup has many blocks to read while the size keeps
    // changing.
    for (int i = 0; content.size() < 16 * 1024 * 1024; ++i)
        content += "http://www.example.test/some/page/" + QByteArray::number(i) + "\r\n";
    const QString file = TestFiles::write(dir.path(), History::FileName, content);
    // Another program cuts the file short and makes it long again, over and over.
    std::atomic<bool> stop = false;
    // The lambda captures stop, file and content by reference. The thread must therefore be joined
    // before this function returns, and the unique_ptr destroys the QThread only after wait.
    const std::unique_ptr<QThread> cutter(QThread::create([&] {
        QFile cut(file);
        // If the file can't be opened, the thread just ends and the lookups below run on a file
        // that doesn't change.
        if (!cut.open(QIODevice::ReadWrite))
            return;
        while (!stop) {
            cut.resize(0);
            cut.resize(content.size());
        }
    }));
    cutter->start();
    // No result is checked. The case passes when thirty rounds of completion and load return,
    // whatever the file held at each moment.
    for (int i = 0; i < 30; ++i) {
        History::completion(dir.path(), QStringLiteral("http://nowhere.test/"), true);
        History::load(dir.path(), 1'000'000);
    }
    // Setting stop ends the loop, and wait joins the thread before the captured locals go away.
    stop = true;
    cutter->wait();
}

void HistoryTest::loadSortsAndSkipsEmptyLines()
{
    QTemporaryDir dir;
    QCOMPARE(History::load(dir.path(), 100).entries, QStringList()); // no file: empty, no error
    TestFiles::writeLines(dir.path(), "history.txt",
                          {"http://c.test/", "", "http://B.test/", "http://a.test/"});
    // The empty line is skipped and the rest come back in display order. B falls between a and c
    // because case is compared last.
    const History::Listing listing = History::load(dir.path(), 100);
    QCOMPARE(listing.entries, (QStringList{"http://a.test/", "http://B.test/", "http://c.test/"}));
    QVERIFY(!listing.truncated);
}

void HistoryTest::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("capacity");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("truncated");
    // The lines are c (CR), b (CR LF), empty, e (LF), empty, d (CR), empty, and an unended a. That
    // gives five entries, which fill capacity 5 exactly without setting truncated.
    QTest::newRow("every line end") << QByteArray("c\rb\r\n\r\ne\n\nd\r\ra") << qsizetype(5)
                                    << QStringList{"a", "b", "c", "d", "e"} << false;
    // Variants that are equal ignoring case are ordered upper case first. Ä and ä sort after all
    // ASCII, with Ä first.
    QTest::newRow("case variants and non-ASCII")
        << QByteArray("http://\xc3\xa4.test/\r\nhttp://a.test/\r\nhttp://\xc3\x84.test/\r\n"
                      "HTTP://A.TEST/\r\nhttp://b.test/\r\n")
        << qsizetype(5)
        << QStringList{"HTTP://A.TEST/", "http://a.test/", "http://b.test/",
                       QStringLiteral("http://\u00c4.test/"), QStringLiteral("http://\u00e4.test/")}
        << false;
    // The UTF-8 byte order mark is dropped, which leaves an empty line that is skipped. Two
    // entries at capacity 2 don't set truncated.
    QTest::newRow("a line of a byte order mark alone is empty")
        << QByteArray("\xef\xbb\xbf\r\nb\r\na\r\n") << qsizetype(2) << QStringList{"a", "b"}
        << false;
    // The two empty lines use no capacity. c and b, the first two entries in file order, are kept
    // and sorted, a is left out, and truncated is set.
    QTest::newRow("capacity counts entries, not lines")
        << QByteArray("\r\n\r\nc\r\nb\r\na\r\n") << qsizetype(2) << QStringList{"b", "c"} << true;
}

void HistoryTest::load()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, capacity);
    QFETCH(QStringList, entries);
    QFETCH(bool, truncated);
    QTemporaryDir dir;
    TestFiles::write(dir.path(), "history.txt", file);
    const History::Listing listing = History::load(dir.path(), capacity);
    QCOMPARE(listing.entries, entries);
    QCOMPARE(listing.truncated, truncated);
}

void HistoryTest::sortForDisplay_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("sorted");
    // Strings are ordered by a case-insensitive comparison first. Strings equal that way are
    // ordered by plain UTF-16 values, where A (0x41) comes before a (0x61).
    QTest::newRow("ignoring case, then upper case first")
        << QStringList{"b", "a", "B", "A"} << QStringList{"A", "a", "B", "b"};
    // A prefix sorts before its longer strings, so a precedes Ab. The tie between Ab and ab goes
    // to upper case.
    QTest::newRow("shorter before longer")
        << QStringList{"ab", "A", "a", "Ab"} << QStringList{"A", "a", "Ab", "ab"};
    // Folding changes case only, not marks: ä stays a separate letter that sorts after all ASCII.
    // äa precedes Äb by its second letter.
    QTest::newRow("letters with marks fold, after ASCII")
        << QStringList{QStringLiteral("\u00c4b"), QStringLiteral("\u00e4a"), "Ac", "b"}
        << QStringList{"Ac", "b", QStringLiteral("\u00e4a"), QStringLiteral("\u00c4b")};
    // U+212A KELVIN SIGN folds to k, so its entry falls between ka and kc by the second letter.
    QTest::newRow("Kelvin sign folds to k") << QStringList{"kc", QStringLiteral("\u212ab"), "ka"}
                                            << QStringList{"ka", QStringLiteral("\u212ab"), "kc"};
    // Deseret capital and small letters lie beyond 16 bits and still fold together, so the second
    // letter decides.
    QTest::newRow("letters beyond 16 bits fold")
        << QStringList{QStringLiteral("\U00010428b"), QStringLiteral("\U00010400a")}
        << QStringList{QStringLiteral("\U00010400a"), QStringLiteral("\U00010428b")};
    // U+10000 is stored as the surrogates D800 DC00. D800 is below E000, so it sorts first even
    // though its code point is higher.
    QTest::newRow("ordered by 16-bit units, not by code points")
        << QStringList{QStringLiteral("\ue000"), QStringLiteral("\U00010000")}
        << QStringList{QStringLiteral("\U00010000"), QStringLiteral("\ue000")};

    QTest::newRow("long shared beginnings, case variants")
        << QStringList{"http://www.example.test/b", "http://www.example.test/A",
                       "HTTP://WWW.EXAMPLE.TEST/a", "http://www.example.test/a",
                       "http://www.example.test/",  "http://www.Example.test/a"}
        << QStringList{"http://www.example.test/",  "HTTP://WWW.EXAMPLE.TEST/a",
                       "http://www.Example.test/a", "http://www.example.test/A",
                       "http://www.example.test/a", "http://www.example.test/b"};
    // Lengths 15, 16, 17 and 31, 32, 33 put the end of a shared beginning just before, at, and
    // after 16 and 32 units.
    QTest::newRow("lengths around 16 and 32") << QStringList{"abcdefghijklmnopq",
                                                             "abcdefghijklmnop",
                                                             "abcdefghijklmno",
                                                             "ABCDEFGHIJKLMNOP",
                                                             "abcdefghijklmnopqrstuvwxyz012345",
                                                             "abcdefghijklmnopqrstuvwxyz01234",
                                                             "abcdefghijklmnopqrstuvwxyz0123456"}
                                              << QStringList{"abcdefghijklmno",
                                                             "ABCDEFGHIJKLMNOP",
                                                             "abcdefghijklmnop",
                                                             "abcdefghijklmnopq",
                                                             "abcdefghijklmnopqrstuvwxyz01234",
                                                             "abcdefghijklmnopqrstuvwxyz012345",
                                                             "abcdefghijklmnopqrstuvwxyz0123456"};
    // Ignoring case, these differ only past the 32nd unit. Characters are compared one by one, so
    // ?page=10 precedes ?page=2, and Item precedes item only because the rest ties.
    QTest::newRow("differing past 32")
        << QStringList{"https://www.shop.test/item/1234/reviews?page=2",
                       "https://www.shop.test/item/1234/reviews?page=10",
                       "https://www.shop.test/Item/1234/reviews?page=2",
                       "https://www.shop.test/item/1234/reviews"}
        << QStringList{"https://www.shop.test/item/1234/reviews",
                       "https://www.shop.test/item/1234/reviews?page=10",
                       "https://www.shop.test/Item/1234/reviews?page=2",
                       "https://www.shop.test/item/1234/reviews?page=2"};
}

void HistoryTest::sortForDisplay()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, sorted);
    History::sortForDisplay(entries);
    QCOMPARE(entries, sorted);
}

// Many entries built from few pieces, so they share beginnings of every length, differ in case
// and mix in letters that fold outside ASCII.
void HistoryTest::sortForDisplayMatchesComparingIgnoringCase()
{
    // The empty piece makes some entries shorter than their part count. The rest mix ASCII case
    // pairs, letters with marks, the Kelvin sign, letters beyond 16 bits, and a private-use unit
    // above the surrogates.
    const QStringList pieces = {"http://",
                                "https://",
                                "www.",
                                "WWW.",
                                "a",
                                "A",
                                "b",
                                "/",
                                "shop.test",
                                "Shop.Test",
                                "?q=",
                                QStringLiteral("\u00e4"),
                                QStringLiteral("\u00c4"),
                                QStringLiteral("\u212a"),
                                "k",
                                "K",
                                QStringLiteral("\U00010400"),
                                QStringLiteral("\U00010428"),
                                QStringLiteral("\ue000"),
                                ""};
    // A fixed seed and a linear congruential step give the same 3000 entries on every run, so a
    // failure repeats. The upper bits are used because the low bits of such a generator cycle
    // quickly.
    quint32 seed = 1;
    const auto next = [&seed](quint32 bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    QStringList entries;
    for (int i = 0; i < 3000; ++i) {
        QString entry;
        // Each entry joins 1 to 12 pieces.
        const quint32 parts = 1 + next(12);
        for (quint32 part = 0; part < parts; ++part)
            entry += pieces.at(next(quint32(pieces.size())));
        entries.append(entry);
    }
    QStringList expected = entries;
    // This is the reference order: QString's case-insensitive compare, then operator< on ties.
    // Strings that tie on both are identical, so the expected list doesn't depend on stability.
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    History::sortForDisplay(entries);
    QCOMPARE(entries, expected);
}

void HistoryTest::loadStopsAtCapacity()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "history.txt", {"c", "b", "a"});
    // c and b, the first two entries in file order, are kept and then sorted. a is dropped and
    // truncated is reported.
    const History::Listing listing = History::load(dir.path(), 2);
    QCOMPARE(listing.entries, (QStringList{"b", "c"}));
    QVERIFY(listing.truncated);
}

void HistoryTest::clearLeavesOneEmptyLine()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "history.txt", {"http://a.test/"});
    // Clearing leaves a file holding one empty CR LF line rather than no file. The result's ok
    // field reports success.
    QVERIFY(History::clear(dir.path()).ok);
    QCOMPARE(TestFiles::read(History::path(dir.path())), QByteArray("\r\n"));
}

// The window's list replaces the file, and what browser windows added meanwhile stays after it.
void HistoryTest::saveListKeepsAddressesAddedMeanwhile()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "history.txt",
                          {"http://c.test/", "http://a.test/", "http://b.test/"});
    // loaded is the sorted list a, b, c that the window shows.
    const QStringList loaded = History::load(dir.path(), 100).entries;
    // This line is appended after the load, as a browser window would add it.
    QVERIFY(History::addIfAbsent(dir.path(), "http://new.test/"));
    QStringList shown = loaded;
    shown.removeAll("http://b.test/"); // deleted in the window
    // The shown entries are written first, in their order, followed by file lines not in loaded. b
    // was loaded but is no longer shown, so it is gone, while new.test survives.
    QVERIFY(History::saveList(dir.path(), shown, loaded).ok);
    QCOMPARE(TestFiles::read(History::path(dir.path())),
             QByteArray("http://a.test/\r\nhttp://c.test/\r\nhttp://new.test/\r\n"));
}

void HistoryTest::saveList_data()
{
    QTest::addColumn<QByteArray>("file");      // when the window reads it
    QTest::addColumn<QByteArray>("meanwhile"); // appended by browser windows
    QTest::addColumn<QStringList>("deleted");  // in the window
    QTest::addColumn<QStringList>("extra");    // shown but never read
    QTest::addColumn<QByteArray>("saved");
    // The loaded a and c come first in shown order, then z and b in the order they were appended.
    QTest::newRow("added lines follow the list in file order")
        << QByteArray("c\r\na\r\n") << QByteArray("z\r\nb\r\n") << QStringList() << QStringList()
        << QByteArray("a\r\nc\r\nz\r\nb\r\n");
    QTest::newRow("deletions stay deleted")
        << QByteArray("a\r\nb\r\nc\r\n") << QByteArray() << QStringList{"a", "c"} << QStringList()
        << QByteArray("b\r\n");
    QTest::newRow("a line added twice goes in once")
        << QByteArray("a\r\n") << QByteArray("n\r\nn\r\n") << QStringList() << QStringList()
        << QByteArray("a\r\nn\r\n");
    QTest::newRow("case matters") << QByteArray("a\r\n") << QByteArray("A\r\n") << QStringList()
                                  << QStringList() << QByteArray("a\r\nA\r\n");
    // x ended by a lone CR, y ended by LF, and the unended z all come back as CR LF lines. The
    // empty line is dropped.
    QTest::newRow("every line end, empty lines dropped")
        << QByteArray("a\r\n\r\n") << QByteArray("x\ry\n\nz") << QStringList() << QStringList()
        << QByteArray("a\r\nx\r\ny\r\nz\r\n");
    QTest::newRow("non-ASCII, listed and added")
        << QByteArray("http://\xc3\xa4.test/\r\na\r\n") << QByteArray("http://\xc3\xb6.test/\r\n")
        << QStringList() << QStringList()
        << QByteArray("a\r\nhttp://\xc3\xa4.test/\r\nhttp://\xc3\xb6.test/\r\n");
    QTest::newRow("non-ASCII deletion stays deleted")
        << QByteArray("http://\xc3\xa4.test/\r\na\r\n") << QByteArray()
        << QStringList{QStringLiteral("http://\u00e4.test/")} << QStringList()
        << QByteArray("a\r\n");
    // A BOM before an appended line is ignored when matching. The BOM-prefixed a counts as already
    // listed, and q is written without the BOM.
    QTest::newRow("a byte order mark is not part of the line")
        << QByteArray("a\r\n")
        << QByteArray("\xef\xbb\xbf"
                      "a\r\n\xef\xbb\xbfq\r\n")
        << QStringList() << QStringList() << QByteArray("a\r\nq\r\n");
    // 0xFF isn't valid UTF-8, so load gives a followed by U+FFFD. The raw line matches that entry,
    // which is written back as EF BF BD.
    QTest::newRow("undecodable bytes match their decoded entry")
        << QByteArray("a\xff\r\n") << QByteArray() << QStringList() << QStringList()
        << QByteArray("a\xef\xbf\xbd\r\n");
    // n was shown without being loaded. When the file later holds n, it is written once at its
    // shown place, and only m is added after the list.
    QTest::newRow("a shown line added meanwhile goes in once, where shown")
        << QByteArray("a\r\n") << QByteArray("n\r\nm\r\n") << QStringList() << QStringList{"n"}
        << QByteArray("a\r\nn\r\nm\r\n");
}

void HistoryTest::saveList()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    TestFiles::write(dir.path(), "history.txt", file);
    const QStringList loaded = History::load(dir.path(), 100).entries;
    QStringList shown = loaded;
    // If an entry to delete isn't in the loaded list exactly once, QVERIFY fails and returns from
    // the slot.
    for (const QString &entry : deleted)
        QVERIFY(shown.removeAll(entry) == 1);
    shown += extra;
    // The file is written again as the loaded bytes followed by meanwhile, which stand for lines
    // browser windows appended after the load.
    TestFiles::write(dir.path(), "history.txt", file + meanwhile);
    QVERIFY(History::saveList(dir.path(), shown, loaded).ok);
    QCOMPARE(TestFiles::read(History::path(dir.path())), saved);
}

void HistoryTest::saveListIntoUnwritableFolderKeepsFile()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/gone";
    // The gone folder is never created, so saving into it must report ok as false and give a
    // message in error.
    const SaveResult result = History::saveList(folder, {"http://a.test/"}, {});
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
}

QTEST_GUILESS_MAIN(HistoryTest)
#include "tst_history.moc"
