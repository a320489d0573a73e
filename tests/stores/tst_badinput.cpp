// Every store reader and writer against hostile files: junk, NUL bytes, invalid UTF-8, 10 MB
// lines, a folder in the file's place, no permission and a read-only program folder. Readers
// must not crash or change what is on disk; a write that cannot be done is reported and
// leaves the old file whole.
#include "AntiSite.h"
#include "Background.h"
#include "DownloadExtensions.h"
#include "History.h"
#include "HostileFiles.h"
#include "PadFile.h"
#include "Picks.h"
#include "PicksImport.h"
#include "ScriptedQuestions.h"
#include "SecretStore.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using HostileFiles::Kind;

namespace {
// A program folder holding one hostile store file.
struct Hostile
{
    Hostile(const QString &fileName, Kind kind)
        : kind(kind), name(fileName), before(HostileFiles::put(dir.path(), fileName, kind))
    {
    }
    // The body runs before dir's destructor, so the folder is unlocked before QTemporaryDir
    // removes it.
    ~Hostile() { HostileFiles::unlock(dir.path()); }

    QString folder() const { return dir.path(); }
    QString path() const { return dir.filePath(name); }

    // What is in the file's place now is what was put there.
    bool unchanged() { return now() == before; }
    // The file's bytes (read past the missing permissions); "<folder>" for a folder.
    QByteArray now()
    {
        // For a folder, unchanged means its keep entry is still inside. In that case before is
        // returned so the comparison matches, and otherwise a marker that never matches.
        if (kind == Kind::Folder)
            return QFileInfo::exists(path() + "/keep") ? before : QByteArray("<folder gone>");
        // The file is unlocked only for the read and then locked again, so later steps still meet
        // the same hostile kind.
        HostileFiles::unlock(dir.path());
        const QByteArray bytes = TestFiles::read(path());
        HostileFiles::lock(dir.path(), name, kind);
        return bytes;
    }

    QTemporaryDir dir;
    Kind kind;
    QString name;
    QByteArray before;
};

// A write the kind allows succeeds; one it forbids is reported and changes nothing.
void expectWrite(Hostile &h, const SaveResult &result)
{
    // For kinds where the write must fail, all three hold: ok is false, the error text is not
    // empty, and the old bytes are still in place.
    if (HostileFiles::writeMustFail(h.kind)) {
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(h.unchanged());
    } else {
        QVERIFY2(result.ok, qPrintable(result.error));
    }
}
} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void settingsFile_data() { HostileFiles::addRows("data.qzb"); }
    void settingsFile();
    void background_data() { HostileFiles::addRows("bg.qzb"); }
    void background();
    void history_data() { HostileFiles::addRows("history.txt"); }
    void history();
    void antiSite_data() { HostileFiles::addRows("antisite2.inf"); }
    void antiSite();
    void downloadExtensions_data() { HostileFiles::addRows("downloadext.qzb"); }
    void downloadExtensions();
    void pick_data() { HostileFiles::addRows("pick file"); }
    void pick();
    void bookmarks_data() { HostileFiles::addRows("bookmark file"); }
    void bookmarks();
    void padDocument_data() { HostileFiles::addRows("Pad document"); }
    void padDocument();
    void historyOfOneGigabyte();
};

void BadInputTest::settingsFile()
{
    QFETCH(Kind, kind);
    Hostile h(QLatin1String(SettingsFile::FileName), kind);
    MemorySecretStore secrets;

    Settings settings;
    settings.HomePage = "before";
    LoadSettings(settings, h.folder(), &secrets);
    // A folder in the file's place acts like a missing file, so the value set before loading
    // survives.
    if (kind == Kind::Folder)
        QCOMPARE(settings.HomePage, "before"); // as for a missing file
    const QString port = settings.ProxyPort;
    // Whatever the junk, the loaded proxy port is either empty or a valid TCP port from 1 to
    // 65535.
    QVERIFY(port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535));

    OptionsControls controls;
    const bool found = LoadOptionsControls(controls, h.folder(), &secrets);
    // A folder is never found. An unreadable file is found only when running as root, since root
    // reads past the permission bits.
    QCOMPARE(found,
             kind != Kind::Folder && (kind != Kind::NoPermission || HostileFiles::runningAsRoot()));
    QVERIFY(h.unchanged());

    // The dialog's OK: what it writes reads back the same.
    const SaveResult written = WriteSettingsFile(controls, h.folder());
    expectWrite(h, written);
    if (written.ok) {
        OptionsControls reread;
        QVERIFY(LoadOptionsControls(reread, h.folder(), &secrets));
        QCOMPARE(reread, controls);
    }
}

