/*
 * Checks LoadStatus, which turns a web view's events into status text, a busy flag for the pointer
 * and a request for a window caption. Most tests build it straight on a ScriptedWebView, first put
 * a link's address up with HyperlinkTransition so a case that writes nothing can be told apart,
 * then spy on statusTextChanged to see every write. Sending each event twice shows which handlers
 * compare against the shown text before writing and which write every time. The poll tests either
 * call pollTick by hand or wait for the poll's own timer, and windowShowsStatus reads the same
 * texts back from a real window.
 */
#include "BrowserWindow.h"
#include "LoadState.h"
#include "LoadStatus.h"
#include "ScriptedWebView.h"
#include "TestProgram.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

// Registers WindowKind so data rows can carry it.
Q_DECLARE_METATYPE(WindowKind)

namespace {
// Holds a space, a query and a fragment, so comparing against it shows the address is passed
// through exactly as given.
const QString Link = QStringLiteral("http://links.test/a page?q=1#top");

// The texts the status has been set to, repeats included.
QStringList writes(const QSignalSpy &spy)
{
    QStringList texts;
    // Each spy entry holds one emission's arguments; the first is the text.
    for (const QList<QVariant> &args : spy)
        texts.append(args.at(0).toString());
    return texts;
}
} // namespace

// The status text, load poll and busy pointer of a browser window, driven through a scripted
// view; the last case goes through real windows.
class LoadStatusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageStatusText_data();
    void pageStatusText();
    void objectStatusText_data();
    void objectStatusText();
    void imageText_data();
    void imageText();
    void leavingLinkShowsLoadState_data();
    void leavingLinkShowsLoadState();
    void selectionText_data();
    void selectionText();
    void pollEndsWithBareTitle_data();
    void pollEndsWithBareTitle();
    void pollRestart_data();
    void pollRestart();
    void failedLoadEndsPoll();
    void busyFollowsLoadState();
    void windowShowsStatus_data();
    void windowShowsStatus();
};

void LoadStatusTest::pageStatusText_data()
{
    // The page status code sent with PageStatusChange and the text it is expected to leave.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // null: the text is left alone
    // Codes 0 to 4 and 7 have texts; 5, 6, 8 and negative codes leave the link's address in place.
    QTest::newRow("0 loaded") << 0 << "Site Loaded.";
    QTest::newRow("1 connecting") << 1 << "Connecting to host...";
    QTest::newRow("2 waiting") << 2 << "Waiting for response...";
    QTest::newRow("3 text") << 3 << "Loading Text...";
    QTest::newRow("4 images") << 4 << "Loading Images...";
    QTest::newRow("7 frames") << 7 << "Loading Frames...";
    QTest::newRow("5 failed has none") << 5 << QString();
    QTest::newRow("6 has none") << 6 << QString();
    QTest::newRow("8 has none") << 8 << QString();
    QTest::newRow("negative has none") << -1 << QString();
    // Only the low 16 bits of the code count: 65539 is 65536 plus 3, so it reads as 3 and shows
    // "Loading Text...".
    QTest::newRow("65539 is 3 in 16 bits") << 65539 << "Loading Text...";
}

void LoadStatusTest::pageStatusText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    ScriptedWebView view;
    LoadStatus status(view, WindowKind::Multi);
    // The link's address goes up first so a code with no text can be seen to leave it alone.
    Q_EMIT view.HyperlinkTransition(Link, true);
    QSignalSpy written(&status, &LoadStatus::statusTextChanged);

    // The same code twice: the second finds its text already shown.
    Q_EMIT view.PageStatusChange("http://page.test/", code);
    Q_EMIT view.PageStatusChange("http://page.test/", code);
    // A code with no text writes nothing at all, not even an empty string.
    if (text.isNull()) {
        QCOMPARE(status.text(), Link);
        QCOMPARE(written.size(), 0);
    } else {
        QCOMPARE(status.text(), text);
        // Two identical events give one write, because the page handler skips text already shown.
        QCOMPARE(writes(written), QStringList{text});
    }
}

