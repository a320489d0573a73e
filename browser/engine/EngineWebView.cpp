/*
 * Runs one browser view on a Qt WebEngine page and widget behind the WebView interface. The
 * constructor builds the request interceptor, the page, the snapshot and the widget. It injects a
 * script that reports each document's creation and load by console messages carrying this view's
 * token, and wires the engine's signals into a LoadTracker. The tracker decides when to load, stop
 * or read the title, and its signals drive both the page and the WebView events. Page data such as
 * content, title and sizes come from the PageSnapshot, and requests the interceptor sees come back
 * through requestSeen as ObjectStatusChange events. releasePage tears everything down in a fixed
 * order and runs at most once.
 */
#include "EngineWebView.h"

#include "BrowserEngine.h"
#include "EnginePage.h"
#include "EngineTransferView.h"
#include "FullScreenPage.h"
#include "LoadState.h"
#include "PageGuard.h"
#include "PageSnapshot.h"
#include "Questions.h"
#include "SaveProposal.h"

#include <QAuthenticator>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QUuid>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>
#include <QWheelEvent>

// The load state comes from the LoadTracker, fed from the engine's signals. Sub-resource
// requests give ObjectStatusChange(url, code): 4 for an image, 7 for a frame, 3 for anything
// else, 5 when the request was refused.

namespace {
// BeforeNavigate's flags: set for a frame's navigation.
constexpr int NavigateFrameFlag = 0x1;

// Hands out 1, 2, 3… in the order views are constructed, so no view gets the handle 0.
qint64 nextHandle()
{
    static qint64 last = 0;
    return ++last;
}

// Copies the engine's load info into the tracker's own report types; any error domain other than
// the three named, such as connection, certificate or DNS errors, is reported as Other.
LoadTracker::LoadReport loadReport(const QWebEngineLoadingInfo &info)
{
    using Report = LoadTracker::LoadReport;
    Report report;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus: report.status = Report::Status::Started; break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        report.status = Report::Status::Succeeded;
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus: report.status = Report::Status::Stopped; break;
    case QWebEngineLoadingInfo::LoadFailedStatus: report.status = Report::Status::Failed; break;
    }
    report.url = info.url();
    report.errorCode = info.errorCode();
    switch (info.errorDomain()) {
    case QWebEngineLoadingInfo::NoErrorDomain: report.domain = Report::Domain::None; break;
    case QWebEngineLoadingInfo::InternalErrorDomain:
        report.domain = Report::Domain::Internal;
        break;
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        report.domain = Report::Domain::HttpStatus;
        break;
    default: report.domain = Report::Domain::Other; break;
    }
    report.errorPage = info.isErrorPage();
    return report;
}

// Wraps the engine's new-window request only for the length of the newWindowRequested emission,
// since it holds a reference to the engine's request; openIn succeeds at most once, and only into
// an EngineWebView.
class EngineNewWindowRequest : public WebView::NewWindowRequest
{
public:
    EngineNewWindowRequest(QWebEngineNewWindowRequest &request, const QWebEngineProfile *profile)
        : m_request(request), m_profile(profile)
    {
    }
    QString url() const override { return m_request.requestedUrl().toString(); }
    bool openIn(WebView &view) override
    {
        auto *target = qobject_cast<EngineWebView *>(&view);
        // A second openIn fails, because the engine's new contents can be taken by one page only.
        if (m_opened || !target)
            return false;
        // showRequestedPage can still refuse, for instance when the target's profile is not the
        // opener's.
        m_opened = target->showRequestedPage(m_request, m_profile);
        return m_opened;
    }

private:
    QWebEngineNewWindowRequest &m_request;
    const QWebEngineProfile *m_profile;
    bool m_opened = false;
};

// Wraps an announced download while downloadRequested is emitted; once the engine has deleted the
// request, url and suggestedFileName come back empty.
class EngineIncomingDownload : public WebView::IncomingDownload
{
public:
    explicit EngineIncomingDownload(QWebEngineDownloadRequest *request) : m_request(request) {}
    QString url() const override { return m_request ? m_request->url().toString() : QString(); }
    QString suggestedFileName() const override
    {
        return m_request ? m_request->suggestedFileName() : QString();
    }
    bool moveTo(WebView &view) override
    {
        auto *target = qobject_cast<EngineTransferView *>(&view);
        if (m_moved || !target)
            return false;
        // receive answers false once the request has stopped waiting to be accepted, and m_moved
        // stays false so a later moveTo may try again.
        m_moved = target->receive(m_request);
        return m_moved;
    }

private:
    // The question asked meanwhile runs an event loop, in which the engine may let it go.
    QPointer<QWebEngineDownloadRequest> m_request;
    bool m_moved = false;
};
} // namespace

