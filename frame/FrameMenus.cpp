/*
 * Builds the frame's whole menu bar and keeps the page-dependent items in step with the active
 * child window. build creates each item with an object name and connects it, mostly through
 * runGuarded with the questions object. Each item goes either to a MainFrame command or to a
 * PageCommands or TextControls call on the active Multi Style window. After build,
 * subWindowActivated drives menuStateStep, which switches the page items, the picks items and the
 * Window menu together; the Window menu also rebuilds its list of open windows each time it opens.
 * build must run before any other member, since they use the actions and the PicksMenu it creates.
 */
#include "FrameMenus.h"

#include "MainFrame.h"
#include "MenuBuilder.h"
#include "MultiWindow.h"
#include "PageCommands.h"
#include "PicksMenu.h"
#include "Questions.h"
#include "TextControls.h"
#include "UnknownError.h"
#include "WebView.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <functional>

// Parented to the frame, which deletes it. mdi and questions are kept by reference and must
// outlive it.
FrameMenus::FrameMenus(MainFrame &frame, QMdiArea &mdi, Questions &questions)
    : QObject(&frame), m_frame(frame), m_mdi(mdi), m_questions(questions)
{
}

void FrameMenus::build(QMenuBar *bar, const QString &programFolder)
{
    using namespace Menus;
    // Page items act on the active child window and are enabled only while there is one.
    auto page = [this](QAction *action) {
        m_pageItems.append(action);
        return action;
    };
    // handler is a plain function pointer, so only capture-free lambdas fit; the frame is passed
    // in when the item is triggered.
    auto guarded = [this](QAction *action, void (*handler)(MainFrame &)) {
        connect(action, &QAction::triggered, this, [this, handler] {
            runGuarded(m_questions, [this, handler] { handler(m_frame); });
        });
    };
    // A page command on the active Multi Style window; nothing when there is none.
    auto onActive = [this](QAction *action, std::function<void(MultiWindow &)> command) {
        // command is copied into the connection's lambda. The inner lambda borrows that copy,
        // which lives as long as the connection does.
        connect(action, &QAction::triggered, this, [this, command] {
            runGuarded(m_questions, [this, &command] {
                // An active child that is not a MultiWindow, or no child at all, makes the item do
                // nothing, with no warning.
                if (auto *window = qobject_cast<MultiWindow *>(m_frame.activeChild()))
                    command(*window);
            });
        });
    };

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    QMenu *fileNew = file->addMenu(QStringLiteral("&New"));
    connect(item(fileNew, QStringLiteral("&Multi Style Window"), {}, "mnuMultiWindow"),
            &QAction::triggered, this,
            [this] { runGuarded(m_questions, [this] { m_frame.OpenMultiWindow(); }); });
    connect(item(fileNew, QStringLiteral("&Classic Style Window"), {}, "mnuSingleWindow"),
            &QAction::triggered, this,
            [this] { runGuarded(m_questions, [this] { m_frame.OpenClassicWindow(); }); });
    fileNew->addSeparator();
    connect(item(fileNew, QStringLiteral("V&elmer Pad"), {}, "mnuVelmerPad"), &QAction::triggered,
            this, [this] { runGuarded(m_questions, [this] { m_frame.OpenPad(); }); });
    fileNew->addSeparator();
    // One helper serves both private items; the window kind is fixed when each item is connected.
    const auto openPrivate = [this](WindowKind kind) {
        runGuarded(m_questions, [this, kind] { m_frame.OpenPrivateWindow(kind); });
    };
    connect(
        item(fileNew, QStringLiteral("&Private Multi Style Window"), {}, "mnuPrivateMultiWindow"),
        &QAction::triggered, this, [openPrivate] { openPrivate(WindowKind::Multi); });
    connect(item(fileNew, QStringLiteral("Pri&vate Classic Style Window"), {},
                 "mnuPrivateClassicWindow"),
            &QAction::triggered, this, [openPrivate] { openPrivate(WindowKind::Classic); });
    QMenu *current = file->addMenu(QStringLiteral("Open &Current File in"));
    // The submenu's own action is what gets enabled and disabled, greying the whole submenu at
    // once.
    current->menuAction()->setObjectName(QStringLiteral("mnuopencurrent"));
    page(current->menuAction());
    const auto openCurrent = [this](WindowKind target) {
        runGuarded(m_questions, [this, target] {
            // Only a Multi Style window can be the source.
            if (auto *source = qobject_cast<MultiWindow *>(m_frame.activeChild()))
                m_frame.OpenCurrentFileIn(*source, target);
        });
    };
    connect(item(current, QStringLiteral("&Multi Style Window"), {}, "mnuMutlicurr"),
            &QAction::triggered, this, [openCurrent] { openCurrent(WindowKind::Multi); });
    connect(item(current, QStringLiteral("&Classic Style Window"), {}, "mnuSinglecurrent"),
            &QAction::triggered, this, [openCurrent] { openCurrent(WindowKind::Classic); });
    current->addSeparator();
    // Runs the same command as View Source Code under View.
    onActive(item(current, QStringLiteral("V&elmer Pad"), {}, "mnuVelmerPad2"),
             [this](MultiWindow &window) { PageCommands::viewSource(window.view(), m_frame); });
    guarded(
        item(file, QStringLiteral("&Open File"), QKeySequence(Qt::CTRL | Qt::Key_O), "mnuOpenFile"),
        [](MainFrame &frame) { frame.openFile(); });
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
    // The same update check also sits under Help.
    guarded(item(file, QStringLiteral("&Check for BETA updates"), {}, "mnuBETAupd"),
            [](MainFrame &frame) { frame.checkForBetaUpdates(); });
    file->addSeparator();
    guarded(item(file, QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), "mnuExit"),
            [](MainFrame &frame) { frame.exitFrame(); });
    file->addSeparator();
    guarded(item(file, QStringLiteral("&Restore Last Session"), {}, "mnuRestoreSession"),
            [](MainFrame &frame) { frame.RestoreLastSession(); });

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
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
    // Not tied to a Multi Style window and not run through runGuarded: it acts on whichever widget
    // has the application's focus.
    connect(item(edit, QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete), "mnuDelete"),
            &QAction::triggered, this, [] { TextControls::remove(QApplication::focusWidget()); });
    edit->addSeparator();
    onActive(item(edit, QStringLiteral("&Find"), {}, "mnuFind"),
             [](MultiWindow &window) { PageCommands::find(window.view()); });
    edit->addSeparator();
    // Select All works on the page view, unlike the cut, copy and paste items, which work on the
    // focused control.
    onActive(item(edit, QStringLiteral("&Select All"), QKeySequence(Qt::CTRL | Qt::Key_A),
                  "mnuSelectAll"),
             [](MultiWindow &window) { window.view().SelectAllText(); });
    // The time is read when the item is triggered and handed to TextControls with the focused
    // control.
    onActive(item(edit, QStringLiteral("Time/D&ate"), {}, "mnuTimeDate"), [](MultiWindow &window) {
        TextControls::insertTimeDate(window.focusWidget(), QDateTime::currentDateTime());
    });

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    m_navigationToolbar = item(view, QStringLiteral("&Navigation Toolbar"), {}, "mnunavtoolb");
    m_navigationToolbar->setCheckable(true);
    // Starts ticked; onSubWindowActivated then sets it from each Multi Style window's strip.
    m_navigationToolbar->setChecked(true);
    // A checkable item flips its tick itself; the toggle decides the tick instead.
    connect(m_navigationToolbar, &QAction::triggered, this, [this] {
        // Trace: the item is ticked and clicked, Qt unticks it, and this line ticks it again.
        // toggleNavigationToolbar then sets it from the strip, or leaves it ticked when no Multi
        // Style window is active.
        m_navigationToolbar->setChecked(!m_navigationToolbar->isChecked());
        runGuarded(m_questions, [this] { toggleNavigationToolbar(); });
    });
    view->addSeparator();
    QAction *source = item(view, QStringLiteral("&View Source Code"), {}, "mnuSourceCode");
    onActive(source,
             [this](MultiWindow &window) { PageCommands::viewSource(window.view(), m_frame); });
    QAction *properties =
        item(view, QStringLiteral("P&age Properties"), QKeySequence(Qt::Key_F12), "mnuprop");
    // Properties and history go through the frame whatever kind of child is active.
    guarded(properties, [](MainFrame &frame) { frame.showProperties(); });
    view->addSeparator();
    QAction *history =
        item(view, QStringLiteral("&Previous Velms"), QKeySequence(Qt::CTRL | Qt::Key_H), "mnuHis");
    guarded(history, [](MainFrame &frame) { frame.ShowHistory(); });

    QMenu *options = bar->addMenu(QStringLiteral("&Options"));
    guarded(item(options, QStringLiteral("&Anti Site Options"), {}, "mnuAntiSite"),
            [](MainFrame &frame) { frame.ShowAntiSiteOptions(); });
    options->addSeparator();
    guarded(item(options, QStringLiteral("&Download Extensions"), {}, "mnuDownloadExt"),
            [](MainFrame &frame) { frame.ShowDownloadExtensions(); });
    guarded(item(options, QStringLiteral("&Background"), {}, "mnuBackground"),
            [](MainFrame &frame) { frame.ShowBackgroundOptions(); });
    guarded(item(options, QStringLiteral("&Options"), QKeySequence(Qt::Key_F2), "mnuOptions"),
            [](MainFrame &frame) { frame.ShowOptions(); });

    QMenu *picks = bar->addMenu(QStringLiteral("&Picks"));
    picks->setObjectName(QStringLiteral("mnuPicks"));
    QAction *addPickItem = item(picks, QStringLiteral("&Add URL to Picks"),
                                QKeySequence(Qt::SHIFT | Qt::Key_F1), "mnuAdd");
    // Connected straight to the frame's slot, without runGuarded.
    connect(addPickItem, &QAction::triggered, &m_frame, &MainFrame::addPick);
    guarded(item(picks, QStringLiteral("&Update Picks"), QKeySequence(Qt::CTRL | Qt::Key_U),
                 "mnuUpdatePicks"),
            [](MainFrame &frame) { frame.RebuildPicksMenu(); });
    guarded(item(picks, QStringLiteral("&Customize Picks"), {}, "mnuCustomizePicks"),
            [](MainFrame &frame) { frame.ShowPicksDialog(); });
    picks->addSeparator();
    m_picksMenu = new PicksMenu(picks, programFolder);
    // Choosing a pick opens its address through the frame, under runGuarded.
    connect(m_picksMenu, &PicksMenu::pickChosen, this, [this](const QString &address) {
        runGuarded(m_questions, [this, &address] { m_frame.openPickAddress(address); });
    });
    guarded(
        item(picks, QStringLiteral("&Dorvane"), QKeySequence(Qt::CTRL | Qt::Key_M), "mnuDorvane"),
        [](MainFrame &frame) { frame.dorvane(); });

    m_windowMenu = bar->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    m_windowMenu->menuAction()->setObjectName(QStringLiteral("mnuWindowMenu"));
    connect(item(m_windowMenu, QStringLiteral("&Cascade"), {}, "mnuCascade"), &QAction::triggered,
            &m_frame, &MainFrame::cascade);
    connect(item(m_windowMenu, QStringLiteral("&Tile Horizontal"), {}, "mnuTileHorizontal"),
            &QAction::triggered, &m_frame, &MainFrame::tileHorizontal);
    connect(item(m_windowMenu, QStringLiteral("&Tile Vertical"), {}, "mnuTileVertical"),
            &QAction::triggered, &m_frame, &MainFrame::tileVertical);
    connect(item(m_windowMenu, QStringLiteral("&Arrange Icons"), {}, "mnuArrangeIcons"),
            &QAction::triggered, &m_frame, &MainFrame::arrangeIcons);
    // The numbered window list is rebuilt each time the menu is about to open, so it never goes
    // stale.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &FrameMenus::rebuildWindowList);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    guarded(item(help, QStringLiteral("&About"), QKeySequence(Qt::Key_F1), "mnuAbout"),
            [](MainFrame &frame) { frame.ShowAbout(); });
    help->addSeparator();
    guarded(item(help, QStringLiteral("&Report Bug"), {}, "mnuReportBug"),
            [](MainFrame &frame) { frame.reportBug(); });
    help->addSeparator();
    guarded(item(help, QStringLiteral("&Check for BETA updates"), {}, "mnuBETA"),
            [](MainFrame &frame) { frame.checkForBetaUpdates(); });

    // The order in which the items are switched.
    m_pageItems = {current->menuAction(), addPickItem, saveFile,   print,  edit->menuAction(),
                   m_navigationToolbar,   source,      properties, history};
    // The Window menu's own action is switched as a whole, so the arranging items above cannot be
    // reached while no child is active.
    m_windowItems = m_windowMenu->menuAction();
    // Connected last, because onSubWindowActivated uses the toolbar action, the picks menu and the
    // lists built above.
    connect(&m_mdi, &QMdiArea::subWindowActivated, this, &FrameMenus::onSubWindowActivated);
}

