#pragma once

#include <QObject>
#include <QString>

class PadText;

// The Pad's editing commands and their one-step Undo and Redo of the whole text. Typing and
// the commands that do not edit (Copy, Select All, Time/Date, Character Count, Print) leave
// the undo state alone.
class PadEditing : public QObject
{
    Q_OBJECT
public:
    explicit PadEditing(PadText &text, QObject *parent = nullptr);

    // The enabled state of Undo and Redo.
    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }

    // Cut, once the selection is on the clipboard: takes the selection out.
    void cutSelection();
    void paste(const QString &clipboardText);
    // The selection, or the character after the caret (a line end as a whole).
    void deleteForward();
    void reverse();
    void sendToTop();
    void sendToBottom();

    // Puts back the text from before the last editing command (or Redo); nothing when the
    // text already is that.
    void undo();
    // Puts back the text from before the last Undo; nothing when the text already is that.
    void redo();

Q_SIGNALS:
    void undoStateChanged();

private:
    void beginEdit();
    void setUndoState(bool canUndo, bool canRedo);
    void replaceWhole(const QString &text);
    void putBack(const QString &text);

    PadText &m_text;
    QString UndoText;
    QString RedoText;
    bool m_canUndo = false;
    bool m_canRedo = false;
};
