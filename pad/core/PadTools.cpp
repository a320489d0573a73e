/*
 * The Pad's text tools. Reversal and sending to the top or bottom take the text and selection and
 * return what should replace them, leaving the edit to the caller. characterCount asks for one
 * character through Questions and reports how often it occurs in the given scope.
 */
#include "PadTools.h"

#include "Questions.h"

#include <QList>

namespace PadTools {
namespace {
QString reversedCharacters(QStringView line)
{
    QString out;
    out.reserve(line.size());
    // Walking backward reverses the line, while a surrogate pair is copied in its own order, so
    // "ab" followed by an emoji gives the emoji, then "ba".
    for (qsizetype i = line.size() - 1; i >= 0; --i) {
        // A surrogate pair is one character and keeps its order.
        if (i > 0 && line.at(i).isLowSurrogate() && line.at(i - 1).isHighSurrogate()) {
            out.append(line.at(i - 1));
            out.append(line.at(i));
            --i;
        } else {
            out.append(line.at(i));
        }
    }
    return out;
}
} // namespace

QString reverseLines(const QString &source)
{
    QString out;
    out.reserve(source.size() + 1);
    // Each line is reversed on its own and the lines keep their order; a "\n" goes before every
    // line, the first included, so "ab\ncd" gives "\nba\ndc".
    for (const QStringView line : QStringView(source).split(u'\n')) {
        out.append(u'\n');
        out.append(reversedCharacters(line));
    }
    return out;
}

Replacement reverse(const QString &text, int selectionStart, int selectionLength)
{
    // A selection of two or more characters is reversed in place, and a shorter one reverses the
    // whole text.
    if (selectionLength >= 2)
        return {selectionStart, selectionLength,
                reverseLines(text.mid(selectionStart, selectionLength))};
    return {0, int(text.size()), reverseLines(text)};
}

QString sendToTop(const QString &text, int selectionStart, int selectionLength)
{
    const QString selected = text.mid(selectionStart, selectionLength);
    // With text "abcd" and "bc" selected the result is "bcad"; with nothing selected the text is
    // unchanged.
    return selected + QString(text).remove(selectionStart, selectionLength);
}

QString sendToBottom(const QString &text, int selectionStart, int selectionLength)
{
    const QString selected = text.mid(selectionStart, selectionLength);
    return QString(text).remove(selectionStart, selectionLength) + selected;
}

bool isOneCharacter(const QString &answer)
{
    // Two UTF-16 units count as one character only as a surrogate pair, and any other length but
    // one fails.
    if (answer.size() == 2)
        return answer.at(0).isHighSurrogate() && answer.at(1).isLowSurrogate();
    return answer.size() == 1;
}

qsizetype countCharacter(const QString &scope, const QString &character)
{
    // An empty character counts nothing; otherwise the count is case-sensitive.
    return character.isEmpty() ? 0 : scope.count(character, Qt::CaseSensitive);
}

void characterCount(Questions &questions, const QString &scope)
{
    QString answer;
    // Asks until the answer is empty or one character, with a warning after each longer answer; an
    // input given no value counts as empty.
    for (;;) {
        const std::optional<QString> given =
            questions.input(QStringLiteral("Please enter character"),
                            QStringLiteral("Please enter character to count."));
        answer = given.value_or(QString());
        if (answer.isEmpty() || isOneCharacter(answer))
            break;
        questions.warn(QStringLiteral("Too many characters!"),
                       QStringLiteral("Only one character is permitted."));
    }
    // An empty answer ends without a results message.
    if (answer.isEmpty())
        return;
    questions.message(QStringLiteral("Character Count Results"),
                      QString::number(countCharacter(scope, answer)) +
                          QStringLiteral(" instance(s) of '") + answer +
                          QStringLiteral("' were found."),
                      Questions::Icon::None, Questions::Buttons::Ok);
}
} // namespace PadTools
