/*
 * Gathers a loaded page's title, content type, link count, text size, transfer sizes and bytes by
 * running a script in the application world. The script reports back by logging its token followed
 * by a serial on the page's console. handleMessage then reads the JSON result out of the page, and
 * fetched() turns it into Data. When the script could not fetch the body, the bytes come from the
 * local file, from the maker pages, or from a second request on the engine's network. The serial,
 * raised by clear() and close(), drops at each step any answer for an earlier page, and published
 * and cleared tell the view when data comes and goes.
 */
#include "PageSnapshot.h"

#include "BrowserEngine.h"
#include "MakerSite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

namespace {
// "content-type" as "Content-Type".
QString headerName(const QString &name)
{
    // Lowers all of it, then raises the first letter and each letter right after a hyphen:
    // "x-frame-options" becomes "X-Frame-Options".
    QString out = name.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (start)
            c = c.toUpper();
        // Set from the character just handled, so only the next one is raised.
        start = c == QLatin1Char('-');
    }
    return out;
}

// Collects the page queries inside the page, in a world of its own the page cannot see.
// The document's bytes come from the HTTP cache with a second fetch; the result waits in a
// variable of that world until the view takes it on the console message.
QString snapshotScript(const QString &token, quint64 serial, bool fetchBody)
{
    // The token and serial are joined into one argument, so with serial 3 the script logs the
    // token followed by "3". done runs in finally, so the message is logged even when the fetch
    // fails, with error set and fetched missing. Bytes are turned into a string in chunks of
    // 0x8000 to keep apply's argument count bounded, then passed through btoa so the binary body
    // survives JSON.
    return QStringLiteral(R"((function (token, fetchBody) {
    const nav = performance.getEntriesByType('navigation')[0] || {};
    const result = {
        title: document.title,
        contentType: document.contentType,
        links: document.links.length,
        textSize: new TextEncoder().encode(
            (document.body || document.documentElement || {}).innerText || '').length,
        transferSize: nav.transferSize || 0,
        encodedBodySize: nav.encodedBodySize || 0,
    };
    const done = () => {
        window.__velmerSnapshot = JSON.stringify(result);
        console.log(token);
    };
    if (!fetchBody) {
        done();
        return;
    }
    fetch(location.href, {cache: 'force-cache', credentials: 'same-origin'})
        .then((response) => response.arrayBuffer().then((buffer) => {
            const bytes = new Uint8Array(buffer);
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            result.fetched = true;
            result.status = response.status;
            result.statusText = response.statusText;
            result.headers = Array.from(response.headers.entries());
            result.body = btoa(text);
        }))
        .catch((error) => { result.error = String(error); })
        .finally(done);
})('%1', %2);)")
        .arg(token + QString::number(serial),
             fetchBody ? QStringLiteral("true") : QStringLiteral("false"));
}

// Reads the result and deletes it in one step, so a second read returns an empty string.
const char TakeSnapshotScript[] = "(function () { const s = window.__velmerSnapshot; "
                                  "delete window.__velmerSnapshot; return s || ''; })()";
} // namespace

PageSnapshot::PageSnapshot(BrowserEngine &engine, QWebEnginePage *page, const QString &token,
                           QObject *parent)
    : QObject(parent), m_engine(engine), m_page(page), m_token(token)
{
}

void PageSnapshot::take()
{
    if (!m_page)
        return;
    const QString scheme = m_page->url().scheme();
    // Files and the maker's pages are read where they are; anything else is fetched again
    // from the engine's cache.
    const bool fetchBody =
        scheme != QLatin1String("file") && scheme != QLatin1String(MakerSite::Scheme);
    // Set before the script runs, so isOwnFetch recognises the script's fetch of the page as it
    // passes.
    m_pending = true;
    m_page->runJavaScript(snapshotScript(m_token, m_serial, fetchBody),
                          QWebEngineScript::ApplicationWorld);
}

void PageSnapshot::clear()
{
    // Answers still due for the page that was shown are dropped from here on.
    ++m_serial;
    // From here on, isOwnFetch is false and dropPending does nothing.
    m_pending = false;
    // The reply's finished handler still runs, sees the changed serial and drops it.
    if (m_fallbackReply)
        m_fallbackReply->abort();
    m_data = {};
    Q_EMIT cleared();
}

void PageSnapshot::dropPending()
{
    // Only a snapshot still being taken is dropped; published data stays.
    if (m_pending)
        clear();
}

void PageSnapshot::close()
{
    // Unlike clear(), the data stays and no signal is sent; m_closed stops both the result
    // callback and the network reply.
    m_closed = true;
    ++m_serial;
    if (m_fallbackReply)
        m_fallbackReply->abort();
}

