#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Rules of the text commands, apart from the controls they act on.
namespace TextRules {
struct Span
{
    int start = 0;
    int length = 0;
};

// Delete: the selection, or with none the whole character at the caret (a surrogate pair, a
// letter with its combining marks, an emoji sequence), a CR LF pair going as one.
// Empty when the caret stands at the end of the text.
Span deleteSpan(const QString &text, int selectionStart, int selectionLength);

// Time/Date: the locale's short date, a space and its long time (without a time zone).
QString timeDateText(const QDateTime &when, const QLocale &locale = QLocale::system());
} // namespace TextRules
