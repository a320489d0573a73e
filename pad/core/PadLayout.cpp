/*
 * Works out the text box's rectangle in the client area, in twips.
 */
#include "PadLayout.h"

namespace PadLayout {
std::optional<QRect> textBox(QSize client, int statusHeight)
{
    const int width = client.width() - RightMargin;
    // A 4000-high client with a 300-high status bar leaves 4000 - 480 - 300 = 3220.
    const int height = client.height() - TextTop - qMax(LeastBottomMargin, statusHeight);
    if (width < 0 || height < 0)
        return std::nullopt;
    return QRect(0, TextTop, width, height);
}
} // namespace PadLayout
