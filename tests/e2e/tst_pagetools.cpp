// The page's own menu, zoom and full screen, used as a person uses them: right clicks, keys
// and the wheel given to the window, on the real engine.
#include "BrowserWindow.h"
#include "EngineProgram.h"
#include "EngineWebView.h"
#include "HttpServer.h"
#include "PadTextBox.h"
#include "PadWindow.h"
#include "TopLevelInput.h"
#include "WebView.h"
#include "WindowDriving.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWebEngineView>

// Registers WindowKind as a metatype so it can serve as a column type in the data-driven tests
// below, through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(WindowKind)

namespace {
// Every part a menu can be asked for at a place of its own; the zoom the page sees becomes
// its title, for the test to wait on.
const QByteArray ToolsPage =
    "<html><head><title>tools</title><style>body{margin:0} .at{position:absolute;left:10px;"
    "display:block;width:200px;height:30px}</style></head><body>"
    "<a id=\"l\" class=\"at\" style=\"top:10px\" href=\"/target.html\">a link</a>"
    "<img id=\"i\" class=\"at\" style=\"top:60px\" src=\"/picture.png\">"
    "<p id=\"t\" class=\"at\" style=\"top:110px;margin:0\">some words to select</p>"
    "<input id=\"f\" class=\"at\" style=\"top:160px\">"
    "<button id=\"b\" class=\"at\" style=\"top:210px\" "
    "onclick=\"document.documentElement.requestFullscreen()\">whole screen</button>"
    "<script>const tell = () => document.title = 'zoom ' + Math.round(devicePixelRatio * 100);"
    "addEventListener('resize', tell); addEventListener('load', tell);"
    "document.addEventListener('fullscreenchange', () => document.title = "
    "document.fullscreenElement ? 'whole' : 'windowed');</script>"
    "</body></html>";

// Each point lies inside one element: the .at boxes run from x 10 to 210 and are 30 pixels tall
// from their top, so OnLink (40, 25) falls in the link at 10 to 40 and OnButton (40, 225) in the
// button at 210 to 240. OnBarePage, at x 320, is right of every box, so it hits only the body.
const QPoint OnLink(40, 25), OnImage(40, 75), OnText(40, 120), InField(40, 175), OnButton(40, 225),
    OnBarePage(320, 100);

// Builds the PNG served at /picture.png, 200 by 30 like the .at boxes, so the image fills its
// place; the bytes go into the QByteArray through a QBuffer opened for writing.
QByteArray picture()
{
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The menu as a person reads it: texts, "-" for a separator, "(off)" after a disabled item.
QStringList shown(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            lines << QStringLiteral("-");
        else
            lines << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return lines;
}

// Returns the first action whose text matches exactly, or null when none does; callers check for
// null before clicking it.
QAction *item(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The items every page menu ends with, after its separator, whatever was clicked; each row of
// menuFitsWhatWasClicked_data appends this list.
const QStringList Always = {"Select All", "View Source Code", "Page Properties"};
} // namespace

// Each test starts a fresh program through start() and cleanup() drops it, so no window, view or
// open popup carries over from one row to the next.
class PageToolsTest : public QObject
{
    Q_OBJECT
public:
    // QTest calls initMain before it creates the application object, so process-wide engine setup
    // has to happen here.
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuFitsWhatWasClicked_data();
    void menuFitsWhatWasClicked();
    void menuItemsAct_data();
    void menuItemsAct();
    void makerSearchPageSearchesAtOnce();
    void zoomKeysAndWheel_data();
    void zoomKeysAndWheel();
    void zoomIsKeptPerSite();
    void fullScreen_data();
    void fullScreen();

private:
    // A program showing the tools page in a window of kind, shown and active.
    BrowserWindow *start(WindowKind kind);
    // Right click at pos until the page menu shows (a click before the view has taken its
    // place is lost, as a person's would be).
    QMenu *openMenu(const QPoint &pos);
    // Waits until the page's title reads title.
    void waitForTitle(const QString &title);

    // Lives for the whole test case; the routes set in initTestCase serve every row.
    HttpServer m_server;
    std::unique_ptr<EngineProgram> m_program;
    // Both point into the program that m_program owns; cleanup clears them before it ends the
    // program.
    BrowserWindow *m_window = nullptr;
    EngineWebView *m_view = nullptr;
};

void PageToolsTest::initTestCase()
{
    // The server has to be listening before address() and url() can give addresses for the routes
    // and the data file.
    QVERIFY(m_server.listen());
    m_server.route("/tools.html", HttpResponse::html(ToolsPage));
    m_server.route("/target.html",
                   HttpResponse::html("<html><head><title>target</title></head></html>"));
    m_server.route("/find", HttpResponse::html("<html><head><title>found</title></head></html>"));
    // Served as image/png so the img in ToolsPage loads and the menu offers the image items.
    m_server.route("/picture.png", HttpResponse::withType("image/png", picture()));
}

void PageToolsTest::init()
{
    // With an empty clipboard, text or an image left by an earlier row cannot satisfy the
    // clipboard checks in menuItemsAct.
    QApplication::clipboard()->clear();
}

void PageToolsTest::cleanup()
{
    // A menu left open by a failed row would otherwise hold the input of the next row.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    m_window = nullptr;
    m_view = nullptr;
    m_program.reset();
}

BrowserWindow *PageToolsTest::start(WindowKind kind)
{
    // The window kind only picks which of the two styles the program starts in.
    const QString style = kind == WindowKind::Multi ? "Multi Style" : "Classic Style";
    const QString address = m_server.address("/tools.html");
    m_program = std::make_unique<EngineProgram>(style, address);
    // Searches go to this server, so what is searched for can be read off its log.
    QStringList data = TestProgram::dataFile(style, address);
    data[5] = m_server.address("/find");
    // The data has to be written before startWindow below, so the window reads the search address
    // from its first start.
    TestFiles::writeLines(m_program->folder, "data.qzb", data);
    m_window = m_program->startWindow(style);
    // A null return makes the caller's QVERIFY(start(...)) fail the row.
    if (!m_window)
        return nullptr;
    m_view = static_cast<EngineWebView *>(&m_window->view());
    // The spy is attached before waiting, so a PageShowing sent while the wait runs is counted.
    QSignalSpy shown(m_view, &WebView::PageShowing);
    if (!EngineTest::waitForShown(shown, *m_view, QUrl(address)))
        return nullptr;
    // In the Multi style the window sits in a QMdiSubWindow, which is moved; the Classic window is
    // resized instead.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_window->parentWidget()))
        sub->move(0, 0); // within the offscreen screen
    else
        m_window->window()->resize(800, 600); // room for every part of the page
    TopLevelInput::showActive(m_window);
    // After this the page's load handler has reported 100%, so no row acts on a page that is still
    // loading.
    waitForTitle("zoom 100");
    return m_window;
}

QMenu *PageToolsTest::openMenu(const QPoint &pos)
{
    QSignalSpy asked(m_view, &WebView::contextMenuRequested);
    // Up to five right clicks, each followed by up to two seconds of waiting, stopping at the
    // first contextMenuRequested; if the first click is lost and the second is seen, the loop ends
    // after two clicks.
    for (int click = 0; click < 5 && asked.isEmpty(); ++click) {
        TopLevelInput::click(m_view->viewWidget(), pos, Qt::RightButton);
        asked.wait(2000);
    }
    // Found by object name among the window's children; null when no click brought up a menu,
    // which every caller checks.
    return m_window->findChild<QMenu *>("pageMenu");
}

void PageToolsTest::waitForTitle(const QString &title)
{
    // On a timeout the failure message names both the title the view still has and the one
    // awaited.
    if (!WindowDriving::waitForTitle(*m_window, title))
        QFAIL(qPrintable(
            QString("the title stayed \"%1\", not \"%2\"").arg(m_view->PageTitle(), title)));
}

// Each row gives a point, an optional script run before the click, and the whole menu expected:
// the items for what lies under the point, a separator, then Always.
void PageToolsTest::menuFitsWhatWasClicked_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("select"); // script run first
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("link") << OnLink << QString()
                          << QStringList{"Open Link in New Window", "Copy Link Address",
                                         "Save Link As...", "-"} +
                                 Always;
    QTest::newRow("image") << OnImage << QString()
                           << QStringList{"Save Image As...", "Copy Image", "Copy Image Address",
                                          "-"} +
                                  Always;
    // The script selects the paragraph's words, so the menu offers Copy and a search for exactly
    // those words.
    QTest::newRow("selection") << OnText
                               << "getSelection().selectAllChildren(document.getElementById('t'))"
                               << QStringList{"Copy", "Search for \"some words to select\"", "-"} +
                                      Always;
    // The field is empty and nothing in it is selected, so Cut and Copy are off while Paste stays
    // on.
    QTest::newRow("empty field") << InField << QString()
                                 << QStringList{"Cut (off)", "Copy (off)", "Paste", "-"} + Always;
    // The page was the first one opened, so there is no history and Back and Forward are off.
    QTest::newRow("bare page, nowhere to go")
        << OnBarePage << QString()
        << QStringList{"Back (off)", "Forward (off)", "Reload", "-"} + Always;
}

void PageToolsTest::menuFitsWhatWasClicked()
{
    QFETCH(QPoint, pos);
    QFETCH(QString, select);
    QFETCH(QStringList, menu);
    QVERIFY(start(WindowKind::Multi));
    if (!select.isEmpty())
        EngineTest::evaluate(m_view->page(), select);
    // A QPointer, because the menu may be deleted once it closes; it then reads null, which the
    // final check accepts.
    QPointer<QMenu> shownMenu = openMenu(pos);
    QVERIFY(shownMenu);
    QVERIFY(shownMenu->isVisible());
    QCOMPARE(shown(shownMenu), menu);
    // Esc closes it, and the menu goes.
    QTest::keyClick(shownMenu->windowHandle(), Qt::Key_Escape);
    QVERIFY(!shownMenu || !shownMenu->isVisible());
}

void PageToolsTest::menuItemsAct_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("outcome");

