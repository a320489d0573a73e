#include "Icons.h"

namespace Icons {
namespace {
QIcon themed(const char *themeName, const char *resource)
{
    return QIcon::fromTheme(QLatin1String(themeName),
                            QIcon(QStringLiteral(":/velmer/icons/") + QLatin1String(resource)));
}
} // namespace

QIcon back()
{
    return themed("go-previous", "back.svg");
}
QIcon forward()
{
    return themed("go-next", "forward.svg");
}
QIcon stop()
{
    return themed("process-stop", "stop.svg");
}
QIcon refresh()
{
    return themed("view-refresh", "refresh.svg");
}
QIcon home()
{
    return themed("go-home", "home.svg");
}
QIcon search()
{
    return themed("edit-find", "search.svg");
}
QIcon properties()
{
    return themed("document-properties", "properties.svg");
}
QIcon remove()
{
    return themed("edit-delete", "delete.svg");
}
QIcon program()
{
    return QIcon(QStringLiteral(":/velmer/icons/velmer.svg"));
}
QPixmap accessDenied()
{
    return QIcon(QStringLiteral(":/velmer/accessdenied.svg")).pixmap(QSize(251, 251), 1.0);
}
} // namespace Icons
