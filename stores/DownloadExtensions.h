#pragma once

#include "SaveFile.h"

#include <QString>
#include <QStringList>

// downloadext.qzb: file endings (".zip") that browser windows offer to save instead of
// showing, one a line. Read afresh at every navigation.
namespace DownloadExtensions {
inline constexpr char FileName[] = "downloadext.qzb";

enum class Verdict
{
    NoList,
    Passed,
    Listed, // the address ends with a listed entry, query text and capitals counting
};
Verdict examine(const QString &programFolder, const QString &address);

// The editor's list: the lines that begin with "." (others are dropped).
QStringList load(const QString &programFolder);
SaveResult save(const QString &programFolder, const QStringList &extensions);

// What the editor stores for a typed extension: "." in front unless it has one.
QString normalised(const QString &typed);
} // namespace DownloadExtensions
