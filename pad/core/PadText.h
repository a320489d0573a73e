#pragma once

#include <QString>

// What the Pad's commands need from its text box. Positions count "\n" as one character, the
// way the text box holds line ends.
class PadText
{
public:
    virtual ~PadText();

    virtual QString text() const = 0;
    // Replaces the whole text; the caret goes to the start.
    virtual void setText(const QString &text) = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual int caret() const = 0;
    // Puts the caret at position, selecting nothing.
    virtual void setCaret(int position) = 0;
    // Replaces length characters from start; the caret follows the new text.
    virtual void replaceRange(int start, int length, const QString &with) = 0;

    QString selectedText() const { return text().mid(selectionStart(), selectionLength()); }
};
