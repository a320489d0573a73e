#include "EngineWebView.h"

#include "BrowserEngine.h"
#include "EnginePage.h"
#include "LoadState.h"
#include "PageSnapshot.h"
#include "Questions.h"
#include "SaveProposal.h"

#include <QAuthenticator>
#include <QDir>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QUuid>
#include <QWebEngineFindTextResult>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>
#include <utility>

// Load state codes come from the engine's signals:
//   load started (loadingChanged: started)              -> 1 connecting to host
//   the interceptor sees the main frame's request       -> 2 waiting for the response
//   the document is committed (urlChanged while loading,
//   or the first progress above 0)                      -> 3 loading text
//   the interceptor sees an image request while loading -> 4 loading images
//   the interceptor sees a frame request while loading  -> 7 loading frames
//   load succeeded, or stopped after the commit         -> 0 idle
//   load failed (engine error page, connection errors)  -> 5 failed
//   load stopped before the commit, or aborted          -> 0 idle
// A server's own error page (404 with a body) counts as a loaded page. The start and stop the
// engine reports for a navigation we refused are no load. Around such a refusal the engine's
// own account can go wrong (a load never announced, or closed early with no error); then the
// commit (urlChanged) and the document's own load event stand in for it.

// PageShowing comes once per load, when the new document has been created for the address the
// engine committed (the page shows while its images still load), or at the load's end when no
// such report came. The load ends only once the document's own title has been read.

// Sub-resource requests give ObjectStatusChange(url, code): 4 for an image, 7 for a frame,
// 3 for anything else, 5 when the request was refused.

namespace {
// BeforeNavigate's flags: set for a frame's navigation.
constexpr int NavigateFrameFlag = 0x1;

// Stands for "reload" among the deferred loads.
QUrl ReloadMarker()
{
    return QUrl(QStringLiteral("velmer-reload:"));
}

qint64 nextHandle()
{
    static qint64 last = 0;
    return ++last;
}

// The engine names an untitled page after its address; the view calls it untitled.
bool isPlaceholderTitle(const QString &title, const QUrl &url)
{
    if (title.isEmpty())
        return true;
    const QString full = url.toString();
    const qsizetype schemeEnd = full.indexOf(QLatin1String("://"));
    const QString bare = schemeEnd < 0 ? full : full.mid(schemeEnd + 3);
    return title == full || title == bare || (url.isLocalFile() && title == url.fileName());
}
} // namespace

EngineWebView::EngineWebView(BrowserEngine &engine, Questions &questions, QObject *parent)
    : WebView(parent), m_engine(engine), m_questions(questions), m_handle(nextHandle()),
      m_token(QStringLiteral("velmer-snapshot-") + QUuid::createUuid().toString(QUuid::Id128) +
              QLatin1Char(':'))
{
    m_interceptor = new EngineRequestInterceptor(*this);
    m_page = new EnginePage(*this, questions, engine.profile());
    m_page->setUrlRequestInterceptor(m_interceptor);
    m_snapshot = new PageSnapshot(engine, m_page, m_token, this);
    connect(m_snapshot, &PageSnapshot::published, this, [this] { setPageDataReady(true); });
    connect(m_snapshot, &PageSnapshot::cleared, this, [this] {
        if (PageDataReady())
            setPageDataReady(false);
    });
    // Each document tells the view when it has loaded, in a world the page cannot see.
    QWebEngineScript loadSignal;
    loadSignal.setName(QStringLiteral("velmer-load-signal"));
    loadSignal.setInjectionPoint(QWebEngineScript::DocumentCreation);
    loadSignal.setWorldId(QWebEngineScript::ApplicationWorld);
    loadSignal.setRunsOnSubFrames(false);
    loadSignal.setSourceCode(
        QStringLiteral("console.log('%1created ' + location.href);"
                       "addEventListener('load', () => console.log('%1load ' + location.href),"
                       " {once: true});")
            .arg(m_token));
    m_page->scripts().insert(loadSignal);
    // No parent: the window that shows the view takes the widget.
    m_view = new QWebEngineView;
    m_view->installEventFilter(this);
    m_view->setPage(m_page);
    for (QWidget *child : m_view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);

    connect(m_page, &QWebEnginePage::loadingChanged, this, &EngineWebView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::urlChanged, this, &EngineWebView::onUrlChanged);
    connect(m_page, &QWebEnginePage::loadProgress, this, &EngineWebView::onLoadProgress);
    connect(m_page, &QWebEnginePage::titleChanged, this, &EngineWebView::onTitleChanged);
    // A renderer gone while a load's title was being read answers no more.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this] { finishLoad(QVariant()); });
    connect(m_page, &QWebEnginePage::linkHovered, this, &EngineWebView::onLinkHovered);
    connect(m_page, &QWebEnginePage::selectionChanged, this, &EngineWebView::onSelectionChanged);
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
                if (m_findsPending <= 0)
                    return;
                --m_findsPending;
                if (result.numberOfMatches() == 0)
                    m_questions.beep();
                Q_EMIT findFinished(result.numberOfMatches());
            });
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &file, bool ok) {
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
        m_printer.reset();
        if (!ok)
            m_questions.warn(QStringLiteral("Print"), QStringLiteral("The page was not printed."));
        Q_EMIT printFinished(ok, {});
    });
    // A link that asks for a new window opens in this view, through BeforeNavigate.
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) { startLoad(request.requestedUrl()); });

    m_engine.viewCreated(this);
}

