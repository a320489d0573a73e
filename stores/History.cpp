#include "History.h"

#include "PathFunctions.h"

#include <QFile>
#include <QSet>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// history.txt grows to a million lines and is read afresh at every page arrival and every
// typed character, so the look-ups below scan raw bytes instead of reading lines. The file is
// read, never mapped: another program may cut it short while a scan runs, which ends a read
// early but would fault on a mapped page.
namespace {
bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The file's bytes, read whole.
class FileBytes
{
public:
    explicit FileBytes(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            m_bytes = file.readAll();
    }

    QByteArrayView bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The file a block of whole lines at a time, so a look-up that needs no more than a line at
// once keeps to one buffer that stays in the cache. Every block starts at a line start and
// ends after a line end (the last one at the file's end, with or without one); a CR LF pair
// is never split.
class LineBlocks
{
public:
    explicit LineBlocks(const QString &path) : m_file(path)
    {
        m_end = !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (!m_end)
            m_buffer.resize(History::ReadBlock);
    }

    // The next block; false at the end of the file.
    bool next(QByteArrayView &block)
    {
        // The partial line after the last block goes first.
        if (m_cut > 0) {
            std::memmove(m_buffer.data(), m_buffer.constData() + m_cut, size_t(m_filled - m_cut));
            m_filled -= m_cut;
            m_cut = 0;
        }
        for (;;) {
            while (!m_end && m_filled < m_buffer.size()) {
                const qint64 read =
                    m_file.read(m_buffer.data() + m_filled, m_buffer.size() - m_filled);
                if (read <= 0)
                    m_end = true;
                else
                    m_filled += qsizetype(read);
            }
            m_cut = m_end ? m_filled : lastCut();
            if (m_cut > 0 || m_end)
                break;
            // A line longer than the buffer.
            m_buffer.resize(m_buffer.size() * 2);
        }
        if (m_cut == 0)
            return false;
        m_lastByte = m_buffer.at(m_cut - 1);
        block = QByteArrayView(m_buffer.constData(), m_cut);
        return true;
    }

    // The file's size when opened.
    qint64 size() const { return m_file.size(); }

    // The file's last byte read so far; NUL before any.
    char lastByte() const { return m_lastByte; }

private:
    // Just after the last line end that is not the buffer's last byte (whose LF may still be
    // to come), or 0 when there is none.
    qsizetype lastCut() const
    {
        const char *data = m_buffer.constData();
        for (qsizetype p = m_filled - 2; p >= 0; --p) {
            if (isLineEnd(data[p]))
                return data[p] == '\r' && data[p + 1] == '\n' ? p + 2 : p + 1;
        }
        return 0;
    }

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_filled = 0;
    qsizetype m_cut = 0;
    char m_lastByte = 0;
    bool m_end = false;
};

// The first CR or LF in [p, end), or end.
const char *findLineEnd(const char *p, const char *end)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
    }
#endif
    while (p < end && !isLineEnd(*p))
        ++p;
    return p;
}

// Calls visit(line) for every line, as TextLineReader splits them; stops when visit returns
// false.
template <typename Visit> void forEachLine(QByteArrayView bytes, Visit visit)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        const char *stop = findLineEnd(p, end);
        if (!visit(QByteArrayView(p, stop - p)) || stop == end)
            return;
        p = stop + 1;
        if (*stop == '\r' && p < end && *p == '\n')
            ++p;
    }
}

// The first position at or after from where a line starts with needle (non-empty, without CR
// or LF); -1 when there is none. A line starts at 0 and after every CR or LF, so the search is
// for a line end followed by the needle, with the first line checked on its own.
qsizetype findLineStart(QByteArrayView bytes, QByteArrayView needle, qsizetype from)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    const qsizetype n = needle.size();
    if (from == 0 && size >= n && std::memcmp(data, needle.data(), size_t(n)) == 0)
        return 0;
    // s is the line end before a candidate start s + 1.
    qsizetype s = std::max<qsizetype>(from - 1, 0);
    const auto matchesAfter = [&](qsizetype at) {
        return std::memcmp(data + at + 1, needle.data(), size_t(n)) == 0;
    };
