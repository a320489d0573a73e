#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// How the history look-ups read history.txt. It grows to a million lines and is read afresh
// at every page arrival and every typed character, so the look-ups scan raw bytes instead of
// reading lines. The file is read, never mapped: another program may cut it short while a scan
// runs, which ends a read early but would fault on a mapped page.
namespace HistoryInternals {
inline bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The first CR or LF in [p, end), or end.
inline const char *findLineEnd(const char *p, const char *end)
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

// The line that starts at start, without its line end.
inline QByteArrayView lineAt(QByteArrayView bytes, qsizetype start)
{
    const char *begin = bytes.data() + start;
    return QByteArrayView(begin, findLineEnd(begin, bytes.data() + bytes.size()));
}

inline bool isAscii(QByteArrayView bytes)
{
    uchar seen = 0;
    for (const char byte : bytes)
        seen |= uchar(byte);
    return seen < 0x80;
}

// The file's bytes, read whole; none when it cannot be opened.
class FileBytes
{
public:
    explicit FileBytes(const QString &path);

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
    // Blocks of blockSize bytes at most, unless a line is longer.
    explicit LineBlocks(const QString &path, qsizetype blockSize);

    // The next block; false at the end of the file.
    bool next(QByteArrayView &block);

    // The file's size when opened.
    qint64 size() const { return m_file.size(); }

    // The file's last byte read so far; NUL before any.
    char lastByte() const { return m_lastByte; }

private:
    qsizetype lastCut() const;

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_filled = 0;
    qsizetype m_cut = 0;
    char m_lastByte = 0;
    bool m_end = false;
};
} // namespace HistoryInternals