void BadInputTest::background()
{
    QFETCH(Kind, kind);
    Hostile h(QLatin1String(Background::FileName), kind);
    const Background::Content content = Background::read(h.folder());
    if (kind == Kind::Folder)
        QVERIFY(!content.found);
    QVERIFY(h.unchanged());

    // The save uses fixed values, so the read-back colour 255 shows that the hostile file was
    // replaced.
    const SaveResult saved = Background::save(h.folder(), 255, "/pictures/clouds.gif");
    expectWrite(h, saved);
    if (saved.ok)
        QCOMPARE(Background::read(h.folder()).color, 255);
}

void BadInputTest::history()
{
    QFETCH(Kind, kind);
    Hostile h(QLatin1String(History::FileName), kind);
    const QString folder = h.folder();
    // Completion is tried with chain both off and on, and either way it yields nothing or an
    // address that starts with the typed prefix.
    for (const bool chain : {false, true}) {
        QVERIFY(History::completion(folder, "http://a", chain).isEmpty() ||
                History::completion(folder, "http://a", chain).startsWith("http://a"));
    }
    // Loading is capped at 1000 entries, and no entry loaded from junk may be empty.
    const History::Listing listing = History::load(folder, 1000);
    for (const QString &entry : listing.entries)
        QVERIFY(!entry.isEmpty());
    QVERIFY(h.unchanged());

    // Page arrival appends: into a read-only folder too, as the file itself may be written.
    const bool appendFails =
        kind == Kind::Folder || (kind == Kind::NoPermission && !HostileFiles::runningAsRoot());
    QCOMPARE(History::addIfAbsent(folder, "http://new.example/"), !appendFails);
    if (appendFails) {
        QVERIFY(h.unchanged());
    } else {
        QVERIFY(h.now().startsWith(h.before)); // nothing lost
        QVERIFY(h.now().endsWith("http://new.example/\r\n"));
        // before is moved to the appended content, so expectWrite and unchanged below compare
        // against the file as it is now.
        h.before = h.now();
    }

    // The window's Exit after deleting the first entry keeps every other line.
    QStringList kept = listing.entries;
    if (!kept.isEmpty())
        kept.removeFirst();
    // saveList gets both the kept entries and all the entries that were listed, so lines the
    // window never listed are kept too.
    const SaveResult saved = History::saveList(folder, kept, listing.entries);
    expectWrite(h, saved);
    if (saved.ok && !appendFails)
        QCOMPARE(History::load(folder, 1000).entries.size(), kept.size() + 1);
}

void BadInputTest::antiSite()
{
    QFETCH(Kind, kind);
    Hostile h(QLatin1String(AntiSite::PrefixesFile), kind);
    // The names file is written beside the prefixes file while the folder is unlocked, then the
    // hostile lock is put back.
    HostileFiles::unlock(h.folder());
    const QByteArray names = "Ads\r\nTracker\r\n";
    TestFiles::write(h.folder(), QLatin1String(AntiSite::NamesFile), names);
    HostileFiles::lock(h.folder(), h.name, kind);

    const AntiSite::Verdict verdict = AntiSite::examine(h.folder(), "http://www.example.com/");
    if (kind == Kind::Folder)
        QCOMPARE(verdict, AntiSite::Verdict::NoList);
    const AntiSite::Lists lists = AntiSite::load(h.folder());
    QVERIFY(h.unchanged());

    const SaveResult saved = AntiSite::save(h.folder(), lists.names, lists.prefixes);
    expectWrite(h, saved);
    if (!saved.ok) {
        // When the save is refused, the names file must be intact too, so a refused save does not
        // half-write the pair.
        HostileFiles::unlock(h.folder());
        QCOMPARE(TestFiles::read(h.dir.filePath(QLatin1String(AntiSite::NamesFile))), names);
    } else {
        QCOMPARE(AntiSite::load(h.folder()).prefixes, lists.prefixes);
    }
}

void BadInputTest::downloadExtensions()
{
    QFETCH(Kind, kind);
    Hostile h(QLatin1String(DownloadExtensions::FileName), kind);
    const DownloadExtensions::Verdict verdict =
        DownloadExtensions::examine(h.folder(), "http://www.example.com/a.zip");
    if (kind == Kind::Folder)
        QCOMPARE(verdict, DownloadExtensions::Verdict::NoList);
    const QStringList listed = DownloadExtensions::load(h.folder());
    // Every extension loaded from junk starts with a dot.
    for (const QString &extension : listed)
        QVERIFY(extension.startsWith('.'));
    QVERIFY(h.unchanged());

    const SaveResult saved = DownloadExtensions::save(h.folder(), listed);
    expectWrite(h, saved);
    if (saved.ok)
        QCOMPARE(DownloadExtensions::load(h.folder()), listed);
}

