#pragma once

#include <QString>

class Questions;

// The Pad's text tools on the text box's text ("\n" ends a line). Counts and positions are
// not limited to 16 bits, and a character outside the Basic Multilingual Plane (two UTF-16
// units) counts, reverses and is asked for as one character.
namespace PadTools {
struct Replacement
{
    int start = 0;
    int length = 0;
    QString text;
};

// Every line reversed, each one preceded by a line end; the lines keep their order. An empty
// source gives a lone line end.
QString reverseLines(const QString &source);
// Reverse: the selection when it holds two or more characters, otherwise the whole text.
Replacement reverse(const QString &text, int selectionStart, int selectionLength);

// The selection taken out and put in front of (or after) the rest of the text.
QString sendToTop(const QString &text, int selectionStart, int selectionLength);
QString sendToBottom(const QString &text, int selectionStart, int selectionLength);

bool isOneCharacter(const QString &answer);
// How often character stands in scope, case included.
qsizetype countCharacter(const QString &scope, const QString &character);
// Character Count: asks for one character (again while the answer is longer), then tells
// how often it stands in scope. Cancel or an empty answer ends it without a result.
void characterCount(Questions &questions, const QString &scope);
} // namespace PadTools
