/*
 * Turns a web view's signals and a polled load state into the window's status text, busy pointer
 * and caption. The constructor connects five view signals and starts a fast timer. Each tick
 * re-reads the load state and shows "Loading Site..." while loading lasts. Once the state is idle
 * or failed, the tick stops the timer and asks for the page title as caption. All text goes
 * through setText, so whichever handler fires last decides the text.
 */
#include "LoadStatus.h"

#include "LoadState.h"
#include "WebView.h"

LoadStatus::LoadStatus(WebView &view, WindowKind kind, QObject *parent)
    : QObject(parent), m_view(&view), m_kind(kind)
{
    // The poll runs every 2 ms in a Multi Style window and every 5 ms in a Classic one.
    m_poll.setInterval(kind == WindowKind::Multi ? 2 : 5);
    connect(&m_poll, &QTimer::timeout, this, &LoadStatus::pollTick);
    connect(&view, &WebView::PageStatusChange, this, &LoadStatus::onPageStatusChange);
    connect(&view, &WebView::ObjectStatusChange, this, &LoadStatus::onObjectStatusChange);
    connect(&view, &WebView::DoGetImage, this, &LoadStatus::onDoGetImage);
    connect(&view, &WebView::HyperlinkTransition, this, &LoadStatus::onHyperlinkTransition);
    connect(&view, &WebView::TextSelectionChange, this, &LoadStatus::onTextSelectionChange);
    // m_busy is seeded directly, without busyChanged, so a view already loading at construction
    // reports no change.
    m_busy = readLoadState() != LoadIdle;
    m_poll.start();
}

void LoadStatus::startPoll()
{
    // Only a Classic Style window refuses a restart; a Multi Style window restarts even though
    // m_pollEnded stays true.
    if (m_kind == WindowKind::Classic && m_pollEnded)
        return;
    m_poll.start();
}

void LoadStatus::pollTick()
{
    updateBusy();
    const int state = readLoadState();
    // Every code other than 0 and 5 keeps the poll running, including codes with no text of their
    // own.
    if (state != LoadIdle && state != LoadFailed) {
        setText(QStringLiteral("Loading Site..."));
        return;
    }
    // A failed load ends the poll as well: nothing loads any more, so neither a busy text
    // nor a fast timer stays on.
    m_poll.stop();
    m_pollEnded = true;
    if (state == LoadFailed) {
        // Only the poll's own busy text is cleared; a text set in the meantime, such as a hovered
        // link, stays.
        if (m_text == QStringLiteral("Loading Site..."))
            setText(QString());
    } else {
        setText(QStringLiteral("Site Loaded."));
    }
    // Emitted on every stop, failed or not; a view already gone gives an empty caption.
    Q_EMIT captionWanted(m_view ? m_view->PageTitle() : QString());
}

std::optional<QString> LoadStatus::stateText(qint16 code)
{
    switch (code) {
    case LoadIdle: return QStringLiteral("Site Loaded.");
    case LoadConnecting: return QStringLiteral("Connecting to host...");
    case LoadWaiting: return QStringLiteral("Waiting for response...");
    case LoadText: return QStringLiteral("Loading Text...");
    case LoadImages: return QStringLiteral("Loading Images...");
    case LoadFrames: return QStringLiteral("Loading Frames...");
    default: return std::nullopt;
    }
}

QString LoadStatus::UrlFileName(const QString &address)
{
    return address.mid(address.lastIndexOf(u'/') + 1);
}

void LoadStatus::setText(const QString &text)
{
    m_text = text;
    Q_EMIT statusTextChanged(text);
}

void LoadStatus::showState(qint16 code)
{
    const std::optional<QString> wanted = stateText(code);
    // Code 5 has no text, so a failed load leaves the current text in place.
    if (!wanted || *wanted == m_text)
        return;
    setText(*wanted);
}

void LoadStatus::updateBusy()
{
    // A failed load is over: the pointer does not stay busy on the engine's error page.
    const int state = readLoadState();
    const bool busy = state != LoadIdle && state != LoadFailed;
    // busyChanged fires only on a change, so the ticks of one load send busyChanged(true) once.
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

int LoadStatus::readLoadState() const
{
    // A view already gone reads as idle.
    return m_view ? m_view->LoadState() : int(LoadIdle);
}

// The codes travel as 16-bit integers: wider values keep their low 16 bits.
void LoadStatus::onPageStatusChange(const QString &, int Statusy)
{
    // The text is set before the busy state is updated, so a busyChanged listener already sees the
    // new status.
    showState(qint16(Statusy));
    updateBusy();
}

void LoadStatus::onObjectStatusChange(const QString &url, int Statusy)
{
    const qint16 code = qint16(Statusy);
    // Only object codes 0 and 3 name the object; codes for images or frames leave the text alone.
    if (code == LoadText || code == LoadIdle)
        setText(QStringLiteral("Loading '") + UrlFileName(url) + QStringLiteral("'..."));
}

void LoadStatus::onDoGetImage(const QString &ImageURL, bool *Cancel)
{
    // In a Classic Style window an image that is already cancelled is not named; a Multi Style
    // window names it anyway.
    if (m_kind == WindowKind::Classic && Cancel && *Cancel)
        return;
    setText(QStringLiteral("Loading image '") + UrlFileName(ImageURL) + QStringLiteral("'..."));
}

void LoadStatus::onHyperlinkTransition(const QString &url, bool IsOverLink)
{
    if (IsOverLink) {
        setText(url);
        return;
    }
    // Leaving a link brings back the text for the view's current load state, or leaves the link
    // text if that state has none.
    showState(qint16(readLoadState()));
}

void LoadStatus::onTextSelectionChange(int State, int, int length)
{
    // Only states 1 and 2 put text up; every other value clears the status line.
    switch (State) {
    case 1: setText(QStringLiteral("Selecting Text...")); break;
    case 2: setText(QString::number(length) + QStringLiteral(" characters selected.")); break;
    default: setText(QString()); break;
    }
}
