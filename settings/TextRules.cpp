#include "TextRules.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace TextRules {
Span deleteSpan(const QString &text, int selectionStart, int selectionLength)
{
    if (selectionStart >= text.size() || selectionStart < 0)
        return {};
    if (selectionLength > 0)
        return {selectionStart, qMin(selectionLength, int(text.size()) - selectionStart)};
    // One character as the reader sees it: a surrogate pair, a letter with its combining marks,
    // an emoji sequence. A CR LF pair is one such character too.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(selectionStart);
    const qsizetype next = characters.toNextBoundary();
    const int end = next < 0 ? int(text.size()) : int(next);
    return {selectionStart, qMax(end - selectionStart, 1)};
}

QString timeDateText(const QDateTime &when, const QLocale &locale)
{
    // Long time formats name the zone ("t"); the clock alone is wanted.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat.trimmed());
}
} // namespace TextRules
