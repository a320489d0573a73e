#pragma once

#include "SitePermissions.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>
#include <optional>

class Questions;

// The questions sites raise through the engine: whether a site may use a feature of the
// machine, and whether to go on despite a certificate. The engine raises them from inside its
// own calls, where a dialog's event loop could run the engine again, so each is asked later,
// one at a time, in the order raised.
class SiteQuestions : public QObject
{
    Q_OBJECT
public:
    explicit SiteQuestions(Questions &questions, QObject *parent = nullptr);

    // The page asks for feature on behalf of origin. Answered with setFeaturePermission:
    // granted only after a Yes for origin and the feature's kind, now or earlier in the run.
    void permissionRequested(QWebEnginePage *page, const QUrl &origin,
                             QWebEnginePage::Feature feature);
    // The page has given up that request: it is not asked unless it already is.
    void permissionCanceled(QWebEnginePage *page, const QUrl &origin,
                            QWebEnginePage::Feature feature);
    // Asks whether to go on to address despite its certificate (error: the engine's number)
    // and calls answer with true only for a Yes; neither when context is gone by then.
    void askCertificate(QObject *context, const QUrl &address, int error,
                        std::function<void(bool)> answer);

    // The kind of permission a feature is asked as; nothing for one refused without asking.
    static std::optional<SitePermissions::Kind> kind(QWebEnginePage::Feature feature);

private:
    struct Pending
    {
        QPointer<QObject> context; // asked only while it lives
        QPointer<QWebEnginePage> page;
        QUrl origin;
        int feature = -1; // -1 for a certificate
        std::function<void()> ask;
    };

    void enqueue(Pending pending);
    void askNext();

    Questions &m_questions;
    SitePermissions m_permissions;
    QList<Pending> m_pending;
    bool m_asking = false;
    bool m_scheduled = false;
};