#ifdef __SSE2__
    // Sixteen candidates at once: a line end, the needle's last byte and its middle byte in
    // place; only those go on to a full comparison.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    const __m128i middle = _mm_set1_epi8(needle[n / 2]);
    for (; s + n + 16 <= size; s += 16) {
        const auto load = [&](qsizetype at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        };
        const __m128i ends = load(s);
        const __m128i hits =
            _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(ends, cr), _mm_cmpeq_epi8(ends, lf)),
                          _mm_and_si128(_mm_cmpeq_epi8(load(s + n), last),
                                        _mm_cmpeq_epi8(load(s + 1 + n / 2), middle)));
        for (unsigned mask = unsigned(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
            const qsizetype at = s + __builtin_ctz(mask);
            if (matchesAfter(at))
                return at + 1;
        }
    }
#endif
    for (; s + n < size; ++s) {
        if (isLineEnd(data[s]) && matchesAfter(s))
            return s + 1;
    }
    return -1;
}

// The line that starts at start, without its line end.
QByteArrayView lineAt(QByteArrayView bytes, qsizetype start)
{
    const char *begin = bytes.data() + start;
    return QByteArrayView(begin, findLineEnd(begin, bytes.data() + bytes.size()));
}

bool hasLine(QByteArrayView bytes, QByteArrayView wanted)
{
    if (wanted.isEmpty()) {
        bool found = false;
        forEachLine(bytes, [&](QByteArrayView line) {
            found = line.isEmpty();
            return !found;
        });
        return found;
    }
    if (wanted.contains('\r') || wanted.contains('\n'))
        return false;
    for (qsizetype at = 0; (at = findLineStart(bytes, wanted, at)) >= 0; ++at) {
        const qsizetype after = at + wanted.size();
        if (after == bytes.size() || isLineEnd(bytes[after]))
            return true;
    }
    return false;
}

// Writes value's bytes so that plain byte order of two keys is the order of the values
// compared one after another, shorter first on a tie: UTF-8's layout, stretched to cover
// surrogate values too.
char *writeOrdered(char *out, char32_t value)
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

    void add(const QString &entry)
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
    template <typename EntryLess> std::vector<qsizetype> sorted(EntryLess entryLess) const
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
        // Sorts by sixteen bytes, then each run of equal bytes by the next sixteen: the keys
        // share long beginnings ("https://www."), and most runs end after a step or two.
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

// Puts entries in the given order. Moving leaves every string's data where it is; copying
// would touch each one.
void reorder(QStringList &entries, const std::vector<qsizetype> &order)
{
    QStringList ordered;
    ordered.reserve(entries.size());
    QString *const data = entries.data();
    for (const qsizetype index : order)
        ordered.append(std::move(data[index]));
    entries = std::move(ordered);
}

bool isAscii(QByteArrayView bytes)
{
    uchar seen = 0;
    for (const char byte : bytes)
        seen |= uchar(byte);
    return seen < 0x80;
}

// Asks for text ahead of its use: all of it, as an address spans a few cache lines.
void prefetchText(const QChar *text, qsizetype size)
{
    if (size == 0)
        return;
    const char *const begin = reinterpret_cast<const char *>(text);
    const char *const end = reinterpret_cast<const char *>(text + size);
    for (const char *line = begin; line < end; line += 64)
        __builtin_prefetch(line);
    __builtin_prefetch(end - 1);
}
void prefetchText(const QString &text)
{
    prefetchText(text.constData(), text.size());
}

const char16_t *unitsOf(QStringView text)
{
    return reinterpret_cast<const char16_t *>(text.data());
}

// Writes text's units as bytes to out; whether all of them are ASCII, the only case where the
// bytes are the text.
bool narrowAscii(QStringView text, char *__restrict out)
{
    const char16_t *__restrict in = unitsOf(text);
    char16_t seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    return seen < 0x80;
}

// The ASCII lines of a list, for Exit's look-up of every line of the file: QSet<QString> takes
// seconds over a million lines. The text stays in the list's strings; lines hash as bytes, so
// the file's lines are looked up without being decoded. Both building and looking up go a batch
// at a time, so that the reads of scattered memory overlap instead of waiting one by one.
class AsciiLineSet
{
public:
    static constexpr qsizetype Batch = 32;

