#pragma once

#include <QString>

class WebView;

// What the source view shows for the page a view holds.
namespace PageSource {
// A local page ("file:///…") is read from its file; any other page is the content the view
// received, whole, whatever its size.
QString sourceText(const WebView &view);

// A text file as the source view shows it: lines end at CR LF or a lone CR (a lone LF stays
// in its line) and each line is followed by CR LF. Empty when the file cannot be read.
QString localFileText(const QString &path, bool *readable = nullptr);
} // namespace PageSource
