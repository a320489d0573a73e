/*
 * Splits a device's bytes into lines and joins lines back with CR LF. TextLineReader keeps a
 * buffer refilled in 64 KiB chunks plus a read position. nextBytes finds each line end, and next
 * and readTextLines decode lines with the local 8-bit encoding.
 */
#include "TextLines.h"

#include <QFile>

#include <cstring>

namespace {
constexpr qint64 ChunkSize = 64 * 1024;
}

TextLineReader::TextLineReader(QIODevice &device) : m_device(device) {}

bool TextLineReader::fill()
{
    if (m_atEnd)
        return false;
    // Consumed bytes are dropped before appending, so the buffer keeps only the unread tail and
    // the new chunk.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const QByteArray chunk = m_device.read(ChunkSize);
    if (chunk.isEmpty()) {
        m_atEnd = true;
        return false;
    }
    m_buffer.append(chunk);
    return true;
}

bool TextLineReader::nextBytes(QByteArray &line)
{
    for (;;) {
        // A CR ended the previous line, and an LF right after it belongs to that same line end
        // even when it arrives in the next chunk: "a\r" then "\nb" yields "a" and "b", with no
        // empty line between.
        if (m_skipLf) {
            if (m_pos >= m_buffer.size() && !fill())
                break;
            if (m_pos < m_buffer.size()) {
                if (m_buffer.at(m_pos) == '\n')
                    ++m_pos;
                m_skipLf = false;
            }
        }
        const char *begin = m_buffer.constData() + m_pos;
        const qsizetype left = m_buffer.size() - m_pos;
        // Every page arrival reads the whole history this way, so the scan uses memchr.
        const char *lf = static_cast<const char *>(std::memchr(begin, '\n', size_t(left)));
        // The CR search stops at the first LF, so the earlier line end wins: in "x\r\ny" the CR at
        // 1 ends the line, and the LF is skipped on the next call.
        const qsizetype searchCr = lf ? lf - begin : left;
        const char *cr = static_cast<const char *>(std::memchr(begin, '\r', size_t(searchCr)));
        const char *stop = cr ? cr : lf;
        const qsizetype end = stop ? stop - begin : -1;
        if (end >= 0) {
            line = QByteArray(begin, end);
            m_skipLf = begin[end] == '\r';
            m_pos += end + 1;
            return true;
        }
        if (!fill())
            break;
    }
    // The device is exhausted: what is left is a last line without a line end.
    if (m_pos < m_buffer.size()) {
        line = m_buffer.mid(m_pos);
        m_pos = m_buffer.size();
        return true;
    }
    return false;
}

bool TextLineReader::next(QString &line)
{
    QByteArray bytes;
    if (!nextBytes(bytes))
        return false;
    line = QString::fromLocal8Bit(bytes);
    return true;
}

QStringList readTextLines(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    TextLineReader reader(file);
    QString line;
    while (reader.next(line))
        lines.append(line);
    return lines;
}

QByteArray joinCrLfLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out.append(line.toLocal8Bit());
        out.append("\r\n");
    }
    return out;
}
