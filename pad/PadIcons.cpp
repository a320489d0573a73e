/*
 * Each function pairs a theme icon name with an SVG in the Pad's resources and hands both to
 * Icons::themed(); the toolbar table in PadWindow holds these functions as pointers.
 */
#include "PadIcons.h"

#include "Icons.h"

namespace PadIcons {
QIcon newDocument()
{
    return Icons::themed("document-new", QStringLiteral(":/velmerpad/icons/new.svg"));
}
QIcon open()
{
    return Icons::themed("document-open", QStringLiteral(":/velmerpad/icons/open.svg"));
}
QIcon save()
{
    return Icons::themed("document-save", QStringLiteral(":/velmerpad/icons/save.svg"));
}
QIcon cut()
{
    return Icons::themed("edit-cut", QStringLiteral(":/velmerpad/icons/cut.svg"));
}
QIcon copy()
{
    return Icons::themed("edit-copy", QStringLiteral(":/velmerpad/icons/copy.svg"));
}
QIcon paste()
{
    return Icons::themed("edit-paste", QStringLiteral(":/velmerpad/icons/paste.svg"));
}
} // namespace PadIcons
