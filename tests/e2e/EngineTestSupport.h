#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class EngineWebView;
class QSignalSpy;
class WebView;
class QWebEnginePage;
class QWidget;

// Shared by the engine tests: process set-up, and waits on the engine's signals.
namespace EngineTest {
// For initMain(), before the application exists: shared GL contexts, the maker scheme, a
// cache of this run's own, and no name ever resolved but 127.0.0.1. hostRules, in the form of
// the engine's --host-resolver-rules ("MAP name.test 127.0.0.1"), come before that.
void prepareProcess(const QByteArray &hostRules = {});

// A new empty folder that outlives the engine: the engine still writes to its folders while
// it shuts down, after the test objects are gone.
QString newFolder();

// Loads url and waits until the page shows and its load has ended, and unless told
// otherwise, until its data is ready.
bool load(EngineWebView &view, const QUrl &url, bool waitForData = true);
// Waits until shown (a spy on the view's PageShowing made before the load could start) holds
// url, the load has ended and, unless told otherwise, the view's data is ready.
bool waitForShown(QSignalSpy &shown, EngineWebView &view, const QUrl &url, bool waitForData = true);
// Waits until the view's page data is ready.
bool waitForData(EngineWebView &view);
// Waits until done() holds, looking again at each signal spy catches; false when none comes
// within the engine's time-out and done() still does not hold.
bool waitUntil(QSignalSpy &spy, const std::function<bool()> &done);
// Runs script in the page's main world and returns its result.
QVariant evaluate(QWebEnginePage *page, const QString &script);
// Shows the view's widget with focus, for events that need a visible, focused view.
void showFocused(QWidget *widget);

// Carries a JavaScript result back to the waiting test.
class ScriptResult : public QObject
{
    Q_OBJECT
public:
    QVariant value;
    bool done = false;
Q_SIGNALS:
    void finished();
};

// Tells the test that a view's file has been dealt with by its window.
class Arrivals : public QObject
{
    Q_OBJECT
public:
    explicit Arrivals(WebView &view);
Q_SIGNALS:
    void arrived(const QString &url);
};
} // namespace EngineTest