void PageSnapshot::handleMessage(const QString &message)
{
    const quint64 serial = message.toULongLong();
    // Only the current page's serial counts, and only while a snapshot is being taken.
    if (serial != m_serial || !m_pending || !m_page)
        return;
    // The callback may run after this object has gone, or after clear() or close(), so it checks
    // the pointer, m_closed and the serial again.
    m_page->runJavaScript(QLatin1String(TakeSnapshotScript), QWebEngineScript::ApplicationWorld,
                          [self = QPointer<PageSnapshot>(this), serial](const QVariant &result) {
                              if (self && !self->m_closed && self->m_serial == serial)
                                  self->fetched(result.toString());
                          });
}

bool PageSnapshot::isOwnFetch(const QUrl &url) const
{
    // Fragments are removed from both addresses, as an HTTP request carries none.
    return m_pending && m_page &&
           url.adjusted(QUrl::RemoveFragment) == m_page->url().adjusted(QUrl::RemoveFragment);
}

void PageSnapshot::fetched(const QString &json)
{
    if (!m_page)
        return;
    // Text that is not valid JSON gives an empty object, so every field below falls back to zero
    // or empty.
    const QJsonObject result = QJsonDocument::fromJson(json.toUtf8()).object();
    const QUrl url = m_page->url();
    Data data;
    data.title = result.value(QLatin1String("title")).toString();
    data.contentType = result.value(QLatin1String("contentType")).toString();
    data.links = result.value(QLatin1String("links")).toInt();
    // JSON numbers arrive as doubles; casting them to qint64 keeps sizes above the int range.
    data.textSize = qint64(result.value(QLatin1String("textSize")).toDouble());
    const qint64 transferSize = qint64(result.value(QLatin1String("transferSize")).toDouble());
    const qint64 bodySize = qint64(result.value(QLatin1String("encodedBodySize")).toDouble());

    if (result.value(QLatin1String("fetched")).toBool()) {
        data.content =
            QByteArray::fromBase64(result.value(QLatin1String("body")).toString().toLatin1());
        // The status line always says HTTP/1.1, whatever protocol was used, e.g. "HTTP/1.1 200
        // OK".
        QString header = QStringLiteral("HTTP/1.1 %1 %2\r\n")
                             .arg(result.value(QLatin1String("status")).toInt())
                             .arg(result.value(QLatin1String("statusText")).toString());
        for (const QJsonValue &entry : result.value(QLatin1String("headers")).toArray()) {
            const QJsonArray pair = entry.toArray();
            header += headerName(pair.at(0).toString()) + QLatin1String(": ") +
                      pair.at(1).toString() + QLatin1String("\r\n");
        }
        data.header = header;
    } else if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        // A file that cannot be opened leaves the content empty.
        if (file.open(QIODevice::ReadOnly))
            data.content = file.readAll();
    } else if (url.scheme() == QLatin1String(MakerSite::Scheme)) {
        data.content = BrowserEngine::makerPage(url.path());
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        // The page would not let its own address be fetched (its security policy, say).
        data.sizeRead = transferSize > 0 ? transferSize : bodySize;
        fetchWithNetwork(url, data);
        return;
    }
    // Transfer size first, then encoded body size, then the bytes held: a cached page with
    // transferSize 0 and encodedBodySize 5120 gives 5120.
    data.sizeRead = transferSize > 0 ? transferSize : bodySize > 0 ? bodySize : data.content.size();
    publish(data);
}

void PageSnapshot::fetchWithNetwork(const QUrl &url, Data partial)
{
    QNetworkRequest request(url.adjusted(QUrl::RemoveFragment));
    // Off-the-record pages use the engine's private network; with no page left, the normal one is
    // used.
    const bool privatePage = m_page && m_page->profile()->isOffTheRecord();
    QNetworkReply *reply = m_engine.network(privatePage)->get(request);
    // Kept so clear() and close() can abort it.
    m_fallbackReply = reply;
    const quint64 serial = m_serial;
    connect(reply, &QNetworkReply::finished, this, [this, reply, serial, partial]() mutable {
        // Freed on every path, including the one that drops the answer.
        reply->deleteLater();
        if (serial != m_serial || m_closed)
            return;
        partial.content = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // With no HTTP status, as after an abort or a network error, the header is left empty.
        if (status > 0) {
            QString header =
                QStringLiteral("HTTP/1.1 %1 %2\r\n")
                    .arg(status)
                    .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
            // Names stay as the server sent them, unlike the names built by headerName in
            // fetched().
            for (const auto &[name, value] : reply->rawHeaderPairs())
                header += QString::fromLatin1(name + ": " + value + "\r\n");
            partial.header = header;
        }
        if (partial.sizeRead <= 0)
            partial.sizeRead = partial.content.size();
        publish(partial);
    });
}

void PageSnapshot::publish(const Data &data)
{
    // Clearing pending ends isOwnFetch's matching and makes a later dropPending keep this data.
    m_pending = false;
    m_data = data;
    Q_EMIT published();
}
