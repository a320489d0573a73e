#pragma once

#include "SaveFile.h"

#include <QByteArray>
#include <QObject>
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
