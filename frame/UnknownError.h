#pragma once

#include <QString>
#include <functional>

class Questions;

// The "Unknown Error!" message box for a failure nobody expected.
void ShowUnknownError(Questions &questions, int number, const QString &description);

// Runs a handler of the frame; an exception that escapes it is shown with ShowUnknownError
// instead of ending the program.
void runGuarded(Questions &questions, const std::function<void()> &handler);