void LoadStatusTest::objectStatusText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text"); // null: the text is left alone
    // The name shown is the part after the last slash, or the whole address when there is none.
    QTest::newRow("3 file name") << 3 << "http://page.test/img/logo.gif"
                                 << "Loading 'logo.gif'...";
    // Code 0 is handled like 3; other codes leave the link's address.
    QTest::newRow("0 same as 3") << 0 << "/img/logo.gif"
                                 << "Loading 'logo.gif'...";
    // A trailing slash leaves an empty name, giving "Loading ''...".
    QTest::newRow("address ending in slash") << 3 << "http://page.test/dir/"
                                             << "Loading ''...";
    // The last slash may sit inside the query: "find?q=a/b" shows "b".
    QTest::newRow("query after last slash") << 3 << "http://page.test/find?q=a/b"
                                            << "Loading 'b'...";
    QTest::newRow("no slash is whole address") << 3 << "logo.gif"
                                               << "Loading 'logo.gif'...";
    QTest::newRow("empty address") << 0 << ""
                                   << "Loading ''...";
    // Again only 16 bits count: 65536 reads as 0, which is handled like 3.
    QTest::newRow("65536 is 0 in 16 bits") << 65536 << "/a.css"
                                           << "Loading 'a.css'...";
    QTest::newRow("1 ignored") << 1 << "/a.css" << QString();
    QTest::newRow("2 ignored") << 2 << "/a.css" << QString();
    QTest::newRow("4 ignored") << 4 << "/a.png" << QString();
    QTest::newRow("5 ignored") << 5 << "/a.png" << QString();
    QTest::newRow("7 ignored") << 7 << "/frame.html" << QString();
}

void LoadStatusTest::objectStatusText()
{
    QFETCH(int, code);
    QFETCH(QString, url);
    QFETCH(QString, text);
    ScriptedWebView view;
    LoadStatus status(view, WindowKind::Classic);
    Q_EMIT view.HyperlinkTransition(Link, true);
    QSignalSpy written(&status, &LoadStatus::statusTextChanged);

    Q_EMIT view.ObjectStatusChange(url, code);
    Q_EMIT view.ObjectStatusChange(url, code);
    if (text.isNull()) {
        QCOMPARE(status.text(), Link);
        QCOMPARE(written.size(), 0);
    } else {
        QCOMPARE(status.text(), text);
        // Unlike page status, the same object event twice gives two identical writes.
        QCOMPARE(writes(written), (QStringList{text, text})); // set without comparing
    }
}

void LoadStatusTest::imageText_data()
{
    // Whether the view passes the cancel flag already set, and whether the image text is expected.
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("shown");
    // Multi shows the image text whatever the flag; Classic shows nothing when the flag is set.
    QTest::newRow("Multi") << WindowKind::Multi << false << true;
    QTest::newRow("Multi cancel set still shows") << WindowKind::Multi << true << true;
    QTest::newRow("Classic") << WindowKind::Classic << false << true;
    QTest::newRow("Classic cancel set shows nothing") << WindowKind::Classic << true << false;
}

void LoadStatusTest::imageText()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, cancel);
    QFETCH(bool, shown);
    ScriptedWebView view;
    LoadStatus status(view, kind);
    Q_EMIT view.HyperlinkTransition(Link, true);

    bool cancelArg = cancel;
    Q_EMIT view.DoGetImage("http://page.test/pics/cat.jpg", &cancelArg);
    QCOMPARE(status.text(), shown ? "Loading image 'cat.jpg'..." : Link);
    QCOMPARE(cancelArg, cancel); // the handler never decides for the view

    // An address ending in a slash gives an empty name; the flag still holds the row's value.
    Q_EMIT view.DoGetImage("http://page.test/pics/", &cancelArg);
    QCOMPARE(status.text(), shown ? "Loading image ''..." : Link);
}