// The token is a fixed prefix, 32 hex digits of a fresh UUID and a colon, so console messages from
// this view's scripts can be told from any other console output.
EngineWebView::EngineWebView(BrowserEngine &engine, Questions &questions, QObject *parent,
                             bool privateView)
    : WebView(parent), m_engine(engine), m_questions(questions),
      m_profile(engine.takeProfile(privateView)), m_handle(nextHandle()),
      m_token(QStringLiteral("velmer-snapshot-") + QUuid::createUuid().toString(QUuid::Id128) +
              QLatin1Char(':'))
{
    // The interceptor exists before the page so it can be set on the page at once; it reports
    // requests back through requestSeen.
    m_interceptor = new EngineRequestInterceptor(*this);
    m_page = new EnginePage(*this, questions, m_profile);
    m_page->setUrlRequestInterceptor(m_interceptor);
    // The snapshot gets the same token, so its own console messages reach it through
    // consoleMessage.
    m_snapshot = new PageSnapshot(engine, m_page, m_token, this);
    // Each document tells the view when it has loaded, in a world the page cannot see.
    QWebEngineScript loadSignal;
    loadSignal.setName(QStringLiteral("velmer-load-signal"));
    loadSignal.setInjectionPoint(QWebEngineScript::DocumentCreation);
    loadSignal.setWorldId(QWebEngineScript::ApplicationWorld);
    loadSignal.setRunsOnSubFrames(false);
    // Logs "<token>created <href>" when the document is created and "<token>load <href>" once on
    // its load event; consoleMessage takes these apart. Only the main frame runs it.
    loadSignal.setSourceCode(
        QStringLiteral("console.log('%1created ' + location.href);"
                       "addEventListener('load', () => console.log('%1load ' + location.href),"
                       " {once: true});")
            .arg(m_token));
    // The script belongs to this page's collection, so it runs again with every new document the
    // page loads.
    m_page->scripts().insert(loadSignal);
    // No parent: the window that shows the view takes the widget.
    m_view = new QWebEngineView;
    // The filter on the view and its current children sees mouse buttons and Ctrl+wheel; children
    // added later are picked up in eventFilter's ChildAdded case.
    m_view->installEventFilter(this);
    m_view->setPage(m_page);
    // The page menu is the window's, built for what was clicked.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &EngineWebView::onContextMenu);
    for (QWidget *child : m_view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
    // The guard can ask for a reload only through reloadAsked, leaving the decision to whoever
    // handles that signal.
    m_guard = new PageGuard(
        engine.siteQuestions(), m_page, m_view, [this] { Q_EMIT reloadAsked(); }, this);

    // What the tracker asks for.
    connect(&m_tracker, &LoadTracker::statusChanged, this, &WebView::PageStatusChange);
    connect(&m_tracker, &LoadTracker::pageShowing, this, &WebView::PageShowing);
    connect(&m_tracker, &LoadTracker::titleChanged, this, &WebView::PageTitleChanged);
    connect(&m_tracker, &LoadTracker::loadWanted, this,
            [this](const QUrl &url) { m_page->load(url); });
    connect(&m_tracker, &LoadTracker::reloadWanted, this,
            [this] { m_page->triggerAction(QWebEnginePage::Reload); });
    connect(&m_tracker, &LoadTracker::stopWanted, this, [this] {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::Stop);
    });
    // Both come from inside the engine's decision on a navigation, which they must not cut
    // short.
    connect(
        &m_tracker, &LoadTracker::stopAfterDecision, this,
        [this] {
            if (m_page)
                m_page->triggerAction(QWebEnginePage::Stop);
        },
        Qt::QueuedConnection);
    // Queued as well, so a deferred load starts only after the engine's current navigation
    // decision has returned.
    connect(&m_tracker, &LoadTracker::deferredLoadDue, this, &EngineWebView::loadDeferred,
            Qt::QueuedConnection);
    connect(&m_tracker, &LoadTracker::loadBegun, this, [this] {
        // Forgetting the answered proxy host lets proxyCredentials give the credentials once more
        // in the new load.
        m_proxyHostAnswered.clear();
        if (m_guard)
            m_guard->loadBegun();
        // The page shown keeps its data until another one replaces it: a load that is stopped
        // or fails before its document arrives leaves that page on screen, to be saved and
        // shown. Only a snapshot still being taken is given up: the new load cuts its fetch
        // short.
        m_snapshot->dropPending();
    });
    // The snapshot's signals keep PageDataReady in step: true once data is published, false when
    // it is cleared.
    connect(&m_tracker, &LoadTracker::pageDataReplaced, m_snapshot, &PageSnapshot::clear);
    connect(&m_tracker, &LoadTracker::titleWanted, this, &EngineWebView::readTitle);
    connect(&m_tracker, &LoadTracker::pageLoaded, m_snapshot, &PageSnapshot::take);
    connect(m_snapshot, &PageSnapshot::published, this, [this] { setPageDataReady(true); });
    connect(m_snapshot, &PageSnapshot::cleared, this, [this] {
        // Only an actual change is reported; a clear while no data is ready changes nothing.
        if (PageDataReady())
            setPageDataReady(false);
    });

    connect(m_page, &QWebEnginePage::loadingChanged, this, &EngineWebView::onLoadingChanged);
    // The zoom is looked up for each new address, since zoom levels are kept per site.
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        m_tracker.urlChanged(url, m_page->url());
        applySiteZoom();
    });
    connect(m_page, &QWebEnginePage::loadProgress, this,
            [this](int progress) { m_tracker.progressChanged(progress); });
    connect(m_page, &QWebEnginePage::titleChanged, this,
            [this](const QString &title) { m_tracker.engineTitleChanged(title, m_page->url()); });
    // A renderer gone while a load's title was being read answers no more.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this] { m_tracker.rendererGone(m_page->url()); });
    connect(m_page, &QWebEnginePage::linkHovered, this, &EngineWebView::onLinkHovered);
    connect(m_page, &QWebEnginePage::selectionChanged, this, &EngineWebView::onSelectionChanged);
    // Credentials are given at most once per host and proxy setting; see proxyCredentials.
    connect(m_page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &, QAuthenticator *authenticator, const QString &proxyHost) {
                QString user, password;
                if (proxyCredentials(proxyHost, &user, &password)) {
                    authenticator->setUser(user);
                    authenticator->setPassword(password);
                } else {
                    // Only a null authenticator cancels; an empty one is sent as credentials.
                    *authenticator = QAuthenticator();
                }
            });
    connect(m_page, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator) {
                serverCredentials(url, authenticator);
            });
    connect(m_page, &QWebEnginePage::findTextFinished, this,
            [this](const QWebEngineFindTextResult &result) {
                // Only finds started by FindString are counted; a result arriving with none
                // pending is ignored.
                if (m_findsPending <= 0)
                    return;
                --m_findsPending;
                if (result.numberOfMatches() == 0)
                    m_questions.beep();
                Q_EMIT findFinished(result.numberOfMatches());
            });
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &file, bool ok) {
                // Only the PDF this view asked for counts; clearing m_pdfFile lets DoPrint start
                // another print.
                if (file != m_pdfFile)
                    return;
                m_pdfFile.clear();
                if (!ok)
                    m_questions.warn(
                        QStringLiteral("Print"),
                        QStringLiteral("Could not write %1.").arg(QDir::toNativeSeparators(file)));
                Q_EMIT printFinished(ok, file);
            });
    connect(m_view, &QWebEngineView::printFinished, this, [this](bool ok) {
        // Dropping the printer made in DoPrint also lets the next print start.
        m_printer.reset();
        if (!ok)
            m_questions.warn(QStringLiteral("Print"), QStringLiteral("The page was not printed."));
        Q_EMIT printFinished(ok, {});
    });
    connect(m_page, &QWebEnginePage::fullScreenRequested, this,
            [this](QWebEngineFullScreenRequest request) {
                // Every request is accepted; m_pageFullScreen records that the page itself asked,
                // so setFullScreen(false) goes through the page's ExitFullScreen.
                request.accept();
                m_pageFullScreen = request.toggleOn();
                if (request.toggleOn())
                    showFullScreen();
                else
                    leaveFullScreen();
            });
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            &EngineWebView::onNewWindowRequested);
    // The engine lets any page whose history holds one entry close itself; only a window
    // opened for a page is the page's to close.
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, [this] {
        if (m_openedForPage)
            Q_EMIT windowCloseRequested();
    });

    // The engine is told of the view only after the page, widget and connections exist.
    m_engine.viewCreated(this);
}

