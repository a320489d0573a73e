#pragma once

#include <QString>

// The path functions every store uses. Paths are native; a backslash and a slash both
// separate folders, so paths written on Windows still cut at the right place.

// The path unchanged when it ends in a separator, else the path followed by the platform's
// separator. An empty path yields a lone separator.
QString EnsureTrailingSlash(const QString &path);

// The text after the last separator; the whole text without one; empty when it ends in one.
QString FileNamePart(const QString &path);

// True only when the first ordinary file matching the path (hidden files and folders
// excluded; "*" and "?" in the name match as usual) is named exactly, case included,
// FileNamePart(path).
bool FileExists(const QString &path);
