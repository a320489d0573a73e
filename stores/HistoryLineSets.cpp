/*
 * Implements the batched look-up of AsciiLineSet and the sizing and rehashing of ByteLineSet; both
 * are open-addressed tables with linear probing over a power-of-two slot count.
 */
#include "HistoryLineSets.h"

namespace HistoryInternals {
void AsciiLineSet::containsEach(const QByteArrayView *lines, bool *found, qsizetype count) const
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
        found[i] = slot.text && (same(slot, lines[i]) || m_slots[find(lines[i], hashes[i])].text);
    }
}

void ByteLineSet::reserve(qsizetype count)
{
    size_t capacity = 64;
    // Keeps the load at most 70%: for count 100, 448 and 896 fall short of 1000, so capacity
    // becomes 256.
    while (7 * capacity < 10 * size_t(count))
        capacity *= 2;
    if (capacity > m_slots.size())
        grow(capacity);
}

void ByteLineSet::grow(size_t capacity)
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
        // Stored lines are distinct, so the first empty slot is taken without any comparison.
        while (m_slots[at].data)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}
} // namespace HistoryInternals
