#pragma once

#include "WebView.h"
#include "WebViewFactory.h"
#include "ZoomLevels.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class EngineTransferView;
class EngineWebView;
class MakerSiteHandler;
class QNetworkAccessManager;
class QUrl;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class Questions;
class SiteQuestions;

// The program's one web engine: a persistent profile every view shares, the maker site under
// velmer://site/, and the engine-wide side of the views' mirrors (proxy, cookies, images,
// frames, default colours). A mirror written on any view applies to all of them.
class BrowserEngine : public QObject, public WebViewFactory
{
    Q_OBJECT
public:
    // Registers the maker scheme; call before the application object exists.
    static void registerSchemes();

    BrowserEngine(const QString &programFolder, Questions &questions, QObject *parent = nullptr);
    // All views and their pages must already be gone.
    ~BrowserEngine() override;

    WebView *createWebView(QObject *parent, bool privateView = false) override;
    WebView *createTransferView(QObject *parent, bool privateView = false) override;
    QWebEngineProfile *profile() const { return m_profile; }
    // The off-the-record profile the private views share; null while there is none. The
    // first private view makes it, the last one to go takes it along.
    QWebEngineProfile *privateProfile() const { return m_privateProfile; }

    // Where cookies are kept now: the cookie folder when one was set, else the default one
    // beside the program's stores.
    QString storageFolder() const;
    QString defaultStorageFolder() const { return m_defaultStorage; }
    QString cacheFolder() const;

    // The style sheet pages get under their own: colours only, of zero specificity.
    QString defaultStyleSheet() const;
    // The colour shown where a page paints nothing.
    QColor backgroundColor() const;
    // The bytes and MIME type of a maker page ("/index.html"); empty when there is none.
    static QByteArray makerPage(const QString &path, QByteArray *mimeType = nullptr);

private:
    friend class EngineWebView;
    friend class EngineTransferView;
    friend class PageSnapshot;

    // Engine-wide state for the views, as the last mirror write left it.
    bool showImages() const { return m_showImages; }
    bool suppressFrames() const { return m_suppressFrames; }
    QString proxyUser() const { return m_proxyUser; }
    QString proxyPassword() const { return m_proxyPassword; }
    // Bumped whenever the proxy or its credentials change.
    int proxyGeneration() const { return m_proxyGeneration; }
    // The script that puts the default style sheet under a page.
    QString colourScript() const;
    // Fetches apart from the pages; the private views' has its own cookies, gone with them.
    QNetworkAccessManager *network(bool privateView);
    ZoomLevels &zoomLevels() { return m_zoomLevels; }
    // A site's zoom changed: every view on that site takes it.
    void siteZoomChanged();
    // Asks the questions sites raise, one at a time, for every view.
    SiteQuestions &siteQuestions() { return *m_siteQuestions; }

    void applyMirror(const WebView &view, WebView::Mirror which);
    // The profile a new view's page is made on, and its return once the page is gone.
    QWebEngineProfile *takeProfile(bool privateView);
    void returnProfile(QWebEngineProfile *profile);
    // What every profile gets, whatever it keeps on disk.
    void setUpProfile(QWebEngineProfile *profile);
    QList<QWebEngineProfile *> profiles() const;
    void viewCreated(EngineWebView *view);
    void routeDownload(QWebEngineDownloadRequest *request);
    void applyProxy();
    void applyCookies();
    void applyStorageFolder();
    void applyColours();
    void applyColours(QWebEngineProfile *profile);
    // A value the engine cannot take was left out: the user hears of it once a run, in one
    // message with whatever else was left out at the same time.
    void refuse(const QString &sentence);
    // Whether an address (as written, and as read into target) can be given to the engine;
    // when not, the user is told as by refuse(). Addresses come from the stores as well as
    // from the user.
    bool takesAddress(const QString &address, const QUrl &target);
    void tellRefusals();
    // The colour field for which; value when the engine can take it, else the field as it was.
    void updateColour(qint32 &field, qint32 value, const char *which);

    Questions &m_questions;
    QString m_defaultStorage;
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineProfile *m_privateProfile = nullptr;
    int m_privateViews = 0; // pages on the private profile
    QNetworkAccessManager *m_privateNetwork = nullptr;
    MakerSiteHandler *m_makerSite = nullptr;
    SiteQuestions *m_siteQuestions = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QList<QPointer<EngineWebView>> m_views;
    QList<QPointer<EngineTransferView>> m_transfers;

    QString m_cookieFolder;
    // Read by the cookie filter, which the engine may call on another thread and after the
    // engine object is gone.
    std::shared_ptr<std::atomic<int>> m_cookieMode = std::make_shared<std::atomic<int>>(0);
    bool m_showImages = true;
    bool m_suppressFrames = false;
    QString m_proxyServer;
    int m_proxyPort = 0;
    QString m_proxyUser;
    QString m_proxyPassword;
    int m_proxyGeneration = 0;
    qint32 m_foreColor = 0;
    qint32 m_backColor = 0xFFFFFF;
    qint32 m_linkColor = 0xFF0000;
    ZoomLevels m_zoomLevels;
    QSet<QString> m_refused;
    QStringList m_refusalsToTell;
};
