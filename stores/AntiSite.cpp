/*
 * Decides whether an address is blocked by the anti-site prefixes, and loads and saves the two
 * aligned list files for the editor. examine streams antisite2.inf and stops at the first match;
 * load and save handle both files whole.
 */
#include "AntiSite.h"

#include "PathFunctions.h"
#include "TextLines.h"

#include <QFile>

namespace AntiSite {
namespace {
QString pathOf(const QString &programFolder, const char *name)
{
    return EnsureTrailingSlash(programFolder) + QLatin1String(name);
}
} // namespace

Verdict examine(const QString &programFolder, const QString &address)
{
    QFile file(pathOf(programFolder, PrefixesFile));
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::NoList;
    // Bytes compare as characters do in UTF-8, without decoding every line.
    const QByteArray wanted = address.toLocal8Bit();
    TextLineReader reader(file);
    QByteArray prefix;
    while (reader.nextBytes(prefix)) {
        // An empty line is skipped, since every address starts with the empty prefix.
        if (!prefix.isEmpty() && wanted.startsWith(prefix))
            return Verdict::Blocked;
    }
    return Verdict::Passed;
}

Lists load(const QString &programFolder)
{
    Lists lists;
    const QString names = pathOf(programFolder, NamesFile);
    const QString prefixes = pathOf(programFolder, PrefixesFile);
    lists.namesFileFound = QFile::exists(names);
    lists.prefixesFileFound = QFile::exists(prefixes);
    if (lists.namesFileFound)
        lists.names = readTextLines(names);
    else if (!lists.prefixesFileFound)
        return lists;
    if (lists.prefixesFileFound)
        lists.prefixes = readTextLines(prefixes);
    // Example: with no antisite.inf and three prefix lines, names becomes three empty strings.
    if (!lists.namesFileFound)
        lists.names = QStringList(lists.prefixes.size(), QString());
    return lists;
}

SaveResult save(const QString &programFolder, const QStringList &names, const QStringList &prefixes)
{
    const SaveResult saved =
        saveFileAtomically(pathOf(programFolder, NamesFile), joinCrLfLines(names));
    // When the names file cannot be saved, the prefixes file is left untouched and the names
    // failure is returned.
    if (!saved.ok)
        return saved;
    return saveFileAtomically(pathOf(programFolder, PrefixesFile), joinCrLfLines(prefixes));
}
} // namespace AntiSite
