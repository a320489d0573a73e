/*
 * Small text helpers: the span a delete removes from a text, and a date-and-time string built from
 * a locale's own formats with the time zone name taken out.
 */
#include "TextRules.h"

#include <QRegularExpression>

namespace TextRules {
Span deleteSpan(const QString &text, int selectionStart, int selectionLength)
{
    // A start outside the text deletes nothing and gives the empty Span.
    if (selectionStart >= text.size() || selectionStart < 0)
        return {};
    // A selection is cut at the text's end: start 3 and length 10 in a 5-character text give {3,
    // 2}.
    if (selectionLength > 0)
        return {selectionStart, qMin(selectionLength, int(text.size()) - selectionStart)};
    // With no selection one character goes, except that a CR followed by LF is removed as a pair
    // so no half of the line break is left behind.
    const bool lineBreak = text.at(selectionStart) == u'\r' && selectionStart + 1 < text.size() &&
                           text.at(selectionStart + 1) == u'\n';
    return {selectionStart, lineBreak ? 2 : 1};
}

QString timeDateText(const QDateTime &when, const QLocale &locale)
{
    // Long time formats name the zone ("t"); the clock alone is wanted.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Drops each whole-word run of "t" with the blanks before it, so "h:mm:ss t" becomes
    // "h:mm:ss".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat.trimmed());
}
} // namespace TextRules
