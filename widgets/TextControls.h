#pragma once

class QDateTime;
class QWidget;

// The Edit menu's text commands on whichever text control has the focus (a line edit, the
// address box's included, or a plain-text box). Anything else, the web view among them, is
// left alone, as is a read-only control for the commands that change text.
namespace TextControls {
bool isTextControl(const QWidget *widget);
void cut(QWidget *widget);
void copy(QWidget *widget);
void paste(QWidget *widget);
// Delete: the selection, or the character at the caret (a CR LF pair as one).
void remove(QWidget *widget);
void selectAll(QWidget *widget);
void insertTimeDate(QWidget *widget, const QDateTime &when);
} // namespace TextControls
