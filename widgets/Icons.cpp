/*
 * Each icon is taken from the desktop icon theme by a standard name, with a bundled SVG resource
 * used in its place when the theme lacks that name. program() and accessDenied() skip the theme
 * and always read their resource.
 */
#include "Icons.h"

namespace Icons {
QIcon themed(const char *themeName, const QString &fallback)
{
    // QIcon::fromTheme hands back the second argument when the current theme has no icon of that
    // name, so the theme's picture wins whenever it exists.
    return QIcon::fromTheme(QLatin1String(themeName), QIcon(fallback));
}

QIcon back()
{
    return themed("go-previous", QStringLiteral(":/velmer/icons/back.svg"));
}
QIcon forward()
{
    return themed("go-next", QStringLiteral(":/velmer/icons/forward.svg"));
}
QIcon stop()
{
    return themed("process-stop", QStringLiteral(":/velmer/icons/stop.svg"));
}
QIcon refresh()
{
    return themed("view-refresh", QStringLiteral(":/velmer/icons/refresh.svg"));
}
QIcon home()
{
    return themed("go-home", QStringLiteral(":/velmer/icons/home.svg"));
}
QIcon search()
{
    return themed("edit-find", QStringLiteral(":/velmer/icons/search.svg"));
}
QIcon properties()
{
    return themed("document-properties", QStringLiteral(":/velmer/icons/properties.svg"));
}
QIcon remove()
{
    return themed("edit-delete", QStringLiteral(":/velmer/icons/delete.svg"));
}
QIcon program()
{
    return QIcon(QStringLiteral(":/velmer/icons/velmer.svg"));
}
QPixmap accessDenied()
{
    // With a device pixel ratio of 1.0, the pixmap is 251 by 251 actual pixels on any screen.
    return QIcon(QStringLiteral(":/velmer/accessdenied.svg")).pixmap(QSize(251, 251), 1.0);
}
} // namespace Icons
