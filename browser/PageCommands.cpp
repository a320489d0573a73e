/*
 * Runs File and View commands on a given view, reporting failures through Questions and opening
 * source text in a new Pad through the window opener.
 */
#include "PageCommands.h"

#include "BrowserServices.h"
#include "PageSource.h"
#include "PropertiesDialog.h"
#include "Questions.h"
#include "WebView.h"

#include <QUrl>

namespace PageCommands {
QString askForLocalPage(Questions &questions)
{
    // Cancelling gives an empty file name, which the caller sees as an empty address.
    const QString file = questions.openFile(QStringLiteral("Open"), {},
                                            QStringLiteral("Internet Documents (*.html);;"
                                                           "All Files (*.*)"));
    if (file.isEmpty())
        return {};
    // The platform's own form of "file:///" and the path.
    return QUrl::fromLocalFile(file).toString();
}

void openLocalPage(WebView &view, const QString &address, Questions &questions)
{
    if (!view.setPageURL(address))
        questions.warn(QStringLiteral("Invalid File"), QStringLiteral("File not valid"));
}

void saveAs(WebView &view, Questions &questions)
{
    const SaveResult saved = view.SaveObjectToFile(view.PageURL(), {}, true);
    // A cancelled dialog is no failure: it has no error to report.
    if (!saved.ok && !saved.error.isEmpty())
        questions.warn(QStringLiteral("File not saved."),
                       QStringLiteral("An error occured whilst saving the file. It was not "
                                      "saved.\n\n") +
                           saved.error);
}

void print(WebView &view)
{
    view.DoPrint(true, 0, 0);
}

void find(WebView &view)
{
    view.FindString(true, {}, false, false);
}

void showProperties(const WebView &view, QWidget *parent)
{
    auto *dialog = new PropertiesDialog(view, parent);
    // Shown without blocking and deleted once closed, so no caller has to keep or free it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void viewSource(const WebView &view, WindowOpener &opener)
{
    opener.OpenPad(PageSource::sourceText(view), {});
}
} // namespace PageCommands
