/*
 * Adds actions to a QMenu with an optional shortcut and object name. Pending items are also
 * disabled and tagged with a dynamic property, which isPending reads back so code that enables
 * items can skip them.
 */
#include "MenuBuilder.h"

#include <QAction>
#include <QMenu>

namespace Menus {
QAction *item(QMenu *menu, const QString &text, const QKeySequence &shortcut, const char *name)
{
    QAction *action = menu->addAction(text);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (name)
        action->setObjectName(QLatin1String(name));
    return action;
}

QAction *pending(QMenu *menu, const QString &text, const QKeySequence &shortcut, const char *name)
{
    QAction *action = item(menu, text, shortcut, name);
    action->setEnabled(false);
    action->setProperty("velmerPending", true);
    return action;
}

bool isPending(const QAction *action)
{
    // An action never passed to pending has no such property, and that converts to false.
    return action->property("velmerPending").toBool();
}
} // namespace Menus
