#include "HistoryScan.h"

#include <cstring>

namespace HistoryInternals {
FileBytes::FileBytes(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_bytes = file.readAll();
}

LineBlocks::LineBlocks(const QString &path, qsizetype blockSize) : m_file(path)
{
    m_end = !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!m_end)
        m_buffer.resize(blockSize);
}

bool LineBlocks::next(QByteArrayView &block)
{
    // The partial line after the last block goes first.
    if (m_cut > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_cut, size_t(m_filled - m_cut));
        m_filled -= m_cut;
        m_cut = 0;
    }
    for (;;) {
        while (!m_end && m_filled < m_buffer.size()) {
            const qint64 read = m_file.read(m_buffer.data() + m_filled, m_buffer.size() - m_filled);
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

// Just after the last line end that is not the buffer's last byte (whose LF may still be to
// come), or 0 when there is none.
qsizetype LineBlocks::lastCut() const
{
    const char *data = m_buffer.constData();
    for (qsizetype p = m_filled - 2; p >= 0; --p) {
        if (isLineEnd(data[p]))
            return data[p] == '\r' && data[p + 1] == '\n' ? p + 2 : p + 1;
    }
    return 0;
}
} // namespace HistoryInternals