    const QString words = "getSelection().selectAllChildren(document.getElementById('t'))";
    // Opening a link and searching run in both kinds of window; the remaining rows run only in
    // Multi.
    for (const WindowKind kind : {WindowKind::Multi, WindowKind::Classic}) {
        const char *name = kind == WindowKind::Multi ? "Multi" : "Classic";
        QTest::addRow("%s open link in new window", name)
            << kind << OnLink << QString() << "Open Link in New Window"
            << "new window /target.html";
        QTest::addRow("%s search for the selection", name)
            << kind << OnText << words << "Search for \"some words to select\""
            << "new window /find?q=some%20words%20to%20select";
    }
    // The clipboard must hold the link's full server address, not only the path given here.
    QTest::newRow("copy link address")
        << WindowKind::Multi << OnLink << QString() << "Copy Link Address"
        << "clipboard /target.html";
    QTest::newRow("copy image address")
        << WindowKind::Multi << OnImage << QString() << "Copy Image Address"
        << "clipboard /picture.png";
    QTest::newRow("copy image") << WindowKind::Multi << OnImage << QString() << "Copy Image"
                                << "clipboard image";
    QTest::newRow("copy selection") << WindowKind::Multi << OnText << words << "Copy"
                                    << "clipboard text";
    // Reload is proven by the server seeing one more request for the page.
    QTest::newRow("reload") << WindowKind::Multi << OnBarePage << QString() << "Reload"
                            << "request /tools.html";
    // View Source must open a visible Pad holding the page's text.
    QTest::newRow("view source") << WindowKind::Multi << OnBarePage << QString()
                                 << "View Source Code"
                                 << "pad";
}

