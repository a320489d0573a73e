#pragma once

#include "PageMenu.h"
#include "SaveFile.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

// What a browser or download window holds to fetch and show pages. Two implementations: the
// engine adapter, and a scripted view for tests. Commands that need the user (save with a
// dialog, print, find) ask through the question seam of the implementation.
class WebView : public QObject
{
    Q_OBJECT
public:
    enum class Mirror
    {
        ForeColor,
        BackColor,
        LinkColor,
        ProxyServer,
        ProxyPort,
        ProxyUserName,
        ProxyPassword,
        DownloadDirectory,
        CookieDirectory,
        CookieMode,
        ShowImages,
        SuppressFrames,
    };
    Q_ENUM(Mirror)

    // A window the page asked for: a link with a target, or a script's window.open() with a
    // click behind it. Valid only while newWindowRequested() is delivered; a receiver that
    // opens a window hands its view to openIn() then. One nobody takes is refused.
    class NewWindowRequest
    {
    public:
        virtual ~NewWindowRequest() = default;
        virtual QString url() const = 0;
        // Shows the new page in view, with this page as its opener; false when view cannot.
        virtual bool openIn(WebView &view) = 0;
    };

    // A file the page sends to be saved rather than shown (an attachment, a type the view
    // cannot show, a link with a download attribute, Save Link As). Valid only while
    // downloadRequested() is delivered; one nobody takes is refused.
    class IncomingDownload
    {
    public:
        virtual ~IncomingDownload() = default;
        virtual QString url() const = 0;
        // The name the server or page proposes; may be empty.
        virtual QString suggestedFileName() const = 0;
        // Hands the transfer to view, a transfer view; false when view cannot take it.
        virtual bool moveTo(WebView &view) = 0;
    };

    using QObject::QObject;
    ~WebView() override;

    // The widget that shows the page; null for a view that shows nothing.
    virtual QWidget *viewWidget() { return nullptr; }

    // Address. Writing starts loading it, BeforeNavigate first; an empty address loads nothing
    // and leaves a load in progress alone. A write the view refuses returns false. Reading
    // gives the address of the page shown.
    virtual QString PageURL() const = 0;
    virtual bool setPageURL(const QString &url) = 0;
    virtual QString LocationURL() const { return PageURL(); }
    // Written with PageURL when the program chooses the address; read back for the address box.
    QString StartURL() const { return m_startUrl; }
    virtual void setStartURL(const QString &url) { m_startUrl = url; }
    virtual QString PageTitle() const = 0;
    virtual int LoadState() const = 0;

    // Mirrors of the settings; each reads back the last value written.
    qint32 ForeColor() const { return m_foreColor; }
    qint32 BackColor() const { return m_backColor; }
    qint32 LinkColor() const { return m_linkColor; }
    QString ProxyServer() const { return m_proxyServer; }
    int ProxyPort() const { return m_proxyPort; }
    QString ProxyUserName() const { return m_proxyUser; }
    QString ProxyPassword() const { return m_proxyPassword; }
    QString DownloadDirectory() const { return m_downloadDir; }
    QString CookieDirectory() const { return m_cookieDir; }
    int CookieMode() const { return m_cookieMode; } // 0 always, 1 never, 2 this run only
    bool ShowImages() const { return m_showImages; }
    bool SuppressFrames() const { return m_suppressFrames; }

    void setForeColor(qint32 color);
    void setBackColor(qint32 color);
    void setLinkColor(qint32 color);
    void setProxyServer(const QString &server);
    void setProxyPort(int port);
    void setProxyUserName(const QString &user);
    void setProxyPassword(const QString &password);
    void setDownloadDirectory(const QString &folder);
    void setCookieDirectory(const QString &folder);
    void setCookieMode(int mode);
    void setShowImages(bool show);
    void setSuppressFrames(bool suppress);

    // Commands.
    virtual void StopLoading() = 0;
    virtual void ReloadPage() = 0;
    virtual void Refresh() = 0; // repaint
    virtual void SelectAllText() = 0;

