#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTest>

// Store files as a hostile or broken disk hands them to the program, for the bad-input tests.
namespace HostileFiles {
enum class Kind
{
    Junk,           // random bytes
    NulBytes,       // text lines with NUL bytes in and between them
    InvalidUtf8,    // Latin-1 text, overlong forms and stray continuation bytes
    LongLines,      // two lines of 10 MB
    Folder,         // a folder where the file should be
    NoPermission,   // a file its owner may neither read nor write (root still may)
    ReadOnlyFolder, // a readable file in a program folder that takes no new files
};

// Adds a "kind" column and one row per kind, named after it, for store a reader takes.
void addRows(const char *store);
QString name(Kind kind);

// Puts the kind's content at folder/name; for ReadOnlyFolder it also locks the folder.
// Returns the bytes written (empty for a folder).
QByteArray put(const QString &folder, const QString &name, Kind kind);
// The same for several files of one folder; a read-only folder is locked after the last.
QMap<QString, QByteArray> putAll(const QString &folder, const QStringList &names, Kind kind);
// Takes the permissions away again, as put() does.
void lock(const QString &folder, const QString &name, Kind kind);
// Gives the folder and its files their permissions back, so they can be removed.
void unlock(const QString &folder);

// True when a write into folder/name must fail for this kind: always for a folder in the
// file's place, and for missing permissions unless the tests run as root.
bool writeMustFail(Kind kind);
bool runningAsRoot();
} // namespace HostileFiles

Q_DECLARE_METATYPE(HostileFiles::Kind)