void LoadStatusTest::leavingLinkShowsLoadState_data()
{
    // The view's load state when the pointer leaves a link, and the text expected then.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text"); // null: the link's address stays
    QTest::newRow("idle") << int(LoadIdle) << "Site Loaded.";
    QTest::newRow("connecting") << int(LoadConnecting) << "Connecting to host...";
    QTest::newRow("loading text") << int(LoadText) << "Loading Text...";
    QTest::newRow("frames") << int(LoadFrames) << "Loading Frames...";
    QTest::newRow("failed keeps link") << int(LoadFailed) << QString();
    // An unknown state, like a failed one, leaves the link's address.
    QTest::newRow("6 keeps link") << 6 << QString();
}

void LoadStatusTest::leavingLinkShowsLoadState()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    ScriptedWebView view;
    view.setLoadState(LoadText);
    view.setLoadState(state);
    // The status is built after the view's state is set, so leaving the link reads that state.
    LoadStatus status(view, WindowKind::Multi);
    QSignalSpy written(&status, &LoadStatus::statusTextChanged);

    // The address goes up unchanged every time, without comparing.
    Q_EMIT view.HyperlinkTransition(Link, true);
    Q_EMIT view.HyperlinkTransition(Link, true);
    QCOMPARE(writes(written), (QStringList{Link, Link}));

    // Leaving the link replaces its address with the text for the view's load state.
    Q_EMIT view.HyperlinkTransition(Link, false);
    QCOMPARE(status.text(), text.isNull() ? Link : text);
    written.clear();
    // Leaving again finds the text already there.
    Q_EMIT view.HyperlinkTransition(Link, false);
    QCOMPARE(written.size(), 0);
}

void LoadStatusTest::selectionText_data()
{
    // Selection state, selected length and the text expected.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    // State 1 shows "Selecting Text...", state 2 the count, any other state an empty text.
    QTest::newRow("selecting") << 1 << 0 << "Selecting Text...";
    // The number shown is the third argument, not the 4 before it, and the wording stays plural
    // even for 1.
    QTest::newRow("one character") << 2 << 1 << "1 characters selected.";
    QTest::newRow("many characters") << 2 << 1205 << "1205 characters selected.";
    QTest::newRow("zero length") << 2 << 0 << "0 characters selected.";
    QTest::newRow("nothing selected") << 0 << 7 << "";
    QTest::newRow("unknown state") << 3 << 7 << "";
}

void LoadStatusTest::selectionText()
{
    QFETCH(int, state);
    QFETCH(int, length);
    QFETCH(QString, text);
    ScriptedWebView view;
    LoadStatus status(view, WindowKind::Classic);
    Q_EMIT view.HyperlinkTransition(Link, true);
    QSignalSpy written(&status, &LoadStatus::statusTextChanged);

    Q_EMIT view.TextSelectionChange(state, 4, length);
    Q_EMIT view.TextSelectionChange(state, 4, length);
    QCOMPARE(status.text(), text);
    // Selection text is written each time, even when it is already shown.
    QCOMPARE(writes(written), (QStringList{text, text}));
}

void LoadStatusTest::pollEndsWithBareTitle_data()
{
    // The poll interval each kind is expected to use.
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>("interval");
    QTest::newRow("Multi") << WindowKind::Multi << 2;
    QTest::newRow("Classic") << WindowKind::Classic << 5;
}

