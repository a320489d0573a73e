/*
 * Answers requests on the scheme this handler is installed for. Only GET requests to the maker
 * site's host get a reply, with bytes and MIME type from BrowserEngine::makerPage; anything else
 * fails as not found or denied.
 */
#include "MakerSiteHandler.h"

#include "BrowserEngine.h"
#include "MakerSite.h"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineUrlRequestJob>

void MakerSiteHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (url.host() != QLatin1String(MakerSite::Host)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QByteArray mimeType;
    const QByteArray bytes = BrowserEngine::makerPage(url.path(), &mimeType);
    // An empty type is taken as no page at that path, whatever bytes came back.
    if (mimeType.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job owns the buffer, so it lives as long as the engine reads from it.
    auto *buffer = new QBuffer(job);
    buffer->setData(bytes);
    job->reply(mimeType, buffer);
}
