#pragma once

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

class EngineWebView;
class Questions;

// The page of an engine view: hands navigation requests and console messages to its view,
// and asks the page's own questions (alerts, confirmations, prompts, files to upload) through
// the question seam.
class EnginePage : public QWebEnginePage
{
public:
    EnginePage(EngineWebView &owner, Questions &questions, QWebEngineProfile *profile);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int,
                                  const QString &) override;
    // The engine's own dialogs would bypass the question seam.
    void javaScriptAlert(const QUrl &, const QString &message) override;
    bool javaScriptConfirm(const QUrl &, const QString &message) override;
    bool javaScriptPrompt(const QUrl &, const QString &message, const QString &initial,
                          QString *result) override;
    QStringList chooseFiles(FileSelectionMode, const QStringList &oldFiles,
                            const QStringList &) override;

private:
    EngineWebView &m_owner;
    Questions &m_questions;
};

// Hands every request of an engine view's page to the view, which may block it.
class EngineRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    explicit EngineRequestInterceptor(EngineWebView &owner);
    // A page's interceptor runs on the UI thread.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    EngineWebView &m_owner;
};