void LoadStatusTest::pollEndsWithBareTitle()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, interval);
    ScriptedWebView view;
    LoadStatus status(view, kind);
    // The poll runs from the moment LoadStatus is constructed.
    QVERIFY(status.pollRunning());
    QCOMPARE(status.pollInterval(), interval);
    QSignalSpy written(&status, &LoadStatus::statusTextChanged);
    QSignalSpy caption(&status, &LoadStatus::captionWanted);

    view.navigate("http://page.test/");
    view.setTitle("News - Today");
    // Navigating alone gives the connecting text before any tick.
    QCOMPARE(status.text(), "Connecting to host...");
    status.pollTick();
    // A tick while the page loads writes "Loading Site...".
    QCOMPARE(status.text(), "Loading Site...");
    // An event's text lasts until the next tick, which writes its own again.
    Q_EMIT view.TextSelectionChange(1, 0, 0);
    status.pollTick();
    QCOMPARE(writes(written), (QStringList{"Connecting to host...", "Loading Site...",
                                           "Selecting Text...", "Loading Site..."}));
    QVERIFY(status.pollRunning());
    // No caption is asked for while loading, even though the view already has a title.
    QVERIFY(caption.isEmpty());

    // With the page in, the next tick stops the poll, overwrites the link's address with "Site
    // Loaded." and asks once for the bare title as caption.
    view.arrive("http://page.test/", "News - Today");
    Q_EMIT view.HyperlinkTransition(Link, true);
    written.clear();
    status.pollTick();
    QVERIFY(!status.pollRunning());
    QCOMPARE(writes(written), QStringList{"Site Loaded."});
    QCOMPARE(caption.size(), 1);
    QCOMPARE(caption.at(0).at(0).toString(), "News - Today");

    // Once stopped, an event's text stays.
    Q_EMIT view.HyperlinkTransition(Link, true);
    QCOMPARE(status.text(), Link);
    QVERIFY(!status.pollRunning());
}

void LoadStatusTest::pollRestart_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("Multi restarts") << WindowKind::Multi << true;
    QTest::newRow("Classic never restarts") << WindowKind::Classic << false;
}

void LoadStatusTest::pollRestart()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, restarts);
    ScriptedWebView view;
    LoadStatus status(view, kind);
    QSignalSpy caption(&status, &LoadStatus::captionWanted);

    // Restarting before the first idle reading keeps the poll going either way.
    view.navigate("http://page.test/");
    status.startPoll();
    QVERIFY(status.pollRunning());
    // The poll's own timer ends it once the page is in.
    view.arrive("http://page.test/", "First");
    // Nothing here calls pollTick, so the wait lasts until the poll's timer finds the page in.
    QVERIFY(caption.wait());
    QCOMPARE(caption.last().at(0).toString(), "First");
    QVERIFY(!status.pollRunning());

    view.navigate("http://page.test/next");
    status.startPoll();
    // Starting the poll again after it has stopped works only for Multi; a Classic poll stays
    // stopped.
    QCOMPARE(status.pollRunning(), restarts);
    if (!restarts) {
        // Without the poll the status follows the view's events alone.
        view.setLoadState(LoadText);
        // The view's load state event alone sets the text here.
        QCOMPARE(status.text(), "Loading Text...");
        return;
    }
    // The restarted poll is then driven by hand and ended by its timer once the second page is in.
    status.pollTick();
    QCOMPARE(status.text(), "Loading Site...");
    view.arrive("http://page.test/next", "Second");
    QVERIFY(caption.wait());
    QCOMPARE(caption.last().at(0).toString(), "Second");
    QCOMPARE(status.text(), "Site Loaded.");
    QVERIFY(!status.pollRunning());
}

// A failed load ends the poll too, so no busy text and no fast timer outlive it.
void LoadStatusTest::failedLoadEndsPoll()
{
    ScriptedWebView view;
    LoadStatus status(view, WindowKind::Multi);
    view.navigate("http://page.test/");
    status.pollTick();
    QCOMPARE(status.text(), "Loading Site...");
    // With the load failed, the next tick ends the poll and leaves an empty text.
    view.setLoadState(LoadFailed);
    status.pollTick();
    QVERIFY(!status.pollRunning());
    QCOMPARE(status.text(), QString());
    // Busy is cleared as well, so the pointer is not left busy.
    QVERIFY(!status.busy());
}

