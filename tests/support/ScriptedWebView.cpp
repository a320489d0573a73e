#include "ScriptedWebView.h"

#include "LoadState.h"
#include "SaveProposal.h"

#include <QFile>

bool ScriptedWebView::navigate(const QString &url)
{
    bool cancel = false;
    Q_EMIT BeforeNavigate(url, 0, 0, {}, {}, {}, &cancel);
    if (cancel) {
        refusedUrls.append(url);
        return false;
    }
    pendingUrl = url;
    setLoadState(LoadConnecting);
    return true;
}

bool ScriptedWebView::setPageURL(const QString &url)
{
    pageUrlWrites.append(url);
    writeLog.append(QStringLiteral("PageURL"));
    if (url.isEmpty())
        return true;
    if (unloadableUrls.contains(url))
        return false;
    navigate(url);
    return true;
}

void ScriptedWebView::arrive(const QString &url, const QString &title)
{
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
    if (file.isEmpty() && ask)
        saveProposals.append(proposedSaveFile(m_url, contentType, DownloadDirectory()));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {false, out.errorString()};
    out.write(content);
    return {true, {}};
}
