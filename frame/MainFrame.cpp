#include "MainFrame.h"

#include "AboutBox.h"
#include "AntiSiteDialog.h"
#include "Background.h"
#include "BackgroundDialog.h"
#include "BrowserRules.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "DownloadExtensionsDialog.h"
#include "DownloadWindow.h"
#include "HistoryWindow.h"
#include "Icons.h"
#include "MakerSite.h"
#include "MenuBuilder.h"
#include "MultiWindow.h"
#include "OptionsDialog.h"
#include "PadWindow.h"
#include "PageCommands.h"
#include "Picks.h"
#include "PicksDialog.h"
#include "PicksMenu.h"
#include "ProgramLifetime.h"
#include "Questions.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TextControls.h"
#include "UnknownError.h"
#include "ViewSettings.h"
#include "WebView.h"
#include "WindowArrangement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <functional>

namespace {
const QString QuitTitle = QStringLiteral("Quit Web Velmer?");
const QString QuitText = QStringLiteral("Are you sure you want to quit Web Velmer?");
const QString QuitWindowTitle = QStringLiteral("Quit Window?");
const QString QuitWindowText =
    QStringLiteral("Are you sure you want to quit this Web Velmer window?");
QColor frameColor(qint32 value)
{
    if (value >= 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    // A system colour: the workspace colour of this platform's palette.
    return QApplication::palette().color(QPalette::Active, QPalette::Dark);
}
} // namespace

// The frame's client area: its background colour with the picture at the top left, neither
// tiled nor stretched.
class BackgroundArea : public QMdiArea
{
public:
    explicit BackgroundArea(QWidget *parent) : QMdiArea(parent) {}

