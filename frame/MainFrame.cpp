/*
 * The application's main frame window, which holds Multi Style windows in a QMdiArea. Window
 * creation and the tool windows are delegated to FrameWindows, menu state to FrameMenus, the
 * backdrop to FrameBackground and session saving to WorkspaceKeeper. The frame counts itself once
 * in ProgramLifetime's open-window count while it is on screen (m_counted), and it is "loaded"
 * (m_loaded) from its first Multi Style window until it closes. FrameLoad therefore runs before
 * any Multi Style window is made, and closeEvent resets both flags. Closing the frame as a user
 * either ends the program or, with other windows still open, lowers the count and closes only the
 * frame and its children.
 */
#include "MainFrame.h"

#include "BrowserRules.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "DownloadWindow.h"
#include "FrameBackground.h"
#include "FrameMenus.h"
#include "FrameWindows.h"
#include "Icons.h"
#include "MakerSite.h"
#include "MultiWindow.h"
#include "PageCommands.h"
#include "Picks.h"
#include "PicksMenu.h"
#include "ProgramLifetime.h"
#include "Questions.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "ViewSettings.h"
#include "WebView.h"
#include "WindowArrangement.h"
#include "WorkspaceKeeper.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace {
const QString QuitTitle = QStringLiteral("Quit Web Velmer?");
const QString QuitText = QStringLiteral("Are you sure you want to quit Web Velmer?");
const QString QuitWindowTitle = QStringLiteral("Quit Window?");
const QString QuitWindowText =
    QStringLiteral("Are you sure you want to quit this Web Velmer window?");
} // namespace

MainFrame::MainFrame(ProgramSettings &settings, ProgramLifetime &lifetime, Questions &questions,
                     WebViewFactory &views, QWidget *parent)
    : QMainWindow(parent), m_settings(settings), m_lifetime(lifetime), m_questions(questions),
      m_views(views)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QLatin1String(Captions::Frame));
    setWindowIcon(Icons::program());
    // The background widget owns the MDI area, so the area has to be taken from it before anything
    // else uses m_mdi.
    m_background = new FrameBackground(this, m_settings.programFolder(), m_questions);
    m_mdi = m_background->area();
    setCentralWidget(m_mdi);
    // Built after m_mdi is set, because FrameWindows keeps a reference to the area.
    m_windows = std::make_unique<FrameWindows>(services(), *m_mdi, this);
    m_workspace = new WorkspaceKeeper(*this, m_settings.programFolder(), m_questions);
    // Every browser or Pad window that is made is handed to the workspace keeper to watch.
    connect(m_windows.get(), &FrameWindows::windowOpened, m_workspace, &WorkspaceKeeper::watch);
    connect(&m_lifetime, &ProgramLifetime::programEnding, m_workspace,
            &WorkspaceKeeper::endCleanly);
    connect(m_windows.get(), &FrameWindows::picksChanged, this, &MainFrame::SetPicksChanged);
    connect(m_windows.get(), &FrameWindows::backgroundChanged, this,
            &MainFrame::SetBackgroundChanged);
    connect(m_windows.get(), &FrameWindows::backgroundWithdrawn, this,
            &MainFrame::ClearBackgroundChanged);
    // Built last, after the area and the window registry exist, because the menus act on both.
    m_menus = new FrameMenus(*this, *m_mdi, m_questions);
    m_menus->build(menuBar(), m_settings.programFolder());
    setGeometry(Twips::toPixels(3765, logicalDpiX()), Twips::toPixels(2925, logicalDpiY()),
                Twips::toPixels(6450, logicalDpiX()), Twips::toPixels(3705, logicalDpiY()));
}

MainFrame::~MainFrame()
{
    // The area tells of its children as they go; by then this frame's members are gone.
    m_mdi->disconnect(this);
    m_mdi->disconnect(m_menus);
    // Views go before the engine that outlives the frame.
    m_windows.reset();
}

