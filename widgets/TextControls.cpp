/*
 * Runs Edit commands on QLineEdit and QPlainTextEdit. Each public call first swaps an editable
 * combo box for its line edit, then reads the text and selection into a Selection. It acts through
 * select and replaceSelection, which use the control's own editing calls. Commands that change
 * text also require writable(). Delete asks TextRules::deleteSpan which range to remove.
 */
#include "TextControls.h"

#include "TextRules.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace TextControls {
namespace {
// An editable combo box takes the focus for its line edit.
const QWidget *target(const QWidget *widget)
{
    // A combo box with no line edit is returned unchanged, and read() then rejects it, so it
    // counts as no text control.
    if (const auto *box = qobject_cast<const QComboBox *>(widget); box && box->lineEdit())
        return box->lineEdit();
    return widget;
}

QWidget *target(QWidget *widget)
{
    // Reuses the const overload. The result is either the argument or its combo box's line edit,
    // so casting away const returns a non-const object.
    return const_cast<QWidget *>(target(static_cast<const QWidget *>(widget)));
}

struct Selection
{
    QString text;
    int start = 0;
    int length = 0;
};

bool read(const QWidget *widget, Selection &selection)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
        selection.text = line->text();
        // With nothing selected, start is the caret and length is 0. For example, a caret at 3 in
        // "abcd" gives start 3, length 0.
        selection.start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        selection.length = line->hasSelectedText() ? int(line->selectedText().size()) : 0;
        return true;
    }
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(widget)) {
        const QTextCursor cursor = box->textCursor();
        selection.text = box->toPlainText();
        selection.start = cursor.selectionStart();
        // selectionStart is never past selectionEnd, whichever way the selection was dragged, so
        // length is never negative.
        selection.length = cursor.selectionEnd() - cursor.selectionStart();
        return true;
    }
    return false;
}

bool writable(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *box = qobject_cast<const QPlainTextEdit *>(widget))
        return !box->isReadOnly();
    return false;
}

void select(QWidget *widget, int start, int length)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->setSelection(start, length);
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(widget)) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(start);
        // The anchor stays at start and the position moves to start + length, which selects that
        // range forward.
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
}

// Replaces the selection, as one step the control can undo.
void replaceSelection(QWidget *widget, const QString &text)
{
    // Both insert calls replace the selected text, or insert at the caret when nothing is
    // selected.
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->insert(text);
    else if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        box->insertPlainText(text);
}

QString selectedText(const Selection &selection)
{
    // mid(start, 0) is empty, so cut and copy with nothing selected put an empty string on the
    // clipboard.
    return selection.text.mid(selection.start, selection.length);
}
} // namespace

bool isTextControl(const QWidget *widget)
{
    widget = target(widget);
    // Only whether read() succeeds matters here; the selection it fills is discarded.
    Selection unused;
    return read(widget, unused);
}

void cut(QWidget *widget)
{
    widget = target(widget);
    Selection selection;
    if (!read(widget, selection))
        return;
    QApplication::clipboard()->setText(selectedText(selection));
    // A read-only control still copies. Only removing the text needs writability and a non-empty
    // selection.
    if (writable(widget) && selection.length > 0)
        replaceSelection(widget, QString());
}

void copy(QWidget *widget)
{
    widget = target(widget);
    Selection selection;
    if (read(widget, selection))
        QApplication::clipboard()->setText(selectedText(selection));
}

void paste(QWidget *widget)
{
    widget = target(widget);
    if (isTextControl(widget) && writable(widget))
        replaceSelection(widget, QApplication::clipboard()->text());
}

void remove(QWidget *widget)
{
    widget = target(widget);
    Selection selection;
    if (!read(widget, selection) || !writable(widget))
        return;
    const TextRules::Span span =
        TextRules::deleteSpan(selection.text, selection.start, selection.length);
    // A zero-length span leaves the text and the selection as they were.
    if (span.length == 0)
        return;
    // The span is selected first so the deletion goes through replaceSelection, like cut does.
    select(widget, span.start, span.length);
    replaceSelection(widget, QString());
}

void selectAll(QWidget *widget)
{
    widget = target(widget);
    Selection selection;
    if (read(widget, selection))
        select(widget, 0, int(selection.text.size()));
}

void insertTimeDate(QWidget *widget, const QDateTime &when)
{
    widget = target(widget);
    // The formatted time and date replace any selection, or are inserted at the caret.
    if (isTextControl(widget) && writable(widget))
        replaceSelection(widget, TextRules::timeDateText(when));
}
} // namespace TextControls
