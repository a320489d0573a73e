#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The load state of a page view, worked out from what its engine reports. The engine adapter
// turns the engine's signals into the calls below and carries out what the signals ask for.
// The engine's own account can go wrong around a navigation we refused (a load never
// announced, or closed early with no error); then the commit and the document's own load
// event stand in for it.
//
// Load state codes:
//   load started                                        -> 1 connecting to host
//   the main frame's request is seen                    -> 2 waiting for the response
//   the document is committed (the address changes while
//   loading, or the first progress above 0)             -> 3 loading text
//   an image request is seen while loading              -> 4 loading images
//   a frame request is seen while loading               -> 7 loading frames
//   load succeeded, or stopped after the commit         -> 0 idle
//   load failed (engine error page, connection errors)  -> 5 failed
//   load stopped before the commit, or aborted          -> 0 idle
// A server's own error page (404 with a body) counts as a loaded page. The start and stop the
// engine reports for a navigation we refused are no load.
//
// PageShowing comes once per load, when the new document has been created for the address the
// engine committed (the page shows while its images still load), or at the load's end when no
// such report came. The load ends only once the document's own title has been read.
class LoadTracker : public QObject
{
    Q_OBJECT
public:
    // How the engine reports a load's start or end.
    struct LoadReport
    {
        enum class Status
        {
            Started,
            Succeeded,
            Stopped,
            Failed,
        };
        // Where the engine places a failure.
        enum class Domain
        {
            None,
            Internal,
            HttpStatus, // the server answered with an error status
            Other,
        };
        Status status = Status::Started;
        QUrl url;
        int errorCode = 0;
        Domain domain = Domain::None;
        bool errorPage = false; // the engine shows its own error page
    };

    using QObject::QObject;

    // The address of the page shown, its title, and the load state code.
    QString shownUrl() const { return m_shownUrl; }
    QString title() const { return m_title; }
    // A load written but not yet announced by the engine already counts as connecting, as
    // writing the address starts loading.
    int loadState() const { return m_requested && m_loadState == 0 ? 1 : m_loadState; }

    // Commands given to the view. engineLoading: the engine has a load under way.
    void requestLoad(const QUrl &url, bool engineLoading);
    void requestReload(bool engineLoading);
    void requestStop();
    // Starts the load deferredLoadDue announced, unless it has been dropped since.
    void loadDeferred(bool engineLoading);
    // A navigation the engine asks about: askCancel raises BeforeNavigate, whose handlers may
    // write loads or stop meanwhile, and returns its cancel flag. True when it may go on.
    bool decideNavigation(const QUrl &url, bool isMainFrame,
                          const std::function<bool()> &askCancel);

    // What the engine reports. pageUrl is the address the engine has committed.
    void loadingChanged(const LoadReport &report);
    void urlChanged(const QUrl &url, const QUrl &pageUrl);
    void progressChanged(int progress);
    void engineTitleChanged(const QString &title, const QUrl &pageUrl);
    void mainFrameRequested();
    void imageRequested();
    void frameRequested();
    // The page's own script: a document was created, or raised its load event.
    void documentCreated(const QUrl &url, const QUrl &pageUrl);
    void documentLoaded(const QUrl &url, const QUrl &pageUrl);
    // The answer to titleWanted; no title when it could not be read.
    void titleRead(quint64 load, const std::optional<QString> &title, const QUrl &pageUrl);
    // The renderer is gone: a title being read will not come.
    void rendererGone(const QUrl &pageUrl);

Q_SIGNALS:
    // What the view raises.
    void statusChanged(const QString &url, int code);
    void pageShowing(const QString &url, bool statusPage);
    void titleChanged(const QString &title);

    // What the view does to the engine, at once.
    void loadWanted(const QUrl &url);
    void reloadWanted();
    void stopWanted();
    // Once the engine is out of the decision under way (queued): stop it, or call
    // loadDeferred.
    void stopAfterDecision();
    void deferredLoadDue();

    // A load has begun: what was kept for the last one goes, except the page data.
    void loadBegun();
    // Another document takes the place of the one shown: its page data goes, once a load.
    void pageDataReplaced();
    // Read the document's title and hand it to titleRead with this load.
    void titleWanted(quint64 load);
    // The load has ended with a page: its data can be taken.
    void pageLoaded();

private:
    void beginLoad(const QUrl &url, bool announced);
    void endLoad(int state);
    // The load under way is over: a navigation let through before it began has had its turn.
    void forgetStaleAccepted();
    void loaded();
    void finishLoad(const std::optional<QString> &title, const QUrl &pageUrl);
    void showCommitted(const QUrl &pageUrl);
    void setLoadState(int code);
    void subresourceRequested(int state);
    void setTitle(const QString &title);
    void pageShown(const QString &url, bool statusPage);
    void replacePageData();

    QString m_shownUrl;
    QString m_title;
    int m_loadState = 0;
    bool m_requested = false; // a load was written and the engine has not reported on it
    bool m_loading = false;
    bool m_committed = false;
    bool m_pageReplaced = false;  // the load under way has replaced the page data
    bool m_shownThisLoad = false; // PageShowing was raised for the load under way
    bool m_endPending = false;    // the load has ended; its title is being read
    QUrl m_createdUrl;            // the address of the last document created in the page
    quint64 m_loadSerial = 0;     // counts loads begun
    QString m_loadingUrl;
    // A refused main-frame navigation whose start and end the engine has yet to report, and
    // a load written meanwhile.
    bool m_deciding = false;
    bool m_stopAfterDecision = false;
    bool m_refusalPending = false;
    bool m_refusedStarted = false;
    QUrl m_refusedUrl;
    QUrl m_deferred;
    // The last main-frame navigation let through, until it commits or a load that began after
    // it ends; and the count of loads begun when it was let through.
    QUrl m_acceptedUrl;
    quint64 m_acceptedAt = 0;
    // The engine will not report the end of the load under way; its document will.
    bool m_engineSilent = false;
    bool m_documentLoaded = false;
};
