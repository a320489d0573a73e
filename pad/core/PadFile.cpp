/*
 * Converts between a file's bytes and the text box's text. read decodes the local 8-bit bytes,
 * turns every line end into "\n", and remembers the first line end's style and the original bytes.
 * fileBytes and toFileText go the other way, and writing goes through saveFileAtomically.
 */
#include "PadFile.h"

#include <QFile>

namespace PadFile {
LineEnd platformLineEnd()
{
#ifdef Q_OS_WIN
    return LineEnd::CrLf;
#else
    return LineEnd::Lf;
#endif
}

QString lineEndText(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf: return QStringLiteral("\r\n");
    case LineEnd::Lf: return QStringLiteral("\n");
    case LineEnd::Cr: return QStringLiteral("\r");
    }
    // This is reached only for a value outside the three named ones, which falls back to LF.
    return QStringLiteral("\n");
}

LineEnd detectLineEnd(const QString &text, LineEnd fallback)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n')
            return LineEnd::Lf;
        if (text.at(i) == u'\r')
            return i + 1 < text.size() && text.at(i + 1) == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return fallback;
}

QString toEditorText(const QString &text)
{
    // A text with no CR is already in the box's form and is returned as it is.
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out.append(u'\n');
            // A CR followed by LF becomes a single "\n" and the LF is skipped, so "a\r\r\nb" gives
            // "a\n\nb".
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString toFileText(const QString &editorText, LineEnd lineEnd)
{
    // LF is the box's own form, so the text needs no replacing.
    if (lineEnd == LineEnd::Lf)
        return editorText;
    QString out = editorText;
    return out.replace(u'\n', lineEndText(lineEnd));
}

ReadResult read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, {}, file.errorString()};
    const QString text = QString::fromLocal8Bit(bytes);
    return {true, {toEditorText(text), detectLineEnd(text), bytes}, {}};
}

QByteArray fileBytes(const QString &editorText, const Content &saved)
{
    // Comparing against the saved text keeps the exact file bytes while nothing has been edited.
    if (editorText == saved.text)
        return saved.bytes;
    return toFileText(editorText, saved.lineEnd).toLocal8Bit();
}

SaveResult write(const QString &path, const QByteArray &bytes)
{
    return saveFileAtomically(path, bytes);
}

SaveResult write(const QString &path, const QString &editorText, LineEnd lineEnd)
{
    return write(path, toFileText(editorText, lineEnd).toLocal8Bit());
}
} // namespace PadFile
