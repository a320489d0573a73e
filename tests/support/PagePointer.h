#pragma once

#include "TopLevelInput.h"
#include "WebView.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The mouse on a page as a person uses it: through the top-level window.
namespace PagePointer {
// Points at the link at pos in the view's widget until the page tells the link is under the
// pointer (a view that has not yet taken its place on screen misses the first moves, as it
// would for a person, who moves again), then clicks it once. False when the page never
// showed the link under the pointer.
inline bool clickLink(WebView &view, const QPoint &pos)
{
    QWidget *widget = view.viewWidget();
    QSignalSpy hovered(&view, &WebView::HyperlinkTransition);
    const auto over = [&] { return !hovered.isEmpty() && hovered.last().value(1).toBool(); };
    for (int move = 0; move < 10 && !over(); ++move) {
        const QPoint at = pos + QPoint(move % 2, 0);
        QTest::mouseMove(TopLevelInput::handle(widget), widget->mapTo(widget->window(), at));
        hovered.wait(1000);
    }
    if (!over())
        return false;
    TopLevelInput::click(widget, pos);
    return true;
}
} // namespace PagePointer
