#pragma once

#include "Workspace.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <memory>
#include <optional>

class BrowserWindow;
class MainFrame;
class QLockFile;
class QWidget;
class Questions;
class WorkspaceSaver;

// Keeps session.qzb in step with the windows and brings them back: at start after a run that
// did not end through Exit or the last window's close, or on demand.
//
// session.lock, held while the program runs, tells the two kinds of end apart: one left by a
// process that is gone means the run was cut short. A second program on the same folder finds
// the lock held and leaves the workspace to the first.
class WorkspaceKeeper : public QObject
{
    Q_OBJECT
public:
    static constexpr char LockFileName[] = "session.lock";
    // How long the windows behind wait for the front window's page at most.
    static constexpr int RestWaitMs = 1500;

    WorkspaceKeeper(MainFrame &frame, const QString &programFolder, Questions &questions);
    ~WorkspaceKeeper() override;

    // At start, before the first window: takes the lock and reads the last session. After a
    // run that was cut short, asks whether to bring its windows back; true for Yes.
    bool askAtStart();
    // The Yes: the last session's windows, the frame in its place; the number made.
    int restoreAtStart();
    // File > Restore Last Session: the windows the last run left, beside those open now.
    void restoreLastSession();
    bool lastSessionAvailable() const { return m_last.has_value() && !m_lastRestored; }

    // Follows a browser or Pad window (the frame's sub-window for a Multi Style one) from its
    // opening: what it shows, where it is, and its closing.
    void watch(QWidget *window);
    // Windows waiting for their page that a Window-menu arrangement has put in sight.
    void loadShownWindows();
    // The program ends through Exit or its last window: the workspace as it is now is written
    // and the lock let go, so the next start asks nothing.
    void endCleanly();

    // The workspace as it is now; private windows are never in it.
    Workspace::Content snapshot() const;
    WorkspaceSaver *saver() const { return m_saver.get(); }
    bool keeping() const { return m_keeping; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString lockPath() const;
    bool takeLock();
    // Makes the windows of content: the one in front first, the others once its page is
    // shown. The number made or to be made.
    int restore(const Workspace::Content &content, bool atStart);
    BrowserWindow *makeBrowser(const Workspace::Window &saved);
    // Every window of content but the one at front, already made; the number made.
    int makeWindows(const Workspace::Content &content, qsizetype front, BrowserWindow *made);
    void placeTopLevel(QWidget *window, const Workspace::Window &saved);
    void changed();
    void brought(QWidget *topLevel);
    void loadIfInSight(BrowserWindow *window);
    Workspace::Window entryFor(const BrowserWindow &window, QWidget *holder) const;
    QRect normalGeometry(QWidget *window) const;

    MainFrame &m_frame;
    QString m_folder;
    Questions &m_questions;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<WorkspaceSaver> m_saver;
    bool m_keeping = false;
    bool m_ended = false;
    std::optional<Workspace::Content> m_last;
    bool m_lastRestored = false;
    // Top-level windows (the frame among them) in the order they were last active, oldest
    // first: the stacking order a window manager keeps, as near as the program can see it.
    QList<QPointer<QWidget>> m_order;
    // Sub-windows' places while minimised or maximised are not theirs to tell.
    QHash<QWidget *, QRect> m_normal;
    // Restored windows whose page waits until they are seen, with the zoom it comes back at.
    QHash<BrowserWindow *, int> m_waiting;
    // The rest of a workspace being restored, until the front window's page is shown.
    std::shared_ptr<Workspace::Content> m_pendingRest;
    QTimer m_restTimer;
};
