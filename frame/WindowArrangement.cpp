#include "WindowArrangement.h"

#include <algorithm>

namespace WindowArrangement {
QList<QRect> cascade(const QSize &room, int count, int step)
{
    QList<QRect> places;
    if (count <= 0 || room.isEmpty())
        return places;
    step = std::max(step, 1);
    // How many corners fit before the windows would get smaller than two thirds of the room.
    const int spare = std::min(room.width(), room.height()) / 3;
    const int corners = std::clamp(spare / step + 1, 1, count);
    const int inset = (corners - 1) * step;
    const QSize size(room.width() - inset, room.height() - inset);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % corners) * step;
        places.append(QRect(QPoint(offset, offset), size));
    }
    return places;
}
} // namespace WindowArrangement
