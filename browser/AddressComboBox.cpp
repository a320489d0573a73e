#include "AddressComboBox.h"

#include "AddressBox.h"

#include <QKeyEvent>

AddressComboBox::AddressComboBox(WindowKind kind, QWidget *parent) : QComboBox(parent), m_kind(kind)
{
}

bool AddressComboBox::event(QEvent *event)
{
    // Left unclaimed, the key reaches the menu item that carries it.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (AddressBox::menuTakesKey(m_kind, key->key(), key->modifiers())) {
            event->ignore();
            return true;
        }
    }
    return QComboBox::event(event);
}

void AddressComboBox::keyPressEvent(QKeyEvent *event)
{
    // Taken here: the combo box would hand Enter to its line edit, which ignores it, and the
    // ignored key would travel on to the window around the box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Q_EMIT enterPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void AddressComboBox::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        Q_EMIT keyReleased(AddressBox::keyCode(event->key(), event->modifiers()));
}