    QColor color() const { return background().color(); }
    QImage picture() const { return m_picture; }
    void setColor(const QColor &color) { setBackground(color); }
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMdiArea::paintEvent(event);
        if (m_picture.isNull())
            return;
        QPainter painter(viewport());
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

MainFrame::MainFrame(ProgramSettings &settings, ProgramLifetime &lifetime, Questions &questions,
                     WebViewFactory &views, QWidget *parent)
    : QMainWindow(parent), m_settings(settings), m_lifetime(lifetime), m_questions(questions),
      m_views(views)
{
    setObjectName(QStringLiteral("MDIForm1"));
    m_noSecretStore.setAvailable(false);
    setWindowTitle(QLatin1String(Captions::Frame));
    setWindowIcon(Icons::program());
    m_backgroundArea = new BackgroundArea(this);
    m_mdi = m_backgroundArea;
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    m_backgroundRequest = new BackgroundRequest(m_settings.programFolder(), this);
    connect(m_backgroundRequest, &BackgroundRequest::apply, this,
            [this] { runGuarded(m_questions, [this] { LoadBackground(); }); });
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    buildMenus();
    setGeometry(Twips::toPixels(3765, logicalDpiX()), Twips::toPixels(2925, logicalDpiY()),
                Twips::toPixels(6450, logicalDpiX()), Twips::toPixels(3705, logicalDpiY()));
}

MainFrame::~MainFrame()
{
    // The area tells of its children as they go; by then this frame's members are gone.
    m_mdi->disconnect(this);
    // Views go before the engine that outlives the frame; top-level windows are not our
    // children, so they go here too.
    for (const QPointer<ClassicWindow> &window : std::as_const(m_classics))
        delete window.data();
    for (const QPointer<PadWindow> &pad : std::as_const(m_pads))
        delete pad.data();
    for (const QPointer<QWidget> &download : std::as_const(m_downloads))
        delete download.data();
    delete m_history.data();
}

BrowserServices MainFrame::services()
{
    return {m_settings, m_lifetime, m_questions, m_views, *this};
}

void MainFrame::buildMenus()
{
    using namespace Menus;
    // Page items act on the active child window and are enabled only while there is one.
    auto page = [this](QAction *action) {
        m_pageItems.append(action);
        return action;
    };
    auto guarded = [this](QAction *action, void (MainFrame::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] {
            runGuarded(m_questions, [this, handler] { (this->*handler)(); });
        });
    };
    // A page command on the active Multi Style window; nothing when there is none.
    auto onActive = [this](QAction *action, std::function<void(MultiWindow &)> command) {
        connect(action, &QAction::triggered, this, [this, command] {
            runGuarded(m_questions, [this, &command] {
                if (auto *window = qobject_cast<MultiWindow *>(activeChild()))
                    command(*window);
            });
        });
    };

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *fileNew = file->addMenu(QStringLiteral("&New"));
    connect(item(fileNew, QStringLiteral("&Multi Style Window"), {}, "mnuMultiWindow"),
            &QAction::triggered, this,
            [this] { runGuarded(m_questions, [this] { OpenMultiWindow(); }); });
    connect(item(fileNew, QStringLiteral("&Classic Style Window"), {}, "mnuSingleWindow"),
            &QAction::triggered, this,
            [this] { runGuarded(m_questions, [this] { OpenClassicWindow(); }); });
    fileNew->addSeparator();
    connect(item(fileNew, QStringLiteral("V&elmer Pad"), {}, "mnuVelmerPad"), &QAction::triggered,
            this, [this] { runGuarded(m_questions, [this] { OpenPad(); }); });
    QMenu *current = file->addMenu(QStringLiteral("Open &Current File in"));
    current->menuAction()->setObjectName(QStringLiteral("mnuopencurrent"));
    page(current->menuAction());
    const auto openCurrent = [this](WindowKind target) {
        runGuarded(m_questions, [this, target] {
            if (auto *source = qobject_cast<MultiWindow *>(activeChild()))
                OpenCurrentFileIn(*source, target);
        });
    };
    connect(item(current, QStringLiteral("&Multi Style Window"), {}, "mnuMutlicurr"),
            &QAction::triggered, this, [openCurrent] { openCurrent(WindowKind::Multi); });
    connect(item(current, QStringLiteral("&Classic Style Window"), {}, "mnuSinglecurrent"),
            &QAction::triggered, this, [openCurrent] { openCurrent(WindowKind::Classic); });
    current->addSeparator();
    onActive(item(current, QStringLiteral("V&elmer Pad"), {}, "mnuVelmerPad2"),
             [this](MultiWindow &window) { PageCommands::viewSource(window.view(), *this); });
    guarded(
        item(file, QStringLiteral("&Open File"), QKeySequence(Qt::CTRL | Qt::Key_O), "mnuOpenFile"),
        &MainFrame::openFile);
    file->addSeparator();
    QAction *saveFile = page(item(file, QStringLiteral("&Save File As"),
                                  QKeySequence(Qt::CTRL | Qt::Key_S), "mnuSaveFile"));
    onActive(saveFile,
             [this](MultiWindow &window) { PageCommands::saveAs(window.view(), m_questions); });
    file->addSeparator();
    QAction *print =
        page(item(file, QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), "mnuPrint"));
    onActive(print, [](MultiWindow &window) { PageCommands::print(window.view()); });
    file->addSeparator();
    guarded(item(file, QStringLiteral("&Check for BETA updates"), {}, "mnuBETAupd"),
            &MainFrame::checkForBetaUpdates);
    file->addSeparator();
    guarded(item(file, QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), "mnuExit"),
            &MainFrame::exitFrame);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
    // The text commands act on the active window's focused control.
    const auto onControl = [](void (*command)(QWidget *)) {
        return [command](MultiWindow &window) { command(window.focusWidget()); };
    };
    onActive(item(edit, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), "mnuCut"),
             onControl(TextControls::cut));
    onActive(item(edit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), "mnuCopy"),
             onControl(TextControls::copy));
    onActive(item(edit, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), "mnuPaste"),
             onControl(TextControls::paste));
    connect(item(edit, QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete), "mnuDelete"),
            &QAction::triggered, this, [] { TextControls::remove(QApplication::focusWidget()); });
    edit->addSeparator();
    onActive(item(edit, QStringLiteral("&Find"), {}, "mnuFind"),
             [](MultiWindow &window) { PageCommands::find(window.view()); });
    edit->addSeparator();
    onActive(item(edit, QStringLiteral("&Select All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                  "mnuSelectAll"),
             [](MultiWindow &window) { window.view().SelectAllText(); });
    onActive(item(edit, QStringLiteral("Time/D&ate"), {}, "mnuTimeDate"), [](MultiWindow &window) {
        TextControls::insertTimeDate(window.focusWidget(), QDateTime::currentDateTime());
    });

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    m_navigationToolbar = item(view, QStringLiteral("&Navigation Toolbar"), {}, "mnunavtoolb");
    m_navigationToolbar->setCheckable(true);
    m_navigationToolbar->setChecked(true);
    // A checkable item flips its tick itself; the toggle decides the tick instead.
    connect(m_navigationToolbar, &QAction::triggered, this, [this] {
        m_navigationToolbar->setChecked(!m_navigationToolbar->isChecked());
        runGuarded(m_questions, [this] { toggleNavigationToolbar(); });
    });
    view->addSeparator();
    QAction *source = item(view, QStringLiteral("&View Source Code"), {}, "mnuSourceCode");
    onActive(source,
             [this](MultiWindow &window) { PageCommands::viewSource(window.view(), *this); });
    QAction *properties =
        item(view, QStringLiteral("P&age Properties"), QKeySequence(Qt::Key_F12), "mnuprop");
    guarded(properties, &MainFrame::showProperties);
    view->addSeparator();
    QAction *history =
        item(view, QStringLiteral("&Previous Velms"), QKeySequence(Qt::CTRL | Qt::Key_H), "mnuHis");
    guarded(history, &MainFrame::ShowHistory);

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    guarded(item(options, QStringLiteral("&Anti Site Options"), {}, "mnuAntiSite"),
            &MainFrame::ShowAntiSiteOptions);
    options->addSeparator();
    guarded(item(options, QStringLiteral("&Download Extensions"), {}, "mnuDownloadExt"),
            &MainFrame::ShowDownloadExtensions);
    guarded(item(options, QStringLiteral("&Background"), {}, "mnuBackground"),
            &MainFrame::ShowBackgroundOptions);
    guarded(item(options, QStringLiteral("&Options"), QKeySequence(Qt::Key_F2), "mnuOptions"),
            &MainFrame::ShowOptions);

    QMenu *picks = menuBar()->addMenu(QStringLiteral("&Picks"));
    picks->setObjectName(QStringLiteral("mnuPicks"));
    QAction *addPickItem = item(picks, QStringLiteral("&Add URL to Picks"),
                                QKeySequence(Qt::SHIFT | Qt::Key_F1), "mnuAdd");
    connect(addPickItem, &QAction::triggered, this, &MainFrame::addPick);
    guarded(item(picks, QStringLiteral("&Update Picks"), QKeySequence(Qt::CTRL | Qt::Key_U),
                 "mnuUpdatePicks"),
            &MainFrame::RebuildPicksMenu);
    guarded(item(picks, QStringLiteral("&Customize Picks"), {}, "mnuCustomizePicks"),
            &MainFrame::ShowPicksDialog);
    picks->addSeparator();
    m_picksMenu = new PicksMenu(picks, m_settings.programFolder());
    connect(m_picksMenu, &PicksMenu::pickChosen, this, [this](const QString &address) {
        runGuarded(m_questions, [this, &address] { openPickAddress(address); });
    });
    guarded(
        item(picks, QStringLiteral("&Dorvane"), QKeySequence(Qt::CTRL | Qt::Key_M), "mnuDorvane"),
        &MainFrame::dorvane);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    m_windowMenu->menuAction()->setObjectName(QStringLiteral("mnuWindowMenu"));
    connect(item(m_windowMenu, QStringLiteral("&Cascade"), {}, "mnuCascade"), &QAction::triggered,
            this, &MainFrame::cascade);
    connect(item(m_windowMenu, QStringLiteral("&Tile Horizontal"), {}, "mnuTileHorizontal"),
            &QAction::triggered, this, &MainFrame::tileHorizontal);
    connect(item(m_windowMenu, QStringLiteral("&Tile Vertical"), {}, "mnuTileVertical"),
            &QAction::triggered, this, &MainFrame::tileVertical);
    connect(item(m_windowMenu, QStringLiteral("&Arrange Icons"), {}, "mnuArrangeIcons"),
            &QAction::triggered, this, &MainFrame::arrangeIcons);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainFrame::rebuildWindowList);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    guarded(item(help, QStringLiteral("&About"), QKeySequence(Qt::Key_F1), "mnuAbout"),
            &MainFrame::ShowAbout);
    help->addSeparator();
    guarded(item(help, QStringLiteral("&Report Bug"), {}, "mnuReportBug"), &MainFrame::reportBug);
    help->addSeparator();
    guarded(item(help, QStringLiteral("&Check for BETA updates"), {}, "mnuBETA"),
            &MainFrame::checkForBetaUpdates);

    // The order in which the items are switched.
    m_pageItems = {current->menuAction(), addPickItem, saveFile,   print,  edit->menuAction(),
                   m_navigationToolbar,   source,      properties, history};
    m_windowItems = m_windowMenu->menuAction();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainFrame::onSubWindowActivated);
}