// If releasePage already ran, its m_closing check makes this call do nothing.
EngineWebView::~EngineWebView()
{
    releasePage();
}

// Sets m_closing first, so later calls and handlers that check it do nothing. Signals from page
// and widget are cut before anything is deleted, so no handler runs on a half-removed view. The
// widget goes before the page it shows, the page before its interceptor, and the profile is handed
// back to the engine last, once no page uses it.
void EngineWebView::releasePage()
{
    if (m_closing)
        return;
    m_closing = true;
    delete m_guard;
    m_guard = nullptr;
    delete m_fullScreen;
    m_snapshot->close();
    if (m_page)
        m_page->disconnect(this);
    if (m_view) {
        m_view->disconnect(this);
        delete m_view;
    }
    m_printer.reset();
    delete m_page;
    delete m_interceptor;
    m_interceptor = nullptr;
    m_engine.returnProfile(std::exchange(m_profile, nullptr));
}

QWidget *EngineWebView::viewWidget()
{
    return m_view.data();
}

QWebEnginePage *EngineWebView::page() const
{
    return m_page.data();
}

bool EngineWebView::setPageURL(const QString &url)
{
    const QString address = url.trimmed();
    if (address.isEmpty())
        return true;
    const QUrl target = QUrl::fromUserInput(address);
    if (!m_engine.takesAddress(address, target))
        return false;
    if (!m_page || !target.isValid())
        return false;
    startLoad(target);
    return true;
}

