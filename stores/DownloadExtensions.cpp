/*
 * Checks addresses against the download-extension list, and loads, saves and normalises entries
 * for its editor. examine streams the file line by line; the editor functions handle it whole.
 */
#include "DownloadExtensions.h"

#include "PathFunctions.h"
#include "TextLines.h"

#include <QFile>

namespace DownloadExtensions {
namespace {
QString path(const QString &programFolder)
{
    return EnsureTrailingSlash(programFolder) + QLatin1String(FileName);
}
} // namespace

Verdict examine(const QString &programFolder, const QString &address)
{
    QFile file(path(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::NoList;
    const QByteArray wanted = address.toLocal8Bit();
    TextLineReader reader(file);
    QByteArray extension;
    while (reader.nextBytes(extension)) {
        if (!extension.isEmpty() && wanted.endsWith(extension))
            return Verdict::Listed;
    }
    return Verdict::Passed;
}

QStringList load(const QString &programFolder)
{
    QStringList extensions;
    for (const QString &line : readTextLines(path(programFolder))) {
        // Empty lines are dropped too, as they do not start with ".".
        if (line.startsWith(u'.'))
            extensions.append(line);
    }
    return extensions;
}

SaveResult save(const QString &programFolder, const QStringList &extensions)
{
    return saveFileAtomically(path(programFolder), joinCrLfLines(extensions));
}

QString normalised(const QString &typed)
{
    // An empty entry becomes "." alone.
    return typed.startsWith(u'.') ? typed : QLatin1Char('.') + typed;
}
} // namespace DownloadExtensions
