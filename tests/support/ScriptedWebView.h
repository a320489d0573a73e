#pragma once

#include "WebView.h"

#include <QHash>
#include <QMetaEnum>
#include <QStringList>

// A web view that fetches nothing: tests drive it event by event and read what the program
// wrote into it and which commands it received.
class ScriptedWebView : public WebView
{
    Q_OBJECT
public:
    using WebView::WebView;

    // Made as a private view.
    bool privateView = false;
    // What the program did to the view.
    QStringList pageUrlWrites;  // every PageURL written, empty ones included
    QStringList refusedUrls;    // addresses whose BeforeNavigate was cancelled
    QString pendingUrl;         // the address being loaded, after BeforeNavigate passed
    QStringList unloadableUrls; // addresses a PageURL write refuses
    QStringList writeLog;       // "PageURL", "StartURL" and mirror names, in the order written
    int stops = 0, reloads = 0, refreshes = 0, selectAlls = 0, prints = 0, finds = 0;
    // The file offered for every save the user was to choose.
    QStringList saveProposals;
    int writes(Mirror which) const { return m_writes.value(which); }
    void clearWrites() { m_writes.clear(); }

    // Drive the view like the engine would.
    // Raises BeforeNavigate for url as the engine does for a link or a script; true when it
    // passed.
    bool navigate(const QString &url);
    // The page at url is shown with this title and the load ends.
    void arrive(const QString &url, const QString &title = {});
    void setTitle(const QString &title);
    void setLoadState(int state);
    // Page data for the queries.
    QByteArray content;
    QString contentType, httpHeader;
    int linkCount = 0;
    void publishPageData() { setPageDataReady(true); }

    // The page's own requests, as the engine raises them.
    // A window asked for with a click behind it: the view that took the page (which then
    // navigates there, BeforeNavigate first), or null when nobody opened a window for it.
    WebView *requestWindow(const QString &url);
    // A window asked for without a click, refused.
    void blockPopup(const QString &url) { Q_EMIT popupBlocked(url); }
    // The page calls window.close().
    void closeByPage() { Q_EMIT windowCloseRequested(); }
    // A file the page sends: the transfer view it was moved to, or null when it was refused.
    WebView *sendFile(const QString &url, const QString &suggestedName = {});
    // Set on the view a page's window request was opened in: the address asked for.
    QString openedFor;
    // Set on the transfer view a page's file was moved to: the file's address, which is also
    // its PageURL from then on.
    QString receivedFile;
    void takeFile(const QString &url)
    {
        receivedFile = url;
        m_url = url;
    }

    QString PageURL() const override { return m_url; }
    bool setPageURL(const QString &url) override;
    void setStartURL(const QString &url) override
    {
        writeLog.append(QStringLiteral("StartURL"));
        WebView::setStartURL(url);
    }
    QString PageTitle() const override { return m_title; }
    int LoadState() const override { return m_state; }

    // Site zooms kept for the run, by the address they were set for.
    QHash<QString, int> siteZooms;
    int zoomPercent() const override { return siteZooms.value(m_url, 100); }
    void setSiteZoom(const QString &address, int percent) override
    {
        siteZooms.insert(address, percent);
    }

    void StopLoading() override;
    void ReloadPage() override { ++reloads; }
    void Refresh() override { ++refreshes; }
    void SelectAllText() override { ++selectAlls; }

    QString GetTitle(const QString &) const override { return m_title; }
    QString GetContentType(const QString &) const override { return contentType; }
    QString GetHTTPHeader(const QString &) const override { return httpHeader; }
    qint64 GetTextSize(const QString &) const override { return content.size(); }
    qint64 GetContentSizeRead(const QString &) const override { return content.size(); }
    int GetLinkCount(const QString &) const override { return linkCount; }
    qint64 GetSingleObjectHandle(const QString &) const override { return 1; }
    QByteArray GetContent(const QString &, qint64 start, qint64 n) const override
    {
        return content.mid(start, n);
    }
    SaveResult SaveObjectToFile(const QString &url, const QString &file, bool ask) override;
    void DoPrint(bool, int, int) override { ++prints; }
    void FindString(bool, const QString &, bool, bool) override { ++finds; }

protected:
    void applyMirror(Mirror which) override
    {
        ++m_writes[which];
        writeLog.append(QString::fromLatin1(QMetaEnum::fromType<Mirror>().valueToKey(int(which))));
    }

private:
    QString m_url;
    QString m_title;
    int m_state = 0;
    QHash<Mirror, int> m_writes;
};

#include "WebViewFactory.h"

#include <QList>
#include <QPointer>

// Hands out scripted views and remembers them, newest last.
class ScriptedViewFactory : public WebViewFactory
{
public:
    WebView *createWebView(QObject *parent, bool privateView = false) override
    {
        auto *view = new ScriptedWebView(parent);
        view->privateView = privateView;
        m_views.append(view);
        return view;
    }
    // Transfer views are kept apart from the views that show pages.
    WebView *createTransferView(QObject *parent, bool privateView = false) override
    {
        auto *view = new ScriptedWebView(parent);
        view->privateView = privateView;
        m_transfers.append(view);
        return view;
    }
    QList<QPointer<ScriptedWebView>> views() const { return m_views; }
    ScriptedWebView *last() const { return m_views.isEmpty() ? nullptr : m_views.last().data(); }
    QList<QPointer<ScriptedWebView>> transferViews() const { return m_transfers; }
    ScriptedWebView *lastTransfer() const
    {
        return m_transfers.isEmpty() ? nullptr : m_transfers.last().data();
    }

private:
    QList<QPointer<ScriptedWebView>> m_views;
    QList<QPointer<ScriptedWebView>> m_transfers;
};
