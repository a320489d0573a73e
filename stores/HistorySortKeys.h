#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

// Header only: compiled in a file of their own, the keys of a million entries took some 2% more
// instructions.
namespace HistoryInternals {
// Sort keys for the display order: per entry, the values QString::compare with
// Qt::CaseInsensitive weighs, one per UTF-16 unit (the folded unit, and at the low half of a
// surrogate pair the folded code point), as bytes whose plain order is that comparison's.
// Sorting then compares bytes held in place instead of folding two scattered strings per
// comparison; the entries themselves only break ties.
class DisplayOrder
{
public:
    explicit DisplayOrder(qsizetype expected = 0)
    {
        m_starts.reserve(size_t(expected) + 1);
        m_starts.push_back(0);
    }

    void add(const QString &entry);

    // The same for an entry read from the file as bytes none of which is above 0x7F: far
    // cheaper than going through the decoded entry.
    void addAscii(QByteArrayView bytes)
    {
        const qsizetype start = m_keys.size();
        m_keys.resize(start + bytes.size());
        std::transform(bytes.begin(), bytes.end(), m_keys.data() + start, lower);
        m_starts.push_back(m_keys.size());
    }

    qsizetype size() const { return qsizetype(m_starts.size()) - 1; }

    // Indexes of the entries, in the order they were added, in display order. entryLess
    // compares two entries by index; it settles keys that are equal.
    template <typename EntryLess> std::vector<qsizetype> sorted(EntryLess entryLess) const;

private:
    // Sixteen key bytes from some depth on, and whose key they are.
    struct Item
    {
        quint64 high = 0;
        quint64 low = 0;
        qsizetype index = 0;

        bool operator<(const Item &other) const
        {
            return high != other.high ? high < other.high : low < other.low;
        }
        bool sameBytes(const Item &other) const { return high == other.high && low == other.low; }
    };
    static constexpr qsizetype Step = 16;

    static char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

    qsizetype keySize(qsizetype index) const
    {
        return m_starts[size_t(index) + 1] - m_starts[size_t(index)];
    }

    // The key bytes from depth on into item, the first most significant, zeros past the end.
    void load(Item &item, qsizetype depth) const
    {
        const qsizetype left = keySize(item.index) - depth;
        const char *from = m_keys.constData() + m_starts[size_t(item.index)] + depth;
        if (left >= Step) {
            item.high = qFromBigEndian<quint64>(from);
            item.low = qFromBigEndian<quint64>(from + 8);
            return;
        }
        uchar bytes[Step] = {};
        if (left > 0)
            std::memcpy(bytes, from, size_t(left));
        item.high = qFromBigEndian<quint64>(bytes);
        item.low = qFromBigEndian<quint64>(bytes + 8);
    }

    QByteArray m_keys;
    std::vector<qsizetype> m_starts;
};

// Writes value's bytes so that plain byte order of two keys is the order of the values
// compared one after another, shorter first on a tie: UTF-8's layout, stretched to cover
// surrogate values too.
inline char *writeOrdered(char *out, char32_t value)
{
    if (value < 0x80) {
        *out++ = char(value);
    } else if (value < 0x800) {
        *out++ = char(0xC0 | (value >> 6));
        *out++ = char(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        *out++ = char(0xE0 | (value >> 12));
        *out++ = char(0x80 | ((value >> 6) & 0x3F));
        *out++ = char(0x80 | (value & 0x3F));
    } else {
        *out++ = char(0xF0 | (value >> 18));
        *out++ = char(0x80 | ((value >> 12) & 0x3F));
        *out++ = char(0x80 | ((value >> 6) & 0x3F));
        *out++ = char(0x80 | (value & 0x3F));
    }
    return out;
}

inline void DisplayOrder::add(const QString &entry)
{
    const qsizetype start = m_keys.size();
    m_keys.resize(start + 4 * entry.size());
    char *const begin = m_keys.data() + start;
    char *out = begin;
    char32_t previous = 0;
    for (const QChar ch : entry) {
        const char16_t unit = ch.unicode();
        if (unit < 0x80) {
            *out++ = lower(char(unit));
        } else {
            char32_t value = unit;
            if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(previous))
                value = QChar::surrogateToUcs4(char16_t(previous), unit);
            out = writeOrdered(out, QChar::toCaseFolded(value));
        }
        previous = unit;
    }
    m_keys.resize(start + (out - begin));
    m_starts.push_back(m_keys.size());
}

template <typename EntryLess> std::vector<qsizetype> DisplayOrder::sorted(EntryLess entryLess) const
{
    std::vector<Item> items(static_cast<size_t>(size()));
    for (qsizetype i = 0; i < size(); ++i)
        items[size_t(i)].index = i;
    struct Run
    {
        Item *first;
        Item *last;
        qsizetype depth;
    };
    // Sorts by sixteen bytes, then each run of equal bytes by the next sixteen: the keys share
    // long beginnings ("https://www."), and most runs end after a step or two.
    std::vector<Run> runs{{items.data(), items.data() + items.size(), 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        constexpr qsizetype Ahead = 8;
        for (Item *item = run.first; item != run.last; ++item) {
            // Past the first step the keys are read in no useful order.
            if (run.last - item > Ahead)
                __builtin_prefetch(m_keys.constData() + m_starts[size_t(item[Ahead].index)] +
                                   run.depth);
            load(*item, run.depth);
        }
        std::sort(run.first, run.last);
        for (Item *first = run.first; first != run.last;) {
            Item *last = first + 1;
            while (last != run.last && last->sameBytes(*first))
                ++last;
            if (last - first > 1) {
                // Keys ending within these bytes are the shorter ones: they go first, by
                // length and then by entry; the others are sorted further on.
                const qsizetype end = run.depth + Step;
                Item *longer = std::partition(
                    first, last, [&](const Item &item) { return keySize(item.index) <= end; });
                std::sort(first, longer, [&](const Item &a, const Item &b) {
                    const qsizetype sizeA = keySize(a.index);
                    const qsizetype sizeB = keySize(b.index);
                    return sizeA != sizeB ? sizeA < sizeB : entryLess(a.index, b.index);
                });
                if (last - longer > 1)
                    runs.push_back({longer, last, end});
            }
            first = last;
        }
    }
    std::vector<qsizetype> indexes;
    indexes.reserve(items.size());
    for (const Item &item : items)
        indexes.push_back(item.index);
    return indexes;
}

// Puts entries in the given order. Moving leaves every string's data where it is; copying would
// touch each one.
inline void reorder(QStringList &entries, const std::vector<qsizetype> &order)
{
    QStringList ordered;
    ordered.reserve(entries.size());
    QString *const data = entries.data();
    for (const qsizetype index : order)
        ordered.append(std::move(data[index]));
    entries = std::move(ordered);
}
} // namespace HistoryInternals
