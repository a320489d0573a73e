#include "History.h"

#include "PathFunctions.h"
#include "TextLines.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace History {
QString path(const QString &programFolder)
{
    return EnsureTrailingSlash(programFolder) + QLatin1String(FileName);
}

bool addIfAbsent(const QString &programFolder, const QString &address)
{
    const QByteArray wanted = address.toLocal8Bit();
    QFile file(path(programFolder));
    bool endsWithLineEnd = true;
    if (file.open(QIODevice::ReadOnly)) {
        TextLineReader reader(file);
        QByteArray line;
        while (reader.nextBytes(line)) {
            if (line == wanted)
                return true;
        }
        if (file.size() > 0 && file.seek(file.size() - 1)) {
            const char last = file.read(1).at(0);
            endsWithLineEnd = last == '\n' || last == '\r';
        }
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A file edited by hand may end without a line end; the new address gets its own line.
    const QByteArray record =
        (endsWithLineEnd ? QByteArray() : QByteArray("\r\n")) + wanted + "\r\n";
    return file.write(record) == record.size() && file.flush();
}

QString firstStartingWith(const QString &programFolder, const QString &typed)
{
    if (typed.isEmpty())
        return {};
    const QByteArray prefix = typed.toLocal8Bit();
    QFile file(path(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TextLineReader reader(file);
    QByteArray line;
    while (reader.nextBytes(line)) {
        if (line.startsWith(prefix))
            return QString::fromLocal8Bit(line);
    }
    return {};
}

void sortForDisplay(QStringList &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

Listing load(const QString &programFolder, qsizetype capacity)
{
    Listing listing;
    QFile file(path(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        return listing;
    TextLineReader reader(file);
    QString line;
    while (reader.next(line)) {
        if (line.isEmpty())
            continue;
        if (listing.entries.size() >= capacity) {
            listing.truncated = true;
            break;
        }
        listing.entries.append(line);
    }
    sortForDisplay(listing.entries);
    return listing;
}

SaveResult clear(const QString &programFolder)
{
    return saveFileAtomically(path(programFolder), "\r\n");
}

SaveResult saveList(const QString &programFolder, const QStringList &entries,
                    const QStringList &loaded)
{
    QStringList lines;
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            lines.append(entry);
    }
    const QSet<QString> known(loaded.cbegin(), loaded.cend());
    QSet<QString> kept(lines.cbegin(), lines.cend());
    for (const QString &line : readTextLines(path(programFolder))) {
        if (!line.isEmpty() && !known.contains(line) && !kept.contains(line)) {
            lines.append(line);
            kept.insert(line);
        }
    }
    return saveFileAtomically(path(programFolder), joinCrLfLines(lines));
}
} // namespace History
