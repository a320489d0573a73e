#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <functional>

class QTextBrowser;
class QWebEngineView;
class SiteQuestions;

// Keeps a view's page from harm and says what went wrong: the page's permission requests go
// to the engine's site questions; a certificate that is not valid is refused, or trusted for
// the run after a Yes; and a page refused for its certificate, or whose process has ended,
// gives way to a problem page laid over the view until the next load begins. The problem
// page stays out of the page itself, so the address, the load state and the visits stay those
// of the page the user asked for.
class PageGuard : public QObject
{
    Q_OBJECT
public:
    // reload: reloads the view's page, as the crash page's Reload link asks.
    PageGuard(SiteQuestions &questions, QWebEnginePage *page, QWebEngineView *view,
              std::function<void()> reload, QObject *parent = nullptr);
    // Refuses the certificates still waiting for an answer.
    ~PageGuard() override;

    // The main frame is about to load url (a redirect's target included).
    void mainFrameRequested(const QUrl &url);
    // A new load has begun: the problem page goes.
    void loadBegun();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCertificateError(QWebEngineCertificateError error);
    // The person's answer for the certificate waiting as serial, asked while load was the
    // last load begun.
    void certificateAnswered(quint64 serial, const QUrl &address, int reason, quint64 load,
                             bool goOn);
    void onRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status);
    void showProblem(const QString &html);
    void hideProblem();

    SiteQuestions &m_questions;
    QPointer<QWebEnginePage> m_page;
    QPointer<QWebEngineView> m_view;
    std::function<void()> m_reload;
    QPointer<QTextBrowser> m_problem;
    QHash<quint64, QWebEngineCertificateError> m_waiting; // deferred, by a serial number
    quint64 m_lastWaiting = 0;
    QUrl m_mainFrameUrl;
    quint64 m_loads = 0; // counts loads begun
};
