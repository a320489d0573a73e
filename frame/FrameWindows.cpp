/*
 * Creates and tracks the frame's windows for MainFrame. Classic Style windows, Pad windows and
 * downloads opened from a Classic Style window are top-level and are held in QPointer lists. Multi
 * Style windows, and downloads opened from them, become delete-on-close sub-windows of the frame's
 * QMdiArea. New browser and Pad windows are announced through windowOpened, and they raise the
 * lifetime's open-window count where the Count argument allows it. Each tool window is made once
 * and kept in a QPointer, so a later request either brings the living one forward or builds a new
 * one after it has been deleted.
 */
#include "FrameWindows.h"

#include "AboutBox.h"
#include "AntiSiteDialog.h"
#include "BackgroundDialog.h"
#include "ClassicWindow.h"
#include "DownloadExtensionsDialog.h"
#include "DownloadWindow.h"
#include "HistoryWindow.h"
#include "Icons.h"
#include "MultiWindow.h"
#include "OptionsDialog.h"
#include "PadWindow.h"
#include "PicksDialog.h"
#include "Placement.h"
#include "ProgramLifetime.h"
#include "Settings.h"

#include <QMdiArea>
#include <QMdiSubWindow>

FrameWindows::FrameWindows(BrowserServices services, QMdiArea &area, QWidget *frame)
    : m_services(services), m_area(area), m_frame(frame)
{
    // Marked unavailable; showOptions hands this store to the Options dialog whenever the settings
    // return no secret store.
    m_noSecretStore.setAvailable(false);
}

// A QPointer reads null once its window has been deleted elsewhere, and deleting null does
// nothing, so windows the user already closed are skipped. The tool dialogs parented to the frame
// are not deleted here; they go with the frame.
FrameWindows::~FrameWindows()
{
    // Top-level windows are not the frame's children; their views go before the engine.
    for (const QPointer<ClassicWindow> &window : std::as_const(m_classics))
        delete window.data();
    for (const QPointer<PadWindow> &pad : std::as_const(m_pads))
        delete pad.data();
    for (const QPointer<QWidget> &download : std::as_const(m_downloads))
        delete download.data();
    delete m_history.data();
}

ClassicWindow *FrameWindows::newClassic(Count count, ClassicWindow::FirstPage first,
                                        bool privateWindow)
{
    // No parent, so the window is top-level. The QPointer entry turns null when the window is
    // deleted, and classicWindows filters such entries out.
    auto *window = new ClassicWindow(m_services, first, nullptr, privateWindow);
    m_classics.append(window);
    // Count::ByCaller leaves the count alone, so the start can set it to exactly one itself.
    if (count == Count::Raise)
        m_services.lifetime.raiseCount();
    // Emitted only after the window is registered, so a slot that lists the Classic Style windows
    // already sees this one.
    Q_EMIT windowOpened(window);
    return window;
}

MultiWindow *FrameWindows::newMulti(bool privateWindow)
{
    auto *window = new MultiWindow(m_services, nullptr, privateWindow);
    QMdiSubWindow *sub = m_area.addSubWindow(window);
    // Closing the sub-window deletes it together with the MultiWindow inside it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(Icons::program());
    // The stored size is in twips and is converted per axis with the frame's horizontal and
    // vertical DPI. The sub-window is not shown here; the caller shows it once the page is set up.
    const QSize size = Twips::windowSize(WindowKind::Multi);
    sub->resize(Twips::toPixels(size.width(), m_frame->logicalDpiX()),
                Twips::toPixels(size.height(), m_frame->logicalDpiY()));
    // The sub-window that holds the MultiWindow is announced, not the MultiWindow itself.
    Q_EMIT windowOpened(sub);
    return window;
}

PadWindow *FrameWindows::newPad(const QString &text, const QString &fileName)
{
    auto *pad = new PadWindow(m_services);
    // A blank Pad skips setDocument; either a text or a file name is enough to load one.
    if (!text.isEmpty() || !fileName.isEmpty())
        pad->setDocument(text, fileName);
    m_pads.append(pad);
    pad->show();
    // Every Pad window raises the open-window count; there is no ByCaller choice here.
    m_services.lifetime.raiseCount();
    Q_EMIT windowOpened(pad);
    return pad;
}

void FrameWindows::newDownload(const QString &address, WindowKind from, bool fromPrivate)
{
    // The private factory wraps the normal one, so private and normal downloads share the same
    // services. Downloads neither raise the count nor emit windowOpened.
    WebViewFactory &views = fromPrivate ? m_privateViews : m_services.views;
    placeDownload(
        new DownloadWindow(views, m_services.settings.value(), m_services.questions, address),
        from);
}

