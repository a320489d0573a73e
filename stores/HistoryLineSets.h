#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <vector>

// The sets Exit's save looks every line of history.txt up in. QSet<QString> takes seconds over
// a million lines; these hold ASCII lines as they already are in memory and hash them as bytes.
namespace HistoryInternals {
// Asks for text ahead of its use: all of it, as an address spans a few cache lines.
inline void prefetchText(const QChar *text, qsizetype size)
{
    if (size == 0)
        return;
    const char *const begin = reinterpret_cast<const char *>(text);
    const char *const end = reinterpret_cast<const char *>(text + size);
    for (const char *line = begin; line < end; line += 64)
        __builtin_prefetch(line);
    __builtin_prefetch(end - 1);
}
inline void prefetchText(const QString &text)
{
    prefetchText(text.constData(), text.size());
}

inline const char16_t *unitsOf(QStringView text)
{
    return reinterpret_cast<const char16_t *>(text.data());
}

// Writes text's units as bytes to out; whether all of them are ASCII, the only case where the
// bytes are the text.
inline bool narrowAscii(QStringView text, char *__restrict out)
{
    const char16_t *__restrict in = unitsOf(text);
    char16_t seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        seen |= in[i];
        out[i] = char(in[i]);
    }
    return seen < 0x80;
}

// The ASCII lines of a list. The text stays in the list's strings; lines hash as bytes, so the
// file's lines are looked up without being decoded. Both building and looking up go a batch
// at a time, so that the reads of scattered memory overlap instead of waiting one by one.
class AsciiLineSet
{
public:
    static constexpr qsizetype Batch = 32;

    // Lines with a unit above 0x7F go to others instead. lines must outlive the set.
    AsciiLineSet(const QStringList &lines, QSet<QString> &others);

    // Whether the set holds each of count (at most Batch) non-empty ASCII lines.
    void containsEach(const QByteArrayView *lines, bool *found, qsizetype count) const;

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
// or copied, and a slot's hash tag spares reading lines that only share a slot. The bytes must
// outlive the set.
class ByteLineSet
{
public:
    // Room for about count lines without growing.
    void reserve(qsizetype count);

    // False when the line (shorter than 4 GB) was there already.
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

    void grow(size_t capacity);

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
// In the header: compiled in a file of its own, it took Exit's save some 1.5% more instructions.
inline AsciiLineSet::AsciiLineSet(const QStringList &lines, QSet<QString> &others)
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
        // The whole batch is narrowed before any of it is hashed: hashing bytes just written
        // stalls on every line.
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
            hashes[i] = hashOf(QByteArrayView(bytes.data() + starts[i], starts[i + 1] - starts[i]));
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
} // namespace HistoryInternals