void BadInputTest::pick()
{
    QFETCH(Kind, kind);
    Hostile h("Hostile.url", kind);
    const QStringList captions = Picks::pickCaptions(h.folder());
    // A readable pick file yields one caption, its name without the .url ending; a folder yields
    // none.
    QCOMPARE(captions, kind == Kind::Folder ? QStringList{} : QStringList{"Hostile"});
    const QString menu = Picks::menuAddress(h.path());
    const QString dialog = Picks::dialogAddress(h.path());
    // Neither address may carry a newline from the junk into a menu or a dialog field.
    QVERIFY(!menu.contains('\n') && !dialog.contains('\n'));
    QVERIFY(h.unchanged());

    const SaveResult saved = Picks::writePick(h.folder(), "Hostile", "http://new.example/");
    expectWrite(h, saved);
    if (saved.ok)
        QCOMPARE(Picks::dialogAddress(h.path()), "http://new.example/");
}

void BadInputTest::bookmarks()
{
    QFETCH(Kind, kind);
    // The bookmark file and the program folder it imports into are one here, so a locked
    // folder locks the import too.
    Hostile h("bookmarks.htm", kind);
    ScriptedQuestions questions;
    const PicksImport::Result result =
        PicksImport::importBookmarks(h.path(), h.folder(), questions);
    QVERIFY(h.unchanged());
    // Every pick that the import reports as created must really be listed in the folder.
    for (const QString &title : result.created)
        QVERIFY(Picks::pickCaptions(h.folder()).contains(title));
    // NotCreated is allowed only for kinds where writing must fail, and it must come with an error
    // text.
    if (result.status == PicksImport::Result::Status::NotCreated) {
        QVERIFY(HostileFiles::writeMustFail(kind));
        QVERIFY(!result.error.isEmpty());
    }
}

void BadInputTest::padDocument()
{
    QFETCH(Kind, kind);
    Hostile h("document.txt", kind);
    const PadFile::ReadResult read = PadFile::read(h.path());
    // Reading fails for a folder, and for a file without permission unless running as root. The
    // error text is set exactly when reading fails.
    const bool readFails =
        kind == Kind::Folder || (kind == Kind::NoPermission && !HostileFiles::runningAsRoot());
    QCOMPARE(read.ok, !readFails);
    QCOMPARE(read.error.isEmpty(), !readFails);
    QVERIFY(h.unchanged());

    // The write appends to whatever text was read, with CRLF line ends, so a successful save must
    // read back ending in the appended text.
    const SaveResult saved = PadFile::write(h.path(), read.content.text + "more", LineEnd::CrLf);
    expectWrite(h, saved);
    if (saved.ok)
        QVERIFY(PadFile::read(h.path()).content.text.endsWith("more"));
}

// history.txt of 1 GB: 24 million addresses, far more than the window lists.
void BadInputTest::historyOfOneGigabyte()
{
    QTemporaryDir dir;
    const QString path = History::path(dir.path());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray block;
        qint64 number = 0;
        // Whole 1 MiB blocks of numbered page addresses are written until the file reaches 2^30
        // bytes, so it can end slightly past one gigabyte.
        while (file.size() < (qint64(1) << 30)) {
            block.clear();
            while (block.size() < (1 << 20))
                block += "http://www.example.com/page/" + QByteArray::number(number++) + "\r\n";
            // A short write would leave the size loop waiting on a file that never grows, so each
            // block's full length is checked.
            QCOMPARE(file.write(block), block.size());
        }
    }
    const qint64 size = QFileInfo(path).size();

    // Completion finds an exact address deep inside the file, and with chain on it returns empty
    // when nothing matches.
    QCOMPARE(History::completion(dir.path(), "http://www.example.com/page/123456", false),
             "http://www.example.com/page/123456");
    QCOMPARE(History::completion(dir.path(), "http://elsewhere.example/", true), QString());
    QVERIFY(History::addIfAbsent(dir.path(), "http://new.example/"));
    // sizeof counts the string's NUL terminator, so subtracting 1 gives the 21 bytes that were
    // appended.
    QCOMPARE(QFileInfo(path).size(), size + qint64(sizeof "http://new.example/\r\n") - 1);

    // Loading stops at one million entries and reports truncated, far short of the file's length.
    const History::Listing listing = History::load(dir.path(), 1'000'000);
    QVERIFY(listing.truncated);
    QCOMPARE(listing.entries.size(), 1'000'000);
    // Exit of the window that listed the first million: every line stays, none twice.
    QVERIFY(History::saveList(dir.path(), listing.entries, listing.entries).ok);
    QCOMPARE(QFileInfo(path).size(), size + qint64(sizeof "http://new.example/\r\n") - 1);
    // The address appended past the listed million is still there to complete.
    QCOMPARE(History::completion(dir.path(), "http://new.", false), "http://new.example/");
}

QTEST_GUILESS_MAIN(BadInputTest)
#include "tst_badinput.moc"
