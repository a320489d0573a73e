/*
 * Runs the editing commands on a PadText and keeps a one-step undo of the whole text. Each command
 * first calls beginEdit, which stores the current text as UndoText and enables only Undo. undo
 * puts UndoText back and keeps the current text as RedoText, and redo swaps them the other way, so
 * these two strings are the whole history. undoStateChanged fires only when the enabled pair
 * really changes.
 */
#include "PadEditing.h"

#include "PadText.h"
#include "PadTools.h"
#include "TextRules.h"

PadEditing::PadEditing(PadText &text, QObject *parent) : QObject(parent), m_text(text) {}

void PadEditing::beginEdit()
{
    UndoText = m_text.text();
    setUndoState(true, false);
}

void PadEditing::setUndoState(bool canUndo, bool canRedo)
{
    if (canUndo == m_canUndo && canRedo == m_canRedo)
        return;
    m_canUndo = canUndo;
    m_canRedo = canRedo;
    Q_EMIT undoStateChanged();
}

void PadEditing::cutSelection()
{
    beginEdit();
    m_text.replaceRange(m_text.selectionStart(), m_text.selectionLength(), {});
}

void PadEditing::paste(const QString &clipboardText)
{
    beginEdit();
    m_text.replaceRange(m_text.selectionStart(), m_text.selectionLength(), clipboardText);
}

void PadEditing::deleteForward()
{
    beginEdit();
    const TextRules::Span span =
        TextRules::deleteSpan(m_text.text(), m_text.selectionStart(), m_text.selectionLength());
    // A span of zero length edits nothing.
    if (span.length > 0)
        m_text.replaceRange(span.start, span.length, {});
}

void PadEditing::reverse()
{
    beginEdit();
    const PadTools::Replacement replacement =
        PadTools::reverse(m_text.text(), m_text.selectionStart(), m_text.selectionLength());
    m_text.replaceRange(replacement.start, replacement.length, replacement.text);
}

void PadEditing::sendToTop()
{
    beginEdit();
    // UndoText is the text beginEdit has just read, so the move works on the current text.
    replaceWhole(PadTools::sendToTop(UndoText, m_text.selectionStart(), m_text.selectionLength()));
}

void PadEditing::sendToBottom()
{
    beginEdit();
    replaceWhole(
        PadTools::sendToBottom(UndoText, m_text.selectionStart(), m_text.selectionLength()));
}

void PadEditing::replaceWhole(const QString &text)
{
    // Nothing selected moves nothing; the text, and so the changed flag, stays as it was.
    if (text != UndoText)
        m_text.setText(text);
}

void PadEditing::putBack(const QString &text)
{
    const int caret = m_text.caret();
    m_text.setText(text);
    // The caret keeps its place, clamped to the new length: a caret at 10 in a text of 6 goes to
    // 6.
    m_text.setCaret(qMin(caret, int(text.size())));
}

void PadEditing::undo()
{
    const QString current = m_text.text();
    // When there is nothing to undo, RedoText and the enabled state stay as they were.
    if (current == UndoText)
        return;
    RedoText = current;
    putBack(UndoText);
    setUndoState(false, true);
}

void PadEditing::redo()
{
    const QString current = m_text.text();
    if (current == RedoText)
        return;
    UndoText = current;
    putBack(RedoText);
    setUndoState(true, false);
}
