/*
 * Builds the broken or locked store files that the bad-input tests read. addRows turns each kind
 * into a data row. put and putAll write a kind's bytes into a folder and then take permissions
 * away through lock. unlock gives every entry its permissions back and must run before the folder
 * is removed, or a locked folder cannot be emptied. runningAsRoot and writeMustFail tell a test
 * whether a locked file really refuses writes.
 */
#include "HostileFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include <unistd.h>

namespace HostileFiles {
namespace {
// Lists each kind in the order addRows makes rows; a kind left out here gets no test row.
constexpr Kind AllKinds[] = {Kind::Junk,   Kind::NulBytes,     Kind::InvalidUtf8,   Kind::LongLines,
                             Kind::Folder, Kind::NoPermission, Kind::ReadOnlyFolder};

// Folder has no bytes because put makes a directory instead. NoPermission and ReadOnlyFolder get
// one plain readable line, since what makes them hostile is their permissions.
QByteArray content(Kind kind)
{
    switch (kind) {
    case Kind::Junk: {
        QRandomGenerator random(20261213); // the same junk every run
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        return bytes;
    }
    case Kind::NulBytes: {
        static const char text[] =
            "http://a.example/\0page\r\n\0\0\0\r\n.zip\0\r\nURL=\0http://b/\r\n";
        // sizeof text - 1 drops only the array's final NUL; building from the pointer alone would
        // stop at the first embedded NUL.
        return QByteArray(text, sizeof text - 1);
    }
    case Kind::InvalidUtf8:
        return "http://caf\xe9.example/\r\n\xc0\xaf\xc0\xae\r\nURL=http://\x80\xbf/\r\n"
               ".z\xffip\r\n\xed\xa0\x80 surrogate\r\n";
    case Kind::LongLines:
        // Each run of letters is 10 * 1024 * 1024 bytes, so the content is a little over 20 MiB.
        return "http://" + QByteArray(10 * 1024 * 1024, 'a') + "\r\nURL=http://" +
               QByteArray(10 * 1024 * 1024, 'b') + ".zip\r\n";
    case Kind::Folder: return {};
    case Kind::NoPermission:
    case Kind::ReadOnlyFolder: return "http://www.example.com/\r\n";
    }
    return {};
}
} // namespace

QString name(Kind kind)
{
    switch (kind) {
    case Kind::Junk: return QStringLiteral("binary junk");
    case Kind::NulBytes: return QStringLiteral("NUL bytes");
    case Kind::InvalidUtf8: return QStringLiteral("invalid UTF-8");
    case Kind::LongLines: return QStringLiteral("10 MB lines");
    case Kind::Folder: return QStringLiteral("folder in its place");
    case Kind::NoPermission: return QStringLiteral("no read or write permission");
    case Kind::ReadOnlyFolder: return QStringLiteral("read-only program folder");
    }
    return {};
}

// The row name joins store and kind, e.g. store "x" with Kind::Junk gives "x: binary junk".
void addRows(const char *store)
{
    QTest::addColumn<Kind>("kind");
    for (const Kind kind : AllKinds)
        QTest::addRow("%s: %s", store, qPrintable(name(kind))) << kind;
}

QByteArray put(const QString &folder, const QString &fileName, Kind kind)
{
    const QString path = QDir(folder).filePath(fileName);
    // mkpath also makes any missing parent folders of folder/fileName.
    if (kind == Kind::Folder) {
        QDir().mkpath(path);
        // Not empty, so that nothing removes it in passing.
        QFile keep(QDir(path).filePath(QStringLiteral("keep")));
        if (keep.open(QIODevice::WriteOnly))
            keep.write("keep");
        return {};
    }
    const QByteArray bytes = content(kind);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    file.close();
    // Locking comes after close so the bytes are on disk first. For ReadOnlyFolder this locks the
    // whole folder, so a second put into it fails unless run as root.
    lock(folder, fileName, kind);
    return bytes;
}

QMap<QString, QByteArray> putAll(const QString &folder, const QStringList &names, Kind kind)
{
    QMap<QString, QByteArray> put;
    for (const QString &fileName : names) {
        // A read-only folder's files go through TestFiles::write because put would lock the folder
        // after the first file. Reading each one back stores the bytes actually on disk.
        if (kind == Kind::ReadOnlyFolder)
            put.insert(fileName,
                       TestFiles::read(TestFiles::write(folder, fileName, content(kind))));
        else
            put.insert(fileName, HostileFiles::put(folder, fileName, kind));
    }
    // The folder is locked once, after the last file, with no file name.
    if (kind == Kind::ReadOnlyFolder)
        lock(folder, {}, kind);
    return put;
}

// NoPermission clears every permission bit on the file. ReadOnlyFolder keeps owner read and
// execute on the folder, so existing files can be listed and opened but nothing new created. Other
// kinds change nothing.
void lock(const QString &folder, const QString &fileName, Kind kind)
{
    if (kind == Kind::NoPermission)
        QFile::setPermissions(QDir(folder).filePath(fileName), {});
    if (kind == Kind::ReadOnlyFolder)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

void unlock(const QString &folder)
{
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The folder itself is opened up first, since its entries cannot be listed or changed while it
    // lacks read and execute.
    QFile::setPermissions(folder, all);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::setPermissions(it.next(), all);
}

// Root passes file permission checks, so locking does not stop its writes.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

bool writeMustFail(Kind kind)
{
    return kind == Kind::Folder ||
           (!runningAsRoot() && (kind == Kind::NoPermission || kind == Kind::ReadOnlyFolder));
}
} // namespace HostileFiles
