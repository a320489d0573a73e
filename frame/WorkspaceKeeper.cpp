#include "WorkspaceKeeper.h"

#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "PadWindow.h"
#include "PathFunctions.h"
#include "Questions.h"
#include "VisitList.h"
#include "WorkspaceSaver.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {
// How long a lock file that cannot be read may still be one being written.
constexpr int UnreadableLockSeconds = 10;
const QString RestoreTitle = QStringLiteral("Restore Session");
const QString RestoreText = QStringLiteral("Restore the windows of your last session?");
const QString UnreadableText =
    QStringLiteral("The windows of your last session could not be read (%1), so Web Velmer "
                   "starts without them.");
const QString MissingText = QStringLiteral(
    "The windows of your last session could not be found, so Web Velmer starts without them.");
const QString NothingText = QStringLiteral("There is no last session to restore.");

Workspace::State stateOf(const QWidget *window)
{
    if (window->isMinimized())
        return Workspace::State::Minimized;
    if (window->isMaximized())
        return Workspace::State::Maximized;
    return Workspace::State::Normal;
}

// Where a browser window stands: its sub-window in the frame, or its own top-level window.
QWidget *holderOf(BrowserWindow *window)
{
    return window->kind() == WindowKind::Multi ? window->parentWidget() : window->window();
}

BrowserWindow *browserIn(QWidget *window)
{
    if (auto *classic = qobject_cast<ClassicWindow *>(window))
        return &classic->browser();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window))
        return qobject_cast<MultiWindow *>(sub->widget());
    return nullptr;
}
} // namespace

WorkspaceKeeper::WorkspaceKeeper(MainFrame &frame, const QString &programFolder,
                                 Questions &questions)
    : QObject(&frame), m_frame(frame), m_folder(programFolder), m_questions(questions),
      m_saver(std::make_unique<WorkspaceSaver>(programFolder, [this] { return snapshot(); }))
{
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(RestWaitMs);
    m_frame.installEventFilter(this);
    m_order.append(&m_frame);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now)
            brought(now->window());
    });
    connect(m_frame.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (BrowserWindow *window = browserIn(sub))
            loadIfInSight(window);
        changed();
    });
}

WorkspaceKeeper::~WorkspaceKeeper()
{
    // An end that did not come through endCleanly (the application was told to quit) is no
    // crash either; what was last written stays.
    if (m_lock)
        m_lock->unlock();
}

QString WorkspaceKeeper::lockPath() const
{
    return QDir(m_folder).filePath(QLatin1String(LockFileName));
}

bool WorkspaceKeeper::takeLock()
{
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Held for as long as the program runs: only a gone process makes it stale, never its age.
    m_lock->setStaleLockTime(0);
    qint64 pid = 0;
    QString host, application;
    const QFileInfo file(lockPath());
    if (file.exists()) {
        const bool readable = m_lock->getLockInfo(&pid, &host, &application) && pid > 0;
        // A lock naming this very process is one a killed run left under a number that came
        // round again (a container's fresh process table). One that cannot be read is what a
        // power cut leaves of it, unless a program is still writing it this moment. Either
        // way no program holds it, and without this it would never be taken again.
        const bool writtenJustNow =
            file.lastModified().secsTo(QDateTime::currentDateTime()) < UnreadableLockSeconds;
        if (pid == QCoreApplication::applicationPid() || (!readable && !writtenJustNow))
            m_lock->removeStaleLockFile();
    }
    return m_lock->tryLock(0);
}

bool WorkspaceKeeper::askAtStart()
{
    const bool cutShort = QFileInfo::exists(lockPath());
    m_keeping = takeLock();
    if (!m_keeping)
        return false;
    QString error;
    m_last = Workspace::read(m_folder, &error);
    if (!error.isEmpty())
        m_questions.warn(RestoreTitle, UnreadableText.arg(error));
    else if (cutShort && !m_last)
        m_questions.warn(RestoreTitle, MissingText);
    if (m_last && m_last->windows.isEmpty())
        m_last.reset();
    return cutShort && m_last && m_questions.askYesNo(RestoreTitle, RestoreText);
}

