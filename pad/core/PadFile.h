#pragma once

#include "SaveFile.h"

#include <QString>

// A Pad document on disk: text in the local 8-bit encoding. The text box holds line ends as
// "\n"; the document remembers the style its file used and the bytes it came from, so that
// saving an unedited document gives the file back byte for byte.
enum class LineEnd
{
    CrLf,
    Lf,
    Cr
};

namespace PadFile {
// The line end of a new document: the platform's own.
LineEnd platformLineEnd();
QString lineEndText(LineEnd lineEnd);

// The first line end in text (CR LF, LF or a lone CR); fallback when there is none.
LineEnd detectLineEnd(const QString &text, LineEnd fallback = platformLineEnd());
// Every CR LF, lone CR and lone LF as "\n", the way the text box holds them.
QString toEditorText(const QString &text);
// The text box's text with its line ends written in the given style.
QString toFileText(const QString &editorText, LineEnd lineEnd);

struct Content
{
    QString text; // as the text box holds it
    LineEnd lineEnd = platformLineEnd();
    // What the text was read from (or last written as).
    QByteArray bytes;
};

// The bytes a save writes: saved.bytes again while editorText is still saved.text (the
// decoding may have lost bytes that are not valid in the local encoding, and mixed line ends);
// otherwise editorText in the local encoding with saved.lineEnd's line ends.
QByteArray fileBytes(const QString &editorText, const Content &saved);

struct ReadResult
{
    bool ok = false;
    Content content;
    QString error; // empty when ok
};

// The whole file; a file without line ends takes the platform's style.
ReadResult read(const QString &path);
// The whole file at once, replacing what was there only when the write succeeded.
SaveResult write(const QString &path, const QByteArray &bytes);
SaveResult write(const QString &path, const QString &editorText, LineEnd lineEnd);
} // namespace PadFile