// Stopping goes through the tracker, which sends stopWanted to the page when it decides to stop.
void EngineWebView::StopLoading()
{
    m_tracker.requestStop();
}

void EngineWebView::ReloadPage()
{
    // The tracker is told whether a load is under way, so it can choose how to reload.
    if (m_page)
        m_tracker.requestReload(m_page->isLoading());
}

void EngineWebView::Refresh()
{
    // Only repaints the widget; nothing is fetched again.
    if (m_view)
        m_view->update();
}

void EngineWebView::SelectAllText()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::SelectAll);
}

// This getter and the ones below ignore the URL argument and answer from the snapshot's data: the
// page last published, until it is cleared.
QString EngineWebView::GetTitle(const QString &) const
{
    return m_snapshot->data().title;
}

QString EngineWebView::GetContentType(const QString &) const
{
    return m_snapshot->data().contentType;
}

QString EngineWebView::GetHTTPHeader(const QString &) const
{
    return m_snapshot->data().header;
}

qint64 EngineWebView::GetTextSize(const QString &) const
{
    return m_snapshot->data().textSize;
}

qint64 EngineWebView::GetContentSizeRead(const QString &) const
{
    return m_snapshot->data().sizeRead;
}

int EngineWebView::GetLinkCount(const QString &) const
{
    return m_snapshot->data().links;
}

QByteArray EngineWebView::GetContent(const QString &, qint64 start, qint64 n) const
{
    // A negative start or a non-positive count gives nothing; mid clips the rest. With 50 bytes of
    // content, start 10 and count 100 give bytes 10 to 49, and start 60 gives an empty array.
    if (start < 0 || n <= 0)
        return {};
    return m_snapshot->data().content.mid(start, n);
}

// Writes the snapshot's content, not a new fetch of the URL, which is ignored. With no file and no
// leave to ask, it fails; with leave, the dialog proposes a name from the shown address and
// content type, in the download directory.
SaveResult EngineWebView::SaveObjectToFile(const QString &, const QString &file, bool ask)
{
    if (!PageDataReady())
        return {false, QStringLiteral("No page has been loaded.")};
    QString path = file;
    if (path.isEmpty()) {
        if (!ask)
            return {false, QStringLiteral("No file name was given.")};
        path = m_questions.saveFile(QStringLiteral("Save As"),
                                    proposedSaveFile(m_tracker.shownUrl(),
                                                     m_snapshot->data().contentType,
                                                     DownloadDirectory()),
                                    QStringLiteral("Web pages (*.htm *.html);;All files (*)"));
        // A cancelled dialog saves nothing and has nothing to report.
        if (path.isEmpty())
            return {false, {}};
    }
    return saveFileAtomically(path, m_snapshot->data().content);
}

