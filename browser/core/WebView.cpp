/*
 * Setter bodies for WebView's setting mirrors and its page-data flag. Each setter stores the value
 * and calls written, which lets the implementation apply the mirror through applyMirror and then
 * emits mirrorWritten, so a receiver hears of a write only after the implementation has handled
 * it.
 */
#include "WebView.h"

WebView::~WebView() = default;

void WebView::written(Mirror which)
{
    // No comparison with the old value: writing the same value again still applies it and signals.
    applyMirror(which);
    Q_EMIT mirrorWritten(which);
}

void WebView::setPageDataReady(bool ready)
{
    // Signals on every call, also when ready has not changed, so clearing for a new load and a new
    // snapshot both reach receivers.
    m_dataReady = ready;
    Q_EMIT PageDataChanged();
}

// clang-format off
void WebView::setForeColor(qint32 color) { m_foreColor = color; written(Mirror::ForeColor); }
void WebView::setBackColor(qint32 color) { m_backColor = color; written(Mirror::BackColor); }
void WebView::setLinkColor(qint32 color) { m_linkColor = color; written(Mirror::LinkColor); }
void WebView::setProxyServer(const QString &server) { m_proxyServer = server; written(Mirror::ProxyServer); }
void WebView::setProxyPort(int port) { m_proxyPort = port; written(Mirror::ProxyPort); }
void WebView::setProxyUserName(const QString &user) { m_proxyUser = user; written(Mirror::ProxyUserName); }
void WebView::setProxyPassword(const QString &password) { m_proxyPassword = password; written(Mirror::ProxyPassword); }
void WebView::setDownloadDirectory(const QString &folder) { m_downloadDir = folder; written(Mirror::DownloadDirectory); }
void WebView::setCookieDirectory(const QString &folder) { m_cookieDir = folder; written(Mirror::CookieDirectory); }
void WebView::setCookieMode(int mode) { m_cookieMode = mode; written(Mirror::CookieMode); }
void WebView::setShowImages(bool show) { m_showImages = show; written(Mirror::ShowImages); }
void WebView::setSuppressFrames(bool suppress) { m_suppressFrames = suppress; written(Mirror::SuppressFrames); }
// clang-format on
