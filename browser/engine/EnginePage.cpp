/*
 * Ties a page to its engine view, to which it hands navigation decisions and console text while
 * asking alerts, confirmations, prompts and file choices through the question seam. The view is
 * the Qt parent of both the page and the interceptor, so neither outlives it. The interceptor
 * passes each request to the view.
 */
#include "EnginePage.h"

#include "EngineWebView.h"
#include "Questions.h"

#include <QFileInfo>

namespace {
QString dialogTitle()
{
    return QStringLiteral("Web Velmer");
}
} // namespace

EnginePage::EnginePage(EngineWebView &owner, Questions &questions, QWebEngineProfile *profile)
    : QWebEnginePage(profile, &owner), m_owner(owner), m_questions(questions)
{
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // The view decides, so blocking a navigation happens there; the type goes over as a plain int.
    return m_owner.navigationRequested(url, int(type), isMainFrame);
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                          int, const QString &)
{
    m_owner.consoleMessage(message);
}

void EnginePage::javaScriptAlert(const QUrl &, const QString &message)
{
    m_questions.message(dialogTitle(), message, Questions::Icon::Information,
                        Questions::Buttons::Ok);
}

bool EnginePage::javaScriptConfirm(const QUrl &, const QString &message)
{
    return m_questions.message(dialogTitle(), message, Questions::Icon::Question,
                               Questions::Buttons::OkCancel) == Questions::Answer::Ok;
}

bool EnginePage::javaScriptPrompt(const QUrl &, const QString &message, const QString &initial,
                                  QString *result)
{
    const std::optional<QString> answer = m_questions.input(dialogTitle(), message, initial);
    // An empty optional means the person cancelled: false is returned and result is left
    // untouched.
    if (!answer)
        return false;
    *result = *answer;
    return true;
}

QStringList EnginePage::chooseFiles(FileSelectionMode, const QStringList &oldFiles,
                                    const QStringList &)
{
    // One file at most whatever the mode, starting in the folder of the first file chosen before.
    const QString file =
        m_questions.openFile(QStringLiteral("Choose File"), QFileInfo(oldFiles.value(0)).path(),
                             QStringLiteral("All files (*)"));
    // A cancelled choice comes back empty, which yields no files.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

EngineRequestInterceptor::EngineRequestInterceptor(EngineWebView &owner)
    : QWebEngineUrlRequestInterceptor(&owner), m_owner(owner)
{
}

void EngineRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    m_owner.requestSeen(info);
}