void FrameMenus::EnablePageMenus()
{
    for (QAction *action : std::as_const(m_pageItems)) {
        // Actions that Menus::isPending reports are left disabled; only disabled actions are
        // touched.
        if (!action->isEnabled() && !Menus::isPending(action))
            action->setEnabled(true);
    }
    if (!m_picksMenu->itemsEnabled())
        m_picksMenu->setItemsEnabled(true);
    m_windowItems->setEnabled(true);
}

void FrameMenus::DisablePageMenus()
{
    // Unlike EnablePageMenus, every page item is turned off, pending or not.
    for (QAction *action : std::as_const(m_pageItems)) {
        if (action->isEnabled())
            action->setEnabled(false);
    }
    if (m_picksMenu->itemsEnabled())
        m_picksMenu->setItemsEnabled(false);
    m_windowItems->setEnabled(false);
}

void FrameMenus::menuStateStep()
{
    // Any active child enables the page menus, whatever its kind; the commands themselves check
    // for a Multi Style window.
    if (m_frame.activeChild())
        EnablePageMenus();
    else
        DisablePageMenus();
}

void FrameMenus::onSubWindowActivated(QMdiSubWindow *sub)
{
    // sub is null when no subwindow is active, and then only the menu state is updated. For a
    // window that is not Multi Style, the tick keeps its last value.
    if (sub) {
        if (auto *window = qobject_cast<MultiWindow *>(sub->widget()))
            m_navigationToolbar->setChecked(window->layoutTwips().stripVisible);
    }
    menuStateStep();
}

