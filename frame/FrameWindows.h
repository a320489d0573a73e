#pragma once

#include "BrowserServices.h"
#include "ClassicWindow.h"
#include "SecretStore.h"
#include "WebViewFactory.h"
#include "WindowKind.h"

#include <QList>
#include <QObject>
#include <QPointer>

class AboutBox;
class DownloadWindow;
class MultiWindow;
class PadWindow;
class QMdiArea;
class QWidget;

// The frame's window registry: it creates every window the frame opens, keeps the top-level
// ones (the frame deletes them before the engine goes) and counts those that count, and it
// keeps the one-of-a-kind tool windows, bringing an open one forward.
class FrameWindows : public QObject
{
    Q_OBJECT
public:
    FrameWindows(BrowserServices services, QMdiArea &area, QWidget *frame);
    ~FrameWindows() override;

    enum class Count
    {
        Raise,   // the new window raises the count of open windows
        ByCaller // the caller sets the count itself (the start)
    };
    // The one place a Classic Style window is made: created, shown, registered and counted.
    ClassicWindow *newClassic(Count count = Count::Raise,
                              ClassicWindow::FirstPage first = ClassicWindow::FirstPage::Home,
                              bool privateWindow = false);
    // A Multi Style window in the frame's area, sized but not yet shown.
    MultiWindow *newMulti(bool privateWindow = false);
    PadWindow *newPad(const QString &text, const QString &fileName);
    // Inside the frame for a Multi Style window, on its own for a Classic Style window; with a
    // private transfer view for a private window.
    void newDownload(const QString &address, WindowKind from, bool fromPrivate = false);
    void newIncomingDownload(const QString &address, const QString &suggestedName, WindowKind from,
                             const WindowOpener::TransferHandOver &handOver,
                             bool fromPrivate = false);

    QList<MultiWindow *> multiWindows() const;
    QList<ClassicWindow *> classicWindows() const;
    QList<PadWindow *> padWindows() const;

    void showAbout();
    void showHistory();
    void showOptions();
    void showAntiSiteOptions();
    void showDownloadExtensions();
    void showPicksDialog();
    void showBackgroundOptions();

    static void bringForward(QWidget *window);

Q_SIGNALS:
    // A browser or Pad window was made: the top-level window, or the frame's sub-window that
    // holds a Multi Style window.
    void windowOpened(QWidget *window);
    // Forwarded from the tool windows, for the frame to serve.
    void picksChanged();
    void backgroundChanged();
    void backgroundWithdrawn();

private:
    void placeDownload(DownloadWindow *window, WindowKind from);

    BrowserServices m_services;
    PrivateViewFactory m_privateViews{m_services.views};
    QMdiArea &m_area;
    QWidget *m_frame;
    QPointer<AboutBox> m_about;
    QPointer<QWidget> m_history;
    QPointer<QWidget> m_antiSite;
    QPointer<QWidget> m_extensions;
    QPointer<QWidget> m_picks;
    QPointer<QWidget> m_options;
    QPointer<QWidget> m_background;
    // Where the program has no secret store: the password stays in data.qzb, owner-only.
    MemorySecretStore m_noSecretStore;
    QList<QPointer<ClassicWindow>> m_classics;
    QList<QPointer<PadWindow>> m_pads;
    QList<QPointer<QWidget>> m_downloads;
};
