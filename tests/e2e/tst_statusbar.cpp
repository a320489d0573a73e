/*
 * Drives browser windows on the real engine against a local HTTP server and checks what the status
 * bar and the window caption show. It covers the caption while a page loads and after, the link
 * address while the pointer is over a link, the selection messages during and after a mouse drag,
 * and the caption kept for a page with no title. Each test builds its own EngineProgram, starts a
 * window in the style it asks for, and waits through signal spies until the load settles before it
 * sends input or reads state. The server's routes are set once in initTestCase and shared by every
 * test.
 */
#include "BrowserEngine.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "EngineProgram.h"
#include "EngineTestSupport.h"
#include "EngineWebView.h"
#include "HttpServer.h"
#include "LoadStatus.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "Settings.h"
#include "TestFiles.h"
#include "TestProgram.h"
#include "TopLevelInput.h"
#include "WebView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWebEnginePage>
#include <QWindow>

namespace {
// Upper bound in milliseconds for each single signal wait; a wait that runs out fails the check
// around it.
constexpr int Timeout = 20000;
} // namespace

// The status bar and caption of a browser window on the real engine, loading from a server
// the test runs.
class StatusBarTest : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it builds the application object, so the engine's
    // process-wide setup is in place first.
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void finishedLoadLeavesBareTitle_data();
    void finishedLoadLeavesBareTitle();
    void hoverShowsLinkAddress();
    void draggingShowsSelectingText();
    void untitledPageKeepsWindowCaption_data();
    void untitledPageKeepsWindowCaption();

private:
    // One server for every test, routed once in initTestCase; each test only adds its own address
    // path.
    HttpServer m_server;
};

void StatusBarTest::initTestCase()
{
    QVERIFY(m_server.listen());
    // The link fills a 200 by 120 box at the page's top left, so the hover point (60, 40) lies on
    // it and (500, 400) off it; the title's &amp; is decoded, so the caption reads "Links & More".
    m_server.route("/links.html",
                   HttpResponse::html("<html><head><title>Links &amp; More</title></head><body>"
                                      "<a href=\"/target.html\" style=\"position:absolute;"
                                      "left:0;top:0;width:200px;height:120px;display:block\">"
                                      "next</a></body></html>"));
    // No title element, so the view's PageTitle stays empty and the window keeps its default
    // caption.
    m_server.route("/plain.html", HttpResponse::html("<html><body>no title</body></html>"));
    // The large, unwrapped paragraph keeps the drag on one line; the script renames the page
    // "Pointed" on the first mouse move only, which tells the drag test that the page now takes
    // pointer input.
    m_server.route("/words.html",
                   HttpResponse::html(
                       "<html><head><title>Words</title></head><body>"
                       "<p id=\"words\" style=\"font-size:40px;margin:20px;white-space:nowrap\">"
                       "Some words to select</p><script>addEventListener('mousemove', "
                       "() => { document.title = 'Pointed'; }, {once: true});"
                       "</script></body></html>"));
}

void StatusBarTest::finishedLoadLeavesBareTitle_data()
{
    QTest::addColumn<QString>("startStyle");
    QTest::newRow("Multi") << "Multi Style";
    QTest::newRow("Classic") << "Classic Style";
}