void FrameMenus::toggleNavigationToolbar()
{
    auto *window = qobject_cast<MultiWindow *>(m_frame.activeChild());
    // With no active child nothing happens; a child of another kind gets the Wrong Window warning.
    if (!window) {
        if (m_frame.activeChild())
            m_questions.warn(QStringLiteral("Wrong Window!"),
                             QStringLiteral("This property does not apply to the current Web "
                                            "Velmer Window..."));
        return;
    }
    window->toggleMultiToolbar();
    // The tick follows the strip's state after the toggle, rather than being flipped blindly.
    m_navigationToolbar->setChecked(window->layoutTwips().stripVisible);
}

void FrameMenus::rebuildWindowList()
{
    // Deletes the separator and window actions added last time, which also takes them out of the
    // menu; the arranging items are kept.
    qDeleteAll(m_windowListItems);
    m_windowListItems.clear();
    const QList<QMdiSubWindow *> windows = m_mdi.subWindowList();
    // With no windows there is no separator and no list.
    if (windows.isEmpty())
        return;
    m_windowListItems.append(m_windowMenu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows.at(i);
        // Only the first nine get a keyboard mnemonic: index 0 gives "&1 ", index 8 "&9 ", and
        // index 9 just "10 ".
        const QString prefix =
            i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction *action = m_windowMenu->addAction(prefix + sub->windowTitle());
        action->setCheckable(true);
        // The active subwindow is shown ticked.
        action->setChecked(sub == m_mdi.activeSubWindow());
        // sub is guarded because a window may close between the menu being built and the item
        // being chosen.
        connect(action, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                m_frame.activateChild(sub);
        });
        m_windowListItems.append(action);
    }
}