void MainFrame::EnablePageMenus()
{
    for (QAction *action : std::as_const(m_pageItems)) {
        if (!action->isEnabled() && !Menus::isPending(action))
            action->setEnabled(true);
    }
    if (!m_picksMenu->itemsEnabled())
        m_picksMenu->setItemsEnabled(true);
    m_windowItems->setEnabled(true);
}

void MainFrame::DisablePageMenus()
{
    for (QAction *action : std::as_const(m_pageItems)) {
        if (action->isEnabled())
            action->setEnabled(false);
    }
    if (m_picksMenu->itemsEnabled())
        m_picksMenu->setItemsEnabled(false);
    m_windowItems->setEnabled(false);
}

QWidget *MainFrame::activeChild() const
{
    if (!isVisible())
        return nullptr;
    QMdiSubWindow *sub = m_mdi->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

WebView *MainFrame::activeView() const
{
    QWidget *child = activeChild();
    if (auto *window = qobject_cast<BrowserWindow *>(child))
        return &window->view();
    if (auto *download = qobject_cast<DownloadWindow *>(child))
        return &download->view();
    return nullptr;
}

void MainFrame::menuStateStep()
{
    if (activeChild())
        EnablePageMenus();
    else
        DisablePageMenus();
}

void MainFrame::activateChild(QMdiSubWindow *sub)
{
    if (!sub)
        return;
    m_mdi->setActiveSubWindow(sub);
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
    const auto usable = [child](QWidget *w) {
        return w && child->isAncestorOf(w) && w->isVisibleTo(child) && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget *focus = focusWidget();
    if (focus && sub->isAncestorOf(focus))
        return;
    QWidget *target = child->focusWidget();
    if (!usable(target)) {
        auto *browser = qobject_cast<BrowserWindow *>(child);
        target = browser ? browser->addressBox() : nullptr;
    }
    for (QWidget *w = child->nextInFocusChain(); !usable(target) && w != child;
         w = w->nextInFocusChain())
        target = w;
    (usable(target) ? target : child)->setFocus(Qt::OtherFocusReason);
}

void MainFrame::onSubWindowActivated(QMdiSubWindow *sub)
{
    if (sub) {
        if (auto *window = qobject_cast<MultiWindow *>(sub->widget()))
            m_navigationToolbar->setChecked(window->layoutTwips().stripVisible);
    }
    menuStateStep();
}

void MainFrame::toggleNavigationToolbar()
{
    auto *window = qobject_cast<MultiWindow *>(activeChild());
    if (!window) {
        if (activeChild())
            m_questions.warn(QStringLiteral("Wrong Window!"),
                             QStringLiteral("This property does not apply to the current Web "
                                            "Velmer Window..."));
        return;
    }
    window->toggleMultiToolbar();
    m_navigationToolbar->setChecked(window->layoutTwips().stripVisible);
}

void MainFrame::ShowAbout()
{
    if (!m_about)
        m_about = new AboutBox(this);
    bringForward(m_about);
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
    if (target == WindowKind::Multi) {
        MultiWindow *window = createMultiWindow();
        window->takeVisitsFrom(source);
        showMultiWindow(window);
        EnablePageMenus();
        return;
    }
    auto *window = new ClassicWindow(services());
    m_classics.append(window);
    window->browser().takeVisitsFrom(source);
    m_lifetime.raiseCount();
}

void MainFrame::OpenDownload(const QString &address, WindowKind from)
{
    auto *window = new DownloadWindow(m_views, m_settings.value(), m_questions, address);
    if (from == WindowKind::Classic) {
        m_downloads.append(window);
        window->show();
        return;
    }
    QMdiSubWindow *sub =
        m_mdi->addSubWindow(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(Icons::program());
    sub->show();
}

void MainFrame::openFile()
{
    const QString address = PageCommands::askForLocalPage(m_questions);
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
    PageCommands::showProperties(window->view(), this);
}

PadWindow *MainFrame::OpenPad(const QString &text, const QString &fileName)
{
    auto *pad = new PadWindow(services());
    if (!text.isEmpty() || !fileName.isEmpty())
        pad->setDocument(text, fileName);
    m_pads.append(pad);
    pad->show();
    m_lifetime.raiseCount();
    return pad;
}

void MainFrame::ShowHistory()
{
    if (!m_history) {
        auto *window = new HistoryWindow(m_settings.programFolder(), m_questions, *this);
        m_history = window;
        window->loadList();
    }
    bringForward(m_history);
}

void MainFrame::ShowOptions()
{
    if (!m_options) {
        SecretStore *secrets = m_settings.secretStore();
        auto *dialog =
            new OptionsDialog(m_settings, m_questions, secrets ? *secrets : m_noSecretStore,
                              OptionsDialog::Variant::MainProgram, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &OptionsDialog::picksChanged, this, &MainFrame::SetPicksChanged);
        connect(dialog, &OptionsDialog::backgroundChanged, this, &MainFrame::SetBackgroundChanged);
        m_options = dialog;
    }
    bringForward(m_options);
}

// The list editors load their files when created; a shown one is brought forward as it is.
void MainFrame::ShowAntiSiteOptions()
{
    if (!m_antiSite) {
        m_antiSite = new AntiSiteDialog(m_settings.programFolder(), m_questions, this);
        m_antiSite->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(m_antiSite);
}

void MainFrame::ShowDownloadExtensions()
{
    if (!m_extensions) {
        m_extensions = new DownloadExtensionsDialog(m_settings.programFolder(), m_questions, this);
        m_extensions->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(m_extensions);
}

void MainFrame::ShowPicksDialog()
{
    if (!m_picks) {
        auto *dialog = new PicksDialog(m_settings.programFolder(), m_questions, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::accepted, this, &MainFrame::SetPicksChanged);
        m_picks = dialog;
    }
    bringForward(m_picks);
}

void MainFrame::ShowBackgroundOptions()
{
    if (!m_background) {
        auto *dialog = new BackgroundDialog(m_settings.programFolder(), m_questions, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &BackgroundDialog::backgroundChanged, this,
                &MainFrame::SetBackgroundChanged);
        connect(dialog, &BackgroundDialog::backgroundWithdrawn, this,
                &MainFrame::ClearBackgroundChanged);
        m_background = dialog;
    }
    bringForward(m_background);
}

void MainFrame::SetBackgroundChanged()
{
    m_backgroundRequest->set();
}

void MainFrame::ClearBackgroundChanged()
{
    m_backgroundRequest->clear();
}

bool MainFrame::BackgroundChanged() const
{
    return m_backgroundRequest->BackgroundChanged();
}

QColor MainFrame::backgroundColor() const
{
    return m_backgroundArea->color();
}

QImage MainFrame::backgroundPicture() const
{
    return m_backgroundArea->picture();
}

void MainFrame::LoadBackground()
{
    const Background::Content content = Background::read(m_settings.programFolder());
    if (content.color)
        m_backgroundArea->setColor(frameColor(*content.color));
    // A file without a second line leaves the picture as it is.
    if (!content.picture)
        return;
    const QString &picture = *content.picture;
    if (picture.isEmpty()) {
        m_backgroundArea->setPicture({});
        return;
    }
    if (!QFileInfo(picture).isFile()) {
        m_questions.warn(QStringLiteral("Background not found"),
                         QStringLiteral("Background image '") + picture +
                             QStringLiteral("' was not found."));
        return;
    }
    QImageReader reader(picture);
    const QImage image = reader.read();
    if (image.isNull()) {
        ShowUnknownError(m_questions, 481,
                         QStringLiteral("Invalid picture: ") + reader.errorString());
        return;
    }
    m_backgroundArea->setPicture(image);
}

void MainFrame::SetPicksChanged()
{
    m_picksChanged = true;
    servePicksChanged();
}

void MainFrame::servePicksChanged()
{
    if (m_picksChanged)
        RebuildPicksMenu();
    m_picksChanged = false;
}

void MainFrame::RebuildPicksMenu()
{
    m_picksMenu->RebuildPicksMenu();
}

void MainFrame::addPick()
{
    WebView *view = activeView();
    if (!view)
        return;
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

void MainFrame::bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void MainFrame::dorvane()
{
    auto *window = qobject_cast<BrowserWindow *>(activeChild());
    if (!window) {
        OpenMultiWindow();
        window = qobject_cast<BrowserWindow *>(activeChild());
        if (!window)
            return;
    }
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
    showMultiWindow(window);
    WebView &view = window->view();
    writeProxySettings(m_settings.value(), view);
    view.setPageURL(address);
    view.setStartURL(address);
}

QAction *MainFrame::menuItem(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void MainFrame::FrameLoad()
{
    m_loaded = true;
    if (!m_frameLoadedOnce) {
        m_frameLoadedOnce = true;
        m_lifetime.raiseCount();
        if (Background::fileExists(m_settings.programFolder()))
            LoadBackground();
        StartUp();
        RebuildPicksMenu();
        return;
    }
    m_lifetime.raiseCount();
    m_counted = true;
    const QString folder = m_settings.programFolder();
    // A failed default write (a read-only folder) leaves the frame as it was.
    if (!Background::fileExists(folder))
        Background::writeDefault(folder);
    if (Background::fileExists(folder))
        LoadBackground();
    // The menu kept the items of the frame's last load; bring them up to date.
    RebuildPicksMenu();
}

void MainFrame::StartUp()
{
    m_settings.load();
    if (m_settings.value().StartStyle != QLatin1String(SettingsFile::ClassicStyle)) {
        showFrameMaximised();
        m_counted = true;
        OpenMultiWindow();
    } else {
        auto *window = new ClassicWindow(services());
        m_classics.append(window);
    }
    m_lifetime.setOpenWindowCount(1);
}

MultiWindow *MainFrame::createMultiWindow()
{
    if (!m_loaded)
        FrameLoad();
    auto *window = new MultiWindow(services());
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(Icons::program());
    const QSize size = Twips::windowSize(WindowKind::Multi);
    sub->resize(Twips::toPixels(size.width(), logicalDpiX()),
                Twips::toPixels(size.height(), logicalDpiY()));
    // Closing the last child leaves no active one; the page items follow.
    connect(sub, &QObject::destroyed, this, &MainFrame::menuStateStep, Qt::QueuedConnection);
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
    window->parentWidget()->show();
    activateChild(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
    menuStateStep();
}

BrowserWindow *MainFrame::OpenMultiWindow()
{
    MultiWindow *window = createMultiWindow();
    const Settings &settings = m_settings.value();
    WebView &view = window->view();
    writeNewWindowProxy(settings, view);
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
    auto *window = new ClassicWindow(services());
    m_classics.append(window);
    m_lifetime.raiseCount();
    return &window->browser();
}

QList<MultiWindow *> MainFrame::multiWindows() const
{
    QList<MultiWindow *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (auto *window = qobject_cast<MultiWindow *>(sub->widget()))
            windows.append(window);
    }
    return windows;
}

QList<ClassicWindow *> MainFrame::classicWindows() const
{
    QList<ClassicWindow *> windows;
    for (const QPointer<ClassicWindow> &window : m_classics) {
        if (window)
            windows.append(window);
    }
    return windows;
}

void MainFrame::exitFrame()
{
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
    m_closingByProgram = true;
    close();
    m_closingByProgram = false;
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    if (m_lifetime.isEnding()) {
        event->accept();
        return;
    }
    if (!m_closingByProgram) {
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
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized() && sub->isVisible() && sub != active)
            windows.append(sub);
    }
    if (active && !active->isMinimized() && active->isVisible())
        windows.append(active);
    if (windows.isEmpty())
        return;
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
}

void MainFrame::tileHorizontal()
{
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
            const int height = area.height() / count;
            windows[i]->setGeometry(0, i * height, area.width(), height);
        } else {
            const int width = area.width() / count;
            windows[i]->setGeometry(i * width, 0, width, area.height());
        }
    }
}

// Minimised windows in a row along the bottom of the frame.
void MainFrame::arrangeIcons()
{
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void MainFrame::rebuildWindowList()
{
    qDeleteAll(m_windowListItems);
    m_windowListItems.clear();
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListItems.append(m_windowMenu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows.at(i);
        const QString prefix =
            i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction *action = m_windowMenu->addAction(prefix + sub->windowTitle());
        action->setCheckable(true);
        action->setChecked(sub == m_mdi->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                activateChild(sub);
        });
        m_windowListItems.append(action);
    }
}