int WorkspaceKeeper::restoreAtStart()
{
    if (!lastSessionAvailable())
        return 0;
    m_lastRestored = true;
    return restore(*m_last, true);
}

void WorkspaceKeeper::restoreLastSession()
{
    if (!lastSessionAvailable()) {
        m_questions.warn(RestoreTitle, NothingText);
        return;
    }
    m_lastRestored = true;
    restore(*m_last, false);
}

int WorkspaceKeeper::restore(const Workspace::Content &content, bool atStart)
{
    const auto multis =
        std::count_if(content.windows.begin(), content.windows.end(),
                      [](const auto &w) { return w.kind == Workspace::Kind::Multi; });
    if (atStart && multis > 0)
        m_frame.showFrameAt(content.frameGeometry, content.frameState);
    // The window in front comes first and asks for its page at once; the others follow once
    // that page is shown, so a large workspace shows its first page as soon as one window
    // would. (Made in the same turn, they would hold up the engine, which works on this
    // thread.)
    qsizetype front = -1;
    for (qsizetype i = content.windows.size() - 1; i >= 0 && front < 0; --i) {
        const Workspace::Window &saved = content.windows.at(i);
        if (saved.kind != Workspace::Kind::Pad && saved.state != Workspace::State::Minimized)
            front = i;
    }
    if (front < 0)
        return makeWindows(content, -1, nullptr);
    BrowserWindow *first = makeBrowser(content.windows.at(front));
    first->loadRestoredPage();
    m_pendingRest = std::make_shared<Workspace::Content>(content);
    const auto rest = [this, front, first = QPointer<BrowserWindow>(first)] {
        if (!m_pendingRest)
            return;
        const std::shared_ptr<Workspace::Content> content = std::move(m_pendingRest);
        m_restTimer.stop();
        makeWindows(*content, front, first);
    };
    connect(
        &first->view(), &WebView::PageShowing, this, [rest] { QTimer::singleShot(0, rest); },
        Qt::SingleShotConnection);
    // A page that is slow to come does not keep the others away for long.
    m_restTimer.callOnTimeout(this, rest, Qt::SingleShotConnection);
    m_restTimer.start();
    return int(content.windows.size());
}

BrowserWindow *WorkspaceKeeper::makeBrowser(const Workspace::Window &saved)
{
    const bool multi = saved.kind == Workspace::Kind::Multi;
    BrowserWindow *window =
        m_frame.openRestoredWindow(multi ? WindowKind::Multi : WindowKind::Classic);
    window->restoreVisits(saved.visits, saved.position, saved.zoom);
    if (!multi) {
        placeTopLevel(window->window(), saved);
        return window;
    }
    QWidget *sub = window->parentWidget();
    QRect place = saved.geometry;
    if (!place.isValid() || !m_frame.mdiArea()->viewport()->rect().intersects(place))
        place.moveTopLeft({0, 0});
    if (place.isValid())
        sub->setGeometry(place);
    m_normal.insert(sub, sub->geometry());
    if (saved.state == Workspace::State::Minimized)
        sub->showMinimized();
    else if (saved.state == Workspace::State::Maximized)
        sub->showMaximized();
    return window;
}