// Without ask, the default choice has no output file, so the page goes to the default printer. A
// range is used only when from is positive and to is not below it: (2, 5) prints pages 2 to 5,
// while (0, 0) prints all.
void EngineWebView::DoPrint(bool ask, int from, int to)
{
    if (!m_page || !m_view)
        return;
    PrintChoice choice;
    if (ask) {
        const std::optional<PrintChoice> answer = m_questions.print(QStringLiteral("Print"));
        if (!answer)
            return;
        choice = *answer;
    }
    // One print at a time: a printer still in use, or a PDF not yet reported, blocks a new one.
    if (m_printer || !m_pdfFile.isEmpty()) {
        m_questions.warn(QStringLiteral("Print"),
                         QStringLiteral("The page is still being printed."));
        return;
    }
    QPageRanges ranges;
    if (from > 0 && to >= from)
        ranges.addRange(from, to);
    if (!choice.outputFile.isEmpty()) {
        m_pdfFile = choice.outputFile;
        // The PDF path writes A4 portrait with 36-point margins on each side; its outcome arrives
        // through pdfPrintingFinished.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                 QMarginsF(36, 36, 36, 36));
        m_page->printToPdf(m_pdfFile, layout, ranges);
        return;
    }
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!choice.printerName.isEmpty())
        m_printer->setPrinterName(choice.printerName);
    if (!ranges.isEmpty())
        m_printer->setPageRanges(ranges);
    // Without the printer asked for, Qt falls back to a PDF printer with no file to write.
    const bool available =
        m_printer->isValid() && m_printer->outputFormat() == QPrinter::NativeFormat &&
        (choice.printerName.isEmpty() || m_printer->printerName() == choice.printerName);
    if (!available) {
        m_printer.reset();
        m_questions.warn(
            QStringLiteral("Print"),
            choice.printerName.isEmpty()
                ? QStringLiteral("There is no printer to print to.")
                : QStringLiteral("The printer \"%1\" is not available.").arg(choice.printerName));
        // The failure is reported by signal too, so a caller waiting on printFinished is answered.
        Q_EMIT printFinished(false, {});
        return;
    }
    // Printing finishes asynchronously; the view's printFinished handler releases m_printer.
    m_view->print(m_printer.get());
}

// When asking, the box is filled with the given text or else the last search. An empty search does
// nothing; each find started adds one to m_findsPending, which the result handler takes back.
void EngineWebView::FindString(bool ask, const QString &text, bool matchCase, bool backwards)
{
    if (!m_page)
        return;
    QString what = text;
    if (ask) {
        const std::optional<QString> answer =
            m_questions.input(QStringLiteral("Find"), QStringLiteral("Find what:"),
                              text.isEmpty() ? m_lastFind : text);
        if (!answer)
            return;
        what = *answer;
    }
    if (what.isEmpty())
        return;
    m_lastFind = what;
    QWebEnginePage::FindFlags flags;
    if (matchCase)
        flags |= QWebEnginePage::FindCaseSensitively;
    if (backwards)
        flags |= QWebEnginePage::FindBackward;
    ++m_findsPending;
    m_page->findText(what, flags);
}

// The background colour is set even on an empty page, since it needs no document.
void EngineWebView::restyle()
{
    if (!m_page)
        return;
    m_page->setBackgroundColor(m_engine.backgroundColor());
    // A page with no document yet takes the colours with its first one, from the profile's
    // script; a script run now would start a page process for nothing.
    if (!m_page->url().isEmpty())
        m_page->runJavaScript(m_engine.colourScript(), QWebEngineScript::ApplicationWorld);
}

void EngineWebView::applyMirror(Mirror which)
{
    // A view that lost its page with the engine has no engine to apply to.
    if (!m_closing)
        m_engine.applyMirror(*this, which);
}

// The guard hears of each main-frame request. With frames suppressed, a frame's navigation is
// refused without any BeforeNavigate. Otherwise the tracker decides, and the callback lets
// BeforeNavigate handlers cancel through the flag, with flags 0 for the main frame and
// NavigateFrameFlag for a frame. The navigation type is not used.
bool EngineWebView::navigationRequested(const QUrl &url, int, bool isMainFrame)
{
    if (isMainFrame && m_guard)
        m_guard->mainFrameRequested(url);
    if (!isMainFrame && m_engine.suppressFrames())
        return false;
    return m_tracker.decideNavigation(url, isMainFrame, [&] {
        bool cancel = false;
        Q_EMIT BeforeNavigate(url.toString(), isMainFrame ? 0 : NavigateFrameFlag, 0, {}, {}, {},
                              &cancel);
        return cancel;
    });
}