void StatusBarTest::finishedLoadLeavesBareTitle()
{
    QFETCH(QString, startStyle);
    EngineProgram p(startStyle, m_server.address("/links.html"));
    BrowserWindow *window = p.startWindow(startStyle);
    QVERIFY(window);

    // The page's title is known before its load ends: the title's caption comes first, and
    // the poll's last tick, once the page is in, leaves the bare title.
    const QString titled = window->kind() == WindowKind::Multi
                               ? "Links & More - Web Velmer 5.00 BETA v1.0"
                               : "Links & More - Web Velmer 5.00";
    // The widget whose windowTitleChanged carries the caption: the window itself in Multi Style,
    // its top-level window in Classic Style.
    QWidget *captioned = window->kind() == WindowKind::Multi ? window : window->window();
    QSignalSpy captions(captioned, &QWidget::windowTitleChanged);
    QSignalSpy caption(&window->loadStatus(), &LoadStatus::captionWanted);
    // Each captionWanted tick may change the caption; the loop ends once the poll stops, and a
    // tick that never comes fails with the current caption printed.
    while (window->loadStatus().pollRunning())
        QVERIFY2(caption.wait(Timeout), qPrintable(window->caption()));
    QCOMPARE(window->caption(), "Links & More");
    QCOMPARE(window->view().PageTitle(), "Links & More");
    // At least two caption changes are needed: the next to last must be the title with the style's
    // suffix, and the last one the bare title.
    QVERIFY2(captions.size() >= 2, qPrintable(window->caption()));
    QCOMPARE(captions.at(captions.size() - 2).at(0).toString(), titled);
    QCOMPARE(window->view().PageURL(), m_server.address("/links.html"));
    QCOMPARE(window->statusBar()->currentMessage(), "Site Loaded.");
    QVERIFY(!window->loadStatus().pollRunning());
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void StatusBarTest::hoverShowsLinkAddress()
{
    EngineProgram p("Classic Style", m_server.address("/links.html"));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    WebView &view = window->view();
    QSignalSpy status(&view, &WebView::PageStatusChange);
    // The load counts as settled once the URL is known and LoadState is 0, the value the checks in
    // these tests treat as idle.
    while (view.PageURL().isEmpty() || view.LoadState() != 0)
        QVERIFY(status.wait(Timeout));

    QWidget *viewWidget = view.viewWidget();
    // Input goes to the view's focus proxy, the widget that takes events for the engine's view, so
    // it is shown and focused first.
    EngineTest::showFocused(viewWidget);
    QWidget *target = viewWidget->focusProxy();
    QVERIFY(target);
    QStatusBar *bar = window->statusBar();
    QSignalSpy shown(bar, &QStatusBar::messageChanged);
    // Sends a move with no button held straight to the target, with the global position mapped
    // from the local one.
    const auto moveTo = [&](const QPoint &pos) {
        QMouseEvent move(QEvent::MouseMove, pos, target->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    moveTo(QPoint(60, 40));
    const QString link = m_server.address("/target.html");
    // Intermediate messages may come first, so the loop waits until the message is exactly the
    // link's address.
    while (bar->currentMessage() != link)
        QVERIFY2(shown.wait(Timeout), qPrintable(bar->currentMessage()));

    // Off the link, an idle view's text comes back.
    moveTo(QPoint(500, 400));
    while (bar->currentMessage() != "Site Loaded.")
        QVERIFY2(shown.wait(Timeout), qPrintable(bar->currentMessage()));
}

void StatusBarTest::draggingShowsSelectingText()
{
    EngineProgram p("Classic Style", m_server.address("/words.html"));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    auto &view = static_cast<EngineWebView &>(window->view());
    QSignalSpy status(&view, &WebView::PageStatusChange);
    while (view.PageURL().isEmpty() || view.LoadState() != 0)
        QVERIFY(status.wait(Timeout));
    TopLevelInput::showActive(window);
    QWidget *target = view.viewWidget()->focusProxy();
    QVERIFY(target);
    TopLevelInput::focus(target);
    // Asks the page for the paragraph's box as [x, y, width, height] in view coordinates.
    const QVariantList box =
        EngineTest::evaluate(view.page(), "(() => { const r = document.getElementById('words')"
                                          ".getBoundingClientRect(); return [r.x, r.y, r.width, "
                                          "r.height]; })()")
            .toList();
    QCOMPARE(box.size(), 4);
    // The drag runs along the paragraph's vertical middle, from 2 pixels inside its left edge to
    // its horizontal middle; for a box [20, 20, 400, 48] that gives y = 44, from (22, 44) and to
    // (220, 44).
    const int y = int(box.at(1).toDouble() + box.at(3).toDouble() / 2);
    const QPoint from(int(box.at(0).toDouble()) + 2, y);
    const QPoint to(int(box.at(0).toDouble() + box.at(2).toDouble() / 2), y);

    QStatusBar *bar = window->statusBar();
    QSignalSpy shown(bar, &QStatusBar::messageChanged);
    // A person's drag, through the window the view is in. The page takes the pointer only
    // once it is drawn: it says so in its title at the first move it sees.
    QWindow *top = TopLevelInput::topLevelWindow(window);
    const auto at = [&](const QPoint &pos) { return target->mapTo(window->window(), pos); };
    QSignalSpy titled(&view, &WebView::PageTitleChanged);
    for (int step = 0; view.PageTitle() != "Pointed"; ++step) {
        QVERIFY2(step < 50, qPrintable(view.PageTitle()));
        // Alternating the height by one pixel makes each move a real change; the loop gives up
        // after 50 moves with up to 200 ms each.
        QTest::mouseMove(top, at(from + QPoint(0, step % 2)));
        titled.wait(200);
    }
    // While the button is held the selection is being made. The engine may let a press go by
    // unseen when it comes between the frames an unchanging offscreen page is slow to draw:
    // then the drag selects nothing, and the person lets go and drags again.
    bool selecting = false;
    QObject listening; // goes before the flag it writes
    // The flag latches: once any message reads "Selecting Text..." it stays true, even if a later
    // message replaces it.
    connect(bar, &QStatusBar::messageChanged, &listening,
            [&](const QString &text) { selecting = selecting || text == "Selecting Text..."; });
    // At most five drags; each one after the first begins by releasing the button left down by the
    // drag before it, then moves in 4-pixel steps, waiting up to 100 ms at each and stopping as
    // soon as the flag is set.
    for (int attempt = 0; !selecting; ++attempt) {
        QVERIFY2(attempt < 5, qPrintable(bar->currentMessage()));
        if (attempt > 0)
            QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, at(to));
        QTest::mouseMove(top, at(from));
        QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, at(from));
        for (int x = from.x() + 4; !selecting && x <= to.x(); x += 4) {
            QTest::mouseMove(top, at(QPoint(x, y)));
            shown.wait(100);
        }
    }
    // With the button still held, the selecting message must still be the current one.
    QCOMPARE(bar->currentMessage(), "Selecting Text...");
    // Let go, the length is told.
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, at(to));
    while (!bar->currentMessage().endsWith(" characters selected."))
        QVERIFY2(shown.wait(Timeout), qPrintable(bar->currentMessage()));
    // The message's first word is the count, so "12 characters selected." gives 12, which must
    // match the length of the page's selected text.
    const int length = bar->currentMessage().section(' ', 0, 0).toInt();
    QVERIFY2(length > 0, qPrintable(bar->currentMessage()));
    QCOMPARE(length, int(view.page()->selectedText().size()));
}

void StatusBarTest::untitledPageKeepsWindowCaption_data()
{
    QTest::addColumn<QString>("startStyle");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Multi") << "Multi Style"
                           << "Web Velmer 5.00 BETA v1.0 Browser Window";
    QTest::newRow("Classic") << "Classic Style"
                             << "Web Velmer 5.00 Browser Window";
}

void StatusBarTest::untitledPageKeepsWindowCaption()
{
    QFETCH(QString, startStyle);
    QFETCH(QString, caption);
    EngineProgram p(startStyle, m_server.address("/plain.html"));
    BrowserWindow *window = p.startWindow(startStyle);
    QVERIFY(window);
    QSignalSpy polled(&window->loadStatus(), &LoadStatus::captionWanted);
    while (window->loadStatus().pollRunning())
        QVERIFY2(polled.wait(Timeout), qPrintable(window->caption()));
    QCOMPARE(window->view().PageURL(), m_server.address("/plain.html"));
    QCOMPARE(window->view().PageTitle(), QString());
    // With an empty page title, the caption falls back to the row's default window caption.
    QCOMPARE(window->caption(), caption);
}

QTEST_MAIN(StatusBarTest)
#include "tst_statusbar.moc"
