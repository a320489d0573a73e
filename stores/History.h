#pragma once

#include "SaveFile.h"

#include <QString>
#include <QStringList>

// history.txt: every address a browser window has shown, once each, one a line. Every use
// reads the file afresh.
namespace History {
inline constexpr char FileName[] = "history.txt";
// The look-ups read the file in blocks of this many bytes (more for a longer line).
inline constexpr qsizetype ReadBlock = 256 * 1024;

QString path(const QString &programFolder);

// Page arrival: appends address as a new last line unless a line equals it exactly; creates
// the file when it is missing. Returns false when the file could not be written.
bool addIfAbsent(const QString &programFolder, const QString &address);

// Completion of what is typed in an address box: the first line, in file order, whose bytes
// begin with typed (case-sensitive). With wholeChain the completed line goes on completing:
// every later line that begins with the line completed so far takes its place, so the last
// line of such a chain wins. Empty when nothing is typed, no line matches or there is no file.
QString completion(const QString &programFolder, const QString &typed, bool wholeChain);

// The history window's list: every non-empty line, in the window's sorted order. At most
// capacity entries are read; truncated tells whether more were there.
struct Listing
{
    QStringList entries;
    bool truncated = false;
};
Listing load(const QString &programFolder, qsizetype capacity);

// The order the history window shows: alphabetical ignoring case, then by case.
void sortForDisplay(QStringList &entries);

// Delete All: the file holds one empty line.
SaveResult clear(const QString &programFolder);

// Exit of the history window: the file becomes the window's entries in their order, followed
// by the addresses browser windows added while the window was open (in the file but not among
// loaded), so neither those nor the user's deletions are lost. Written whole, never deleted
// first.
SaveResult saveList(const QString &programFolder, const QStringList &entries,
                    const QStringList &loaded);
} // namespace History