void EngineWebView::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    // The engine's own blocker would refuse these without a word; the user hears of them.
    if (!request.isUserInitiated()) {
        // The request is not accepted here, so nothing opens.
        Q_EMIT popupBlocked(request.requestedUrl().toString());
        return;
    }
    // The wrapper lives on the stack, so a handler must call openIn during the emission.
    EngineNewWindowRequest wanted(request, m_profile);
    Q_EMIT newWindowRequested(wanted);
}

// Succeeds once per view; the view is then marked as opened for a page, which lets the page's
// close request reach windowCloseRequested.
bool EngineWebView::showRequestedPage(QWebEngineNewWindowRequest &request,
                                      const QWebEngineProfile *openerProfile)
{
    // The engine's new contents belong to the opener's profile; a page of another one cannot
    // take them.
    if (!m_page || m_closing || m_openedForPage || openerProfile != m_profile)
        return false;
    m_openedForPage = true;
    // The page takes the engine's new contents, which navigate to the address at once, past
    // acceptNavigationRequest and so BeforeNavigate like any other navigation.
    request.openIn(m_page);
    // The contents keep the page's scripts but not its request interceptor.
    m_page->setUrlRequestInterceptor(m_interceptor);
    // The new contents take the current colours as well.
    restyle();
    return true;
}

void EngineWebView::downloadArrived(QWebEngineDownloadRequest *request)
{
    // The wrapper exists only during the emission; a handler must move the download then.
    if (m_closing)
        return;
    // One nobody moves to a transfer view stays unaccepted, and the engine drops it.
    EngineIncomingDownload download(request);
    Q_EMIT downloadRequested(download);
}

void EngineWebView::startLoad(const QUrl &url)
{
    // Callers must make sure m_page is set; setPageURL checks it first.
    m_tracker.requestLoad(url, m_page->isLoading());
}

void EngineWebView::loadDeferred()
{
    // Checked again because the queued call may arrive after the view has closed.
    if (m_page && !m_closing)
        m_tracker.loadDeferred(m_page->isLoading());
}

void EngineWebView::readTitle(quint64 load)
{
    // m_page must be set here. The callback holds a QPointer, since the view may be gone before
    // the engine answers. An invalid result reaches the tracker as no title, and the load number
    // lets it match the answer to its load.
    m_page->runJavaScript(QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
                          [self = QPointer<EngineWebView>(this), load](const QVariant &title) {
                              if (!self || self->m_closing || !self->m_page)
                                  return;
                              self->m_tracker.titleRead(
                                  load,
                                  title.isValid() ? std::optional(title.toString()) : std::nullopt,
                                  self->m_page->url());
                          });
}

// Reports each request the interceptor sees as an ObjectStatusChange code and blocks those the
// settings forbid. A main-frame request only reaches the tracker and gives no event.
void EngineWebView::requestSeen(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    const QString address = url.toString();
    switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame: m_tracker.mainFrameRequested(); break;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        if (m_engine.suppressFrames()) {
            info.block(true);
            Q_EMIT ObjectStatusChange(address, LoadFailed);
            break;
        }
        Q_EMIT ObjectStatusChange(address, LoadFrames);
        m_tracker.frameRequested();
        break;
    case QWebEngineUrlRequestInfo::ResourceTypeImage: {
        // With images off, the request is blocked without asking DoGetImage; otherwise any
        // DoGetImage handler may cancel it.
        bool cancel = !m_engine.showImages();
        if (!cancel)
            Q_EMIT DoGetImage(address, &cancel);
        if (cancel) {
            info.block(true);
            Q_EMIT ObjectStatusChange(address, LoadFailed);
            break;
        }
        Q_EMIT ObjectStatusChange(address, LoadImages);
        m_tracker.imageRequested();
        break;
    }
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        // The engine's own request: no event, but images off means no image traffic at all.
        if (!m_engine.showImages())
            info.block(true);
        break;
    case QWebEngineUrlRequestInfo::ResourceTypeXhr:
        // The snapshot's own second fetch of the page is not the page's business.
        if (m_snapshot->isOwnFetch(url))
            break;
        Q_EMIT ObjectStatusChange(address, LoadText);
        break;
    default: Q_EMIT ObjectStatusChange(address, LoadText); break;
    }
}

