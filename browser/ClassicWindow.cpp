/*
 * Builds a top-level browser window around one BrowserWindow, which is its central widget and
 * shows its caption in this window's title, and hangs File, Edit, View, Options, Picks and Help
 * menus on it. Most menu items pass straight to the shared services (window opener, questions,
 * settings, lifetime) or to PageCommands on this window's own view. The constructor builds the
 * menus before LoadStep, which shows the window, brings the settings into step and loads the first
 * page. Closing goes through exitWindow or closeByProgram, which settle the program's window count
 * before closeEvent lets the window go.
 */
#include "ClassicWindow.h"

#include "BrowserRules.h"
#include "BrowserWindow.h"
#include "Icons.h"
#include "MakerSite.h"
#include "MenuBuilder.h"
#include "PageCommands.h"
#include "Picks.h"
#include "PicksMenu.h"
#include "ProgramLifetime.h"
#include "Settings.h"
#include "TextControls.h"
#include "ViewSettings.h"
#include "WebView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QMenuBar>

ClassicWindow::ClassicWindow(BrowserServices services, FirstPage first, QWidget *parent,
                             bool privateWindow)
    : QMainWindow(parent), m_services(services)
{
    // The window deletes itself once closed; the BrowserWindow, made with this as its parent, goes
    // with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Icons::program());
    m_browser = new BrowserWindow(WindowKind::Classic, services, this, privateWindow);
    // Set before the first caption, so that setCaption titles this top-level window rather than
    // the inner widget.
    m_browser->setCaptionWidget(this);
    m_browser->setCaption(QLatin1String(Captions::ClassicAtCreation));
    setCentralWidget(m_browser);
    buildMenus();
    // The designed size is in twips; each side is turned into pixels with this window's logical
    // DPI on its own axis.
    const QSize size = Twips::windowSize(WindowKind::Classic);
    resize(Twips::toPixels(size.width(), logicalDpiX()),
           Twips::toPixels(size.height(), logicalDpiY()));
    // Runs after buildMenus because LoadStep rebuilds the picks menu, and m_picksMenu exists only
    // once the menus are built.
    LoadStep(first);
}

QAction *ClassicWindow::menuItem(const QString &objectName) const
{
    // Finds a menu action by the object name it was given when the menus were built, such as
    // "mnuToolBar"; findChild gives nullptr when nothing matches.
    return findChild<QAction *>(objectName);
}

