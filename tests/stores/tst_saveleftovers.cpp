/*
 * Tests the removal of temporary copies that saving leaves beside the program's store files.
 * savedFileOfCopy maps a copy's name to the store it was made from, or returns an empty string
 * when the name is not such a copy. removeFrom looks only at the given folder, deletes copies that
 * map to a known store and are older than SaveLeftovers::Stale, and returns the bare names it
 * removed. setAge backdates modification times so each test controls a file's age.
 */
#include "SaveFile.h"
#include "SaveLeftovers.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {
// Sets the file's modification time to age seconds before now. A failing QVERIFY returns from this
// helper only: the failure is recorded, but the calling test runs on.
void setAge(const QString &path, std::chrono::seconds age)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age.count()),
                             QFileDevice::FileModificationTime));
}

// One minute past the staleness limit, so a file backdated by Old counts as stale even if the
// clock moves a little during the test.
constexpr std::chrono::seconds Old = SaveLeftovers::Stale + std::chrono::seconds(60);
} // namespace

class SaveLeftoversTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copyNames_data();
    void copyNames();
    void removesStaleCopiesOfStoresOnly_data();
    void removesStaleCopiesOfStoresOnly();
    void removesCopyNamedAsSavesNameIt();
};

void SaveLeftoversTest::copyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    // Taken together, these rows require a dot, then exactly six ASCII letters, with a non-empty
    // name before the dot. The letters must mix cases beyond a single leading capital. An
    // all-lower, all-upper or capitalised word reads as a suffix someone chose.
    QTest::newRow("letters of both cases") << "history.txt.amGUpQ"
                                           << "history.txt";
    QTest::newRow("capital first and inside") << "data.qzb.QsWHFe"
                                              << "data.qzb";
    // The store name may hold a space or &; only the suffix after the last dot is judged.
    QTest::newRow("pick") << "R&D news.url.gHGKIg"
                          << "R&D news.url";
    QTest::newRow("five letters") << "history.txt.amGUp"
                                  << "";
    QTest::newRow("seven letters") << "history.txt.amGUpQx"
                                   << "";
    QTest::newRow("a digit") << "history.txt.amG1pQ"
                             << "";
    QTest::newRow("a dash") << "history.txt.amG-pQ"
                            << "";
    QTest::newRow("a non-ASCII letter") << QString::fromUtf8("history.txt.amG\u00e9pQ") << "";
    QTest::newRow("lower case word") << "history.txt.backup"
                                     << "";
    QTest::newRow("upper case word") << "history.txt.BACKUP"
                                     << "";
    QTest::newRow("capitalised word") << "history.txt.Backup"
                                      << "";
    QTest::newRow("no dot before") << "history.txtamGUpQ"
                                   << "";
    QTest::newRow("nothing before the dot") << ".amGUpQ"
                                            << "";
    QTest::newRow("the store itself") << "history.txt"
                                      << "";
}

void SaveLeftoversTest::copyNames()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QCOMPARE(savedFileOfCopy(name), saved);
}

void SaveLeftoversTest::removesStaleCopiesOfStoresOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("removed");
    // The names cover the fixed store files and one pick file, News.url. A copy of any file
    // outside these, such as notes.txt below, is kept.
    for (const char *store : {"data.qzb", "history.txt", "antisite.inf", "antisite2.inf",
                              "downloadext.qzb", "bg.qzb", "News.url"}) {
        const QString copy = QString::fromLatin1(store) + ".amGUpQ";
        QTest::addRow("stale copy of %s", store) << copy << true << true;
        QTest::addRow("fresh copy of %s: a save may be running", store) << copy << false << false;
    }
    QTest::newRow("the store itself") << "history.txt" << true << false;
    QTest::newRow("a pick itself") << "News.url" << true << false;
    QTest::newRow("copy of another program's file") << "notes.txt.amGUpQ" << true << false;
    // Store names are matched with case, so an upper-case copy of history.txt is not recognised.
    QTest::newRow("name differs in case") << "HISTORY.TXT.amGUpQ" << true << false;
    QTest::newRow("suffix too short") << "history.txt.amGUp" << true << false;
    QTest::newRow("suffix too long") << "history.txt.amGUpQx" << true << false;
    QTest::newRow("suffix not all letters") << "history.txt.am_UpQ" << true << false;
    QTest::newRow("a backup the user made") << "history.txt.backup" << true << false;
    QTest::newRow("a backup of a pick") << "News.url.Backup" << true << false;
}

void SaveLeftoversTest::removesStaleCopiesOfStoresOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, old);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = TestFiles::write(dir.path(), name, "copy\r\n");
    if (old)
        setAge(path, Old);
    // The same name in a sub-folder is never looked at.
    const QString nested = TestFiles::write(dir.path() + "/sub", name, "copy\r\n");
    setAge(nested, Old);

    const QStringList gone = SaveLeftovers::removeFrom(dir.path());

    // The returned list holds bare file names, not full paths, so the expected list is just the
    // name.
    QCOMPARE(gone, removed ? QStringList{name} : QStringList{});
    QCOMPARE(QFile::exists(path), !removed);
    QVERIFY(QFile::exists(nested));
}

void SaveLeftoversTest::removesCopyNamedAsSavesNameIt()
{
    QTemporaryDir dir;
    const QString store = TestFiles::write(dir.path(), "history.txt", "http://a.test/\r\n");
    // Named by the same temporary naming the save helper's copies get. Now and then a name is
    // all lower case and so is taken for a name a person gave: that copy stays.
    QStringList taken;
    QStringList left{"history.txt", "history.txt.amGUpQ"};
    for (int i = 0; i < 20; ++i) {
        // The template has no XXXXXX, so QTemporaryFile appends a dot and six random characters.
        // This gives names of the kind the save helper makes.
        QTemporaryFile copy(dir.filePath("history.txt"));
        // Automatic removal is turned off so that the file outlives the QTemporaryFile object and
        // stays for removeFrom to find.
        copy.setAutoRemove(false);
        QVERIFY(copy.open());
        copy.close();
        setAge(copy.fileName(), Old);
        const QString name = QFileInfo(copy.fileName()).fileName();
        (savedFileOfCopy(name) == "history.txt" ? taken : left).append(name);
    }
    // At least one of the twenty random names must be accepted; otherwise the removal below would
    // go unchecked.
    QVERIFY(!taken.isEmpty());
    // A folder carrying a copy-like name, with a file x inside, must survive. Only plain files are
    // candidates for removal.
    const QString folder = TestFiles::write(dir.path() + "/history.txt.amGUpQ", "x", "");

    QStringList removed = SaveLeftovers::removeFrom(dir.path());

    removed.sort();
    taken.sort();
    QCOMPARE(removed, taken);
    left.sort();
    QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.sort();
    QCOMPARE(entries, left);
    // The store keeps its bytes: removing its copies never touches the file they were made from.
    QCOMPARE(TestFiles::read(store), QByteArray("http://a.test/\r\n"));
    QVERIFY(QFile::exists(folder));
}

QTEST_GUILESS_MAIN(SaveLeftoversTest)
#include "tst_saveleftovers.moc"