int WorkspaceKeeper::makeWindows(const Workspace::Content &content, qsizetype front,
                                 BrowserWindow *made)
{
    // Back to front, each new window in front of the last: the stacking comes back as it was.
    QList<QWidget *> stack;
    QList<QPair<BrowserWindow *, int>> browsers;
    int count = 0;
    for (qsizetype i = 0; i < content.windows.size(); ++i) {
        const Workspace::Window &saved = content.windows.at(i);
        if (i == front) {
            if (made)
                stack.append(holderOf(made));
            continue;
        }
        if (saved.kind == Workspace::Kind::Pad) {
            // A file gone since is a window with nothing to show.
            if (!saved.fileName.isEmpty() && !FileExists(saved.fileName))
                continue;
            PadWindow *pad = m_frame.OpenPad();
            if (!saved.fileName.isEmpty())
                pad->document().reopen(saved.fileName);
            placeTopLevel(pad, saved);
            stack.append(pad);
            ++count;
            continue;
        }
        BrowserWindow *window = makeBrowser(saved);
        stack.append(holderOf(window));
        browsers.append({window, saved.zoom});
        ++count;
    }
    if (made) {
        // The window made first goes back to its place in the stack.
        for (QWidget *window : std::as_const(stack)) {
            window->raise();
            if (!window->isWindow())
                m_frame.raise();
        }
        if (made->kind() == WindowKind::Multi) {
            m_frame.mdiArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow *>(made->parentWidget()));
            m_frame.activateWindow();
        } else {
            made->window()->activateWindow();
        }
    }
    // In sight at once: the frame's front window and every Classic Style window on the
    // screen. The rest load when they are first brought up.
    BrowserWindow *inFront = browserIn(m_frame.mdiArea()->currentSubWindow());
    for (const auto &[window, zoom] : std::as_const(browsers)) {
        const bool shown = !holderOf(window)->isMinimized() &&
                           (window->kind() == WindowKind::Classic || window == inFront);
        if (shown)
            window->loadRestoredPage();
        else if (window->restoredPageWaiting())
            m_waiting.insert(window, zoom);
    }
    changed();
    return count;
}

void WorkspaceKeeper::placeTopLevel(QWidget *window, const Workspace::Window &saved)
{
    QRect place = saved.geometry;
    // A place on a screen that is no longer there moves onto the one that is.
    const bool onAScreen = place.isValid() && QGuiApplication::screenAt(place.center());
    if (place.isValid() && !onAScreen) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            place.moveTopLeft(screen->availableGeometry().topLeft());
    }
    if (place.isValid())
        window->setGeometry(place);
    if (saved.state == Workspace::State::Minimized)
        window->showMinimized();
    else if (saved.state == Workspace::State::Maximized)
        window->showMaximized();
}

void WorkspaceKeeper::watch(QWidget *window)
{
    BrowserWindow *browser = browserIn(window);
    // A private window is followed by nobody: it is never written.
    if (browser && browser->isPrivate())
        return;
    window->installEventFilter(this);
    brought(window->isWindow() ? window : &m_frame);
    connect(window, &QObject::destroyed, this, [this, window] {
        m_normal.remove(window);
        changed();
    });
    if (browser) {
        connect(&browser->view(), &WebView::PageShowing, this, &WorkspaceKeeper::changed);
        connect(&browser->view(), &WebView::zoomChanged, this, &WorkspaceKeeper::changed);
        connect(&browser->visits(), &VisitList::changed, this, &WorkspaceKeeper::changed);
        connect(browser, &QObject::destroyed, this, [this, browser] { m_waiting.remove(browser); });
    } else if (auto *pad = qobject_cast<PadWindow *>(window)) {
        connect(&pad->document(), &PadDocument::fileNameChanged, this, &WorkspaceKeeper::changed);
    }
    changed();
}

bool WorkspaceKeeper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide: {
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() && stateOf(window) == Workspace::State::Normal &&
            window->isVisible())
            m_normal.insert(window, window->geometry());
        if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Show) {
            if (BrowserWindow *browser = browserIn(window))
                loadIfInSight(browser);
        }
        changed();
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void WorkspaceKeeper::loadIfInSight(BrowserWindow *window)
{
    if (!m_waiting.contains(window))
        return;
    QWidget *holder = holderOf(window);
    const bool inSight =
        holder->isVisible() && !holder->isMinimized() &&
        (window->kind() == WindowKind::Classic || m_frame.mdiArea()->currentSubWindow() == holder);
    if (!inSight)
        return;
    m_waiting.remove(window);
    window->loadRestoredPage();
}

