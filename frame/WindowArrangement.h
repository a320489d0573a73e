#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace WindowArrangement {
// Cascade: count windows staggered by step down and to the right from the top left corner of
// room, each as large as the stagger leaves. Where the stagger would shrink the windows below
// two thirds of the room, it starts again at the corner. Index order is the order from back
// to front.
QList<QRect> cascade(const QSize &room, int count, int step);
} // namespace WindowArrangement
