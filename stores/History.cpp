#include "History.h"

#include "HistoryLineSets.h"
#include "HistoryScan.h"
#include "HistorySearch.h"
#include "HistorySortKeys.h"
#include "PathFunctions.h"

#include <QFile>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// What the store keeps, merges and writes, and in what order. How the file is scanned,
// searched, sorted and looked up fast is in the History* files beside this one.
using namespace HistoryInternals;

namespace History {
QString path(const QString &programFolder)
{
    return EnsureTrailingSlash(programFolder) + QLatin1String(FileName);
}

bool addIfAbsent(const QString &programFolder, const QString &address)
{
    const QByteArray wanted = address.toLocal8Bit();
    bool endsWithLineEnd = true;
    {
        LineBlocks blocks(path(programFolder), ReadBlock);
        QByteArrayView block;
        while (blocks.next(block)) {
            if (hasLine(block, wanted))
                return true;
        }
        endsWithLineEnd = blocks.lastByte() == 0 || isLineEnd(blocks.lastByte());
    }
    QFile file(path(programFolder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A file edited by hand may end without a line end; the new address gets its own line.
    const QByteArray record =
        (endsWithLineEnd ? QByteArray() : QByteArray("\r\n")) + wanted + "\r\n";
    return file.write(record) == record.size() && file.flush();
}

QString completion(const QString &programFolder, const QString &typed, bool wholeChain)
{
    const QByteArray prefix = typed.toLocal8Bit();
    if (prefix.isEmpty() || prefix.contains('\r') || prefix.contains('\n'))
        return {};
    LineBlocks blocks(path(programFolder), ReadBlock);
    QByteArray completed;
    QByteArrayView block;
    while (blocks.next(block)) {
        qsizetype from = 0;
        if (completed.isEmpty()) {
            const qsizetype at = findLineStart(block, prefix, 0);
            if (at < 0)
                continue;
            completed = lineAt(block, at).toByteArray();
            if (!wholeChain)
                break;
            from = at + completed.size();
        }
        for (qsizetype at; (at = findLineStart(block, completed, from)) >= 0;) {
            completed = lineAt(block, at).toByteArray();
            from = at + completed.size();
        }
    }
    return QString::fromLocal8Bit(completed);
}

void sortForDisplay(QStringList &entries)
{
    DisplayOrder order(entries.size());
    for (const QString &entry : entries)
        order.add(entry);
    reorder(entries,
            order.sorted([&](qsizetype a, qsizetype b) { return entries.at(a) < entries.at(b); }));
}

Listing load(const QString &programFolder, qsizetype capacity)
{
    Listing listing;
    // Only the lines listed are kept: a history far longer than capacity is not read whole.
    QByteArray kept;
    std::vector<std::pair<qsizetype, qsizetype>> spans; // start in kept, length
    DisplayOrder order;
    LineBlocks blocks(path(programFolder), ReadBlock);
    // Pages reserved but never written cost nothing.
    kept.reserve(qsizetype(blocks.size()) + ReadBlock);
    QByteArrayView block;
    while (!listing.truncated && blocks.next(block)) {
        const qsizetype base = kept.size();
        kept.append(block);
        forEachLine(QByteArrayView(kept).sliced(base), [&](QByteArrayView line) {
            if (line.isEmpty())
                return true;
            const bool ascii = isAscii(line);
            QString decoded;
            if (!ascii) {
                decoded = QString::fromLocal8Bit(line);
                if (decoded.isEmpty())
                    return true;
            }
            if (qsizetype(spans.size()) >= capacity) {
                listing.truncated = true;
                return false;
            }
            if (ascii)
                order.addAscii(line);
            else
                order.add(decoded);
            spans.emplace_back(line.data() - kept.constData(), line.size());
            return true;
        });
    }
    std::vector<QByteArrayView> lines;
    lines.reserve(spans.size());
    for (const auto &[start, length] : spans)
        lines.emplace_back(kept.constData() + start, length);
    // Decoding a million lines and sorting them take about as long; each gets a core.
    QStringList &entries = listing.entries;
    const auto decodeAll = [&] {
        entries.reserve(qsizetype(lines.size()));
        for (const QByteArrayView line : lines)
            entries.append(QString::fromLocal8Bit(line));
    };
    const std::unique_ptr<QThread> decoder(QThread::create(decodeAll));
    decoder->start();
    const std::vector<qsizetype> sorted = order.sorted([&](qsizetype a, qsizetype b) {
        return QString::fromLocal8Bit(lines[size_t(a)]) < QString::fromLocal8Bit(lines[size_t(b)]);
    });
    decoder->wait();
    if (!decoder->isFinished()) // no thread to be had
        decodeAll();
    reorder(entries, sorted);
    return listing;
}

SaveResult clear(const QString &programFolder)
{
    return saveFileAtomically(path(programFolder), "\r\n");
}

SaveResult saveList(const QString &programFolder, const QStringList &entries,
                    const QStringList &loaded)
{
    // A line of the file was added meanwhile when it is in neither the list as first read nor
    // the window's list; it goes in once, in file order. ASCII lines stay the file's bytes.
    QSet<QString> knownOthers;
    const AsciiLineSet known(loaded, knownOthers);
    const auto isKnown = [&](const QString &line) {
        const bool ascii =
            std::all_of(line.cbegin(), line.cend(), [](QChar ch) { return ch.unicode() < 0x80; });
        return ascii ? known.contains(line.toLatin1()) : knownOthers.contains(line);
    };
    struct Added
    {
        QByteArrayView ascii; // or, when empty, others[other]
        qsizetype other = -1;
    };
    std::vector<Added> added;
    ByteLineSet addedAscii;
    QStringList others;
    const auto sizeOf = [&](const Added &line) {
        return line.other < 0 ? line.ascii.size() : others.at(line.other).size();
    };
    QSet<QString> othersSet;
    const auto addOther = [&](QByteArrayView bytes) {
        const QString line = QString::fromLocal8Bit(bytes);
        if (!line.isEmpty() && !othersSet.contains(line) && !isKnown(line)) {
            othersSet.insert(line);
            added.push_back({{}, others.size()});
            others.append(line);
        }
    };
    const FileBytes file(path(programFolder));
    // Lines the window did not list are added; a history longer than it lists has many.
    if (qsizetype(loaded.size()) * 64 < file.bytes().size())
        addedAscii.reserve(file.bytes().size() / 64);
    {
        // The ASCII lines are looked up a batch at a time, the rest one by one.
        QByteArrayView batch[AsciiLineSet::Batch];
        bool found[AsciiLineSet::Batch];
        qsizetype batched = 0;
        const auto lookUp = [&] {
            known.containsEach(batch, found, batched);
            for (qsizetype i = 0; i < batched; ++i) {
                if (!found[i] && addedAscii.insert(batch[i]))
                    added.push_back({batch[i]});
            }
            batched = 0;
        };
        forEachLine(file.bytes(), [&](QByteArrayView bytes) {
            if (bytes.isEmpty())
                return true;
            if (!isAscii(bytes)) {
                lookUp();
                addOther(bytes);
                return true;
            }
            batch[batched++] = bytes;
            if (batched == AsciiLineSet::Batch)
                lookUp();
            return true;
        });
        lookUp();
    }
    if (!added.empty()) {
        // An entry of the window's list that is also among the added lines is written once,
        // as an entry. The window lists only what it loaded, so this is rare: the entries'
        // lengths rule out nearly all of them before any is looked up.
        qsizetype longest = 0;
        for (const Added &line : added)
            longest = std::max(longest, sizeOf(line));
        std::vector<bool> lengths(size_t(longest) + 1);
        for (const Added &line : added)
            lengths[size_t(sizeOf(line))] = true;
        ByteLineSet listedAscii;
        QSet<QString> listedOthers;
        QByteArray narrow;
        for (const QString &entry : entries) {
            if (entry.size() > longest || !lengths[size_t(entry.size())])
                continue;
            narrow.resize(entry.size());
            if (narrowAscii(entry, narrow.data())) {
                // The file's copy, which outlives the buffer.
                if (const QByteArrayView line = addedAscii.stored(narrow); line.data())
                    listedAscii.insert(line);
            } else if (othersSet.contains(entry)) {
                listedOthers.insert(entry);
            }
        }
        std::erase_if(added, [&](const Added &line) {
            return line.other < 0 ? listedAscii.contains(line.ascii)
                                  : listedOthers.contains(others.at(line.other));
        });
    }

    // Written in place: ASCII is its own encoding, only the rest goes through the local one.
    qsizetype length = 0;
    for (const QString &line : entries)
        length += line.size() + 2;
    for (const Added &line : added)
        length += sizeOf(line) + 2;
    QByteArray out(length, Qt::Uninitialized);
    qsizetype at = 0;
    const auto reserve = [&](qsizetype more) {
        if (out.size() - at < more)
            out.resize(std::max(at + more, 2 * out.size()));
    };
    const auto write = [&](const QString &line) {
        reserve(line.size() + 2);
        char *end = out.data() + at + line.size();
        if (!narrowAscii(line, out.data() + at)) {
            const QByteArray encoded = line.toLocal8Bit();
            reserve(encoded.size() + 2);
            end = std::copy(encoded.cbegin(), encoded.cend(), out.data() + at);
        }
        *end++ = '\r';
        *end++ = '\n';
        at = end - out.constData();
    };
    constexpr qsizetype Ahead = 16;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i + Ahead < entries.size())
            prefetchText(entries.at(i + Ahead));
        if (!entries.at(i).isEmpty())
            write(entries.at(i));
    }
    for (const Added &line : added) {
        if (line.other >= 0) {
            write(others.at(line.other));
            continue;
        }
        reserve(line.ascii.size() + 2);
        char *end = std::copy(line.ascii.begin(), line.ascii.end(), out.data() + at);
        *end++ = '\r';
        *end++ = '\n';
        at = end - out.constData();
    }
    out.truncate(at);
    return saveFileAtomically(path(programFolder), out);
}
} // namespace History
