#pragma once

// The window designs give positions and sizes in twips (1/1440 inch); widgets convert at the
// edge with their logical DPI.
namespace Twips {
inline int toPixels(int twips, int dpi)
{
    return twips * dpi / 1440;
}
inline int fromPixels(int pixels, int dpi)
{
    return pixels * 1440 / dpi;
}
} // namespace Twips
