#include "LoadTracker.h"

#include "LoadState.h"

#include <utility>

namespace {
// Stands for "reload" among the deferred loads.
QUrl reloadMarker()
{
    return QUrl(QStringLiteral("velmer-reload:"));
}

bool sameDocument(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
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

void LoadTracker::requestLoad(const QUrl &url, bool engineLoading)
{
    // A load started before the engine has reported the end of a refused navigation gets no
    // signals of its own from the engine, so it waits for that report; one written from
    // BeforeNavigate waits until the engine is out of its decision.
    if (m_deciding || (m_refusalPending && engineLoading)) {
        m_deferred = url;
        return;
    }
    m_deferred.clear();
    m_requested = true;
    if (url == reloadMarker())
        Q_EMIT reloadWanted();
    else
        Q_EMIT loadWanted(url);
}

void LoadTracker::requestReload(bool engineLoading)
{
    requestLoad(reloadMarker(), engineLoading);
}

void LoadTracker::requestStop()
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
    Q_EMIT stopWanted();
}

void LoadTracker::loadDeferred(bool engineLoading)
{
    if (m_deferred.isEmpty())
        return;
    const QUrl url = std::exchange(m_deferred, QUrl());
    requestLoad(url, engineLoading);
}

bool LoadTracker::decideNavigation(const QUrl &url, bool isMainFrame,
                                   const std::function<bool()> &askCancel)
{
    const bool nested = m_deciding;
    m_deciding = true;
    const bool cancel = askCancel();
    m_deciding = nested;
    if (!nested && m_stopAfterDecision) {
        m_stopAfterDecision = false;
        if (cancel)
            Q_EMIT stopAfterDecision();
    }
    if (isMainFrame && cancel) {
        m_requested = false;
        // The engine still reports a start and a stop for it; neither is a load of ours.
        m_refusedUrl = url;
        m_refusalPending = true;
    } else if (isMainFrame) {
        m_acceptedUrl = url;
        m_acceptedAt = m_loadSerial;
    }
    // Written while the navigation was being decided: it replaces that navigation once the
    // engine is out of its decision.
    if (!nested && !m_deferred.isEmpty() && !m_refusalPending)
        Q_EMIT deferredLoadDue();
    return !cancel;
}

void LoadTracker::loadingChanged(const LoadReport &report)
{
    using Status = LoadReport::Status;
    using Domain = LoadReport::Domain;
    if (report.status == Status::Started) {
        if (m_refusalPending && report.url == m_refusedUrl)
            m_refusedStarted = true;
        else
            beginLoad(report.url, true);
        return;
    }
    if (m_refusalPending) {
        m_refusalPending = false;
        const bool refusedOnly = std::exchange(m_refusedStarted, false);
        if (!m_deferred.isEmpty())
            Q_EMIT deferredLoadDue();
        // The end of the refused navigation: the page shown stays as it was.
        if (refusedOnly)
            return;
    }
    // An end with no error at all is the engine closing its books on a navigation the page
    // began and we refused; the load it names goes on, and only its document will tell when
    // it ends.
    if (report.status == Status::Failed && report.errorCode == 0 && report.domain == Domain::None &&
        !report.errorPage) {
        m_engineSilent = true;
        if (m_loading && m_documentLoaded)
            loaded();
        return;
    }
    if (!m_loading && report.status != Status::Failed)
        return;

    switch (report.status) {
    case Status::Started: break;
    case Status::Succeeded: loaded(); break;
    case Status::Stopped:
        if (m_committed)
            loaded();
        else
            endLoad(LoadIdle);
        break;
    case Status::Failed:
        if (report.errorPage) {
            // The engine's error page takes the place of whatever was shown, load or not.
            m_pageReplaced = false;
            replacePageData();
            endLoad(LoadFailed);
            pageShown(report.url.toString(), true);
        } else if (report.domain == Domain::HttpStatus) {
            // The server's own page for its error status is a page like any other.
            loaded();
        } else if (report.domain == Domain::Internal || report.errorCode == -3) {
            // Aborted: refused, replaced by another load, or turned into a download.
            endLoad(LoadIdle);
        } else {
            endLoad(LoadFailed);
        }
        break;
    }
}

void LoadTracker::urlChanged(const QUrl &url, const QUrl &pageUrl)
{
    const bool requested = std::exchange(m_requested, false);
    // A navigation we let through, committed without the engine announcing its load.
    if (!m_loading && !m_acceptedUrl.isEmpty() && url == m_acceptedUrl)
        beginLoad(url, false);
    // One let through while another page was still loading, committed inside that load: the
    // engine ends both as one, but this is a new page, to be shown as it arrives.
    else if (m_loading && m_shownThisLoad && !m_acceptedUrl.isEmpty() && url == m_acceptedUrl &&
             !sameDocument(url, QUrl(m_shownUrl)))
        beginLoad(url, true);
    if (m_loading) {
        if (!m_acceptedUrl.isEmpty() && sameDocument(url, m_acceptedUrl))
            m_acceptedUrl.clear();
        // The new document has been committed: its text is arriving, in place of the old.
        m_committed = true;
        replacePageData();
        if (m_loadState == LoadConnecting || m_loadState == LoadWaiting)
            setLoadState(LoadText);
        showCommitted(pageUrl);
        return;
    }
    // The engine may show the address of a load we asked for before it reports the load's
    // start; the page arrives with that load, once.
    if (requested && !sameDocument(url, QUrl(m_shownUrl)))
        return;
    // A change within the document shown (a fragment, the history API).
    const QString address = url.toString();
    if (address != m_shownUrl)
        pageShown(address, false);
}

void LoadTracker::progressChanged(int progress)
{
    if (m_loading && progress > 0 && progress < 100 &&
        (m_loadState == LoadConnecting || m_loadState == LoadWaiting)) {
        m_committed = true;
        setLoadState(LoadText);
    }
}

void LoadTracker::engineTitleChanged(const QString &title, const QUrl &pageUrl)
{
    setTitle(isPlaceholderTitle(title, pageUrl) ? QString() : title);
}

void LoadTracker::mainFrameRequested()
{
    if (m_loading && m_loadState == LoadConnecting)
        setLoadState(LoadWaiting);
}

void LoadTracker::imageRequested()
{
    if (m_loading)
        subresourceRequested(LoadImages);
}

void LoadTracker::frameRequested()
{
    if (m_loading)
        subresourceRequested(LoadFrames);
}

void LoadTracker::subresourceRequested(int state)
{
    // Only a document's text asks for its images and frames, even when the engine tells of the
    // request before the commit (a page process started for this load does): the text's state
    // comes first.
    if (m_loadState == LoadConnecting || m_loadState == LoadWaiting)
        setLoadState(LoadText);
    setLoadState(state);
}

void LoadTracker::documentCreated(const QUrl &url, const QUrl &pageUrl)
{
    m_createdUrl = url;
    showCommitted(pageUrl);
}

void LoadTracker::documentLoaded(const QUrl &url, const QUrl &pageUrl)
{
    // The page's own load event. The engine reports the same end a little later, except for
    // a load whose books it closed too early around a refused navigation: then this is all
    // there is. Ending before the engine is idle would let the next load overlap its books.
    if (!m_loading || !m_committed || !sameDocument(url, pageUrl))
        return;
    m_documentLoaded = true;
    if (m_engineSilent)
        loaded();
}

void LoadTracker::titleRead(quint64 load, const std::optional<QString> &title, const QUrl &pageUrl)
{
    if (load == m_loadSerial)
        finishLoad(title, pageUrl);
}

void LoadTracker::rendererGone(const QUrl &pageUrl)
{
    finishLoad(std::nullopt, pageUrl);
}

void LoadTracker::beginLoad(const QUrl &url, bool announced)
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
    Q_EMIT loadBegun();
    setLoadState(LoadConnecting);
}