void LoadStatusTest::busyFollowsLoadState()
{
    ScriptedWebView view;
    view.setLoadState(LoadWaiting);
    LoadStatus status(view, WindowKind::Classic);
    // Busy is read from the view's state at construction, so a view already waiting counts as
    // busy.
    QVERIFY(status.busy()); // a view already loading
    // The spy starts after construction, so the first true reading is not counted.
    QSignalSpy busy(&status, &LoadStatus::busyChanged);

    view.StopLoading();
    QVERIFY(!status.busy());
    view.setLoadState(LoadConnecting);
    QVERIFY(status.busy());
    view.setLoadState(LoadText);
    view.setLoadState(LoadFailed); // a failed load is over: no busy pointer on the error page
    QVERIFY(!status.busy());
    view.arrive("http://page.test/");
    QVERIFY(!status.busy());
    // Three changes: false on stop, true on connecting, false on failed; LoadText and the arrival
    // change nothing, so they emit nothing.
    QCOMPARE(busy.size(), 3);
    QCOMPARE(busy.at(0).at(0).toBool(), false);
    QCOMPARE(busy.at(1).at(0).toBool(), true);
    QCOMPARE(busy.at(2).at(0).toBool(), false);
}

void LoadStatusTest::windowShowsStatus_data()
{
    QTest::addColumn<WindowKind>("kind");
    // The caption after the title arrives differs by kind.
    QTest::addColumn<QString>("captionAfterTitle"); // before the poll's last tick
    QTest::newRow("Multi") << WindowKind::Multi << "News - Web Velmer 5.00 BETA v1.0";
    QTest::newRow("Classic") << WindowKind::Classic << "News - Web Velmer 5.00";
}

void LoadStatusTest::windowShowsStatus()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, captionAfterTitle);
    // Both rows use the same data file.
    TestProgram p(TestProgram::dataFile("Classic Style"));
    p.settings.load();
    BrowserWindow *window =
        kind == WindowKind::Multi ? p.frame.OpenMultiWindow() : p.frame.OpenClassicWindow();
    ScriptedWebView *view = p.views.last();
    QStatusBar *bar = window->statusBar();
    // Both kinds load the home page as they open.
    QCOMPARE(view->pendingUrl, "http://home.test/");
    QCOMPARE(bar->currentMessage(), "Connecting to host...");
    QCOMPARE(window->cursor().shape(), Qt::BusyCursor);

    // The poll rewrites its text every tick; the bar takes it once.
    QSignalSpy barChanged(bar, &QStatusBar::messageChanged);
    QSignalSpy written(&window->loadStatus(), &LoadStatus::statusTextChanged);
    // Waits for the window's own poll timer rather than ticking by hand, so the writes come from
    // the running window.
    while (written.size() < 3)
        QVERIFY(written.wait());
    QCOMPARE(bar->currentMessage(), "Loading Site...");
    QCOMPARE(barChanged.size(), 1);

    QSignalSpy caption(&window->loadStatus(), &LoadStatus::captionWanted);
    view->arrive("http://home.test/", "News");
    // Straight after arrival the caption already includes the title, in a form that depends on the
    // kind.
    QCOMPARE(window->caption(), captionAfterTitle);
    // The pointer returns to an arrow as soon as the page is in, before the poll's last tick.
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    // The caption request comes from the poll's last tick, after which the caption is the bare
    // title.
    QVERIFY(caption.wait());
    QCOMPARE(bar->currentMessage(), "Site Loaded.");
    QCOMPARE(window->caption(), "News");
    // Multi puts the title on the window's parent widget, Classic on its top-level window.
    QCOMPARE(kind == WindowKind::Multi ? window->parentWidget()->windowTitle()
                                       : window->window()->windowTitle(),
             "News");

    // With the poll stopped, a link's address goes straight to the bar.
    Q_EMIT view->HyperlinkTransition("http://home.test/more", true);
    QCOMPARE(bar->currentMessage(), "http://home.test/more");
    view->setLoadState(LoadConnecting);
    // A new load makes the pointer busy again.
    QCOMPARE(window->cursor().shape(), Qt::BusyCursor);
}

QTEST_MAIN(LoadStatusTest)
#include "tst_loadstatus.moc"
