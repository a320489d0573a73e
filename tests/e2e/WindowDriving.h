#pragma once

#include "AddressComboBox.h"
#include "BrowserWindow.h"
#include "EngineProgram.h"
#include "EngineTestSupport.h"
#include "EngineWebView.h"
#include "TopLevelInput.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

// A person at a browser window on the real engine: typing addresses, clicking in the page,
// reading what the window shows.
namespace WindowDriving {

inline EngineWebView &engineView(BrowserWindow &window)
{
    return static_cast<EngineWebView &>(window.view());
}

// The window a person uses: its page at address shown with its data ready, the window placed
// within the offscreen screen and active.
inline bool showReady(BrowserWindow &window, const QString &address)
{
    EngineWebView &view = engineView(window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    if (!EngineTest::waitForShown(shown, view, QUrl(address)))
        return false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        sub->move(0, 0); // within the offscreen screen
    TopLevelInput::showActive(&window);
    return !QTest::currentTestFailed();
}

// The window start-up opens in style, once it is ready as above with address, its home page;
// null when it never is.
inline BrowserWindow *startShown(EngineProgram &p, const QString &style, const QString &address)
{
    BrowserWindow *window = p.startWindow(style);
    return window && showReady(*window, address) ? window : nullptr;
}

// Types address into the window's address box, presses Enter and waits until the page shows
// and its load has ended.
inline bool enter(BrowserWindow &window, const QString &address)
{
    EngineWebView &view = engineView(window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    TopLevelInput::showActive(&window);
    TopLevelInput::focus(window.addressBox());
    window.addressBox()->lineEdit()->setText(address);
    TopLevelInput::key(window.addressBox(), Qt::Key_Return);
    return !QTest::currentTestFailed() &&
           EngineTest::waitForShown(shown, view, QUrl(address), false);
}

// Clicks at pos in the page until its title is started: a click that comes before the view
// has taken its place is lost, as it would be for a person, who then clicks again.
inline bool clickUntilTitled(BrowserWindow &window, const QPoint &pos, const QString &started)
{
    EngineWebView &view = engineView(window);
    QSignalSpy titled(&view, &WebView::PageTitleChanged);
    for (int click = 0; click < 5 && view.PageTitle() != started; ++click) {
        TopLevelInput::click(view.viewWidget(), pos);
        titled.wait(2000);
    }
    return view.PageTitle() == started;
}

// Waits until the page's title is title.
inline bool waitForTitle(BrowserWindow &window, const QString &title)
{
    EngineWebView &view = engineView(window);
    QSignalSpy titled(&view, &WebView::PageTitleChanged);
    return EngineTest::waitUntil(titled, [&] { return view.PageTitle() == title; });
}

// The problem page laid over the window's view, when it shows.
inline QTextBrowser *shownProblem(BrowserWindow &window)
{
    auto *problem =
        window.view().viewWidget()->findChild<QTextBrowser *>(QStringLiteral("problemPage"));
    return problem && problem->isVisible() ? problem : nullptr;
}

// Whether what the person sees at the middle of the view is the problem page.
inline bool problemOnTop(BrowserWindow &window, QTextBrowser *problem)
{
    QWidget *view = window.view().viewWidget();
    QWidget *top = window.window()->childAt(view->mapTo(window.window(), view->rect().center()));
    return top && (top == problem || problem->isAncestorOf(top));
}

} // namespace WindowDriving
