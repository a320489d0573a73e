/*
 * Ties a page's permission, certificate and renderer signals to the site questions and to a
 * problem page laid over the view. A certificate error that can be overridden is deferred and kept
 * under a serial number until the question's answer comes back. Loads are counted, so an answer
 * that comes after a newer load has begun shows no problem page. The owner must call
 * mainFrameRequested before each main-frame load and loadBegun when one begins, as the certificate
 * checks rely on both. An event filter on the view keeps the problem page sized to the view and
 * above the page.
 */
#include "PageGuard.h"

#include "ProblemPages.h"
#include "SiteQuestions.h"

#include <QEvent>
#include <QTextBrowser>
#include <QWebEngineView>

PageGuard::PageGuard(SiteQuestions &questions, QWebEnginePage *page, QWebEngineView *view,
                     std::function<void()> reload, QObject *parent)
    : QObject(parent), m_questions(questions), m_page(page), m_view(view),
      m_reload(std::move(reload))
{
    // Each connection has this guard as its context, so it ends when the guard goes; m_page is
    // passed as a QPointer and may already be null.
    connect(page, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                m_questions.permissionRequested(m_page, origin, feature);
            });
    connect(page, &QWebEnginePage::featurePermissionRequestCanceled, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                m_questions.permissionCanceled(m_page, origin, feature);
            });
    connect(page, &QWebEnginePage::certificateError, this, &PageGuard::onCertificateError);
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                onRenderProcessTerminated(status);
            });
    // Watched for resizes and new children, which the problem page must follow.
    view->installEventFilter(this);
}

PageGuard::~PageGuard()
{
    // Each deferred error gets its answer here, so the engine is not left waiting on it; a later
    // answer then finds nothing in m_waiting.
    for (QWebEngineCertificateError &error : m_waiting)
        error.rejectCertificate();
    m_waiting.clear();
    if (m_view)
        m_view->removeEventFilter(this);
}

void PageGuard::mainFrameRequested(const QUrl &url)
{
    m_mainFrameUrl = url;
}

void PageGuard::loadBegun()
{
    // certificateAnswered compares this count with the one taken when it asked, to tell whether
    // that load is still the current one.
    ++m_loads;
    hideProblem();
}

void PageGuard::onCertificateError(QWebEngineCertificateError error)
{
    const QUrl address = error.url();
    const int reason = int(error.type());
    // A part of a page (a frame, an image, a script) is refused without a word, as the page
    // itself was fine; only the page the user goes to is asked about and explained.
    if (address != m_mainFrameUrl) {
        error.rejectCertificate();
        return;
    }
    // No question can change the outcome here, so the page is refused at once and explained.
    if (!error.isOverridable()) {
        error.rejectCertificate();
        showProblem(ProblemPages::certificatePage(address, reason));
        return;
    }
    // The load waits until the error is accepted or rejected; serials start at 1 and only grow, so
    // errors waiting together never share one.
    error.defer();
    const quint64 serial = ++m_lastWaiting;
    m_waiting.insert(serial, error);
    // For example, with m_loads at 4 when asking, a load begun before the answer makes it 5, and a
    // No then shows nothing.
    const quint64 load = m_loads;
    m_questions.askCertificate(this, address, reason,
                               [this, serial, address, reason, load](bool goOn) {
                                   certificateAnswered(serial, address, reason, load, goOn);
                               });
}

void PageGuard::certificateAnswered(quint64 serial, const QUrl &address, int reason, quint64 load,
                                    bool goOn)
{
    // An unknown serial has already been answered, or was refused when the guard went; a second
    // answer does nothing.
    const auto found = m_waiting.find(serial);
    if (found == m_waiting.end())
        return;
    // A copy is taken first, as erase leaves the iterator unusable.
    QWebEngineCertificateError error = *found;
    m_waiting.erase(found);
    if (goOn) {
        // Accepting lets the deferred load go on; no problem page is shown.
        error.acceptCertificate();
        return;
    }
    error.rejectCertificate();
    // A load begun meanwhile has replaced the one refused.
    if (load == m_loads)
        showProblem(ProblemPages::certificatePage(address, reason));
}

void PageGuard::onRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status)
{
    // The page has gone, so there is no address to tell about.
    if (!m_page)
        return;
    // The flag tells the crash page whether the process was killed rather than ended some other
    // way.
    showProblem(ProblemPages::crashedPage(m_page->url(),
                                          status == QWebEnginePage::KilledTerminationStatus));
}

void PageGuard::showProblem(const QString &html)
{
    if (!m_view)
        return;
    // Made once, as a child of the view so it goes with it, and reused for every later problem.
    if (!m_problem) {
        m_problem = new QTextBrowser(m_view);
        m_problem->setObjectName(QStringLiteral("problemPage"));
        m_problem->setFrameShape(QFrame::NoFrame);
        // Its one link reloads the page; nothing else is opened from it.
        m_problem->setOpenLinks(false);
        connect(m_problem, &QTextBrowser::anchorClicked, this, [this] {
            hideProblem();
            // The reload callback may be empty; the problem page is hidden either way.
            if (m_reload)
                m_reload();
        });
    }
    m_problem->setHtml(html);
    // It covers the whole view; the event filter keeps it the view's size on later resizes.
    m_problem->setGeometry(m_view->rect());
    m_problem->show();
    // Raised above the widget that draws the page, which is a sibling inside the same view.
    m_problem->raise();
}

void PageGuard::hideProblem()
{
    if (m_problem)
        m_problem->hide();
}

bool PageGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Does nothing until a problem page has been made.
    if (watched == m_view && m_problem) {
        switch (event->type()) {
        case QEvent::Resize: m_problem->setGeometry(m_view->rect()); break;
        case QEvent::ChildAdded:
            // The widget that draws the page comes anew with a new renderer, above the rest.
            if (m_problem->isVisible())
                QMetaObject::invokeMethod(m_problem.data(), &QWidget::raise, Qt::QueuedConnection);
            break;
        default: break;
        }
    }
    // The filter only watches: every event still reaches the view.
    return QObject::eventFilter(watched, event);
}