void FrameWindows::newIncomingDownload(const QString &address, const QString &suggestedName,
                                       WindowKind from,
                                       const WindowOpener::TransferHandOver &handOver,
                                       bool fromPrivate)
{
    // A private page's transfer needs a private view to take it over.
    WebViewFactory &views = fromPrivate ? m_privateViews : m_services.views;
    placeDownload(new DownloadWindow(views, m_services.settings.value(), m_services.questions,
                                     address, suggestedName, handOver),
                  from);
}

void FrameWindows::placeDownload(DownloadWindow *window, WindowKind from)
{
    // A download from a Classic Style window may have no visible frame to sit in, so it becomes a
    // top-level window. It is remembered only so that the destructor can delete it.
    if (from == WindowKind::Classic) {
        m_downloads.append(window);
        window->show();
        return;
    }
    // The hints keep a title bar and a close button only, so the sub-window gets no minimise or
    // maximise buttons.
    QMdiSubWindow *sub =
        m_area.addSubWindow(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(Icons::program());
    sub->show();
}

QList<MultiWindow *> FrameWindows::multiWindows() const
{
    QList<MultiWindow *> windows;
    // Read from the area itself rather than from a stored list, so closed windows are already
    // gone. The cast leaves out download sub-windows.
    for (QMdiSubWindow *sub : m_area.subWindowList()) {
        if (auto *window = qobject_cast<MultiWindow *>(sub->widget()))
            windows.append(window);
    }
    return windows;
}

QList<ClassicWindow *> FrameWindows::classicWindows() const
{
    QList<ClassicWindow *> windows;
    for (const QPointer<ClassicWindow> &window : m_classics) {
        if (window)
            windows.append(window);
    }
    return windows;
}

QList<PadWindow *> FrameWindows::padWindows() const
{
    QList<PadWindow *> pads;
    for (const QPointer<PadWindow> &pad : m_pads) {
        if (pad)
            pads.append(pad);
    }
    return pads;
}

// Works for a window just created as well as for one already open behind others.
void FrameWindows::bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void FrameWindows::showAbout()
{
    // The About box is parented to the frame and is not deleted on close, so after the first call
    // it is only brought forward again.
    if (!m_about)
        m_about = new AboutBox(m_frame);
    bringForward(m_about);
}

void FrameWindows::showHistory()
{
    // The history list is loaded once, when the window is made. The window has no parent, so the
    // destructor deletes it explicitly.
    if (!m_history) {
        auto *window = new HistoryWindow(m_services.settings.programFolder(), m_services.questions,
                                         m_services.opener);
        m_history = window;
        window->loadList();
    }
    bringForward(m_history);
}

void FrameWindows::showOptions()
{
    if (!m_options) {
        // With no secret store in the settings, the dialog is given the unavailable in-memory
        // store.
        SecretStore *secrets = m_services.settings.secretStore();
        auto *dialog = new OptionsDialog(m_services.settings, m_services.questions,
                                         secrets ? *secrets : m_noSecretStore,
                                         OptionsDialog::Variant::MainProgram, m_frame);
        // Deleted on close, so m_options reads null afterwards and the next call builds a fresh
        // dialog with current settings.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &OptionsDialog::picksChanged, this, &FrameWindows::picksChanged);
        connect(dialog, &OptionsDialog::backgroundChanged, this, &FrameWindows::backgroundChanged);
        m_options = dialog;
    }
    bringForward(m_options);
}

// The list editors load their files when created; a shown one is brought forward as it is.
void FrameWindows::showAntiSiteOptions()
{
    if (!m_antiSite) {
        m_antiSite =
            new AntiSiteDialog(m_services.settings.programFolder(), m_services.questions, m_frame);
        m_antiSite->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(m_antiSite);
}

void FrameWindows::showDownloadExtensions()
{
    if (!m_extensions) {
        m_extensions = new DownloadExtensionsDialog(m_services.settings.programFolder(),
                                                    m_services.questions, m_frame);
        m_extensions->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(m_extensions);
}

void FrameWindows::showPicksDialog()
{
    if (!m_picks) {
        auto *dialog =
            new PicksDialog(m_services.settings.programFolder(), m_services.questions, m_frame);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Only an accepted Picks dialog reports a change; cancelling leaves the Picks menu as it
        // is.
        connect(dialog, &QDialog::accepted, this, &FrameWindows::picksChanged);
        m_picks = dialog;
    }
    bringForward(m_picks);
}

void FrameWindows::showBackgroundOptions()
{
    if (!m_background) {
        auto *dialog = new BackgroundDialog(m_services.settings.programFolder(),
                                            m_services.questions, m_frame);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Both background signals are passed straight on, and MainFrame sets or clears its
        // background-changed flag from them.
        connect(dialog, &BackgroundDialog::backgroundChanged, this,
                &FrameWindows::backgroundChanged);
        connect(dialog, &BackgroundDialog::backgroundWithdrawn, this,
                &FrameWindows::backgroundWithdrawn);
        m_background = dialog;
    }
    bringForward(m_background);
}