    // Lines with a unit above 0x7F go to others instead. lines must outlive the set.
    AsciiLineSet(const QStringList &lines, QSet<QString> &others)
    {
        size_t capacity = 16;
        while (capacity < 2 * size_t(lines.size()))
            capacity *= 2;
        m_slots.resize(capacity);
        m_mask = capacity - 1;
        std::vector<char> bytes;
        qsizetype starts[Batch + 1];
        bool hashed[Batch];
        size_t hashes[Batch];
        for (qsizetype first = 0; first < lines.size(); first += Batch) {
            const qsizetype count = std::min(Batch, lines.size() - first);
            // The strings are in display order, their text in file order: far apart.
            for (qsizetype i = first + Batch; i < std::min(first + 2 * Batch, lines.size()); ++i)
                prefetchText(lines.at(i));
            // The whole batch is narrowed before any of it is hashed: hashing bytes just
            // written stalls on every line.
            starts[0] = 0;
            for (qsizetype i = 0; i < count; ++i)
                starts[i + 1] = starts[i] + lines.at(first + i).size();
            bytes.resize(size_t(starts[count]));
            for (qsizetype i = 0; i < count; ++i) {
                const QString &line = lines.at(first + i);
                const bool ascii = narrowAscii(line, bytes.data() + starts[i]);
                if (!ascii)
                    others.insert(line);
                hashed[i] = ascii && !line.isEmpty();
            }
            for (qsizetype i = 0; i < count; ++i) {
                if (!hashed[i])
                    continue;
                hashes[i] =
                    hashOf(QByteArrayView(bytes.data() + starts[i], starts[i + 1] - starts[i]));
                __builtin_prefetch(&m_slots[hashes[i] & m_mask]);
            }
            for (qsizetype i = 0; i < count; ++i) {
                if (!hashed[i])
                    continue;
                const QString &line = lines.at(first + i);
                Slot &slot = m_slots[find(QStringView(line), hashes[i])];
                if (!slot.text)
                    slot = {line.constData(), quint32(line.size()), quint32(hashes[i] >> 32)};
            }
        }
    }

    // Whether the set holds each of count (at most Batch) non-empty ASCII lines.
    void containsEach(const QByteArrayView *lines, bool *found, qsizetype count) const
    {
        size_t hashes[Batch];
        const Slot *candidates[Batch];
        for (qsizetype i = 0; i < count; ++i) {
            hashes[i] = hashOf(lines[i]);
            __builtin_prefetch(&m_slots[hashes[i] & m_mask]);
        }
        // The first slot that may hold the line; a near miss in the hash is checked in full.
        for (qsizetype i = 0; i < count; ++i) {
            const quint32 tag = quint32(hashes[i] >> 32);
            size_t at = hashes[i] & m_mask;
            while (m_slots[at].text &&
                   !(m_slots[at].tag == tag && qsizetype(m_slots[at].size) == lines[i].size()))
                at = (at + 1) & m_mask;
            candidates[i] = &m_slots[at];
            if (candidates[i]->text)
                prefetchText(candidates[i]->text, candidates[i]->size);
        }
        for (qsizetype i = 0; i < count; ++i) {
            const Slot &slot = *candidates[i];
            found[i] =
                slot.text && (same(slot, lines[i]) || m_slots[find(lines[i], hashes[i])].text);
        }
    }

    // One non-empty ASCII line.
    bool contains(QByteArrayView line) const
    {
        bool found = false;
        containsEach(&line, &found, 1);
        return found;
    }

private:
    struct Slot
    {
        const QChar *text = nullptr; // none for an empty slot
        quint32 size = 0;
        quint32 tag = 0; // the hash's high half: other lines of the same length differ there
    };

    static size_t hashOf(QByteArrayView bytes)
    {
        // Any seed but 0, which would turn away from the fastest hash.
        return qHashBits(bytes.data(), size_t(bytes.size()), 0x9e3779b9);
    }