EngineWebView::~EngineWebView()
{
    releasePage();
}

void EngineWebView::releasePage()
{
    if (m_closing)
        return;
    m_closing = true;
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

void EngineWebView::StopLoading()
{
    m_deferred.clear();
    // A stop from BeforeNavigate would cancel the very navigation being decided: an accepted
    // one replaces the old load by itself, and a refused one stops it once decided. The load
    // written stays requested meanwhile, so the view does not look idle before it starts.
    if (m_deciding) {
        m_stopAfterDecision = true;
        return;
    }
    m_requested = false;
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Stop);
}

void EngineWebView::ReloadPage()
{
    if (m_page)
        startLoad(ReloadMarker());
}

void EngineWebView::Refresh()
{
    if (m_view)
        m_view->update();
}

void EngineWebView::SelectAllText()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::SelectAll);
}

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
    if (start < 0 || n <= 0)
        return {};
    return m_snapshot->data().content.mid(start, n);
}

SaveResult EngineWebView::SaveObjectToFile(const QString &, const QString &file, bool ask)
{
    if (!PageDataReady())
        return {false, QStringLiteral("No page has been loaded.")};
    QString path = file;
    if (path.isEmpty()) {
        if (!ask)
            return {false, QStringLiteral("No file name was given.")};
        path = m_questions.saveFile(
            QStringLiteral("Save As"),
            proposedSaveFile(m_shownUrl, m_snapshot->data().contentType, DownloadDirectory()),
            QStringLiteral("Web pages (*.htm *.html);;All files (*)"));
        // A cancelled dialog saves nothing and has nothing to report.
        if (path.isEmpty())
            return {false, {}};
    }
    return saveFileAtomically(path, m_snapshot->data().content);
}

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
        Q_EMIT printFinished(false, {});
        return;
    }
    m_view->print(m_printer.get());
}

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

void EngineWebView::restyle()
{
    if (!m_page)
        return;
    m_page->setBackgroundColor(m_engine.backgroundColor());
    m_page->runJavaScript(m_engine.colourScript(), QWebEngineScript::ApplicationWorld);
}

void EngineWebView::applyMirror(Mirror which)
{
    // A view that lost its page with the engine has no engine to apply to.
    if (!m_closing)
        m_engine.applyMirror(*this, which);
}

bool EngineWebView::navigationRequested(const QUrl &url, int, bool isMainFrame)
{
    if (!isMainFrame && m_engine.suppressFrames())
        return false;
    bool cancel = false;
    const bool nested = m_deciding;
    m_deciding = true;
    Q_EMIT BeforeNavigate(url.toString(), isMainFrame ? 0 : NavigateFrameFlag, 0, {}, {}, {},
                          &cancel);
    m_deciding = nested;
    if (!nested && m_stopAfterDecision) {
        m_stopAfterDecision = false;
        if (cancel)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_page)
                        m_page->triggerAction(QWebEnginePage::Stop);
                },
                Qt::QueuedConnection);
    }
    if (isMainFrame && cancel) {
        m_requested = false;
        // The engine still reports a start and a stop for it; neither is a load of ours.
        m_refusedUrl = url;
        m_refusalPending = true;
    } else if (isMainFrame) {
        m_acceptedUrl = url;
    }
    if (!nested && !m_deferred.isEmpty() && !m_refusalPending) {
        // Written while the navigation was being decided: it replaces that navigation once
        // the engine is out of its decision.
        QMetaObject::invokeMethod(this, &EngineWebView::loadDeferred, Qt::QueuedConnection);
    }
    return !cancel;
}

