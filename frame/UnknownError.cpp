/*
 * Shows the Unknown Error warning box, and runs frame handlers so that an escaping standard
 * exception becomes that box instead of ending the program.
 */
#include "UnknownError.h"

#include "MakerSite.h"
#include "Questions.h"

#include <QStringList>

#include <exception>
#include <new>

void ShowUnknownError(Questions &questions, int number, const QString &description)
{
    const QStringList lines = {
        QStringLiteral("An unknown error has occured."),
        QStringLiteral("The error number is ") + QString::number(number) + QStringLiteral("."),
        QStringLiteral("The error description is:"),
        description,
        QStringLiteral("Please contact us at ") + MakerSite::supportEmail() +
            QStringLiteral(" with these deatils for help."),
    };
    questions.message(QStringLiteral("Unknown Error!"), lines.join(u'\n'), Questions::Icon::Warning,
                      Questions::Buttons::Ok);
}

void runGuarded(Questions &questions, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::bad_alloc &) {
        // Caught before std::exception, from which bad_alloc derives; in the other order it would
        // show as number 1.
        ShowUnknownError(questions, 7, QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        // Exceptions not derived from std::exception are not caught here.
        ShowUnknownError(questions, 1, QString::fromLocal8Bit(error.what()));
    }
}