// No proxy user configured means cancelling. Otherwise the same host in the same proxy generation
// is answered once: with host "proxy:8080" the first ask gets the credentials and a second ask in
// the same load cancels, until loadBegun clears the host or the engine's proxy generation changes.
bool EngineWebView::proxyCredentials(const QString &proxyHost, QString *user, QString *password)
{
    if (m_engine.proxyUser().isEmpty())
        return false;
    // Give the same credentials once per load, so a proxy that refuses them cannot loop.
    if (m_proxyHostAnswered == proxyHost && m_proxyGenerationAnswered == m_engine.proxyGeneration())
        return false;
    m_proxyHostAnswered = proxyHost;
    m_proxyGenerationAnswered = m_engine.proxyGeneration();
    *user = m_engine.proxyUser();
    *password = m_engine.proxyPassword();
    return true;
}

void EngineWebView::serverCredentials(const QUrl &url, QAuthenticator *authenticator)
{
    const QString site = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                                      QUrl::RemoveFragment)
                             .toString();
    const QString realm = authenticator->realm();
    // Asked again after a refusal: the name typed last time is most likely still right.
    const QString user = m_loginSite == site && m_loginRealm == realm ? m_loginUser : QString();
    const std::optional<Login> answer =
        m_questions.login(QStringLiteral("Authentication"), site, realm, user);
    if (!answer) {
        // Only a null authenticator cancels; an empty one is sent as credentials.
        *authenticator = QAuthenticator();
        return;
    }
    m_loginSite = site;
    m_loginRealm = realm;
    m_loginUser = answer->user;
    authenticator->setUser(answer->user);
    authenticator->setPassword(answer->password);
}

void EngineWebView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    m_tracker.loadingChanged(loadReport(info));
}

// Moving from link A straight to link B gives (A, false) and then (B, true); the same link again
// gives nothing, and an empty URL only reports leaving.
void EngineWebView::onLinkHovered(const QString &url)
{
    if (url == m_hoveredLink)
        return;
    if (!m_hoveredLink.isEmpty()) {
        const QString left = m_hoveredLink;
        m_hoveredLink.clear();
        Q_EMIT HyperlinkTransition(left, false);
    }
    if (!url.isEmpty()) {
        m_hoveredLink = url;
        Q_EMIT HyperlinkTransition(url, true);
    }
}

// Reports 1 once when a selection starts while the left button is down, then 2 with the length
// when there is a selection, or 0 when there is none. For example, dragging over 12 characters
// gives (1, 0, 0) during the drag and (2, 0, 12) on release. An unchanged length is not reported
// again unless a drag is being ended. m_page must be set.
void EngineWebView::onSelectionChanged()
{
    const int length = int(m_page->selectedText().size());
    // While the button is held the selection is still being made; its length is told once
    // the button is let go.
    if (m_mouseDown && length > 0) {
        if (!m_selecting) {
            m_selecting = true;
            Q_EMIT TextSelectionChange(1, 0, 0);
        }
        return;
    }
    if (length == m_selectionLength && !m_selecting)
        return;
    m_selecting = false;
    m_selectionLength = length;
    Q_EMIT TextSelectionChange(length > 0 ? 2 : 0, 0, length);
}

// The context is kept for triggerMenuItem; an image address is taken only when the clicked media
// is an image.
void EngineWebView::onContextMenu(const QPoint &pos)
{
    const QWebEngineContextMenuRequest *request = m_view->lastContextMenuRequest();
    if (!request)
        return;
    PageMenu::Context context;
    context.link = request->linkUrl();
    if (request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage)
        context.image = request->mediaUrl();
    context.selection = request->selectedText();
    context.editable = request->isContentEditable();
    m_menuContext = context;
    Q_EMIT contextMenuRequested(context, m_view->mapToGlobal(pos));
}

void EngineWebView::triggerMenuItem(PageMenu::Item item)
{
    if (!m_page)
        return;
    using Item = PageMenu::Item;
    // The engine's actions work on its last menu request, which is the one this item came from.
    switch (item) {
    case Item::CopyLinkAddress:
        // The addresses come from the stored context, not from the page's current state.
        QGuiApplication::clipboard()->setText(m_menuContext.link.toString());
        break;
    case Item::CopyImageAddress:
        QGuiApplication::clipboard()->setText(m_menuContext.image.toString());
        break;
    case Item::SaveLinkAs: m_page->triggerAction(QWebEnginePage::DownloadLinkToDisk); break;
    case Item::SaveImageAs: m_page->triggerAction(QWebEnginePage::DownloadImageToDisk); break;
    case Item::CopyImage: m_page->triggerAction(QWebEnginePage::CopyImageToClipboard); break;
    case Item::Cut: m_page->triggerAction(QWebEnginePage::Cut); break;
    case Item::Copy: m_page->triggerAction(QWebEnginePage::Copy); break;
    case Item::Paste: m_page->triggerAction(QWebEnginePage::Paste); break;
    case Item::SelectAll: m_page->triggerAction(QWebEnginePage::SelectAll); break;
    default: break;
    }
}

