#pragma once

#include "Twips.h"

#include <QRect>
#include <QWidget>

// Widgets laid out in twips, as the window designs give them; converted at the widget's DPI.
namespace Twips {
inline QRect toPixels(const QRect &twips, const QWidget *widget)
{
    const int dx = widget->logicalDpiX();
    const int dy = widget->logicalDpiY();
    return {toPixels(twips.x(), dx), toPixels(twips.y(), dy), toPixels(twips.width(), dx),
            toPixels(twips.height(), dy)};
}

// A new child widget of kind W with an object name, placed at twips within parent.
template <typename W> W *place(QWidget *parent, const char *name, const QRect &twips)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(toPixels(twips, parent));
    return widget;
}
} // namespace Twips
