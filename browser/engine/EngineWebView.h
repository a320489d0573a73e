#pragma once

#include "LoadTracker.h"
#include "WebView.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class BrowserEngine;
class FullScreenPage;
class QAuthenticator;
class EnginePage;
class EngineRequestInterceptor;
class PageGuard;
class PageSnapshot;
class QPrinter;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineUrlRequestInfo;
class QWebEngineView;
class Questions;

// The web view on the engine: a QWebEngineView with a page of the program's profile. Events
// come from the engine's signals, turned into the calls of a LoadTracker, the page queries from
// a snapshot taken once a page has loaded, and every dialog goes through the question seam.
class EngineWebView : public WebView
{
    Q_OBJECT
public:
    // A private view's page is on the engine's private profile.
    EngineWebView(BrowserEngine &engine, Questions &questions, QObject *parent = nullptr,
                  bool privateView = false);
    ~EngineWebView() override;

    QWidget *viewWidget() override;
    QWebEnginePage *page() const;

    // Shows the page the engine made for another view's new window request here, with that
    // view's page as its opener; false when this view already shows one, is closing, or is on
    // another profile than the opener.
    bool showRequestedPage(QWebEngineNewWindowRequest &request,
                           const QWebEngineProfile *openerProfile);
    // Whether this view's window was opened for a page's request.
    bool openedForPage() const { return m_openedForPage; }

    QString PageURL() const override { return m_tracker.shownUrl(); }
    bool setPageURL(const QString &url) override;
    QString PageTitle() const override { return m_tracker.title(); }
    int LoadState() const override { return m_tracker.loadState(); }

    void StopLoading() override;
    void ReloadPage() override;
    void Refresh() override;
    void SelectAllText() override;

    QString GetTitle(const QString &url = {}) const override;
    QString GetContentType(const QString &url = {}) const override;
    QString GetHTTPHeader(const QString &url = {}) const override;
    qint64 GetTextSize(const QString &url = {}) const override;
    qint64 GetContentSizeRead(const QString &url = {}) const override;
    int GetLinkCount(const QString &url = {}) const override;
    qint64 GetSingleObjectHandle(const QString & = {}) const override { return m_handle; }
    QByteArray GetContent(const QString &url, qint64 start, qint64 n) const override;

    SaveResult SaveObjectToFile(const QString &url, const QString &file, bool ask) override;
    void DoPrint(bool ask, int from = 0, int to = 0) override;
    void FindString(bool ask, const QString &text = {}, bool matchCase = false,
                    bool backwards = false) override;

    int zoomPercent() const override { return m_zoom; }
    void zoomIn() override;
    void zoomOut() override;
    void zoomReset() override;
    void setSiteZoom(const QString &address, int percent) override;
    bool fullScreen() const override { return !m_fullScreen.isNull(); }
    void setFullScreen(bool on) override;
    void triggerMenuItem(PageMenu::Item item) override;

Q_SIGNALS:
    // A print started by DoPrint has ended; file is the PDF written, empty for a printer.
    void printFinished(bool ok, const QString &file);
    // A search started by FindString has ended with this many matches.
    void findFinished(int matches);

protected:
    void applyMirror(Mirror which) override;
    // Follows the mouse on the widget that draws the page, to tell a selection being made.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class BrowserEngine;
    friend class EnginePage;
    friend class EngineRequestInterceptor;

    // From the page.
    bool navigationRequested(const QUrl &url, int type, bool isMainFrame);
    void requestSeen(QWebEngineUrlRequestInfo &info);
    void consoleMessage(const QString &message);
    bool proxyCredentials(const QString &proxyHost, QString *user, QString *password);
    void serverCredentials(const QUrl &url, QAuthenticator *authenticator);

    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    // From the engine: a download the page started.
    void downloadArrived(QWebEngineDownloadRequest *request);

    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onContextMenu(const QPoint &pos);
    // Takes the zoom kept for the site shown.
    void applySiteZoom();
    void showFullScreen();
    void leaveFullScreen();
    void onLinkHovered(const QString &url);
    void onSelectionChanged();

    void startLoad(const QUrl &url);
    void loadDeferred();
    void readTitle(quint64 load);
    void releasePage();
    // Re-applies the engine's default colours to the page shown.
    void restyle();

    BrowserEngine &m_engine;
    Questions &m_questions;
    QWebEngineProfile *m_profile = nullptr; // until the page is gone
    QPointer<QWebEngineView> m_view;
    QPointer<EnginePage> m_page;
    EngineRequestInterceptor *m_interceptor = nullptr;
    const qint64 m_handle;
    const QString m_token; // marks this view's messages from the snapshot script

    LoadTracker m_tracker;
    PageSnapshot *m_snapshot = nullptr;
    PageGuard *m_guard = nullptr;

    PageMenu::Context m_menuContext; // what the last page menu was asked for on
    int m_zoom = 100;
    QPointer<FullScreenPage> m_fullScreen;
    bool m_pageFullScreen = false; // the page itself asked for the whole screen
    QString m_hoveredLink;
    int m_selectionLength = 0;
    bool m_mouseDown = false; // the left button is held on the page
    bool m_selecting = false; // a selection is being dragged out: state 1 was reported
    QString m_proxyHostAnswered;
    int m_proxyGenerationAnswered = -1;
    // The last server login typed in this view (no password kept).
    QString m_loginSite;
    QString m_loginRealm;
    QString m_loginUser;
    QString m_lastFind;
    int m_findsPending = 0;
    std::unique_ptr<QPrinter> m_printer;
    QString m_pdfFile;
    bool m_closing = false;
    bool m_openedForPage = false;
};
