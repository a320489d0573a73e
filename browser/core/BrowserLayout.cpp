/*
 * Works out the twip geometry of a browser window. designLayout gives the starting rectangles for
 * each window kind. The resize steps then set the widths and heights of the address box, strip and
 * view from the window's outer and client sizes, and the toolbar toggles shift the parts below the
 * strip. Every function edits one BrowserLayout in place, so the caller keeps that struct per
 * window and passes it back into each step.
 */
#include "BrowserLayout.h"

namespace Twips {
int buttonX(WindowKind kind, int index)
{
    // Indexes 0 to 6 use one table for both kinds. Any other index gives the kind's Delete
    // position, 5040 in a Multi Style window and 4440 in a Classic one, so index 7 and any
    // negative index land there.
    static constexpr int xs[] = {0, 480, 1080, 1560, 2160, 2640, 3240};
    if (index >= 0 && index < 7)
        return xs[index];
    return kind == WindowKind::Multi ? 5040 : 4440; // Delete
}

QRect slider(WindowKind kind)
{
    return kind == WindowKind::Multi ? QRect(5520, 120, 3135, 255) : QRect(4920, 120, 3135, 255);
}

QSize windowSize(WindowKind kind)
{
    return kind == WindowKind::Multi ? QSize(8925, 6465) : QSize(7485, 4545);
}
} // namespace Twips

BrowserLayout designLayout(WindowKind kind)
{
    BrowserLayout layout;
    if (kind == WindowKind::Multi) {
        layout.strip = QRect(120, 0, 8775, 550);
        layout.address = QRect(120, 600, 3795, 330);
        layout.view = QRect(120, 960, 7335, 5175);
        layout.statusHeight = 270;
    } else {
        layout.strip = QRect(120, 0, 7575, 560);
        layout.address = QRect(120, 600, 9255, 315);
        layout.view = QRect(120, 960, 7335, 3255);
        layout.statusHeight = 315;
    }
    layout.picture = QRect(120, 960, 3825, 3825);
    return layout;
}

void centrePicture(BrowserLayout &layout, QSize outer)
{
    if (!layout.pictureVisible)
        return;
    // 1920 is about half of the 3825-twip picture, so the picture's centre meets the window's
    // centre. For example, an 8925 by 6465 window puts its corner at (2542, 1312).
    layout.picture.moveTo(outer.width() / 2 - 1920, outer.height() / 2 - 1920);
}

void multiResize(BrowserLayout &layout, QSize outer, QSize inner)
{
    centrePicture(layout, outer);
    // With a 6000-twip client height the view gets 4700 with the strip shown and 5200 with it
    // hidden. A client height below the margin leaves the height unchanged.
    const int height = inner.height() - (layout.stripVisible ? 1300 : 800);
    if (height >= 0)
        layout.view.setHeight(height);
    const int width = outer.width() - 250;
    if (width < 0) {
        // Only the inner width fits, when anything does.
        if (inner.width() - 200 >= 0)
            layout.view.setWidth(inner.width() - 200);
        return;
    }
    // The address box, strip and view take the same width, 250 twips less than the outer width.
    layout.address.setWidth(width);
    layout.strip.setWidth(width);
    layout.view.setWidth(width);
}

void classicResize(BrowserLayout &layout, QSize outer, QSize inner)
{
    centrePicture(layout, outer);
    if (outer.width() - 300 >= 0)
        layout.address.setWidth(outer.width() - 300);
    if (inner.width() - 200 >= 0)
        layout.strip.setWidth(inner.width() - 200);
    // With the toolbar checked, a zero client height means a minimised window, so the view keeps
    // both its height and its width. Otherwise 1300 twips are kept off the view's height, or 850
    // without the toolbar.
    if (layout.toolbarChecked) {
        if (inner.height() == 0)
            return; // minimised
        if (inner.height() - 1300 >= 0)
            layout.view.setHeight(inner.height() - 1300);
    } else if (inner.height() - 850 >= 0) {
        layout.view.setHeight(inner.height() - 850);
    }
    if (inner.width() - 200 >= 0)
        layout.view.setWidth(inner.width() - 200);
}

namespace {
// Moves the address box and the web view up (hiding) or down (showing) by step twips; the
// view keeps its bottom edge.
void shiftBelowStrip(BrowserLayout &layout, bool hide, int step)
{
    const int shift = hide ? -step : step;
    layout.view.translate(0, shift);
    // Moving the top by shift and shrinking the height by the same amount keeps the bottom edge
    // fixed. Hiding the strip on a Classic design layout moves the view from y 960 to 440 and its
    // height from 3255 to 3775.
    layout.view.setHeight(layout.view.height() - shift);
    layout.address.translate(0, shift);
}
} // namespace

void classicToolbarToggle(BrowserLayout &layout)
{
    // The flag before the flip picks the direction: a checked toolbar is being hidden, so the
    // parts move up.
    shiftBelowStrip(layout, layout.toolbarChecked, 520);
    layout.toolbarChecked = !layout.toolbarChecked;
    layout.stripVisible = layout.toolbarChecked;
}

void multiToolbarToggle(BrowserLayout &layout)
{
    shiftBelowStrip(layout, layout.stripVisible, 510);
    layout.stripVisible = !layout.stripVisible;
}
