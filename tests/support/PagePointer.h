#pragma once

#include "TopLevelInput.h"
#include "WebView.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The mouse on a page as a person uses it: through the top-level window.
namespace PagePointer {
// Points at the link at pos in the view's widget until the page tells the link is under the
// pointer: a view that has not yet taken its place on screen misses the first moves, as it
// would for a person, who moves again. False when the page never showed the link under it.
inline bool pointAtLink(WebView &view, const QPoint &pos)
{
    QWidget *widget = view.viewWidget();
    QSignalSpy hovered(&view, &WebView::HyperlinkTransition);
    const auto over = [&] { return !hovered.isEmpty() && hovered.last().value(1).toBool(); };
    for (int move = 0; move < 10 && !over(); ++move) {
        const QPoint at = pos + QPoint(move % 2, 0);
        QTest::mouseMove(TopLevelInput::handle(widget), widget->mapTo(widget->window(), at));
        hovered.wait(1000);
    }
    return over();
}

// Points at the link at pos, then clicks it once.
inline bool clickLink(WebView &view, const QPoint &pos)
{
    if (!pointAtLink(view, pos))
        return false;
    TopLevelInput::click(view.viewWidget(), pos);
    return true;
}
} // namespace PagePointer
