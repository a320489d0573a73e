/*
 * Tests the path helpers EnsureTrailingSlash, FileNamePart and FileExists, the programFolderFor
 * rule and saveFileAtomically. Data rows pin slashes, backslashes and edge cases such as empty
 * paths. The save tests check that the whole file is replaced with no file left beside it, that
 * saving into a missing folder fails, that owner-only permissions are applied, and that a name
 * with a NUL character is refused without touching the existing file.
 */
#include "PathFunctions.h"
#include "ProgramFolder.h"
#include "SaveFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PathsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ensureTrailingSlash_data();
    void ensureTrailingSlash();
    void fileNamePart_data();
    void fileNamePart();
    void fileExists_data();
    void fileExists();
    void programFolderRule();
    void saveReplacesWholeFile();
    void saveIntoMissingFolderFails();
    void saveOwnerOnly();
    void saveRefusesNulInName();
};

// A backslash also counts as a trailing separator, and an empty path becomes "/" rather than
// staying empty.
void PathsTest::ensureTrailingSlash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    QTest::newRow("root unchanged") << "/"
                                    << "/";
    QTest::newRow("folder gets a separator") << "/home/web"
                                             << "/home/web/";
    QTest::newRow("already ends in one") << "/home/web/"
                                         << "/home/web/";
    QTest::newRow("Windows path ending in a backslash") << "C:\\"
                                                        << "C:\\";
    QTest::newRow("empty gives a lone separator") << ""
                                                  << "/";
}

void PathsTest::ensureTrailingSlash()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(EnsureTrailingSlash(path), result);
}

void PathsTest::fileNamePart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("native path") << "/a/b.txt"
                                 << "b.txt";
    QTest::newRow("bare name") << "b.txt"
                               << "b.txt";
    QTest::newRow("ends in a separator") << "/a/"
                                         << "";
    QTest::newRow("Windows path") << "C:\\a\\b.txt"
                                  << "b.txt";
    QTest::newRow("mixed separators") << "C:\\a/b\\c.txt"
                                      << "c.txt";
}

void PathsTest::fileNamePart()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(FileNamePart(path), name);
}

// True only for a regular, non-hidden file whose name matches exactly, case included. Folders,
// hidden files, an unexpanded wildcard and a trailing separator give false; read-only permission
// and brackets in the name make no difference.
void PathsTest::fileExists_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("exists");
    QTest::newRow("plain file") << "data.qzb" << true;
    QTest::newRow("name differs in case") << "DATA.QZB" << false;
    QTest::newRow("missing") << "nothing.txt" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("hidden file") << ".hidden" << false;
    QTest::newRow("read-only file") << "readonly.txt" << true;
    QTest::newRow("wildcard never equals a real name") << "*.qzb" << false;
    QTest::newRow("file named with brackets") << "a[1].txt" << true;
    QTest::newRow("path ends in a separator") << "folder/" << false;
}

void PathsTest::fileExists()
{
    QFETCH(QString, relative);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    TestFiles::write(dir.path(), "data.qzb", "x");
    TestFiles::write(dir.path(), ".hidden", "x");
    TestFiles::write(dir.path(), "a[1].txt", "x");
    const QString readOnly = TestFiles::write(dir.path(), "readonly.txt", "x");
    // Leaves only the owner's read bit, so the file is present but not writable.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    QDir(dir.path()).mkdir("folder");
    QCOMPARE(FileExists(dir.path() + "/" + relative), exists);
}

void PathsTest::programFolderRule()
{
    QTemporaryDir dir;
    const QString userData = dir.path() + "/user/velmer";
    // A writable program folder is used as it is.
    QCOMPARE(programFolderFor(dir.path(), userData), QDir::toNativeSeparators(dir.path()));
    QVERIFY(!QFileInfo::exists(userData));
    // A folder that is not there (or not writable) sends both programs to the user's folder.
    QCOMPARE(programFolderFor(dir.path() + "/missing", userData), userData);
    QVERIFY(QFileInfo(userData).isDir());
}

void PathsTest::saveReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = TestFiles::write(dir.path(), "store.txt", "old content that is longer");
    const SaveResult result = saveFileAtomically(path, "new");
    QVERIFY(result.ok);
    QVERIFY(result.error.isEmpty());
    QCOMPARE(TestFiles::read(path), QByteArray("new"));
    // Hidden entries are listed too, so any temporary copy left beside store.txt would show up
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"store.txt"});
}

void PathsTest::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    const SaveResult result = saveFileAtomically(dir.path() + "/no/such/folder/x.txt", "data");
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
}

void PathsTest::saveOwnerOnly()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/secret.qzb";
    QVERIFY(saveFileAtomically(path, "x", true).ok);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
}

void PathsTest::saveRefusesNulInName()
{
    QTemporaryDir dir;
    const QString path = TestFiles::write(dir.path(), "data.qzb", "settings");
    // The NUL must not let the save reach data.qzb: the checks below find its content unchanged
    // and no new file in the folder.
    const SaveResult result = saveFileAtomically(path + QChar(0) + ".url", "[InternetShortcut]");
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(TestFiles::read(path), QByteArray("settings"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.qzb"});
}

QTEST_GUILESS_MAIN(PathsTest)
#include "tst_paths.moc"