void EngineWebView::startLoad(const QUrl &url)
{
    // A load started before the engine has reported the end of a refused navigation gets no
    // signals of its own from the engine, so it waits for that report; one written from
    // BeforeNavigate waits until the engine is out of its decision.
    if (m_deciding || (m_refusalPending && m_page->isLoading())) {
        m_deferred = url;
        return;
    }
    m_deferred.clear();
    m_requested = true;
    if (url == ReloadMarker())
        m_page->triggerAction(QWebEnginePage::Reload);
    else
        m_page->load(url);
}

void EngineWebView::loadDeferred()
{
    if (m_deferred.isEmpty() || !m_page || m_closing)
        return;
    const QUrl url = m_deferred;
    m_deferred.clear();
    startLoad(url);
}

void EngineWebView::requestSeen(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    const QString address = url.toString();
    switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        if (m_loading && m_loadState == LoadConnecting)
            setLoadState(LoadWaiting);
        break;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        if (m_engine.suppressFrames()) {
            info.block(true);
            Q_EMIT ObjectStatusChange(address, LoadFailed);
            break;
        }
        Q_EMIT ObjectStatusChange(address, LoadFrames);
        if (m_loading)
            setLoadState(LoadFrames);
        break;
    case QWebEngineUrlRequestInfo::ResourceTypeImage: {
        bool cancel = !m_engine.showImages();
        if (!cancel)
            Q_EMIT DoGetImage(address, &cancel);
        if (cancel) {
            info.block(true);
            Q_EMIT ObjectStatusChange(address, LoadFailed);
            break;
        }
        Q_EMIT ObjectStatusChange(address, LoadImages);
        if (m_loading)
            setLoadState(LoadImages);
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
    const auto status = info.status();
    if (status == QWebEngineLoadingInfo::LoadStartedStatus) {
        if (m_refusalPending && info.url() == m_refusedUrl)
            m_refusedStarted = true;
        else
            beginLoad(info.url(), true);
        return;
    }
    if (m_refusalPending) {
        m_refusalPending = false;
        const bool refusedOnly = m_refusedStarted;
        m_refusedStarted = false;
        if (!m_deferred.isEmpty())
            QMetaObject::invokeMethod(this, &EngineWebView::loadDeferred, Qt::QueuedConnection);
        // The end of the refused navigation: the page shown stays as it was.
        if (refusedOnly)
            return;
    }
    // An end with no error at all is the engine closing its books on a navigation the page
    // began and we refused; the load it names goes on, and only its document will tell when
    // it ends.
    if (status == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() == 0 &&
        info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain && !info.isErrorPage()) {
        m_engineSilent = true;
        if (m_loading && m_documentLoaded)
            loaded();
        return;
    }
    if (!m_loading && status != QWebEngineLoadingInfo::LoadFailedStatus)
        return;

    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus: break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: loaded(); break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        if (m_committed)
            loaded();
        else
            endLoad(LoadIdle);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (info.isErrorPage()) {
            // The engine's error page takes the place of whatever was shown, load or not.
            m_pageReplaced = false;
            replacePageData();
            endLoad(LoadFailed);
            pageShown(info.url().toString(), true);
        } else if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            // The server's own page for its error status is a page like any other.
            loaded();
        } else if (info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain ||
                   info.errorCode() == -3) {
            // Aborted: refused, replaced by another load, or turned into a download.
            endLoad(LoadIdle);
        } else {
            endLoad(LoadFailed);
        }
        break;
    }
}

void EngineWebView::beginLoad(const QUrl &url, bool announced)
{
    m_requested = false;
    m_loading = true;
    m_committed = false;
    m_pageReplaced = false;
    m_documentLoaded = false;
    m_shownThisLoad = false;
    m_endPending = false;
    m_createdUrl.clear();
    ++m_loadSerial;
    m_engineSilent = !announced;
    m_loadingUrl = url.toString();
    m_proxyHostAnswered.clear();
    // The page shown keeps its data until another one replaces it: a load that is stopped or
    // fails before its document arrives leaves that page on screen, to be saved and shown.
    // Only a snapshot still being taken is given up: the new load cuts its fetch short.
    m_snapshot->dropPending();
    setLoadState(LoadConnecting);
}

void EngineWebView::endLoad(int state)
{
    // A verdict of the engine's replaces an end still reading its title.
    m_endPending = false;
    m_loading = false;
    m_acceptedUrl.clear();
    setLoadState(state);
}