void EngineWebView::zoomIn()
{
    // Zoom is stored per address in the engine's levels rather than on this page, and the engine
    // is told after each change.
    if (m_page) {
        m_engine.zoomLevels().zoomIn(m_page->url());
        m_engine.siteZoomChanged();
    }
}

void EngineWebView::zoomOut()
{
    if (m_page) {
        m_engine.zoomLevels().zoomOut(m_page->url());
        m_engine.siteZoomChanged();
    }
}

void EngineWebView::zoomReset()
{
    if (m_page) {
        m_engine.zoomLevels().reset(m_page->url());
        m_engine.siteZoomChanged();
    }
}

void EngineWebView::setSiteZoom(const QString &address, int percent)
{
    // Sets the level for any address, not just the one shown.
    m_engine.zoomLevels().setZoom(QUrl(address), percent);
    m_engine.siteZoomChanged();
}

void EngineWebView::applySiteZoom()
{
    if (!m_page || m_closing)
        return;
    const int percent = m_engine.zoomLevels().zoomFor(m_page->url());
    // The engine puts the page's factor back after every navigation; ours follows the site.
    m_page->setZoomFactor(percent / 100.0);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    Q_EMIT zoomChanged(percent);
}

void EngineWebView::setFullScreen(bool on)
{
    // Asking for the state already in force does nothing.
    if (on == fullScreen())
        return;
    if (on)
        showFullScreen();
    else if (m_pageFullScreen)
        m_page->triggerAction(QWebEnginePage::ExitFullScreen); // the page lets go, then we do
    else
        leaveFullScreen();
}

void EngineWebView::showFullScreen()
{
    if (m_fullScreen || !m_page || !m_view || m_closing)
        return;
    // Leaving from the full-screen window comes back through setFullScreen(false), so the page is
    // let go first when it asked for full screen.
    m_fullScreen = new FullScreenPage(m_page, m_view);
    connect(m_fullScreen, &FullScreenPage::leaveWanted, this, [this] { setFullScreen(false); });
    Q_EMIT fullScreenChanged(true);
}

void EngineWebView::leaveFullScreen()
{
    // Cleared even when no full-screen window exists, so a page's later exit request leaves
    // nothing behind.
    m_pageFullScreen = false;
    if (!m_fullScreen)
        return;
    delete m_fullScreen;
    // Focus goes back to the page's widget after the full-screen window is deleted.
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
    Q_EMIT fullScreenChanged(false);
}

// Watches the widget and its children. Each new child widget gets this filter too. A left press
// marks a selection in progress, and its release reports the finished selection. Ctrl+wheel zooms
// and the event is consumed; every other event is passed on.
bool EngineWebView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The widget that draws the page comes and goes with the page's renderer.
        if (watched == m_view) {
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                child->installEventFilter(this);
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_mouseDown = true;
        break;
    case QEvent::Wheel: {
        // Ctrl with the wheel zooms the page, by the same steps as the keys.
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0)
            break;
        if (wheel->angleDelta().y() > 0)
            zoomIn();
        else
            zoomOut();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_mouseDown = false;
            if (m_selecting && m_page)
                onSelectionChanged();
        }
        break;
    default: break;
    }
    return WebView::eventFilter(watched, event);
}

void EngineWebView::consoleMessage(const QString &message)
{
    // Messages without this view's token are ignored.
    if (!message.startsWith(m_token) || !m_page)
        return;
    const QString rest = message.mid(m_token.size());
    if (rest.startsWith(QLatin1String("load ")))
        m_tracker.documentLoaded(QUrl(rest.mid(5)), m_page->url());
    else if (rest.startsWith(QLatin1String("created ")))
        m_tracker.documentCreated(QUrl(rest.mid(8)), m_page->url());
    else
        m_snapshot->handleMessage(rest);
}
