#pragma once

#include "Twips.h"
#include "WindowKind.h"

#include <QRect>
#include <QSize>

// Where the parts of a browser window stand, in twips (1/1440 inch) within the window's
// client area. Widgets convert at the edge.
struct BrowserLayout
{
    QRect strip;   // toolbar strip
    QRect address; // address box
    QRect view;    // web view
    QRect picture; // blocked-site picture
    int statusHeight = 0;
    bool stripVisible = true;
    bool pictureVisible = false;
    bool toolbarChecked = true; // View > ToolBar of a Classic Style window

    bool operator==(const BrowserLayout &) const = default;
};

namespace Twips {
// Positions of the strip's buttons, in the order Back, Forward, Stop, Refresh, Home, Search,
// Properties, Delete.
inline constexpr int ButtonSize = 495;
int buttonX(WindowKind kind, int index);
QRect slider(WindowKind kind);
QSize windowSize(WindowKind kind); // size at creation
} // namespace Twips

// The layout a window has at creation.
BrowserLayout designLayout(WindowKind kind);

// The resize steps; outer is the window's full size, inner its client area, both in twips.
// Sizes a too small window cannot take are left as they were.
void multiResize(BrowserLayout &layout, QSize outer, QSize inner);
void classicResize(BrowserLayout &layout, QSize outer, QSize inner);

// View > ToolBar of a Classic Style window: hides or shows the strip and moves the address
// box and the web view by 520 twips.
void classicToolbarToggle(BrowserLayout &layout);

// View > Navigation Toolbar of the frame on a Multi Style window: hides or shows the strip
// and moves the address box and the web view by 510 twips.
void multiToolbarToggle(BrowserLayout &layout);

// Centres the blocked-site picture on the window.
void centrePicture(BrowserLayout &layout, QSize outer);
