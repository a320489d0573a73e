#include "EntryBox.h"

#include <QKeyEvent>

void EntryBox::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        // A QLineEdit leaves Enter to its dialog, which would press the default button too.
        event->accept();
        Q_EMIT entered();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
