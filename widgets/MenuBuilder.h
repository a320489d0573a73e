#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;

namespace Menus {
// Adds an item; name becomes the action's object name, so tests and later code find it.
QAction *item(QMenu *menu, const QString &text, const QKeySequence &shortcut = {},
              const char *name = nullptr);
// An item whose command is not built yet: present in its place, disabled, and left disabled
// by whatever enables the items around it.
QAction *pending(QMenu *menu, const QString &text, const QKeySequence &shortcut = {},
                 const char *name = nullptr);
bool isPending(const QAction *action);
} // namespace Menus
