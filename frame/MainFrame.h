#pragma once

#include "BrowserServices.h"
#include "SecretStore.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class AboutBox;
class BackgroundArea;
class BackgroundRequest;
class ClassicWindow;
class MultiWindow;
class PadWindow;
class PicksMenu;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class WebView;

// The MDI frame: it starts the program, holds the Multi Style windows, opens every browser
// window and keeps the count of open windows that decides when the program ends.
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
    void ShowAbout() override;
    void OpenAddressInNewMulti(const QString &address) override;
    void OpenAddressInNewClassic(const QString &address) override;
    void OpenAddressInActiveMulti(const QString &address) override;
    void OpenCurrentFileIn(const BrowserWindow &source, WindowKind target) override;
    void OpenDownload(const QString &address, WindowKind from) override;
    void ShowHistory() override;
    PadWindow *OpenPad(const QString &text = {}, const QString &fileName = {}) override;
    void ShowAntiSiteOptions() override;
    void ShowDownloadExtensions() override;
    void ShowPicksDialog() override;
    void ShowOptions() override;
    void SetPicksChanged() override;

    // The request to rebuild the Picks menu; false again once served.
    bool PicksChanged() const { return m_picksChanged; }
    // Picks > Update Picks; also at the frame's loads and when PicksChanged is served.
    void RebuildPicksMenu();
    // Picks > Add URL to Picks, on the active child window's page.
    void addPick();
    // A chosen pick's address goes to the active child window's view.
    void openPickAddress(const QString &address);
    PicksMenu *picksMenu() const { return m_picksMenu; }

    // Applies bg.qzb to the frame: colour from line 1, picture from line 2.
    void LoadBackground();
    // Options > Background.
    void ShowBackgroundOptions();
    // The request to apply bg.qzb again, served within one tick once the file exists.
    void SetBackgroundChanged();
    void ClearBackgroundChanged();
    bool BackgroundChanged() const;
    BackgroundRequest &backgroundRequest() const { return *m_backgroundRequest; }
    // What the frame shows behind its child windows.
    QColor backgroundColor() const;
    QImage backgroundPicture() const;

    // Switch the page items, which act on the active child window.
    void EnablePageMenus();
    void DisablePageMenus();
    // Page items enabled exactly while the frame has an active child window.
    void menuStateStep();
    // View > Navigation Toolbar on the active child window.
    void toggleNavigationToolbar();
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
    QAction *menuItem(const QString &objectName) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void rebuildWindowList();
    void closeByProgram();
    MultiWindow *createMultiWindow();
    void showMultiWindow(MultiWindow *window);
    void openMakerPage(const QString &address);
    void onSubWindowActivated(QMdiSubWindow *sub);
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
    static void bringForward(QWidget *window);
    void openFile();
    void showProperties();

    ProgramSettings &m_settings;
    ProgramLifetime &m_lifetime;
    Questions &m_questions;
    WebViewFactory &m_views;
    QMdiArea *m_mdi = nullptr;
    BackgroundArea *m_backgroundArea = nullptr;
    BackgroundRequest *m_backgroundRequest = nullptr;
    QPointer<QWidget> m_background;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowListItems;
    QList<QAction *> m_pageItems;
    PicksMenu *m_picksMenu = nullptr;
    QAction *m_windowItems = nullptr;
    QAction *m_navigationToolbar = nullptr;
    QPointer<AboutBox> m_about;
    QPointer<QWidget> m_history;
    QPointer<QWidget> m_antiSite;
    QPointer<QWidget> m_options;
    // Where the program has no secret store: the password stays in data.qzb, owner-only.
    MemorySecretStore m_noSecretStore;
    QPointer<QWidget> m_extensions;
    QPointer<QWidget> m_picks;
    QList<QPointer<ClassicWindow>> m_classics;
    QList<QPointer<PadWindow>> m_pads;
    QList<QPointer<QWidget>> m_downloads;
    bool m_frameLoadedOnce = false;
    bool m_loaded = false;
    bool m_counted = false;
    bool m_closingByProgram = false;
    bool m_picksChanged = false;
};
