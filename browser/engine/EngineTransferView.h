#pragma once

#include "WebView.h"

#include <QPointer>
#include <QString>
#include <QTemporaryDir>

class BrowserEngine;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

// A view that shows nothing: writing PageURL fetches the address as a file, in the engine's
// profile (so cookies and proxy are the browser's; a private view's are the private views'),
// into a folder of its own. Once the transfer has completed, SaveObjectToFile copies the file
// where the user wants it.
class EngineTransferView : public WebView
{
    Q_OBJECT
public:
    explicit EngineTransferView(BrowserEngine &engine, QObject *parent = nullptr,
                                bool privateView = false);
    ~EngineTransferView() override;

    QWebEnginePage *page() const;
    // Takes over a transfer the engine announced for another page, in place of one of its
    // own; false when the request is no longer waiting to be accepted.
    bool receive(QWebEngineDownloadRequest *request);

    QString PageURL() const override { return m_url; }
    bool setPageURL(const QString &url) override;
    QString PageTitle() const override { return {}; }
    int LoadState() const override { return m_loadState; }

    // Cancels the transfer under way.
    void StopLoading() override;
    void ReloadPage() override {}
    void Refresh() override {}
    void SelectAllText() override {}

    QString GetTitle(const QString & = {}) const override { return {}; }
    QString GetContentType(const QString & = {}) const override { return {}; }
    QString GetHTTPHeader(const QString & = {}) const override { return {}; }
    qint64 GetTextSize(const QString & = {}) const override { return 0; }
    // The bytes received so far.
    qint64 GetContentSizeRead(const QString & = {}) const override { return m_received; }
    int GetLinkCount(const QString & = {}) const override { return 0; }
    qint64 GetSingleObjectHandle(const QString & = {}) const override { return 0; }
    QByteArray GetContent(const QString &, qint64, qint64) const override { return {}; }

    // Copies the completed transfer to file; ask is ignored, as the caller has asked already.
    SaveResult SaveObjectToFile(const QString &url, const QString &file, bool ask) override;
    void DoPrint(bool, int = 0, int = 0) override {}
    void FindString(bool, const QString & = {}, bool = false, bool = false) override {}

protected:
    void applyMirror(Mirror which) override;

private:
    friend class BrowserEngine;

    void onDownloadRequested(QWebEngineDownloadRequest *request);
    void takeTransfer(QWebEngineDownloadRequest *request);
    void onStateChanged();
    void dropTransfer();
    void setLoadState(int code);
    void releasePage();

    BrowserEngine &m_engine;
    QWebEngineProfile *m_profile = nullptr; // until the page is gone
    QPointer<QWebEnginePage> m_page;
    QPointer<QWebEngineDownloadRequest> m_transfer;
    QTemporaryDir m_folder;

    QString m_url;
    int m_loadState = 0;
    bool m_expecting = false; // a transfer was started and the engine has yet to hand it over
    qint64 m_received = 0;
    QString m_receivedFile; // set once a transfer has completed
    QString m_failure;
    int m_proxyGenerationAnswered = -1;
    bool m_closing = false;
};
