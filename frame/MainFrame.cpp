#include "MainFrame.h"

#include "BrowserRules.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "Icons.h"
#include "MenuBuilder.h"
#include "MultiWindow.h"
#include "ProgramLifetime.h"
#include "Questions.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "UnknownError.h"
#include "WebView.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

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
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    buildMenus();
    setGeometry(Twips::toPixels(3765, logicalDpiX()), Twips::toPixels(2925, logicalDpiY()),
                Twips::toPixels(6450, logicalDpiX()), Twips::toPixels(3705, logicalDpiY()));
}

MainFrame::~MainFrame()
{
    // Views go before the engine that outlives the frame; Classic Style windows are not our
    // children, so they go here too.
    for (const QPointer<ClassicWindow> &window : std::as_const(m_classics))
        delete window.data();
}

BrowserServices MainFrame::services()
{
    return {m_settings, m_lifetime, m_questions, m_views, *this};
}

void MainFrame::buildMenus()
{
    using namespace Menus;
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *fileNew = file->addMenu(QStringLiteral("&New"));
    connect(item(fileNew, QStringLiteral("&Multi Style Window"), {}, "mnuMultiWindow"),
            &QAction::triggered, this,
            [this] { runGuarded(m_questions, [this] { OpenMultiWindow(); }); });
    connect(item(fileNew, QStringLiteral("&Classic Style Window"), {}, "mnuSingleWindow"),
            &QAction::triggered, this,
            [this] { runGuarded(m_questions, [this] { OpenClassicWindow(); }); });
    fileNew->addSeparator();
    pending(fileNew, QStringLiteral("V&elmer Pad"), {}, "mnuVelmerPad");
    file->addSeparator();
    connect(item(file, QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), "mnuExit"),
            &QAction::triggered, this,
            [this] { runGuarded(m_questions, [this] { exitFrame(); }); });

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    connect(item(m_windowMenu, QStringLiteral("&Cascade"), {}, "mnuCascade"), &QAction::triggered,
            this, &MainFrame::cascade);
    connect(item(m_windowMenu, QStringLiteral("&Tile Horizontal"), {}, "mnuTileHorizontal"),
            &QAction::triggered, this, &MainFrame::tileHorizontal);
    connect(item(m_windowMenu, QStringLiteral("&Tile Vertical"), {}, "mnuTileVertical"),
            &QAction::triggered, this, &MainFrame::tileVertical);
    connect(item(m_windowMenu, QStringLiteral("&Arrange Icons"), {}, "mnuArrangeIcons"),
            &QAction::triggered, this, &MainFrame::arrangeIcons);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainFrame::rebuildWindowList);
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
        StartUp();
        return;
    }
    m_lifetime.raiseCount();
    m_counted = true;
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

BrowserWindow *MainFrame::OpenMultiWindow()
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

    const Settings &settings = m_settings.value();
    WebView &view = window->view();
    if (!settings.ProxyServer.isEmpty())
        view.setProxyServer(settings.ProxyServer);
    view.setProxyPort(int(numericValue(settings.ProxyPort)));
    if (!settings.ProxyUser.isEmpty())
        view.setProxyUserName(settings.ProxyUser);
    if (!settings.ProxyPassword.isEmpty())
        view.setProxyPassword(settings.ProxyPassword);
    view.setStartURL(settings.HomePage);
    view.setPageURL(settings.HomePage);

    if (isHidden()) {
        // A frame left hidden by a Classic Style start counts once it is on the screen, so
        // closing the last Classic Style window does not end the program under the user's eyes.
        if (!m_counted) {
            m_counted = true;
            m_lifetime.raiseCount();
        }
        showFrameMaximised();
    }
    sub->show();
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
}

void MainFrame::cascade()
{
    m_mdi->cascadeSubWindows();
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
                m_mdi->setActiveSubWindow(sub);
        });
        m_windowListItems.append(action);
    }
}
