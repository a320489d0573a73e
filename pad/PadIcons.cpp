#include "PadIcons.h"

namespace PadIcons {
namespace {
QIcon themed(const char *themeName, const char *resource)
{
    return QIcon::fromTheme(QLatin1String(themeName),
                            QIcon(QStringLiteral(":/velmerpad/icons/") + QLatin1String(resource)));
}
} // namespace

QIcon newDocument()
{
    return themed("document-new", "new.svg");
}
QIcon open()
{
    return themed("document-open", "open.svg");
}
QIcon save()
{
    return themed("document-save", "save.svg");
}
QIcon cut()
{
    return themed("edit-cut", "cut.svg");
}
QIcon copy()
{
    return themed("edit-copy", "copy.svg");
}
QIcon paste()
{
    return themed("edit-paste", "paste.svg");
}
} // namespace PadIcons
