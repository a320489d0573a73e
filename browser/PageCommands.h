#pragma once

class Questions;
class QString;
class QWidget;
class WebView;
class WindowOpener;

// The File and View commands on one page: a Classic Style window runs them on its own view,
// the frame on its active Multi Style window's.
namespace PageCommands {
// Open File's question: the chosen file as a file:/// address, or empty when cancelled.
QString askForLocalPage(Questions &questions);
// Loads a page Open File chose into view; a refused address is reported.
void openLocalPage(WebView &view, const QString &address, Questions &questions);
// Save File As through the view, which asks for the file; a failed save is reported.
void saveAs(WebView &view, Questions &questions);
void print(WebView &view);
void find(WebView &view);
// A new Page Properties dialog on the page as it is now, shown without blocking.
void showProperties(const WebView &view, QWidget *parent);
// View Source Code: the page's source in a new, unnamed Pad.
void viewSource(const WebView &view, WindowOpener &opener);
} // namespace PageCommands