void ClassicWindow::buildMenus()
{
    using namespace Menus;
    // Each item is made by Menus::item from its text, shortcut and object name, and is wired at
    // once to what it runs; those object names are what menuItem looks up.
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *fileNew = file->addMenu(QStringLiteral("&New"));
    connect(item(fileNew, QStringLiteral("&Multi Style Window"), {}, "mnuMultiWindow"),
            &QAction::triggered, this, [this] { m_services.opener.OpenMultiWindow(); });
    connect(item(fileNew, QStringLiteral("&Classic Style Window"), {}, "mnuSingleWindow"),
            &QAction::triggered, this, [this] { m_services.opener.OpenClassicWindow(); });
    fileNew->addSeparator();
    connect(item(fileNew, QStringLiteral("V&elmer Pad"), {}, "mnuVelmerPad"), &QAction::triggered,
            this, [this] { m_services.opener.OpenPad(); });
    fileNew->addSeparator();
    connect(
        item(fileNew, QStringLiteral("&Private Multi Style Window"), {}, "mnuPrivateMultiWindow"),
        &QAction::triggered, this,
        [this] { m_services.opener.OpenPrivateWindow(WindowKind::Multi); });
    connect(item(fileNew, QStringLiteral("Pri&vate Classic Style Window"), {},
                 "mnuPrivateClassicWindow"),
            &QAction::triggered, this,
            [this] { m_services.opener.OpenPrivateWindow(WindowKind::Classic); });
    // These items pass this window's BrowserWindow, so the new window takes over its visits and
    // page.
    QMenu *current = file->addMenu(QStringLiteral("Open &Current File in"));
    current->setObjectName(QStringLiteral("mnuopencurrent"));
    connect(item(current, QStringLiteral("&Multi Style Window"), {}, "mnuMutlicurr"),
            &QAction::triggered, this,
            [this] { m_services.opener.OpenCurrentFileIn(*m_browser, WindowKind::Multi); });
    connect(item(current, QStringLiteral("&Classic Style Window"), {}, "mnuSinglecurrent"),
            &QAction::triggered, this,
            [this] { m_services.opener.OpenCurrentFileIn(*m_browser, WindowKind::Classic); });
    current->addSeparator();
    // One lambda serves both the Pad item of this submenu and View > View Source Code.
    const auto viewSource = [this] {
        PageCommands::viewSource(m_browser->view(), m_services.opener);
    };
    connect(item(current, QStringLiteral("V&elmer Pad"), {}, "mnuVelPad"), &QAction::triggered,
            this, viewSource);
    connect(item(file, QStringLiteral("&Open File"), QKeySequence(Qt::CTRL | Qt::Key_O), "mnuOpen"),
            &QAction::triggered, this, [this] {
                const QString address = PageCommands::askForLocalPage(m_services.questions);
                // An empty address means the dialog was cancelled, so nothing is loaded.
                if (!address.isEmpty())
                    PageCommands::openLocalPage(m_browser->view(), address, m_services.questions);
            });
    file->addSeparator();
    connect(
        item(file, QStringLiteral("&Save File As"), QKeySequence(Qt::CTRL | Qt::Key_S), "mnuSave"),
        &QAction::triggered, this,
        [this] { PageCommands::saveAs(m_browser->view(), m_services.questions); });
    file->addSeparator();
    connect(item(file, QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), "mnuPrint"),
            &QAction::triggered, this, [this] { PageCommands::print(m_browser->view()); });
    file->addSeparator();
    connect(item(file, QStringLiteral("&Check for BETA updates"), {}, "mnuBETAupd"),
            &QAction::triggered, this, &ClassicWindow::checkForBetaUpdates);
    file->addSeparator();
    connect(item(file, QStringLiteral("&Exit"), {}, "mnuExit"), &QAction::triggered, this,
            &ClassicWindow::exitWindow);
    file->addSeparator();
    connect(item(file, QStringLiteral("&Restore Last Session"), {}, "mnuRestoreSession"),
            &QAction::triggered, this, [this] { m_services.opener.RestoreLastSession(); });

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // The text commands act on this window's focused control.
    const auto onFocus = [this](void (*command)(QWidget *)) {
        // focusWidget() is read when the item fires, not when the menus are built, so the command
        // follows whatever control has the focus at that moment.
        return [this, command] { command(focusWidget()); };
    };
    connect(item(edit, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), "mnuCut"),
            &QAction::triggered, this, onFocus(TextControls::cut));
    connect(item(edit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), "mnuCopy"),
            &QAction::triggered, this, onFocus(TextControls::copy));
    connect(item(edit, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), "mnuPaste"),
            &QAction::triggered, this, onFocus(TextControls::paste));
    connect(item(edit, QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete), "mnuDelete"),
            &QAction::triggered, this, [] { TextControls::remove(QApplication::focusWidget()); });
    edit->addSeparator();
    connect(item(edit, QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F), "mnuFind"),
            &QAction::triggered, this, [this] { PageCommands::find(m_browser->view()); });
    edit->addSeparator();
    connect(item(edit, QStringLiteral("&Select All"), {}, "mnuSelectAll"), &QAction::triggered,
            this, onFocus(TextControls::selectAll));
    connect(item(edit, QStringLiteral("Time/D&ate"), {}, "mnutimedate"), &QAction::triggered, this,
            [this] { TextControls::insertTimeDate(focusWidget(), QDateTime::currentDateTime()); });

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    m_toolbarItem =
        item(view, QStringLiteral("&ToolBar"), QKeySequence(Qt::CTRL | Qt::Key_T), "mnuToolBar");
    m_toolbarItem->setCheckable(true);
    // Starts checked; after that the mark follows the layout rather than the action's own
    // toggling.
    m_toolbarItem->setChecked(true);
    connect(m_toolbarItem, &QAction::triggered, this, [this] {
        m_browser->toggleClassicToolbar();
        // QAction flips its own check on a click; setting it again from the layout's
        // toolbarChecked keeps the mark equal to what toggleClassicToolbar decided.
        m_toolbarItem->setChecked(m_browser->layoutTwips().toolbarChecked);
    });
    view->addSeparator();
    connect(item(view, QStringLiteral("&View Source Code"), {}, "mnuSource"), &QAction::triggered,
            this, viewSource);
    connect(item(view, QStringLiteral("&Page Properties"), {}, "mnuprop"), &QAction::triggered,
            this, [this] { PageCommands::showProperties(m_browser->view(), this); });
    view->addSeparator();
    connect(
        item(view, QStringLiteral("&Previous Velms"), QKeySequence(Qt::CTRL | Qt::Key_Z), "mnuHis"),
        &QAction::triggered, this, [this] { m_services.opener.ShowHistory(); });

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    connect(item(options, QStringLiteral("&Anti Site Options"), {}, "mnuAntiSite"),
            &QAction::triggered, this, [this] { m_services.opener.ShowAntiSiteOptions(); });
    options->addSeparator();
    connect(item(options, QStringLiteral("&Download Extensions"), {}, "mnuDownloadExt"),
            &QAction::triggered, this, [this] { m_services.opener.ShowDownloadExtensions(); });
    connect(item(options, QStringLiteral("&Options"), QKeySequence(Qt::Key_F2), "mnuOptions"),
            &QAction::triggered, this, [this] { m_services.opener.ShowOptions(); });

    QMenu *picks = menuBar()->addMenu(QStringLiteral("&Picks"));
    picks->setObjectName(QStringLiteral("mnuPicks"));
    connect(item(picks, QStringLiteral("&Add Site to Picks"), QKeySequence(Qt::SHIFT | Qt::Key_F1),
                 "mnuAdd"),
            &QAction::triggered, this, &ClassicWindow::addPick);
    connect(item(picks, QStringLiteral("&Update Picks"), QKeySequence(Qt::CTRL | Qt::Key_U),
                 "mnuUpdatePicks"),
            &QAction::triggered, this, &ClassicWindow::RebuildPicksMenu);
    connect(item(picks, QStringLiteral("&Customize Picks"), {}, "mnuCustomizePicks"),
            &QAction::triggered, this, [this] { m_services.opener.ShowPicksDialog(); });
    picks->addSeparator();
    // PicksMenu adds its hidden item 0 and a separator at the present end of the menu, after the
    // separator above, so the item added next comes below the picks.
    m_picksMenu = new PicksMenu(picks, m_services.settings.programFolder());
    connect(m_picksMenu, &PicksMenu::pickChosen, this, [this](const QString &address) {
        // An empty address is not loaded.
        if (!address.isEmpty())
            m_browser->view().setPageURL(address);
    });
    connect(item(picks, QStringLiteral("&Dorvane"), {}, "mnuDorvane"), &QAction::triggered, this,
            [this] { m_browser->view().setPageURL(MakerSite::homePage()); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(item(help, QStringLiteral("&About"), QKeySequence(Qt::Key_F1), "mnuAbout"),
            &QAction::triggered, this, [this] { m_services.opener.ShowAbout(); });
    help->addSeparator();
    connect(item(help, QStringLiteral("&Report Bug"), {}, "mnuReportBug"), &QAction::triggered,
            this, &ClassicWindow::reportBug);
    help->addSeparator();
    connect(item(help, QStringLiteral("&Check for BETA updates"), {}, "mnuBETA"),
            &QAction::triggered, this, &ClassicWindow::checkForBetaUpdates);
}

void ClassicWindow::LoadStep(FirstPage first)
{
    // Clears any completion state left from an earlier run before the window shows.
    m_browser->completion = {};
    // Held before the window shows: a page area shown starts a page process at once.
    if (first == FirstPage::Held)
        m_browser->holdPage();
    // Shown before resizeStep, so the layout works on the size the window has once it is on
    // screen.
    show();
    m_browser->resizeStep();
    const Settings &settings = m_services.settings.value();
    // An empty HomePage setting falls back to the maker site's home page.
    const QString home = settings.HomePage.isEmpty() ? MakerSite::homePage() : settings.HomePage;
    WebView &view = m_browser->view();
    // The mirrors are in step before the first request goes out.
    m_browser->SettingsSync();
    // None and Held load nothing: None leaves the view for the page that asked for the window,
    // Held waits for loadRestoredPage.
    if (first == FirstPage::Home) {
        // The home page becomes both the view's start address and its first load, and the address
        // box shows it.
        view.setStartURL(home);
        view.setPageURL(home);
        m_browser->addressBox()->setEditText(home);
    }
    // Fills the picks menu from the pick list; its hidden item 0 shows only if there is at least
    // one pick.
    RebuildPicksMenu();
    view.setShowImages(settings.ShowImages);
    view.setSuppressFrames(settings.HideFrames);
    // Last, so the caption is derived from the state set up above.
    m_browser->CaptionUpkeep();
}

// The maker links load in this window's own view; only the report page is also its StartURL.
void ClassicWindow::checkForBetaUpdates()
{
    WebView &view = m_browser->view();
    // The proxy settings are written to the view before each maker link is asked for.
    writeProxySettings(m_services.settings.value(), view);
    view.setPageURL(MakerSite::releaseNotesPage());
}

void ClassicWindow::reportBug()
{
    WebView &view = m_browser->view();
    writeProxySettings(m_services.settings.value(), view);
    view.setPageURL(MakerSite::reportPage());
    view.setStartURL(MakerSite::reportPage());
}

void ClassicWindow::addPick()
{
    const WebView &view = m_browser->view();
    const std::optional<QString> title =
        Picks::addPick(m_services.settings.programFolder(), m_services.questions, view.PageTitle(),
                       view.PageURL());
    // No title means no pick was added, and the menu and the opener are left as they are.
    if (!title)
        return;
    // The new pick goes after the last item instead of the whole menu being rebuilt.
    m_picksMenu->appendItem(*title);
    m_services.opener.SetPicksChanged();
}

void ClassicWindow::RebuildPicksMenu()
{
    m_picksMenu->RebuildPicksMenu();
}

void ClassicWindow::exitWindow()
{
    // With fewer than two windows counted this is the last one, so exiting ends the program
    // instead of closing just this window.
    if (m_services.lifetime.OpenWindowCount() < 2) {
        m_services.lifetime.EndProgram();
        return;
    }
    // The count is lowered here; closeByProgram's flag then keeps closeEvent from releasing this
    // window a second time.
    m_services.lifetime.lowerCount();
    closeByProgram();
}

void ClassicWindow::closeByProgram()
{
    // Set before close() so that closeEvent accepts without asking the lifetime to release the
    // window.
    m_closingByProgram = true;
    close();
}

void ClassicWindow::closeEvent(QCloseEvent *event)
{
    // The || stops at the first true test: a window closed by the program, or while the program is
    // ending, never calls releaseCountedWindow, so only other closes release the window's count.
    if (m_closingByProgram || m_services.lifetime.isEnding() ||
        m_services.lifetime.releaseCountedWindow()) {
        // Loading stops before the window, which is deleted on close, goes.
        m_browser->view().StopLoading();
        event->accept();
        return;
    }
    // The program is ending; the window goes with it.
    event->ignore();
}
