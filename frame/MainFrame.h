#pragma once

#include "BrowserServices.h"
#include "Workspace.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <memory>

class BackgroundRequest;
class ClassicWindow;
class FrameBackground;
class FrameMenus;
class FrameWindows;
class MultiWindow;
class PadWindow;
class PicksMenu;
class QMdiArea;
class QMdiSubWindow;
class WebView;
class WorkspaceKeeper;

// The MDI frame: it starts the program, holds the Multi Style windows, opens every browser
// window and keeps the count of open windows that decides when the program ends. Its menus,
// its window registry and its background are parts of their own; the frame's lifecycle and
// the openers every window calls stay here.
class MainFrame : public QMainWindow, public WindowOpener
{
    Q_OBJECT
public:
    MainFrame(ProgramSettings &settings, ProgramLifetime &lifetime, Questions &questions,
              WebViewFactory &views, QWidget *parent = nullptr);
    ~MainFrame() override;

    // The frame's load: the first one counts the frame and runs StartUp; a later one (the
    // frame was closed while other windows stayed open) counts it again.
    void FrameLoad();
    void StartUp();
    BrowserWindow *OpenMultiWindow() override;
    BrowserWindow *OpenClassicWindow() override;
    BrowserWindow *OpenPrivateWindow(WindowKind kind, const QString &address = {}) override;
    void ShowAbout() override;
    void OpenAddressInNewMulti(const QString &address) override;
    void OpenAddressInNewClassic(const QString &address) override;
    void OpenAddressInActiveMulti(const QString &address) override;
    void OpenCurrentFileIn(const BrowserWindow &source, WindowKind target) override;
    void OpenDownload(const QString &address, WindowKind from, bool fromPrivate = false) override;
    BrowserWindow *OpenWindowForPage(WindowKind kind, bool privateWindow = false) override;
    void OpenIncomingDownload(const QString &address, const QString &suggestedName, WindowKind from,
                              const TransferHandOver &handOver, bool fromPrivate = false) override;
    void ShowHistory() override;
    PadWindow *OpenPad(const QString &text = {}, const QString &fileName = {}) override;
    void ShowAntiSiteOptions() override;
    void ShowDownloadExtensions() override;
    void ShowPicksDialog() override;
    void ShowOptions() override;
    void SetPicksChanged() override;
    void RestoreLastSession() override;

    // The request to rebuild the Picks menu; false again once served.
    bool PicksChanged() const { return m_picksChanged; }
    // Picks > Update Picks; also at the frame's loads and when PicksChanged is served.
    void RebuildPicksMenu();
    // Picks > Add URL to Picks, on the active child window's page.
    void addPick();
    // A chosen pick's address goes to the active child window's view.
    void openPickAddress(const QString &address);
    PicksMenu *picksMenu() const;

    // Applies bg.qzb to the frame: colour from line 1, picture from line 2.
    void LoadBackground();
    // Options > Background.
    void ShowBackgroundOptions();
    // The request to apply bg.qzb again, served within one tick once the file exists.
    void SetBackgroundChanged();
    void ClearBackgroundChanged();
    bool BackgroundChanged() const;
    BackgroundRequest &backgroundRequest() const;
    // What the frame shows behind its child windows.
    QColor backgroundColor() const;
    QImage backgroundPicture() const;

    // Switch the page items, which act on the active child window.
    void EnablePageMenus();
    void DisablePageMenus();
    // Page items enabled exactly while the frame has an active child window.
    void menuStateStep();
    // Links to the maker's site.
    void dorvane();
    void checkForBetaUpdates();
    void reportBug();

    // File > Exit.
    void exitFrame();

    // Window menu.
    void cascade();
    void tileHorizontal();
    void tileVertical();
    void arrangeIcons();

    bool isLoaded() const { return m_loaded; }
    bool isCounted() const { return m_counted; }
    QMdiArea *mdiArea() const { return m_mdi; }
    QList<MultiWindow *> multiWindows() const;
    QList<ClassicWindow *> classicWindows() const;
    QList<PadWindow *> padWindows() const;
    // The frame on the screen at a saved place and state, counted as a start counts it.
    void showFrameAt(const QRect &geometry, Workspace::State state);
    // A browser window brought back from a saved workspace: made, shown and counted like one
    // a page opens, with its page area held empty until it is asked for its page.
    BrowserWindow *openRestoredWindow(WindowKind kind);
    WorkspaceKeeper &workspace() const { return *m_workspace; }
    QAction *menuItem(const QString &objectName) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class FrameMenus;

    void closeByProgram();
    // A Multi Style window on the home page, as File > New opens one.
    BrowserWindow *openMultiOnHome(bool privateWindow);
    MultiWindow *createMultiWindow(bool privateWindow = false);
    void showMultiWindow(MultiWindow *window);
    void openMakerPage(const QString &address);
    // Makes sub the active child with the keyboard in it.
    void activateChild(QMdiSubWindow *sub);
    void giveKeyboardTo(QMdiSubWindow *sub);
    QWidget *activeChild() const;
    // The web view of the active child window: a Multi Style window's or a download window's.
    WebView *activeView() const;
    void servePicksChanged();
    void showFrameMaximised();
    void tile(Qt::Orientation stacking);
    BrowserServices services();
    void openFile();
    void showProperties();

    ProgramSettings &m_settings;
    ProgramLifetime &m_lifetime;
    Questions &m_questions;
    WebViewFactory &m_views;
    FrameBackground *m_background = nullptr;
    QMdiArea *m_mdi = nullptr;
    FrameMenus *m_menus = nullptr;
    std::unique_ptr<FrameWindows> m_windows;
    WorkspaceKeeper *m_workspace = nullptr;
    bool m_frameLoadedOnce = false;
    bool m_loaded = false;
    bool m_counted = false;
    bool m_closingByProgram = false;
    bool m_picksChanged = false;
};