    static bool same(const Slot &slot, QByteArrayView bytes)
    {
        if (qsizetype(slot.size) != bytes.size())
            return false;
        // No early exit, so the loop runs many units at a time: most look-ups find the line.
        const char *__restrict a = bytes.data();
        const char16_t *__restrict b = unitsOf(QStringView(slot.text, slot.size));
        unsigned differ = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            differ |= unsigned(uchar(a[i]) ^ b[i]);
        return differ == 0;
    }
    static bool same(const Slot &slot, QStringView text)
    {
        return QStringView(slot.text, slot.size) == text;
    }

    // The index of the slot holding text, or of the empty one where it would go.
    template <typename Text> size_t find(Text text, size_t hash) const
    {
        const quint32 tag = quint32(hash >> 32);
        size_t at = hash & m_mask;
        while (m_slots[at].text && !(m_slots[at].tag == tag && same(m_slots[at], text)))
            at = (at + 1) & m_mask;
        return at;
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};

// Lines of the file as its bytes, each once: Exit's record of what was added meanwhile. A
// history far longer than the window lists ends up here nearly whole, so nothing is decoded
// or copied, and a slot's hash tag spares reading lines that only share a slot.
class ByteLineSet
{
public:
    // False when the line (shorter than 4 GB) was there already.
    // Room for about count lines without growing.
    void reserve(qsizetype count)
    {
        size_t capacity = 64;
        while (7 * capacity < 10 * size_t(count))
            capacity *= 2;
        if (capacity > m_slots.size())
            grow(capacity);
    }

    bool insert(QByteArrayView line)
    {
        if (10 * (m_count + 1) > 7 * m_slots.size())
            grow(std::max<size_t>(64, 2 * m_slots.size()));
        const size_t hash = hashOf(line);
        Slot &slot = m_slots[find(line, hash)];
        if (slot.data)
            return false;
        slot = {line.data(), quint32(line.size()), quint32(hash >> 32)};
        ++m_count;
        return true;
    }

    bool contains(QByteArrayView line) const { return stored(line).data(); }

    // The line as the set holds it; a null view when it is not there.
    QByteArrayView stored(QByteArrayView line) const
    {
        if (m_slots.empty())
            return {};
        const Slot &slot = m_slots[find(line, hashOf(line))];
        return slot.data ? QByteArrayView(slot.data, slot.size) : QByteArrayView();
    }

private:
    struct Slot
    {
        const char *data = nullptr; // none for an empty slot
        quint32 size = 0;
        quint32 tag = 0; // the hash's high half
    };

    // A multiply-and-fold hash eight bytes at a time: the set hashes every line of the file,
    // and Qt's general hash costs several times more per line.
    static size_t hashOf(QByteArrayView bytes)
    {
        constexpr quint64 Multiplier = 0x9E3779B97F4A7C15ull;
        const auto mix = [](quint64 h, quint64 word) {
            const unsigned __int128 product = (unsigned __int128)(h ^ word) * Multiplier;
            return quint64(product) ^ quint64(product >> 64);
        };
        quint64 h = quint64(bytes.size()) * Multiplier;
        const char *p = bytes.data();
        qsizetype left = bytes.size();
        for (; left >= 8; p += 8, left -= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            h = mix(h, word);
        }
        if (left > 0) {
            quint64 word = 0;
            std::memcpy(&word, p, size_t(left));
            h = mix(h, word);
        }
        return size_t(mix(h, 0));
    }

    size_t find(QByteArrayView line, size_t hash) const
    {
        const size_t mask = m_slots.size() - 1;
        const quint32 tag = quint32(hash >> 32);
        size_t at = hash & mask;
        while (m_slots[at].data &&
               !(m_slots[at].tag == tag && qsizetype(m_slots[at].size) == line.size() &&
                 std::memcmp(m_slots[at].data, line.data(), size_t(line.size())) == 0))
            at = (at + 1) & mask;
        return at;
    }

    void grow(size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (!slot.data)
                continue;
            // The whole hash is not kept; the line is hashed again.
            const size_t hash = hashOf(QByteArrayView(slot.data, slot.size));
            size_t at = hash & mask;
            while (m_slots[at].data)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
} // namespace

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
        LineBlocks blocks(path(programFolder));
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
    LineBlocks blocks(path(programFolder));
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
    LineBlocks blocks(path(programFolder));
    // Pages reserved but never written cost nothing.
    kept.reserve(qsizetype(blocks.size()) + History::ReadBlock);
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
