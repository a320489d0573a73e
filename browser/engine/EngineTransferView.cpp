#include "EngineTransferView.h"

#include "BrowserEngine.h"
#include "LoadState.h"

#include <QAuthenticator>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

// Load state codes of a transfer:
//   PageURL written, the engine has yet to hand the transfer over -> 1 connecting to host
//   the engine's download request accepted                        -> 3 receiving
//   completed                                                     -> 0 idle
//   interrupted, cancelled, or stopped before the end             -> 5 failed

namespace {
// The transfer's own folder holds this one file, so its name never clashes.
const char ReceivedFileName[] = "transfer";
constexpr qint64 CopyChunk = 256 * 1024;

// isFinished() turns true only after stateChanged has been emitted for the final state.
bool hasEnded(const QWebEngineDownloadRequest *request)
{
    switch (request->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
    case QWebEngineDownloadRequest::DownloadCancelled:
    case QWebEngineDownloadRequest::DownloadInterrupted: return true;
    default: return false;
    }
}
} // namespace

EngineTransferView::EngineTransferView(BrowserEngine &engine, QObject *parent, bool privateView)
    : WebView(parent), m_engine(engine), m_profile(engine.takeProfile(privateView))
{
    m_page = new QWebEnginePage(m_profile, this);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            &EngineTransferView::onDownloadRequested);
    connect(m_page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &, QAuthenticator *authenticator, const QString &) {
                // The engine's credentials, once per transfer and proxy change, so a proxy
                // that refuses them cannot loop.
                if (m_engine.proxyUser().isEmpty() ||
                    m_proxyGenerationAnswered == m_engine.proxyGeneration()) {
                    *authenticator = QAuthenticator();
                    return;
                }
                m_proxyGenerationAnswered = m_engine.proxyGeneration();
                authenticator->setUser(m_engine.proxyUser());
                authenticator->setPassword(m_engine.proxyPassword());
            });
}

EngineTransferView::~EngineTransferView()
{
    releasePage();
}

void EngineTransferView::releasePage()
{
    if (m_closing)
        return;
    m_closing = true;
    m_expecting = false;
    if (m_profile)
        m_profile->disconnect(this);
    dropTransfer();
    if (m_page) {
        m_page->disconnect(this);
        delete m_page;
    }
    m_engine.returnProfile(std::exchange(m_profile, nullptr));
}

QWebEnginePage *EngineTransferView::page() const
{
    return m_page.data();
}

bool EngineTransferView::setPageURL(const QString &url)
{
    const QString address = url.trimmed();
    if (address.isEmpty())
        return true;
    const QUrl target = QUrl::fromUserInput(address);
    if (!m_engine.takesAddress(address, target))
        return false;
    if (!m_page || m_closing || !target.isValid())
        return false;
    dropTransfer();
    m_url = address;
    m_received = 0;
    m_receivedFile.clear();
    m_failure.clear();
    m_proxyGenerationAnswered = -1;
    m_expecting = true;
    setLoadState(LoadConnecting);
    m_page->download(target);
    return true;
}

void EngineTransferView::StopLoading()
{
    const bool running = m_expecting || (m_transfer && !hasEnded(m_transfer));
    m_expecting = false;
    dropTransfer();
    if (running) {
        m_failure = QStringLiteral("The download was stopped.");
        setLoadState(LoadFailed);
    }
}

void EngineTransferView::onDownloadRequested(QWebEngineDownloadRequest *request)
{
    // The profile announces every download; only the one this view started is ours. One not
    // accepted here is dropped by the engine.
    if (!m_page || request->page() != m_page || !m_expecting)
        return;
    m_expecting = false;
    takeTransfer(request);
}

bool EngineTransferView::receive(QWebEngineDownloadRequest *request)
{
    if (!request || !m_page || m_closing ||
        request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return false;
    dropTransfer();
    m_expecting = false;
    m_url = request->url().toString();
    m_received = 0;
    m_receivedFile.clear();
    m_failure.clear();
    takeTransfer(request);
    return true;
}

void EngineTransferView::takeTransfer(QWebEngineDownloadRequest *request)
{
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("There is no folder to receive the download in.");
        request->cancel();
        setLoadState(LoadFailed);
        return;
    }
    m_transfer = request;
    request->setDownloadDirectory(m_folder.path());
    request->setDownloadFileName(QLatin1String(ReceivedFileName));
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, request] {
        if (request == m_transfer)
            m_received = request->receivedBytes();
    });
    connect(request, &QWebEngineDownloadRequest::stateChanged, this,
            &EngineTransferView::onStateChanged);
    request->accept();
    setLoadState(LoadText);
    // A transfer that failed at once can arrive already finished.
    onStateChanged();
}

void EngineTransferView::onStateChanged()
{
    QWebEngineDownloadRequest *request = m_transfer;
    if (!request || !hasEnded(request))
        return;
    m_received = request->receivedBytes();
    if (request->state() == QWebEngineDownloadRequest::DownloadCompleted) {
        m_receivedFile = QDir(request->downloadDirectory()).filePath(request->downloadFileName());
    } else {
        m_failure = request->interruptReasonString();
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("The download was interrupted.");
    }
    dropTransfer();
    setLoadState(m_receivedFile.isEmpty() ? LoadFailed : LoadIdle);
}

void EngineTransferView::dropTransfer()
{
    QWebEngineDownloadRequest *request = m_transfer;
    m_transfer = nullptr;
    if (!request)
        return;
    request->disconnect(this);
    if (!hasEnded(request))
        request->cancel();
    // The profile owns its requests but keeps each until it goes; this one is done with.
    request->deleteLater();
}

SaveResult EngineTransferView::SaveObjectToFile(const QString &, const QString &file, bool)
{
    if (file.isEmpty())
        return {false, QStringLiteral("No file name was given.")};
    if (m_receivedFile.isEmpty())
        return {false, m_failure.isEmpty()
                           ? QStringLiteral("The download did not finish.")
                           : QStringLiteral("The download did not finish: %1").arg(m_failure)};
    QFile in(m_receivedFile);
    if (!in.open(QIODevice::ReadOnly))
        return {false, in.errorString()};
    // Through a temporary beside the target, so a failed copy leaves no torn file behind.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {false, out.errorString()};
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(CopyChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return {false, in.errorString()};
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return {false, out.errorString()};
        }
    }
    if (!out.commit())
        return {false, out.errorString()};
    return {true, {}};
}

void EngineTransferView::applyMirror(Mirror which)
{
    // A view that lost its page with the engine has no engine to apply to.
    if (!m_closing)
        m_engine.applyMirror(*this, which);
}

void EngineTransferView::setLoadState(int code)
{
    if (code == m_loadState)
        return;
    m_loadState = code;
    Q_EMIT PageStatusChange(m_url, code);
}