void PageToolsTest::menuItemsAct()
{
    QFETCH(WindowKind, kind);
    QFETCH(QPoint, pos);
    QFETCH(QString, select);
    QFETCH(QString, item);
    QFETCH(QString, outcome);
    QVERIFY(start(kind));
    if (!select.isEmpty())
        EngineTest::evaluate(m_view->page(), select);
    QMenu *menu = openMenu(pos);
    QVERIFY(menu);
    // The global qualifier reaches the helper, which the local QString named item hides here.
    QAction *action = ::item(menu, item);
    QVERIFY(action);

    // Counts the open windows of the row's kind; it is read before the click and again after it.
    const auto windows = [&] {
        return kind == WindowKind::Multi ? m_program->frame.multiWindows().size()
                                         : m_program->frame.classicWindows().size();
    };
    const qsizetype before = windows();
    // Taken before the click, so a Reload row can demand a count above it.
    const int loadsBefore = m_server.count("/tools.html");
    // Both spies start before the click, so a signal the click causes at once is not missed.
    QSignalSpy copied(QApplication::clipboard(), &QClipboard::dataChanged);
    QSignalSpy requested(&m_server, &HttpServer::requestReceived);
    // The item is clicked at its centre in the menu's own window, as a person would, rather than
    // triggered directly.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      menu->actionGeometry(action).center());

    // The outcome is split at its first space: "clipboard /picture.png" gives "clipboard" and
    // "/picture.png".
    const QString what = outcome.section(' ', 0, 0);
    const QString detail = outcome.section(' ', 1);
    if (what == "new window") {
        // The new window of the same kind asks the server for the address.
        QCOMPARE(windows(), before + 1);
        const QByteArray path = detail.section('?', 0, 0).toUtf8();
        QVERIFY(EngineTest::waitUntil(requested, [&] { return m_server.count(path) > 0; }));
        // The last request for the path must carry the whole target, query included, such as
        // /find?q=some%20words%20to%20select.
        QCOMPARE(QString(m_server.requestsFor(path).last().target), detail);
    } else if (what == "clipboard") {
        QVERIFY(EngineTest::waitUntil(copied, [&] {
            if (detail == "image")
                return !QApplication::clipboard()->image().isNull();
            if (detail == "text")
                return QApplication::clipboard()->text() == "some words to select";
            // Otherwise detail is a path, and the clipboard must hold the server's full address
            // for it.
            return QApplication::clipboard()->text() == m_server.address(detail);
        }));
        // Copying must open no window.
        QCOMPARE(windows(), before);
    } else if (what == "request") {
        QVERIFY(EngineTest::waitUntil(
            requested, [&] { return m_server.count(detail.toUtf8()) > loadsBefore; }));
    } else if (what == "pad") {
        // The page's source, in a Pad of its own.
        PadWindow *pad = nullptr;
        // Takes the last visible PadWindow among the top-level widgets.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *shown = qobject_cast<PadWindow *>(widget); shown && shown->isVisible())
                pad = shown;
        }
        QVERIFY(pad);
        // The source holds the paragraph's words as the server sent them.
        QVERIFY(pad->textBox()->toPlainText().contains("some words to select"));
    }
}

