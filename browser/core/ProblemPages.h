#pragma once

#include <QString>
#include <QUrl>

// The pages a window shows in place of one the engine could not show safely or at all.
namespace ProblemPages {

// Why a certificate was refused, in words, by the engine's error number (-150, -200 to -218).
QString certificateReason(int error);

// The question whether to go on to a site whose certificate is not valid: its host, the
// reason, and what going on risks. Yes goes on, so it is asked with No the default.
QString certificateQuestion(const QUrl &address, int error);
QString certificateQuestionTitle();

// "This site's certificate is not valid": the address, the reason, and that the page was not
// loaded.
QString certificatePage(const QUrl &address, int error);

// The page's process ended (a crash, or it was killed): the address and a Reload link to it.
QString crashedPage(const QUrl &address, bool killed);

} // namespace ProblemPages
