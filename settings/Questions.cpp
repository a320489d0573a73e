/*
 * Shortcuts over message with a fixed icon and buttons. askYesNo takes any answer but Yes as no.
 */
#include "Questions.h"

Questions::~Questions() = default;

void Questions::warn(const QString &title, const QString &text)
{
    message(title, text, Icon::Warning, Buttons::Ok);
}

bool Questions::askYesNo(const QString &title, const QString &text)
{
    return message(title, text, Icon::Question, Buttons::YesNo) == Answer::Yes;
}
