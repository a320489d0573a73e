#include "PadTextBox.h"

#include <QKeyEvent>
#include <QTextCursor>

PadTextBox::PadTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(false);
}

QString PadTextBox::text() const
{
    // toPlainText() would turn no-break spaces into spaces; the raw text keeps the file's
    // characters and has a paragraph separator for each line end.
    QString raw = document()->toRawText();
    return raw.replace(QChar::ParagraphSeparator, u'\n');
}

void PadTextBox::setText(const QString &text)
{
    setPlainText(text);
}

int PadTextBox::selectionStart() const
{
    return textCursor().selectionStart();
}

int PadTextBox::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

int PadTextBox::caret() const
{
    return textCursor().position();
}

void PadTextBox::setCaret(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void PadTextBox::replaceRange(int start, int length, const QString &with)
{
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.insertText(with);
    setTextCursor(cursor);
}

bool PadTextBox::isCommandKey(const QKeyEvent *event) const
{
    return m_commandKeys.contains(QKeySequence(event->keyCombination()));
}

bool PadTextBox::event(QEvent *event)
{
    // The text box claims Ctrl+Z, Ctrl+X, Ctrl+A and more for itself; left unclaimed, they
    // reach the menu commands that carry them.
    if (event->type() == QEvent::ShortcutOverride &&
        isCommandKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void PadTextBox::keyPressEvent(QKeyEvent *event)
{
    // A command key whose command is disabled does nothing, as it would in a menu.
    if (isCommandKey(event)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        Q_EMIT insertModeChanged(insertMode());
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
