#pragma once

#include "TopLevelInput.h"
#include "WebView.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The mouse on a page as a person uses it: through the top-level window.
namespace PagePointer {
// Brings the pointer onto the link at pos in the view's widget, from off the page, until the
// page tells the link is under it: the page tells only of a link the pointer comes to, and a
// view that has not yet taken its place on screen misses the first moves, as it would for a
// person, who moves again. False when the page never showed the link under the pointer.
inline bool pointAtLink(WebView &view, const QPoint &pos)
{
    QWidget *widget = view.viewWidget();
    QWindow *window = TopLevelInput::topLevelWindow(widget);
    QSignalSpy hovered(&view, &WebView::HyperlinkTransition);
    const auto over = [&] { return !hovered.isEmpty() && hovered.last().value(1).toBool(); };
    for (int attempt = 0; attempt < 5 && !over(); ++attempt) {
        QTest::mouseMove(window, widget->mapTo(widget->window(), QPoint(-2, -2)));
        QTest::mouseMove(window, widget->mapTo(widget->window(), pos));
        while (!over() && hovered.wait(1000)) {
        }
    }
    return over();
}

// The script a page needs for clickLink: every click it receives changes its title.
inline constexpr char ClickCounter[] =
    "<script>let clicks = 0; addEventListener('click', () => { document.title = 'clicked ' +"
    " ++clicks; }, true);</script>";

// Points at the link at pos, then clicks it. A click the page never received (its title,
// counting clicks with ClickCounter, stays) is given again, as a person clicks again when
// nothing happens.
inline bool clickLink(WebView &view, const QPoint &pos)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!pointAtLink(view, pos))
            return false;
        QSignalSpy titled(&view, &WebView::PageTitleChanged);
        TopLevelInput::click(view.viewWidget(), pos);
        if (titled.wait(5000))
            return true;
    }
    return false;
}
} // namespace PagePointer
