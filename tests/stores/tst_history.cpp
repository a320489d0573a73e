#include "History.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class HistoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addIfAbsent_data();
    void addIfAbsent();
    void firstStartingWith_data();
    void firstStartingWith();
    void loadSortsAndSkipsEmptyLines();
    void loadStopsAtCapacity();
    void clearLeavesOneEmptyLine();
    void saveListKeepsAddressesAddedMeanwhile();
    void saveListIntoUnwritableFolderKeepsFile();
};

void HistoryTest::addIfAbsent_data()
{
    QTest::addColumn<QByteArray>("before"); // "<missing>" for no file
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("after");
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
    QTest::newRow("file edited on Linux")
        << QByteArray("http://a.test/\nhttp://b.test/") << "http://b.test/"
        << QByteArray("http://a.test/\nhttp://b.test/");
    QTest::newRow("last line without its end")
        << QByteArray("http://a.test/") << "http://c.test/"
        << QByteArray("http://a.test/\r\nhttp://c.test/\r\n");
}

void HistoryTest::addIfAbsent()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, address);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    if (before != "<missing>")
        TestFiles::write(dir.path(), "history.txt", before);
    QVERIFY(History::addIfAbsent(dir.path(), address));
    QCOMPARE(TestFiles::read(History::path(dir.path())), after);
}

void HistoryTest::firstStartingWith_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("first in file order") << "http://w"
                                         << "http://www.b.test/";
    QTest::newRow("longer prefix") << "http://www.a"
                                   << "http://www.a.test/";
    QTest::newRow("case-sensitive") << "HTTP"
                                    << "";
    QTest::newRow("nothing typed") << ""
                                   << "";
    QTest::newRow("no match") << "ftp"
                              << "";
}

void HistoryTest::firstStartingWith()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "history.txt",
                          {"", "http://www.b.test/", "http://www.a.test/"});
    QCOMPARE(History::firstStartingWith(dir.path(), typed), found);
}

void HistoryTest::loadSortsAndSkipsEmptyLines()
{
    QTemporaryDir dir;
    QCOMPARE(History::load(dir.path(), 100).entries, QStringList()); // no file: empty, no error
    TestFiles::writeLines(dir.path(), "history.txt",
                          {"http://c.test/", "", "http://B.test/", "http://a.test/"});
    const History::Listing listing = History::load(dir.path(), 100);
    QCOMPARE(listing.entries, (QStringList{"http://a.test/", "http://B.test/", "http://c.test/"}));
    QVERIFY(!listing.truncated);
}

void HistoryTest::loadStopsAtCapacity()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "history.txt", {"c", "b", "a"});
    const History::Listing listing = History::load(dir.path(), 2);
    QCOMPARE(listing.entries, (QStringList{"b", "c"}));
    QVERIFY(listing.truncated);
}

void HistoryTest::clearLeavesOneEmptyLine()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "history.txt", {"http://a.test/"});
    QVERIFY(History::clear(dir.path()).ok);
    QCOMPARE(TestFiles::read(History::path(dir.path())), QByteArray("\r\n"));
}

// The window's list replaces the file, and what browser windows added meanwhile stays after it.
void HistoryTest::saveListKeepsAddressesAddedMeanwhile()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "history.txt",
                          {"http://c.test/", "http://a.test/", "http://b.test/"});
    const QStringList loaded = History::load(dir.path(), 100).entries;
    QVERIFY(History::addIfAbsent(dir.path(), "http://new.test/"));
    QStringList shown = loaded;
    shown.removeAll("http://b.test/"); // deleted in the window
    QVERIFY(History::saveList(dir.path(), shown, loaded).ok);
    QCOMPARE(TestFiles::read(History::path(dir.path())),
             QByteArray("http://a.test/\r\nhttp://c.test/\r\nhttp://new.test/\r\n"));
}

void HistoryTest::saveListIntoUnwritableFolderKeepsFile()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/gone";
    const SaveResult result = History::saveList(folder, {"http://a.test/"}, {});
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
}

QTEST_GUILESS_MAIN(HistoryTest)
#include "tst_history.moc"
