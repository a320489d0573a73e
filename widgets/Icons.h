#pragma once

#include <QIcon>

// The pictures of the toolbar buttons and windows, from the icon theme where there is one and
// from the program's own set otherwise.
namespace Icons {
// The theme's icon themeName, or the picture at fallback (a resource path) where it has none.
QIcon themed(const char *themeName, const QString &fallback);

QIcon back();
QIcon forward();
QIcon stop();
QIcon refresh();
QIcon home();
QIcon search();
QIcon properties();
QIcon remove();
QIcon program();
// The stop sign a window shows for a refused site, 251 x 251 pixels.
QPixmap accessDenied();
} // namespace Icons
