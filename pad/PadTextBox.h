#pragma once

#include "PadText.h"

#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>

// The Pad's text box: plain text without wrapping, both scroll bars. Its own undo is off
// (the Pad's Undo is its own), the keys of the window's commands go to the commands, and the
// Insert key switches between insert and overwrite.
class PadTextBox : public QPlainTextEdit, public PadText
{
    Q_OBJECT
public:
    explicit PadTextBox(QWidget *parent = nullptr);

    // Keys that belong to the window's commands rather than to the text box.
    void setCommandKeys(const QList<QKeySequence> &keys) { m_commandKeys = keys; }
    bool insertMode() const { return !overwriteMode(); }

    QString text() const override;
    void setText(const QString &text) override;
    int selectionStart() const override;
    int selectionLength() const override;
    int caret() const override;
    void setCaret(int position) override;
    void replaceRange(int start, int length, const QString &with) override;

Q_SIGNALS:
    void insertModeChanged(bool insertMode);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isCommandKey(const QKeyEvent *event) const;

    QList<QKeySequence> m_commandKeys;
};