    // Queries on the page shown (url is always empty). Values come from a snapshot the view
    // takes when a page has loaded: until PageDataReady(), they are empty or 0.
    bool PageDataReady() const { return m_dataReady; }
    virtual QString GetTitle(const QString &url = {}) const = 0;
    virtual QString GetContentType(const QString &url = {}) const = 0;
    virtual QString GetHTTPHeader(const QString &url = {}) const = 0;
    // The size of the page's text, without its markup, in bytes.
    virtual qint64 GetTextSize(const QString &url = {}) const = 0;
    // The bytes received for the page.
    virtual qint64 GetContentSizeRead(const QString &url = {}) const = 0;
    virtual int GetLinkCount(const QString &url = {}) const = 0;
    virtual qint64 GetSingleObjectHandle(const QString &url = {}) const = 0;
    // The first n bytes of the source the server sent, from start.
    virtual QByteArray GetContent(const QString &url, qint64 start, qint64 n) const = 0;

    // Saves the page shown: with an empty file and ask set, the user chooses the file.
    virtual SaveResult SaveObjectToFile(const QString &url, const QString &file, bool ask) = 0;
    virtual void DoPrint(bool ask, int from = 0, int to = 0) = 0;
    virtual void FindString(bool ask, const QString &text = {}, bool matchCase = false,
                            bool backwards = false) = 0;

    // Beyond the control's own members.
    // Zoom of the page shown, in percent, kept per site for the run.
    virtual int zoomPercent() const { return 100; }
    virtual void zoomIn() {}
    virtual void zoomOut() {}
    virtual void zoomReset() {}
    // Keeps percent as the zoom of address's site for the run, before a page of it is shown
    // (a window brought back with its zoom).
    virtual void setSiteZoom(const QString &address, int percent)
    {
        Q_UNUSED(address);
        Q_UNUSED(percent);
    }
    // The page alone on the whole screen: asked by the user (F11) or by the page (a video).
    virtual bool fullScreen() const { return false; }
    virtual void setFullScreen(bool on) { Q_UNUSED(on); }
    // An item of the page menu that acts on what was under the pointer when the menu was
    // asked for: the link, image or selection items, Select All. The window does the rest.
    virtual void triggerMenuItem(PageMenu::Item item) { Q_UNUSED(item); }

Q_SIGNALS:
    // Before every load of the page or a frame; setting *Cancel prevents it.
    void BeforeNavigate(const QString &url, int mFlags, int nHandle, const QString &TargetName,
                        const QString &TextToPost, const QString &ExtraHeaders, bool *Cancel);
    // The page at url is being shown; IsStatusPage for the engine's own error page.
    void PageShowing(const QString &url, bool IsStatusPage);
    void PageStatusChange(const QString &url, int Statusy);
    void ObjectStatusChange(const QString &url, int Statusy);
    // An image is about to be fetched; setting *Cancel stops it.
    void DoGetImage(const QString &ImageURL, bool *Cancel);
    void HyperlinkTransition(const QString &url, bool IsOverLink);
    // State 0 nothing selected, 1 selecting, 2 length characters selected.
    void TextSelectionChange(int State, int StartOffset, int length);
    void PageTitleChanged(const QString &title);
    // The page queries have a new snapshot (or were cleared for a new load).
    void PageDataChanged();
    // A mirror was written (also with its old value).
    void mirrorWritten(WebView::Mirror which);

    // The page asks for a new window; see NewWindowRequest.
    void newWindowRequested(WebView::NewWindowRequest &request);
    // A script asked for a window without a click behind it, and was refused.
    void popupBlocked(const QString &url);
    // A page this view's window was opened for asks to close it.
    void windowCloseRequested();
    // The page sends a file; see IncomingDownload.
    void downloadRequested(WebView::IncomingDownload &download);
    // The right button was pressed on the page, at globalPos.
    void contextMenuRequested(const PageMenu::Context &context, const QPoint &globalPos);
    // The page the view shows in place of one it could not show asks for it again (its
    // Reload link); the window reloads as its own Refresh does.
    void reloadAsked();
    void zoomChanged(int percent);
    void fullScreenChanged(bool on);

protected:
    // Called after every mirror write, so an implementation can apply it.
    virtual void applyMirror(Mirror which) { Q_UNUSED(which); }
    void setPageDataReady(bool ready);

private:
    void written(Mirror which);

    QString m_startUrl;
    qint32 m_foreColor = 0;
    qint32 m_backColor = 0xFFFFFF;
    qint32 m_linkColor = 0xFF0000;
    QString m_proxyServer;
    int m_proxyPort = 0;
    QString m_proxyUser;
    QString m_proxyPassword;
    QString m_downloadDir;
    QString m_cookieDir;
    int m_cookieMode = 0;
    bool m_showImages = true;
    bool m_suppressFrames = false;
    bool m_dataReady = false;
};
