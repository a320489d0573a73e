#include "HistorySearch.h"

#include "HistoryScan.h"

#include <algorithm>
#include <cstring>

namespace HistoryInternals {
// A line starts at 0 and after every CR or LF, so the search is for a line end followed by the
// needle, with the first line checked on its own.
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
} // namespace HistoryInternals