void WorkspaceKeeper::loadShownWindows()
{
    const QList<BrowserWindow *> waiting = m_waiting.keys();
    for (BrowserWindow *window : waiting) {
        QWidget *holder = holderOf(window);
        if (holder->isVisible() && !holder->isMinimized()) {
            m_waiting.remove(window);
            window->loadRestoredPage();
        }
    }
}

void WorkspaceKeeper::brought(QWidget *topLevel)
{
    // Focus moving within the window in front changes nothing worth a write.
    if (!topLevel || (!m_order.isEmpty() && m_order.last() == topLevel))
        return;
    m_order.removeAll(topLevel);
    m_order.removeAll(nullptr);
    m_order.append(topLevel);
    changed();
}

void WorkspaceKeeper::changed()
{
    if (m_keeping && !m_ended)
        m_saver->changed();
}

void WorkspaceKeeper::endCleanly()
{
    if (m_ended)
        return;
    if (m_keeping)
        m_saver->flush();
    m_ended = true;
    if (m_lock)
        m_lock->unlock();
}

QRect WorkspaceKeeper::normalGeometry(QWidget *window) const
{
    if (window->isWindow())
        return stateOf(window) == Workspace::State::Normal ? window->geometry()
                                                           : window->normalGeometry();
    return stateOf(window) == Workspace::State::Normal ? window->geometry()
                                                       : m_normal.value(window, window->geometry());
}

Workspace::Window WorkspaceKeeper::entryFor(const BrowserWindow &window, QWidget *holder) const
{
    Workspace::Window entry;
    entry.kind =
        window.kind() == WindowKind::Multi ? Workspace::Kind::Multi : Workspace::Kind::Classic;
    entry.geometry = normalGeometry(holder);
    entry.state = stateOf(holder);
    entry.visits = window.visits().entries();
    entry.position = entry.visits.isEmpty() ? 0 : window.visits().position();
    entry.zoom = m_waiting.value(const_cast<BrowserWindow *>(&window), window.view().zoomPercent());
    return entry;
}

Workspace::Content WorkspaceKeeper::snapshot() const
{
    Workspace::Content content;
    content.frameGeometry = normalGeometry(&m_frame);
    content.frameState = stateOf(&m_frame);
    // Windows never brought to the front stand behind all the others.
    QList<QWidget *> order;
    for (ClassicWindow *window : m_frame.classicWindows()) {
        if (!m_order.contains(window))
            order.append(window);
    }
    for (PadWindow *pad : m_frame.padWindows()) {
        if (!m_order.contains(pad))
            order.append(pad);
    }
    for (const QPointer<QWidget> &window : m_order) {
        if (window)
            order.append(window);
    }
    for (QWidget *window : std::as_const(order)) {
        // A window closing is hidden before it goes.
        if (!window->isVisible())
            continue;
        if (window == &m_frame) {
            const auto subs = m_frame.mdiArea()->subWindowList(QMdiArea::StackingOrder);
            for (QMdiSubWindow *sub : subs) {
                auto *multi = qobject_cast<MultiWindow *>(sub->widget());
                if (multi && !multi->isPrivate())
                    content.windows.append(entryFor(*multi, sub));
            }
        } else if (auto *classic = qobject_cast<ClassicWindow *>(window)) {
            if (!classic->browser().isPrivate() && m_frame.classicWindows().contains(classic))
                content.windows.append(entryFor(classic->browser(), classic));
        } else if (auto *pad = qobject_cast<PadWindow *>(window)) {
            if (!m_frame.padWindows().contains(pad))
                continue;
            Workspace::Window entry;
            entry.kind = Workspace::Kind::Pad;
            entry.geometry = normalGeometry(pad);
            entry.state = stateOf(pad);
            entry.fileName = pad->document().fileName();
            content.windows.append(entry);
        }
    }
    return content;
}