void EngineWebView::loaded()
{
    m_loading = false;
    m_acceptedUrl.clear();
    replacePageData();
    // The engine may report the title only after the load's end; the document's own title is
    // read first, so the page is idle with the title it has.
    const quint64 load = m_loadSerial;
    m_page->runJavaScript(QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
                          [self = QPointer<EngineWebView>(this), load](const QVariant &title) {
                              if (self && !self->m_closing && self->m_loadSerial == load)
                                  self->finishLoad(title);
                          });
    m_endPending = true;
}

void EngineWebView::finishLoad(const QVariant &documentTitle)
{
    if (!m_endPending || !m_page)
        return;
    m_endPending = false;
    if (documentTitle.isValid())
        setTitle(documentTitle.toString());
    const QString address = m_page->url().toString();
    if (!m_shownThisLoad || address != m_shownUrl)
        pageShown(address, false);
    setLoadState(LoadIdle);
    m_snapshot->take();
}

void EngineWebView::showCommitted()
{
    // The new document is there and drawn as it arrives: the page shows from here on, while
    // its images and frames may still be loading. A document created for the address the
    // engine has committed is the sign, so neither an error page nor the old document counts.
    if (!m_loading || m_shownThisLoad || m_createdUrl.isEmpty() || !m_page ||
        m_createdUrl.adjusted(QUrl::RemoveFragment) != m_page->url().adjusted(QUrl::RemoveFragment))
        return;
    m_committed = true;
    replacePageData();
    if (m_loadState == LoadConnecting || m_loadState == LoadWaiting)
        setLoadState(LoadText);
    m_shownThisLoad = true;
    pageShown(m_page->url().toString(), false);
}

void EngineWebView::documentLoaded(const QUrl &url)
{
    // The page's own load event. The engine reports the same end a little later, except for
    // a load whose books it closed too early around a refused navigation: then this is all
    // there is. Ending before the engine is idle would let the next load overlap its books.
    if (!m_loading || !m_committed ||
        url.adjusted(QUrl::RemoveFragment) != m_page->url().adjusted(QUrl::RemoveFragment))
        return;
    m_documentLoaded = true;
    if (m_engineSilent)
        loaded();
}

void EngineWebView::onUrlChanged(const QUrl &url)
{
    const bool requested = std::exchange(m_requested, false);
    // A navigation we let through, committed without the engine announcing its load.
    if (!m_loading && !m_acceptedUrl.isEmpty() && url == m_acceptedUrl)
        beginLoad(url, false);
    if (m_loading) {
        // The new document has been committed: its text is arriving, in place of the old.
        m_committed = true;
        replacePageData();
        if (m_loadState == LoadConnecting || m_loadState == LoadWaiting)
            setLoadState(LoadText);
        showCommitted();
        return;
    }
    // The engine may show the address of a load we asked for before it reports the load's
    // start; the page arrives with that load, once.
    if (requested &&
        url.adjusted(QUrl::RemoveFragment) != QUrl(m_shownUrl).adjusted(QUrl::RemoveFragment))
        return;
    // A change within the document shown (a fragment, the history API).
    const QString address = url.toString();
    if (address != m_shownUrl)
        pageShown(address, false);
}

void EngineWebView::onLoadProgress(int progress)
{
    if (m_loading && progress > 0 && progress < 100 &&
        (m_loadState == LoadConnecting || m_loadState == LoadWaiting)) {
        m_committed = true;
        setLoadState(LoadText);
    }
}

void EngineWebView::onTitleChanged(const QString &title)
{
    setTitle(isPlaceholderTitle(title, m_page->url()) ? QString() : title);
}

void EngineWebView::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT PageTitleChanged(title);
}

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
    if (!message.startsWith(m_token) || !m_page)
        return;
    const QString rest = message.mid(m_token.size());
    if (rest.startsWith(QLatin1String("load "))) {
        documentLoaded(QUrl(rest.mid(5)));
        return;
    }
    if (rest.startsWith(QLatin1String("created "))) {
        m_createdUrl = QUrl(rest.mid(8));
        showCommitted();
        return;
    }
    m_snapshot->handleMessage(rest);
}

void EngineWebView::setLoadState(int code)
{
    if (code == m_loadState)
        return;
    m_loadState = code;
    Q_EMIT PageStatusChange(m_loading ? m_loadingUrl : m_shownUrl, code);
}

void EngineWebView::pageShown(const QString &url, bool statusPage)
{
    m_shownUrl = url;
    Q_EMIT PageShowing(url, statusPage);
}

void EngineWebView::replacePageData()
{
    if (m_pageReplaced)
        return;
    m_pageReplaced = true;
    m_snapshot->clear();
}
