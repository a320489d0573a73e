/*
 * Drives a scripted view's engine side. requestWindow and sendFile emit a request object that
 * lives only during the emit and return the scripted view that took it. navigate, arrive and
 * setLoadState move the view through its load states, emitting signals only on real changes.
 */
#include "ScriptedWebView.h"

#include "LoadState.h"
#include "SaveProposal.h"

#include <QFile>

namespace {
class ScriptedWindowRequest : public WebView::NewWindowRequest
{
public:
    explicit ScriptedWindowRequest(const QString &url) : m_url(url) {}
    QString url() const override { return m_url; }
    bool openIn(WebView &view) override
    {
        // Only the first ScriptedWebView offered takes the request; later offers and other view
        // types get false.
        auto *target = qobject_cast<ScriptedWebView *>(&view);
        if (taker || !target)
            return false;
        taker = target;
        target->openedFor = m_url;
        // The target can still cancel in BeforeNavigate; the window counts as taken anyway.
        target->navigate(m_url);
        return true;
    }
    ScriptedWebView *taker = nullptr;

private:
    QString m_url;
};

class ScriptedDownload : public WebView::IncomingDownload
{
public:
    ScriptedDownload(const QString &url, const QString &name) : m_url(url), m_name(name) {}
    QString url() const override { return m_url; }
    QString suggestedFileName() const override { return m_name; }
    bool moveTo(WebView &view) override
    {
        auto *target = qobject_cast<ScriptedWebView *>(&view);
        if (taker || !target)
            return false;
        taker = target;
        target->takeFile(m_url);
        return true;
    }
    ScriptedWebView *taker = nullptr;

private:
    QString m_url;
    QString m_name;
};
} // namespace

WebView *ScriptedWebView::requestWindow(const QString &url)
{
    // Handlers must take the request during the emit, because it is destroyed on return.
    ScriptedWindowRequest request(url);
    Q_EMIT newWindowRequested(request);
    return request.taker;
}

WebView *ScriptedWebView::sendFile(const QString &url, const QString &suggestedName)
{
    ScriptedDownload download(url, suggestedName);
    Q_EMIT downloadRequested(download);
    return download.taker;
}

bool ScriptedWebView::navigate(const QString &url)
{
    bool cancel = false;
    // A handler refuses by setting the flag through the pointer; the address is recorded and
    // nothing loads.
    Q_EMIT BeforeNavigate(url, 0, 0, {}, {}, {}, &cancel);
    if (cancel) {
        refusedUrls.append(url);
        return false;
    }
    // The shown address stays unchanged until arrive.
    pendingUrl = url;
    setLoadState(LoadConnecting);
    return true;
}

bool ScriptedWebView::setPageURL(const QString &url)
{
    // Every write is recorded, including empty and refused ones.
    pageUrlWrites.append(url);
    writeLog.append(QStringLiteral("PageURL"));
    if (url.isEmpty())
        return true;
    // An unloadable address returns false without raising BeforeNavigate.
    if (unloadableUrls.contains(url))
        return false;
    // A write whose navigation is cancelled still returns true.
    navigate(url);
    return true;
}

void ScriptedWebView::arrive(const QString &url, const QString &title)
{
    // The address is set before PageShowing and the status change, so handlers reading PageURL see
    // the new page.
    m_url = url;
    pendingUrl.clear();
    Q_EMIT PageShowing(url, false);
    setTitle(title);
    setLoadState(LoadIdle);
}

void ScriptedWebView::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT PageTitleChanged(title);
}

void ScriptedWebView::setLoadState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT PageStatusChange(m_url, state);
}

void ScriptedWebView::StopLoading()
{
    ++stops;
    pendingUrl.clear();
    setLoadState(LoadIdle);
}

SaveResult ScriptedWebView::SaveObjectToFile(const QString &, const QString &file, bool ask)
{
    // With no file and ask set, only the proposed name is recorded; opening the empty path then
    // returns its error.
    if (file.isEmpty() && ask)
        saveProposals.append(proposedSaveFile(m_url, contentType, DownloadDirectory()));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {false, out.errorString()};
    out.write(content);
    return {true, {}};
}
