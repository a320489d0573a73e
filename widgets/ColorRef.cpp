#include "ColorRef.h"

#include <QGuiApplication>

namespace ColorRef {
QPalette::ColorRole systemColorRole(int index, QPalette::ColorRole fallback)
{
    // Mostly the roles Qt's Windows palette fills from these indexes, read backwards.
    switch (index) {
    case 4: return QPalette::Window;           // menu background
    case 5: return QPalette::Base;             // window background
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 12: return QPalette::Dark;            // MDI workspace, which QMdiArea paints Dark
    case 13: return QPalette::Highlight;       // selected item
    case 14: return QPalette::HighlightedText; // selected item text
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;      // button text
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // 3D dark shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;     // tooltip text
    case 24: return QPalette::ToolTipBase;     // tooltip background
    case 26: return QPalette::Link;            // hot-tracked item
    case 29: return QPalette::Highlight;       // selected menu item
    case 30: return QPalette::Window;          // menu bar
    default: return fallback; // desktop, captions, borders, scroll bar: no role is near
    }
}

QColor toColor(qint32 value, QPalette::ColorRole fallback)
{
    if (value < 0)
        return QGuiApplication::palette().color(QPalette::Active,
                                                systemColorRole(value & 0xFF, fallback));
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 fromColor(const QColor &color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}
} // namespace ColorRef
