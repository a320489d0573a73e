/*
 * Follows one file transfer by polling its view every TickInterval milliseconds and turning the
 * view's load state into status text. The first tick that sees data arriving, or sees the transfer
 * finish, asks once for a save path. Later ticks report the bytes read, and the idle state writes
 * the file, reports the result and asks the window to close. m_ended stops all further work, and
 * m_asking keeps ticks out while the save dialog runs.
 */
#include "Download.h"

#include "LoadState.h"
#include "PathFunctions.h"
#include "Questions.h"
#include "Settings.h"
#include "ViewSettings.h"
#include "WebView.h"

#include <QDir>

namespace {
namespace Status {
const QString Idle = QStringLiteral("Idle.");
const QString Connecting = QStringLiteral("Connecting to host...");
const QString Waiting = QStringLiteral("Waiting for response...");
const QString Failed = QStringLiteral("Download failed.");
} // namespace Status

// The file name part of a name that comes from outside: no folder, and no name that means
// a folder, so the proposed path stays in the download folder.
QString bareFileName(const QString &name)
{
    QString bare = FileNamePart(name.trimmed());
    // Control characters are dropped from the file name part, so a result such as "a\tb.zip"
    // becomes "ab.zip"; an empty result makes askSave fall back to the URL's name.
    bare.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (bare == QLatin1String(".") || bare == QLatin1String(".."))
        return {};
    return bare;
}
} // namespace

Download::Download(WebView &view, const Settings &settings, Questions &questions, QObject *parent)
    : QObject(parent), m_view(view), m_settings(settings), m_questions(questions),
      m_status(Status::Idle)
{
    m_tick.setInterval(TickInterval);
    connect(&m_tick, &QTimer::timeout, this, &Download::tick);
}

void Download::start(const QString &address)
{
    writeDownloadProxy(m_settings, m_view);
    m_view.setStartURL(address);
    // An address the view cannot fetch would leave nothing to follow.
    if (address.trimmed().isEmpty() || !m_view.setPageURL(address)) {
        setStatus(Status::Failed);
        return;
    }
    m_tick.start();
}

void Download::receive(const QString &address, const QString &suggestedName,
                       const std::function<bool(WebView &view)> &handOver)
{
    writeDownloadProxy(m_settings, m_view);
    m_view.setStartURL(address);
    m_suggestedName = bareFileName(suggestedName);
    if (!handOver || !handOver(m_view)) {
        setStatus(Status::Failed);
        return;
    }
    m_tick.start();
}

void Download::exit()
{
    // Only the first call acts, so closeWanted goes out once even when the closing window calls
    // exit again.
    if (m_ended)
        return;
    m_ended = true;
    m_tick.stop();
    m_view.StopLoading();
    Q_EMIT closeWanted();
}

void Download::tick()
{
    // The save dialog runs its own event loop, and the tick goes on meanwhile.
    if (m_ended || m_asking)
        return;
    switch (m_view.LoadState()) {
    case LoadConnecting: setStatus(Status::Connecting); break;
    case LoadWaiting: setStatus(Status::Waiting); break;
    // A failed transfer leaves the window open and still followed: the view may yet complete.
    case LoadFailed: setStatus(Status::Failed); break;
    case LoadIdle: complete(); break;
    default: receiving(); break;
    }
}

void Download::receiving()
{
    if (!m_saveAsked && !askSave())
        return;
    // always is true, so the status is sent on every tick even when the byte count has not
    // changed.
    setStatus(QStringLiteral("%1 bytes of %2 downloaded...")
                  .arg(QString::number(m_view.GetContentSizeRead()), m_downloadName),
              true);
}

void Download::complete()
{
    // The transfer ended before any tick saw it receiving.
    if (!m_saveAsked && !askSave())
        return;
    // The tick stops before the file is written and the dialogs below run. After a failed save
    // nothing restarts it, and the window stays open showing the failure.
    m_tick.stop();
    const SaveResult saved = m_view.SaveObjectToFile(m_view.PageURL(), m_fileName, false);
    if (!saved.ok) {
        setStatus(Status::Failed);
        m_questions.warn(
            QStringLiteral("Download failed"),
            QStringLiteral("%1 could not be saved as %2.\n%3")
                .arg(m_downloadName, QDir::toNativeSeparators(m_fileName), saved.error));
        return;
    }
    m_ended = true;
    m_questions.message(QStringLiteral("Download Complete"),
                        m_downloadName + QStringLiteral(" downloaded sucessfully."),
                        Questions::Icon::None, Questions::Buttons::Ok);
    Q_EMIT closeWanted();
}

bool Download::askSave()
{
    m_downloadName = m_suggestedName.isEmpty() ? FileNamePart(m_view.PageURL()) : m_suggestedName;
    // Example: DownloadDir "/home/dl" and name "a.zip" propose the slash-ended folder followed by
    // "a.zip"; an empty DownloadDir proposes just the bare name.
    const QString proposed = m_settings.DownloadDir.isEmpty()
                                 ? m_downloadName
                                 : EnsureTrailingSlash(m_settings.DownloadDir) + m_downloadName;
    m_asking = true;
    const QString chosen = m_questions.saveFile(QStringLiteral("Save As"), proposed,
                                                QStringLiteral("All Files (*.*)"));
    m_asking = false;
    // Set even on cancel, so the question is never asked a second time.
    m_saveAsked = true;
    // Exit or a closed window during the dialog has already ended the download and emitted
    // closeWanted; returning without abandon keeps that from happening twice.
    if (m_ended)
        return false;
    if (chosen.isEmpty()) {
        abandon();
        return false;
    }
    m_fileName = chosen;
    return true;
}

void Download::abandon()
{
    m_ended = true;
    m_tick.stop();
    m_view.StopLoading();
    Q_EMIT closeWanted();
}

void Download::setStatus(const QString &status, bool always)
{
    if (status == m_status && !always)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}
