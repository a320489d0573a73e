/*
 * Turns the engine's permission requests and certificate errors into questions that are asked
 * later, one at a time. Each request becomes a Pending entry whose ask closure poses the question
 * and answers the engine. enqueue appends the entry and queues a call to askNext, so nothing is
 * asked inside the engine call that raised it. askNext asks the first entry whose context still
 * lives, then queues itself again for the rest.
 */
#include "SiteQuestions.h"

#include "ProblemPages.h"
#include "Questions.h"

SiteQuestions::SiteQuestions(Questions &questions, QObject *parent)
    : QObject(parent), m_questions(questions), m_permissions(questions)
{
}

// Both desktop capture features count as screen sharing. Any feature the switch does not name
// reaches the final nullopt and is denied, as MouseLock is.
std::optional<SitePermissions::Kind> SiteQuestions::kind(QWebEnginePage::Feature feature)
{
    using Kind = SitePermissions::Kind;
    switch (feature) {
    case QWebEnginePage::Notifications: return Kind::Notifications;
    case QWebEnginePage::Geolocation: return Kind::Location;
    case QWebEnginePage::MediaVideoCapture: return Kind::Camera;
    case QWebEnginePage::MediaAudioCapture: return Kind::Microphone;
    case QWebEnginePage::MediaAudioVideoCapture: return Kind::CameraAndMicrophone;
    case QWebEnginePage::DesktopVideoCapture:
    case QWebEnginePage::DesktopAudioVideoCapture: return Kind::ScreenSharing;
    // The pointer locked to a page has no way out shown to the user here: refused.
    case QWebEnginePage::MouseLock: return std::nullopt;
    }
    return std::nullopt;
}

void SiteQuestions::permissionRequested(QWebEnginePage *page, const QUrl &origin,
                                        QWebEnginePage::Feature feature)
{
    Pending pending{page, page, origin, int(feature), {}};
    pending.ask = [this, page = QPointer<QWebEnginePage>(page), origin, feature] {
        const std::optional<SitePermissions::Kind> asked = kind(feature);
        // A feature without a kind is denied without consulting m_permissions.
        const bool allowed = asked && m_permissions.decide(origin, *asked);
        // The page may have closed while its question was open.
        if (page)
            page->setFeaturePermission(origin, feature,
                                       allowed ? QWebEnginePage::PermissionGrantedByUser
                                               : QWebEnginePage::PermissionDeniedByUser);
    };
    enqueue(std::move(pending));
}

void SiteQuestions::permissionCanceled(QWebEnginePage *page, const QUrl &origin,
                                       QWebEnginePage::Feature feature)
{
    m_pending.removeIf([&](const Pending &pending) {
        return pending.page == page && pending.origin == origin && pending.feature == int(feature);
    });
}

void SiteQuestions::askCertificate(QObject *context, const QUrl &address, int error,
                                   std::function<void(bool)> answer)
{
    // A certificate entry has no page and feature -1, so a cancel for a live page never removes
    // it.
    Pending pending{context, nullptr, address, -1, {}};
    pending.ask = [this, context = QPointer<QObject>(context), address, error,
                   answer = std::move(answer)] {
        const bool yes =
            m_questions.message(ProblemPages::certificateQuestionTitle(),
                                ProblemPages::certificateQuestion(address, error),
                                Questions::Icon::Warning,
                                Questions::Buttons::YesNoDefaultNo) == Questions::Answer::Yes;
        if (context)
            answer(yes);
    };
    enqueue(std::move(pending));
}

void SiteQuestions::enqueue(Pending pending)
{
    m_pending.append(std::move(pending));
    // While a question is open or a call is already queued, the new entry just waits; askNext
    // queues itself again when it ends.
    if (m_asking || m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &SiteQuestions::askNext, Qt::QueuedConnection);
}

void SiteQuestions::askNext()
{
    m_scheduled = false;
    while (!m_pending.isEmpty()) {
        const Pending pending = m_pending.takeFirst();
        if (!pending.context)
            continue;
        // Questions raised while this one is open wait for it.
        m_asking = true;
        pending.ask();
        m_asking = false;
        break;
    }
    // Example: three requests raised in one engine call queue a single askNext, which asks the
    // first and then queues itself for the second, and so on.
    if (!m_pending.isEmpty() && !m_scheduled) {
        m_scheduled = true;
        QMetaObject::invokeMethod(this, &SiteQuestions::askNext, Qt::QueuedConnection);
    }
}