void PageToolsTest::makerSearchPageSearchesAtOnce()
{
    // The built-in search page, given terms, sends them on without a click.
    QVERIFY(start(WindowKind::Multi));
    // The spy starts before the navigation, so each address the view is about to open is recorded.
    QSignalSpy asked(m_view, &WebView::BeforeNavigate);
    QVERIFY(m_view->setPageURL(
        PageMenu::searchAddress("velmer://site/search.html", "two words").toString()));
    // The address the built-in page must go to on its own: the terms joined by a plus.
    const QString search = "https://duckduckgo.com/html/?q=two+words";
    // Only the last recorded navigation counts, so the built-in page's own address does not match.
    QVERIFY(EngineTest::waitUntil(
        asked, [&] { return !asked.isEmpty() && asked.last().at(0).toString() == search; }));
}

void PageToolsTest::zoomKeysAndWheel_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("steps"); // "+" Ctrl+=, "-" Ctrl+-, "0" Ctrl+0, "^"/"v" Ctrl+wheel
    QTest::addColumn<QString>("title");

    for (const WindowKind kind : {WindowKind::Multi, WindowKind::Classic}) {
        const char *name = kind == WindowKind::Multi ? "Multi" : "Classic";
        // From 100 one step goes a level either way: in to 110, out to 90.
        QTest::addRow("%s Ctrl+= zooms in", name) << kind << "+"
                                                  << "zoom 110";
        QTest::addRow("%s Ctrl+- zooms out", name) << kind << "-"
                                                   << "zoom 90";
        // Two steps in, then Ctrl+0 back to 100.
        QTest::addRow("%s Ctrl+0 goes back to 100", name) << kind << "++0"
                                                          << "zoom 100";
        QTest::addRow("%s Ctrl+wheel up zooms in", name) << kind << "^"
                                                         << "zoom 110";
        QTest::addRow("%s Ctrl+wheel down zooms out", name) << kind << "v"
                                                            << "zoom 90";
    }
    // Three steps in from 100 reach 150, and zoomIsKeptPerSite shows that two reach 125, so the
    // levels run 100, 110, 125, 150 and are not evenly spaced.
    QTest::newRow("steps of the usual levels") << WindowKind::Multi << "+++"
                                               << "zoom 150";
}

