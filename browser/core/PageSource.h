#pragma once

#include <QByteArray>
#include <QString>

class WebView;

// What the source view shows for the page a view holds.
namespace PageSource {
// A local page ("file:///…") is read from its file; any other page is the content the view
// received, whole, whatever its size, decoded by the charset its HTTP header names, else by
// its byte order mark, else by its <meta>, else as UTF-8.
QString sourceText(const WebView &view);

// The charset the last Content-Type line of an HTTP header names; empty when none.
QByteArray headerCharset(const QString &header);

// A text file as the source view shows it: lines end at CR LF or a lone CR (a lone LF stays
// in its line) and each line is followed by CR LF. Empty when the file cannot be read.
QString localFileText(const QString &path, bool *readable = nullptr);
} // namespace PageSource
