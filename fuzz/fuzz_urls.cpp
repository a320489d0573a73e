// The address helpers: the status bar's file name, the download's proposed name and the
// path functions they use.
#include "Download.h"
#include "FuzzSupport.h"
#include "LoadState.h"
#include "LoadStatus.h"
#include "PathFunctions.h"
#include "ScriptedQuestions.h"
#include "ScriptedWebView.h"
#include "Settings.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = QString::fromUtf8(Fuzz::bytes(data, size));
    const QString shown = LoadStatus::UrlFileName(address);
    Fuzz::check(address.endsWith(shown), "the file name is the address's end");
    const QString name = FileNamePart(address);
    Fuzz::check(!name.contains(u'/') && !name.contains(u'\\'), "a file name has no separator");
    Fuzz::check(EnsureTrailingSlash(address).startsWith(address), "a slash is only added");

    // The download window proposes the name inside the download folder, never outside it.
    ScriptedWebView view;
    Settings settings;
    settings.DownloadDir = Fuzz::folder();
    ScriptedQuestions questions; // the save dialog is cancelled
    Download download(view, settings, questions);
    download.start(address);
    view.setLoadState(LoadText);
    download.tick();
    const QString proposed = questions.asked().isEmpty() ? QString() : questions.last().text;
    Fuzz::check(proposed == EnsureTrailingSlash(settings.DownloadDir) + download.downloadName(),
                "the name is proposed inside the download folder");
    return 0;
}