void PageToolsTest::zoomKeysAndWheel()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, steps);
    QFETCH(QString, title);
    QVERIFY(start(kind));
    // The keys work wherever the focus is in the window: here in the page.
    TopLevelInput::click(m_view->viewWidget(), OnBarePage);
    // The expected percent is read from the title: "zoom 150" gives 150.
    const int expected = title.section(' ', 1).toInt();
    int percent = 100;
    for (const QChar step : steps) {
        const int was = m_view->zoomPercent();
        if (step == '^' || step == 'v') {
            const QWidget *page = m_view->viewWidget();
            // The wheel is placed at (200, 300) in the page, mapped into its top-level window, so
            // the event lands over the page.
            const QPointF at = page->mapTo(page->window(), QPoint(200, 300));
            // A delta of 120 is one notch of a usual mouse wheel: positive upward, which zooms in.
            QWheelEvent wheel(at, page->window()->mapToGlobal(at), {},
                              QPoint(0, step == '^' ? 120 : -120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            // Sent to the top-level window so it takes the same path as a real wheel.
            QApplication::sendEvent(TopLevelInput::topLevelWindow(page), &wheel);
        } else {
            // '+' maps to Ctrl+=, '-' to Ctrl+- and any other character to Ctrl+0.
            const Qt::Key key = step == '+'   ? Qt::Key_Equal
                                : step == '-' ? Qt::Key_Minus
                                              : Qt::Key_0;
            TopLevelInput::key(m_window, key, Qt::ControlModifier);
        }
        // Every step must change the zoom except Ctrl+0, which leaves it unchanged when it is
        // already at 100.
        QVERIFY2(m_view->zoomPercent() != was || step == '0',
                 qPrintable(QString("step %1 left the zoom at %2").arg(step).arg(was)));
        percent = m_view->zoomPercent();
    }
    // The view's own percent is checked first, then the page's title shows the engine applied it,
    // then the status bar reports it as "Zoom 110%".
    QCOMPARE(percent, expected);
    waitForTitle(title);
    QCOMPARE(m_window->statusBar()->currentMessage(), QString("Zoom %1%").arg(expected));
}

void PageToolsTest::zoomIsKeptPerSite()
{
    QVERIFY(start(WindowKind::Multi));
    // Two steps in from 100 reach 125, as the wait below confirms.
    TopLevelInput::key(m_window, Qt::Key_Equal, Qt::ControlModifier);
    TopLevelInput::key(m_window, Qt::Key_Equal, Qt::ControlModifier);
    waitForTitle("zoom 125");

    // Another site shows at its own zoom.
    QSignalSpy shown(m_view, &WebView::PageShowing);
    m_view->setPageURL("velmer://site/");
    QVERIFY(EngineTest::waitForShown(shown, *m_view, QUrl("velmer://site/"), false));
    QCOMPARE(m_view->zoomPercent(), 100);
    // The engine's own factor confirms the view's percent, not only what it reports.
    QCOMPARE(m_view->page()->zoomFactor(), 1.0);

    // Coming back, and in a second window on the first site, the site's zoom holds.
    shown.clear();
    // Back on the first site, the load handler must report 125 again without any key.
    m_view->setPageURL(m_server.address("/tools.html"));
    QVERIFY(EngineTest::waitForShown(shown, *m_view, m_server.url("/tools.html"), false));
    waitForTitle("zoom 125");
    // A second window on the same site must open at that site's zoom as well.
    BrowserWindow *second = m_program->frame.OpenMultiWindow();
    auto &secondView = static_cast<EngineWebView &>(second->view());
    QSignalSpy secondShown(&secondView, &WebView::PageShowing);
    secondView.setPageURL(m_server.address("/tools.html"));
    QVERIFY(EngineTest::waitForShown(secondShown, secondView, m_server.url("/tools.html"), false));
    QSignalSpy titled(&secondView, &WebView::PageTitleChanged);
    QVERIFY(EngineTest::waitUntil(titled, [&] { return secondView.PageTitle() == "zoom 125"; }));

    // A change in one window reaches the other window on the same site.
    QSignalSpy firstTitled(m_view, &WebView::PageTitleChanged);
    // Ctrl+0 is pressed in the second window only; the first must follow.
    TopLevelInput::key(second, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(EngineTest::waitUntil(titled, [&] { return secondView.PageTitle() == "zoom 100"; }));
    QVERIFY(EngineTest::waitUntil(firstTitled, [&] { return m_view->PageTitle() == "zoom 100"; }));
}

void PageToolsTest::fullScreen_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("byPage"); // the page's own button, else F11
    // Kept as an int and turned back into a Qt::Key when sent.
    QTest::addColumn<int>("leaveKey");

    for (const WindowKind kind : {WindowKind::Multi, WindowKind::Classic}) {
        const char *name = kind == WindowKind::Multi ? "Multi" : "Classic";
        // Each kind of window leaves full screen by Esc and by a second F11, and also leaves by
        // Esc after the page asked for full screen.
        QTest::addRow("%s F11 then Esc", name) << kind << false << int(Qt::Key_Escape);
        QTest::addRow("%s F11 then F11", name) << kind << false << int(Qt::Key_F11);
        QTest::addRow("%s page asks, Esc leaves", name) << kind << true << int(Qt::Key_Escape);
    }
}

void PageToolsTest::fullScreen()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, byPage);
    QFETCH(int, leaveKey);
    QVERIFY(start(kind));
    // Attached before entering, so the first change is counted.
    QSignalSpy changed(m_view, &WebView::fullScreenChanged);
    if (byPage)
        QVERIFY(WindowDriving::clickUntilTitled(*m_window, OnButton, "whole"));
    else
        TopLevelInput::key(m_window, Qt::Key_F11);
    // Entering full screen must signal exactly once.
    QCOMPARE(changed.size(), 1);
    QVERIFY(m_view->fullScreen());
    // The page fills the screen.
    QWidget *fullScreenPage = nullptr;
    // The full-screen page is a visible top-level widget named fullScreenPage; the last match is
    // kept.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "fullScreenPage" && widget->isVisible())
            fullScreenPage = widget;
    }
    QVERIFY(fullScreenPage);
    QVERIFY(fullScreenPage->windowState() & Qt::WindowFullScreen);
    // It shows the same page object as the view, so the page was moved to the full-screen window,
    // not loaded again.
    QCOMPARE(fullScreenPage->findChild<QWebEngineView *>()->page(), m_view->page());

    // The key goes to the full-screen window, which holds the keyboard.
    QTest::keyClick(fullScreenPage->windowHandle(), Qt::Key(leaveKey));
    // The leaving signal may already have arrived by the time the key returns; otherwise it is
    // awaited.
    QVERIFY(changed.size() == 2 || changed.wait());
    QCOMPARE(changed.last().at(0).toBool(), false);
    QVERIFY(!m_view->fullScreen());
    // The title is awaited only for rows where the page made the request.
    if (byPage)
        waitForTitle("windowed");
    // The page is back in its window and still answers.
    QCOMPARE(static_cast<QWebEngineView *>(m_view->viewWidget())->page(), m_view->page());
    // A script still runs in the page once it is back.
    QCOMPARE(EngineTest::evaluate(m_view->page(), "1 + 1").toInt(), 2);
}

QTEST_MAIN(PageToolsTest)
#include "tst_pagetools.moc"
