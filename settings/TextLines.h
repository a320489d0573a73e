#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

// Reads text one line at a time. CR LF, a lone CR and a lone LF all end a line, so store
// files written on Windows and files edited by hand on Linux read the same. A last line
// without a line end still counts; an empty file has no lines.
class TextLineReader
{
public:
    explicit TextLineReader(QIODevice &device);

    // The next line as raw bytes, without its line end; false at the end of the device.
    bool nextBytes(QByteArray &line);
    // The next line decoded from the local 8-bit encoding.
    bool next(QString &line);

private:
    bool fill();

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    bool m_skipLf = false;
};

// All lines of a file; an empty list when the file is missing or unreadable.
QStringList readTextLines(const QString &path);

// Text of the lines joined with CR LF after each line, as the store formats write them.
QByteArray joinCrLfLines(const QStringList &lines);
