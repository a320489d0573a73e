#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// Where the parts of a Pad window stand, in twips (1/1440 inch). Widgets convert at the edge.
namespace PadLayout {
inline constexpr QSize WindowSize{6975, 4455};
inline constexpr int ToolbarHeight = 420;
inline constexpr int TextTop = 480;
// The least room left under the text box; a taller status bar takes what it needs, so the
// text box's bottom scroll bar is never covered.
inline constexpr int LeastBottomMargin = 220;
inline constexpr int RightMargin = 40;
inline constexpr int PanelWidths[4] = {3000, 600, 600, 600};

// The text box in a client area of the given size: nothing when a size would be negative
// (a minimised window), so the box keeps its old place.
std::optional<QRect> textBox(QSize client, int statusHeight);
} // namespace PadLayout
