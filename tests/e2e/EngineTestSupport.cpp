/*
 * Helpers for the end-to-end tests on the real browser engine: process set-up before the
 * application exists, numbered test folders under one temporary directory, and waits that loop on
 * a signal spy until a condition holds. load() and waitForShown() build on waitUntil() to wait
 * until a page shows and its load ends. evaluate() turns the engine's asynchronous script call
 * into a blocking one, and Arrivals re-emits each download request of a view as its address.
 */
#include "EngineTestSupport.h"

#include "BrowserEngine.h"
#include "EngineWebView.h"
#include "LoadState.h"
#include "WebView.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWidget>
#include <memory>

namespace EngineTest {
namespace {
// Milliseconds allowed for each single wait on a signal, not for the whole condition.
constexpr int Timeout = 20000;

// A function-local static, so it is created on first use and removed at process exit.
QTemporaryDir &processFolder()
{
    // Removed at exit, after the application object and the engine are gone.
    static QTemporaryDir folder;
    return folder;
}

} // namespace

// done() is tested before any wait, so a condition already met returns at once. Each caught signal
// re-tests it, and after a wait that times out the result is one last call to done().
bool waitUntil(QSignalSpy &spy, const std::function<bool()> &done)
{
    while (!done()) {
        if (!spy.wait(Timeout))
            return done();
    }
    return true;
}

void prepareProcess(const QByteArray &hostRules)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    BrowserEngine::registerSchemes();
    // The engine's disk cache lives under the user's cache folder; each test run gets its own.
    const QTemporaryDir &home = processFolder();
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    // Made-up names resolve nowhere, so only a proxy can reach them and nothing leaves the
    // machine.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --host-resolver-rules=\"" + (hostRules.isEmpty() ? QByteArray() : hostRules + ", ") +
             "MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"";
    // Trimmed because the flags begin with a space when the variable was empty.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

QString newFolder()
{
    // Counts up per process, giving folder-1, folder-2 and so on, so no two tests share a folder.
    static int serial = 0;
    const QString path = processFolder().filePath(QStringLiteral("folder-%1").arg(++serial));
    QDir().mkpath(path);
    return path;
}

bool waitForShown(QSignalSpy &shown, EngineWebView &view, const QUrl &url, bool waitForPageData)
{
    // Fragments are dropped on both sides, so a page shown as url#part still counts as url.
    const QUrl wanted = url.adjusted(QUrl::RemoveFragment);
    const bool arrived = waitUntil(shown, [&] {
        // Scans every signal caught so far, so a PageShowing emitted before this call, through a
        // spy made earlier, still counts.
        for (const QList<QVariant> &args : shown) {
            if (QUrl(args.at(0).toString()).adjusted(QUrl::RemoveFragment) == wanted)
                return true;
        }
        return false;
    });
    if (!arrived)
        return false;
    if (waitForPageData)
        return waitForData(view);
    // The page shows once committed; its load goes on until everything has come.
    QSignalSpy status(&view, &WebView::PageStatusChange);
    return waitUntil(
        status, [&] { return view.LoadState() == LoadIdle || view.LoadState() == LoadFailed; });
}

bool load(EngineWebView &view, const QUrl &url, bool waitForPageData)
{
    QSignalSpy shown(&view, &WebView::PageShowing);
    view.setPageURL(url.toString());
    return waitForShown(shown, view, url, waitForPageData);
}

bool waitForData(EngineWebView &view)
{
    QSignalSpy changed(&view, &WebView::PageDataChanged);
    return waitUntil(changed, [&] { return view.PageDataReady(); });
}

QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    // Held by a shared pointer so the callback can still write to the result if it runs after a
    // timed-out wait has returned.
    auto result = std::make_shared<ScriptResult>();
    QSignalSpy finished(result.get(), &ScriptResult::finished);
    page->runJavaScript(script, 0, [result](const QVariant &value) {
        result->value = value;
        result->done = true;
        Q_EMIT result->finished();
    });
    waitUntil(finished, [&] { return result->done; });
    return result->value;
}

void showFocused(QWidget *widget)
{
    widget->resize(800, 600);
    widget->show();
    widget->activateWindow();
    widget->setFocus();
    // Focus also goes to the focus proxy when there is one, so the widget that actually takes key
    // input receives it.
    if (QWidget *proxy = widget->focusProxy())
        proxy->setFocus();
}

Arrivals::Arrivals(WebView &view)
{
    connect(&view, &WebView::downloadRequested, this,
            [this](WebView::IncomingDownload &download) { Q_EMIT arrived(download.url()); });
}
} // namespace EngineTest