BrowserServices MainFrame::services()
{
    // The BrowserServices value hands out references to this frame's members and to the frame
    // itself as the window opener, so it must not outlive the frame.
    return {m_settings, m_lifetime, m_questions, m_views, *this};
}

void MainFrame::EnablePageMenus()
{
    m_menus->EnablePageMenus();
}

void MainFrame::DisablePageMenus()
{
    m_menus->DisablePageMenus();
}

void MainFrame::menuStateStep()
{
    m_menus->menuStateStep();
}

PicksMenu *MainFrame::picksMenu() const
{
    return m_menus->picksMenu();
}

BackgroundRequest &MainFrame::backgroundRequest() const
{
    return m_background->request();
}

QWidget *MainFrame::activeChild() const
{
    // A hidden frame has no active child, even if the area still holds a current sub-window.
    if (!isVisible())
        return nullptr;
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

WebView *MainFrame::activeView() const
{
    QWidget *child = activeChild();
    // Both browser windows and download windows carry a WebView; any other child, such as a Pad,
    // gives null.
    if (auto *window = qobject_cast<BrowserWindow *>(child))
        return &window->view();
    if (auto *download = qobject_cast<DownloadWindow *>(child))
        return &download->view();
    return nullptr;
}

void MainFrame::activateChild(QMdiSubWindow *sub)
{
    if (!sub)
        return;
    m_mdi->setActiveSubWindow(sub);
    // Setting the active sub-window alone does not move the keyboard focus, so the focus is handed
    // over separately.
    giveKeyboardTo(sub);
}

// The frame hands the keyboard back to whatever control it held last when it is activated
// again; with the focus left in an older child that child would jump in front of the one the
// person chose. So a child made active takes the focus: its last focused control, the
// address box of a browser window that had none, else its first control.
void MainFrame::giveKeyboardTo(QMdiSubWindow *sub)
{
    QWidget *child = sub ? sub->widget() : nullptr;
    if (!child)
        return;
    // A control qualifies if it lies inside the child, is visible within it, is enabled and takes
    // Tab focus.
    const auto usable = [child](QWidget *w) {
        return w && child->isAncestorOf(w) && w->isVisibleTo(child) && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget *focus = focusWidget();
    // If the focus is already somewhere inside this sub-window, it is left where the person put
    // it.
    if (focus && sub->isAncestorOf(focus))
        return;
    QWidget *target = child->focusWidget();
    if (!usable(target)) {
        auto *browser = qobject_cast<BrowserWindow *>(child);
        target = browser ? browser->addressBox() : nullptr;
    }
    // The loop condition is tested after each assignment, so it stops at the first usable control.
    // If the chain wraps back to the child without one, the child itself takes the focus.
    for (QWidget *w = child->nextInFocusChain(); !usable(target) && w != child;
         w = w->nextInFocusChain())
        target = w;
    (usable(target) ? target : child)->setFocus(Qt::OtherFocusReason);
}

void MainFrame::ShowAbout()
{
    m_windows->showAbout();
}

void MainFrame::OpenAddressInNewMulti(const QString &address)
{
    MultiWindow *window = createMultiWindow();
    window->view().setPageURL(address);
    showMultiWindow(window);
}

void MainFrame::OpenAddressInNewClassic(const QString &address)
{
    OpenClassicWindow()->view().setPageURL(address);
}

void MainFrame::OpenAddressInActiveMulti(const QString &address)
{
    if (auto *window = qobject_cast<MultiWindow *>(activeChild()))
        window->view().setPageURL(address);
}

void MainFrame::OpenCurrentFileIn(const BrowserWindow &source, WindowKind target)
{
    // A private window's visits stay among private windows.
    const bool privateWindow = source.isPrivate();
    if (target == WindowKind::Multi) {
        MultiWindow *window = createMultiWindow(privateWindow);
        // The new window inherits the source window's visits and is then shown. The page items are
        // enabled explicitly, since a Multi Style window is now active.
        window->takeVisitsFrom(source);
        showMultiWindow(window);
        EnablePageMenus();
        return;
    }
    m_windows->newClassic(FrameWindows::Count::Raise, ClassicWindow::FirstPage::Home, privateWindow)
        ->browser()
        .takeVisitsFrom(source);
}

void MainFrame::OpenDownload(const QString &address, WindowKind from, bool fromPrivate)
{
    m_windows->newDownload(address, from, fromPrivate);
}

BrowserWindow *MainFrame::OpenWindowForPage(WindowKind kind, bool privateWindow)
{
    // FirstPage::None and the missing start URL on the Multi path leave the page empty, so the
    // caller can load into the returned window.
    if (kind == WindowKind::Classic)
        return &m_windows
                    ->newClassic(FrameWindows::Count::Raise, ClassicWindow::FirstPage::None,
                                 privateWindow)
                    ->browser();
    MultiWindow *window = createMultiWindow(privateWindow);
    writeNewWindowProxy(m_settings.value(), window->view());
    showMultiWindow(window);
    return window;
}

BrowserWindow *MainFrame::openRestoredWindow(WindowKind kind)
{
    // FirstPage::Held and holdPage keep a restored window from loading its home page before the
    // workspace keeper fills it.
    if (kind == WindowKind::Classic)
        return &m_windows->newClassic(FrameWindows::Count::Raise, ClassicWindow::FirstPage::Held)
                    ->browser();
    MultiWindow *window = createMultiWindow();
    window->holdPage();
    writeNewWindowProxy(m_settings.value(), window->view());
    showMultiWindow(window);
    return window;
}

void MainFrame::OpenIncomingDownload(const QString &address, const QString &suggestedName,
                                     WindowKind from, const TransferHandOver &handOver,
                                     bool fromPrivate)
{
    m_windows->newIncomingDownload(address, suggestedName, from, handOver, fromPrivate);
}

BrowserWindow *MainFrame::OpenPrivateWindow(WindowKind kind, const QString &address)
{
    if (kind == WindowKind::Classic) {
        BrowserWindow &window =
            m_windows->newClassic(FrameWindows::Count::Raise, ClassicWindow::FirstPage::Home, true)
                ->browser();
        if (!address.isEmpty())
            window.view().setPageURL(address);
        return &window;
    }
    // As File > New > Multi Style Window opens one.
    if (address.isEmpty())
        return openMultiOnHome(true);
    MultiWindow *window = createMultiWindow(true);
    window->view().setPageURL(address);
    showMultiWindow(window);
    return window;
}

void MainFrame::openFile()
{
    const QString address = PageCommands::askForLocalPage(m_questions);
    // An empty address means the person cancelled the question, so no window is made.
    if (address.isEmpty())
        return;
    MultiWindow *window = createMultiWindow();
    PageCommands::openLocalPage(window->view(), address, m_questions);
    showMultiWindow(window);
}

void MainFrame::showProperties()
{
    auto *window = qobject_cast<MultiWindow *>(activeChild());
    if (!window) {
        m_questions.warn(QStringLiteral("Window not open"),
                         QStringLiteral("No Multi Style windows are currently open."));
        return;
    }
    // Properties apply only to a Multi Style window; an active download window gets the warning
    // too.
    PageCommands::showProperties(window->view(), this);
}

PadWindow *MainFrame::OpenPad(const QString &text, const QString &fileName)
{
    return m_windows->newPad(text, fileName);
}

void MainFrame::ShowHistory()
{
    m_windows->showHistory();
}

void MainFrame::ShowOptions()
{
    m_windows->showOptions();
}

void MainFrame::ShowAntiSiteOptions()
{
    m_windows->showAntiSiteOptions();
}

void MainFrame::ShowDownloadExtensions()
{
    m_windows->showDownloadExtensions();
}

void MainFrame::ShowPicksDialog()
{
    m_windows->showPicksDialog();
}

void MainFrame::ShowBackgroundOptions()
{
    m_windows->showBackgroundOptions();
}

void MainFrame::SetBackgroundChanged()
{
    m_background->SetBackgroundChanged();
}

void MainFrame::ClearBackgroundChanged()
{
    m_background->ClearBackgroundChanged();
}

bool MainFrame::BackgroundChanged() const
{
    return m_background->BackgroundChanged();
}

QColor MainFrame::backgroundColor() const
{
    return m_background->color();
}

QImage MainFrame::backgroundPicture() const
{
    return m_background->picture();
}

void MainFrame::LoadBackground()
{
    m_background->LoadBackground();
}

void MainFrame::SetPicksChanged()
{
    m_picksChanged = true;
    // Served at once, so the flag is always clear again by the time this returns.
    servePicksChanged();
}

void MainFrame::servePicksChanged()
{
    // The flag is cleared whether or not a rebuild ran.
    if (m_picksChanged)
        RebuildPicksMenu();
    m_picksChanged = false;
}

void MainFrame::RebuildPicksMenu()
{
    m_menus->picksMenu()->RebuildPicksMenu();
}

void MainFrame::addPick()
{
    WebView *view = activeView();
    if (!view)
        return;
    // The page is marked as changed only when Picks::addPick reports success, so a declined or
    // failed add leaves the menu alone.
    if (Picks::addPick(m_settings.programFolder(), m_questions, view->PageTitle(), view->PageURL()))
        SetPicksChanged();
}

void MainFrame::openPickAddress(const QString &address)
{
    WebView *view = activeView();
    if (!view) {
        m_questions.warn(QStringLiteral("Window Not Open"),
                         QStringLiteral("No Web Velmer windows are currently open."));
        return;
    }
    view->setPageURL(address);
}

void MainFrame::dorvane()
{
    // With no browser window active, a Multi Style window is opened on the home page first and
    // MultiWindow's page is then replaced. If there is still no browser window, dorvane does
    // nothing.
    auto *window = qobject_cast<BrowserWindow *>(activeChild());
    if (!window) {
        OpenMultiWindow();
        window = qobject_cast<BrowserWindow *>(activeChild());
        if (!window)
            return;
    }
    // Loads MakerSite::homePage() into the active browser window.
    window->view().setPageURL(MakerSite::homePage());
}

void MainFrame::checkForBetaUpdates()
{
    openMakerPage(MakerSite::releaseNotesPage());
}

void MainFrame::reportBug()
{
    openMakerPage(MakerSite::reportPage());
}

void MainFrame::openMakerPage(const QString &address)
{
    MultiWindow *window = createMultiWindow();
    // Shown before the proxy is written and the page is set. The page proxy comes from
    // writeProxySettings, not from the new-window proxy.
    showMultiWindow(window);
    WebView &view = window->view();
    writeProxySettings(m_settings.value(), view);
    view.setPageURL(address);
    // The start address is set to the same page as the one loaded.
    view.setStartURL(address);
}

QAction *MainFrame::menuItem(const QString &objectName) const
{
    // Menu actions are found by object name among the frame's descendants, so the result is null
    // for a name no action carries.
    return findChild<QAction *>(objectName);
}

void MainFrame::FrameLoad()
{
    // Set before StartUp runs, so a Multi Style window that StartUp opens does not call FrameLoad
    // again through createMultiWindow.
    m_loaded = true;
    if (!m_frameLoadedOnce) {
        m_frameLoadedOnce = true;
        // On the first load, StartUp later overwrites this raise with an explicit count, so
        // m_counted is left to StartUp.
        m_lifetime.raiseCount();
        m_background->applyAtFirstLoad();
        StartUp();
        RebuildPicksMenu();
        return;
    }
    // On a reload the frame counts itself at once and marks itself counted, so showMultiWindow
    // does not raise the count a second time.
    m_lifetime.raiseCount();
    m_counted = true;
    m_background->applyAtReload();
    // The menu kept the items of the frame's last load; bring them up to date.
    RebuildPicksMenu();
}

void MainFrame::StartUp()
{
    m_settings.load();
    // After a run that was cut short the person may take its windows back instead.
    if (m_workspace->askAtStart()) {
        // The count starts from zero so that each restored window raises it once. If nothing is
        // restored, the normal start below still runs.
        m_lifetime.setOpenWindowCount(0);
        if (m_workspace->restoreAtStart() > 0)
            return;
    }
    // Any start style other than Classic opens the maximised frame with a Multi Style window, and
    // the frame counts itself. A Classic Style start leaves the frame hidden and uncounted.
    if (m_settings.value().StartStyle != QLatin1String(SettingsFile::ClassicStyle)) {
        showFrameMaximised();
        m_counted = true;
        OpenMultiWindow();
    } else {
        // ByCaller, because the line below sets the count to exactly one, whichever style the
        // program starts in.
        m_windows->newClassic(FrameWindows::Count::ByCaller);
    }
    m_lifetime.setOpenWindowCount(1);
}

MultiWindow *MainFrame::createMultiWindow(bool privateWindow)
{
    // Loading first brings the background and the Picks menu up to date before a child exists. On
    // the very first call it also runs StartUp.
    if (!m_loaded)
        FrameLoad();
    MultiWindow *window = m_windows->newMulti(privateWindow);
    // Closing the last child leaves no active one; the page items follow.
    connect(window->parentWidget(), &QObject::destroyed, this, &MainFrame::menuStateStep,
            Qt::QueuedConnection);
    return window;
}

void MainFrame::showMultiWindow(MultiWindow *window)
{
    if (isHidden()) {
        // A frame left hidden by a Classic Style start counts once it is on the screen, so
        // closing the last Classic Style window does not end the program under the user's eyes.
        if (!m_counted) {
            m_counted = true;
            m_lifetime.raiseCount();
        }
        showFrameMaximised();
    }
    // The MultiWindow's parent is its QMdiSubWindow. It is shown and made active, and then the
    // menu items are updated for it.
    window->parentWidget()->show();
    activateChild(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
    menuStateStep();
}

BrowserWindow *MainFrame::OpenMultiWindow()
{
    return openMultiOnHome(false);
}

BrowserWindow *MainFrame::openMultiOnHome(bool privateWindow)
{
    MultiWindow *window = createMultiWindow(privateWindow);
    const Settings &settings = m_settings.value();
    WebView &view = window->view();
    writeNewWindowProxy(settings, view);
    // The start address and the page both come from the HomePage setting, with the new-window
    // proxy written before either is set.
    view.setStartURL(settings.HomePage);
    view.setPageURL(settings.HomePage);
    showMultiWindow(window);
    return window;
}

void MainFrame::showFrameMaximised()
{
    // Without a window manager "maximised" is only a state: fill the screen all the same.
    if (QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

BrowserWindow *MainFrame::OpenClassicWindow()
{
    return &m_windows->newClassic()->browser();
}

QList<MultiWindow *> MainFrame::multiWindows() const
{
    return m_windows->multiWindows();
}

QList<ClassicWindow *> MainFrame::classicWindows() const
{
    return m_windows->classicWindows();
}

QList<PadWindow *> MainFrame::padWindows() const
{
    return m_windows->padWindows();
}

void MainFrame::RestoreLastSession()
{
    m_workspace->restoreLastSession();
}

void MainFrame::showFrameAt(const QRect &geometry, Workspace::State state)
{
    // Counted at most once per stay on screen; closeEvent clears m_counted again.
    if (!m_counted) {
        m_counted = true;
        m_lifetime.raiseCount();
    }
    // The window is maximised when it was saved maximised, when the saved rectangle is invalid, or
    // when its centre lies on no current screen, so it never opens off screen.
    if (state == Workspace::State::Maximized || !geometry.isValid() ||
        !QGuiApplication::screenAt(geometry.center())) {
        showFrameMaximised();
        return;
    }
    setGeometry(geometry);
    if (state == Workspace::State::Minimized)
        showMinimized();
    else
        showNormal();
}

void MainFrame::exitFrame()
{
    // With other windows still counted, only the frame closes; the count is lowered here and
    // closeByProgram makes closeEvent skip its own question and lowering.
    if (m_lifetime.OpenWindowCount() > 1) {
        if (m_questions.askYesNo(QuitWindowTitle, QuitWindowText)) {
            m_lifetime.lowerCount();
            closeByProgram();
        }
        return;
    }
    if (m_questions.askYesNo(QuitTitle, QuitText))
        m_lifetime.EndProgram();
}

void MainFrame::closeByProgram()
{
    // close() sends the close event straight away, so the flag is only up while closeEvent runs.
    m_closingByProgram = true;
    close();
    m_closingByProgram = false;
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // While the program is ending, every close is accepted with no question.
    if (m_lifetime.isEnding()) {
        event->accept();
        return;
    }
    if (!m_closingByProgram) {
        // The frame is the last counted window, so the close is refused and the person is asked
        // about ending the whole program instead.
        if (m_lifetime.OpenWindowCount() < 2) {
            event->ignore();
            if (m_questions.askYesNo(QuitTitle, QuitText))
                m_lifetime.EndProgram();
            return;
        }
        if (!m_questions.askYesNo(QuitWindowTitle, QuitWindowText)) {
            event->ignore();
            return;
        }
        m_lifetime.lowerCount();
    }
    // The frame closes with its children; it loads anew when a Multi Style window opens.
    m_mdi->closeAllSubWindows();
    m_loaded = false;
    m_counted = false;
    event->accept();
    DisablePageMenus();
}

// Qt's own cascade sizes windows by their size hint, which leaves a Multi Style window a bare
// title bar: ours keeps them as large as the stagger allows, the active one in front.
void MainFrame::cascade()
{
    QMdiSubWindow *active = m_mdi->currentSubWindow();
    QList<QMdiSubWindow *> windows;
    // The active window is kept out of this pass and appended last, so it gets the last place in
    // the stagger and is raised above all the others.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized() && sub->isVisible() && sub != active)
            windows.append(sub);
    }
    if (active && !active->isMinimized() && active->isVisible())
        windows.append(active);
    if (windows.isEmpty())
        return;
    // Each window is offset from the previous one by one title-bar height.
    // WindowArrangement::cascade returns one rectangle for each window, in the list's order.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first());
    const QList<QRect> places =
        WindowArrangement::cascade(m_mdi->viewport()->size(), int(windows.size()), step);
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
        windows[i]->raise();
    }
    if (active)
        activateChild(active);
    // The new positions are passed to the workspace keeper so that they are saved.
    m_workspace->loadShownWindows();
}

void MainFrame::tileHorizontal()
{
    // Horizontal tiling in the menu's sense stacks the windows one above another, which is
    // Qt::Vertical here; tileVertical places them side by side.
    tile(Qt::Vertical);
}

void MainFrame::tileVertical()
{
    tile(Qt::Horizontal);
}

// Vertical: one window above the other, each as wide as the frame; horizontal: side by side,
// each as high as the frame.
void MainFrame::tile(Qt::Orientation stacking)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized() && sub->isVisible())
            windows.append(sub);
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (stacking == Qt::Vertical) {
            // The height is divided by the count with integer division. For example, a 601-pixel
            // area with three windows gives each one 200 pixels at y 0, 200 and 400, and the last
            // pixel stays empty.
            const int height = area.height() / count;
            windows[i]->setGeometry(0, i * height, area.width(), height);
        } else {
            const int width = area.width() / count;
            windows[i]->setGeometry(i * width, 0, width, area.height());
        }
    }
    m_workspace->loadShownWindows();
}

// Minimised windows in a row along the bottom of the frame.
void MainFrame::arrangeIcons()
{
    const QRect area = m_mdi->viewport()->rect();
    // The rows start from the area's bottom row of pixels. Each icon's top is placed so that its
    // lower edge lands on that row: y minus its height, plus one.
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // An icon that would pass the right edge starts a new row one icon higher. For example,
        // with a width of 500 and icons 160 wide, the icons sit at x 0, 160 and 320, and the
        // fourth goes back to x 0 in the row above.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height() + 1);
        x += size.width();
    }
}