void LoadTracker::endLoad(int state)
{
    // A verdict of the engine's replaces an end still reading its title.
    m_endPending = false;
    m_loading = false;
    forgetStaleAccepted();
    setLoadState(state);
}

void LoadTracker::forgetStaleAccepted()
{
    // One let through while this load was under way, or after its end while its title was
    // read (the user typed on), is the next load's: the engine may commit it without a start.
    if (m_acceptedAt < m_loadSerial)
        m_acceptedUrl.clear();
}

void LoadTracker::loaded()
{
    m_loading = false;
    forgetStaleAccepted();
    replacePageData();
    // The engine may report the title only after the load's end; the document's own title is
    // read first, so the page is idle with the title it has.
    Q_EMIT titleWanted(m_loadSerial);
    m_endPending = true;
}

void LoadTracker::finishLoad(const std::optional<QString> &title, const QUrl &pageUrl)
{
    if (!m_endPending)
        return;
    m_endPending = false;
    if (title)
        setTitle(*title);
    const QString address = pageUrl.toString();
    if (!m_shownThisLoad || address != m_shownUrl)
        pageShown(address, false);
    setLoadState(LoadIdle);
    Q_EMIT pageLoaded();
}

void LoadTracker::showCommitted(const QUrl &pageUrl)
{
    // The new document is there and drawn as it arrives: the page shows from here on, while
    // its images and frames may still be loading. A document created for the address the
    // engine has committed is the sign, so neither an error page nor the old document counts.
    if (!m_loading || m_shownThisLoad || m_createdUrl.isEmpty() ||
        !sameDocument(m_createdUrl, pageUrl))
        return;
    m_committed = true;
    replacePageData();
    if (m_loadState == LoadConnecting || m_loadState == LoadWaiting)
        setLoadState(LoadText);
    m_shownThisLoad = true;
    pageShown(pageUrl.toString(), false);
}

void LoadTracker::setLoadState(int code)
{
    if (code == m_loadState)
        return;
    m_loadState = code;
    Q_EMIT statusChanged(m_loading ? m_loadingUrl : m_shownUrl, code);
}

void LoadTracker::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged(title);
}

void LoadTracker::pageShown(const QString &url, bool statusPage)
{
    m_shownUrl = url;
    Q_EMIT pageShowing(url, statusPage);
}

void LoadTracker::replacePageData()
{
    if (m_pageReplaced)
        return;
    m_pageReplaced = true;
    Q_EMIT pageDataReplaced();
}
