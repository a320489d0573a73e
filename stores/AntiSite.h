#pragma once

#include "SaveFile.h"

#include <QString>
#include <QStringList>

// The anti-site list: names in antisite.inf, address prefixes in antisite2.inf, aligned line
// by line. Only the prefixes decide anything; the gate reads them afresh at every navigation.
namespace AntiSite {
inline constexpr char NamesFile[] = "antisite.inf";
inline constexpr char PrefixesFile[] = "antisite2.inf";

enum class Verdict
{
    NoList,  // antisite2.inf is missing: nothing further is examined
    Passed,  // no prefix matches
    Blocked, // the address begins with a listed prefix
};

// Empty lines block nothing; capitals count.
Verdict examine(const QString &programFolder, const QString &address);

// The editor's working copy, as read: every line, empty ones included. A list whose file is
// missing stays empty, except that prefixes without a names file get an empty name each, so
// the editor shows them and its OK cannot wipe a list the user never saw.
struct Lists
{
    QStringList names;
    QStringList prefixes;
    bool namesFileFound = false;
    bool prefixesFileFound = false;
};
Lists load(const QString &programFolder);

// Replaces both files with the lists, names first.
SaveResult save(const QString &programFolder, const QStringList &names,
                const QStringList &prefixes);
} // namespace AntiSite
