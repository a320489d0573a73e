/*
 * Tests the frame's workspace keeper. At FrameLoad, if the last run left its lock file, the keeper
 * asks whether to restore the windows saved in the workspace file; during the run it writes the
 * current windows back. The anonymous-namespace helpers save a Workspace::Content, write the lock
 * that a cut-short run leaves, build window entries and reach the scripted view behind a browser
 * window. A typical test saves a last session and leaves a lock before FrameLoad, queues any
 * answer first, and then checks the restored windows, the questions asked and the file
 * WorkspaceSaver writes, waiting on its saved signal where the write comes later.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "MultiWindow.h"
#include "PadTextBox.h"
#include "PadWindow.h"
#include "TestProgram.h"
#include "TopLevelInput.h"
#include "VisitList.h"
#include "WorkspaceKeeper.h"
#include "WorkspaceSaver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using Workspace::Kind;
using Workspace::State;

namespace {
// How the run before this one ended, as shown by the lock file it left in the program's folder.
enum class LastEnd
{
    Clean,       // no lock left behind
    GoneProcess, // the lock of a process that no longer runs
    SameNumber,  // the lock of a killed run whose number this process now has
    PowerCut,    // an empty lock, written a while ago
};

// The lock file a run leaves when it is killed, for a process numbered pid.
QByteArray lockOf(qint64 pid)
{
    // The lock holds a process number, an application name and a host name, one per line. The host
    // is this machine's, so the lock looks as if it were written here.
    return QByteArray::number(pid) + "\nvelmer\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

// For Clean nothing is written, so no lock exists. Every other case creates the file under
// WorkspaceKeeper::LockFileName in the folder.
void leaveLock(const QString &folder, LastEnd end)
{
    const QString path = QDir(folder).filePath(QLatin1String(WorkspaceKeeper::LockFileName));
    if (end == LastEnd::Clean)
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (end == LastEnd::GoneProcess) {
        // A process that has finished: its number names nobody now.
        QProcess process;
        // /bin/true exits at once. Its number is read while it runs and written only after it has
        // finished, so the lock names a process that has ended.
        process.start(QStringLiteral("/bin/true"), {});
        QVERIFY(process.waitForStarted());
        const qint64 pid = process.processId();
        QVERIFY(process.waitForFinished());
        file.write(lockOf(pid));
    } else if (end == LastEnd::SameNumber) {
        // This process's own number is in use, yet the row still expects the question, so a
        // matching number alone does not make the lock count as live.
        file.write(lockOf(QCoreApplication::applicationPid()));
    } else {
        // The file is left empty with its time set a minute back, like a lock that was created but
        // never filled.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
    }
}

// Builds one window entry. position counts visits from 1, so with visits {c, d, e} and position 2
// the entry shown is d. State defaults to Normal and zoom to 100.
Workspace::Window browserEntry(Kind kind, QRect place, QStringList visits, int position,
                               State state = State::Normal, int zoom = 100)
{
    Workspace::Window w;
    w.kind = kind;
    w.geometry = place;
    w.state = state;
    w.visits = visits;
    w.position = position;
    w.zoom = zoom;
    return w;
}

// The view is taken to be a ScriptedWebView from the scripted factory; static_cast does not check
// this.
ScriptedWebView &viewOf(const BrowserWindow *window)
{
    return static_cast<ScriptedWebView &>(window->view());
}

// True if any question asked so far had exactly this whole text.
bool asked(const ScriptedQuestions &questions, const QString &text)
{
    for (const auto &q : questions.asked()) {
        if (q.text == text)
            return true;
    }
    return false;
}

// The whole text of the restore question, compared with the whole question text.
const QString RestoreQuestion = QStringLiteral("Restore the windows of your last session?");
} // namespace

// Each test makes its own TestProgram, and its folder takes the workspace file and the lock.
class WorkspaceKeeperTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void questionOnlyAfterCutShortRun_data();
    void questionOnlyAfterCutShortRun();
    void yesBringsWindowsBack();
    void restoredWindowsLoadWhenSeen();
    void noStartsAsUsualAndKeepsSessionOnDemand();
    void missingFile_data();
    void missingFile();
    void badFile_data();
    void badFile();
    void workspaceWrittenAsWindowsChange();
    void focusWithinWindowWritesNothing();
    void cleanEndWritesAndLetsGo();
    void secondProgramLeavesWorkspaceAlone();
};

void WorkspaceKeeperTest::questionOnlyAfterCutShortRun_data()
{
    // Only a Clean end goes without the question; each of the other three counts as a cut-short
    // run.
    QTest::addColumn<LastEnd>("end");
    QTest::addColumn<bool>("asks");
    QTest::newRow("clean end: no question") << LastEnd::Clean << false;
    QTest::newRow("killed run: question") << LastEnd::GoneProcess << true;
    QTest::newRow("killed run, its number came round again") << LastEnd::SameNumber << true;
    QTest::newRow("power cut left the lock empty") << LastEnd::PowerCut << true;
}

void WorkspaceKeeperTest::questionOnlyAfterCutShortRun()
{
    QFETCH(LastEnd, end);
    QFETCH(bool, asks);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    Workspace::Content last;
    // One Multi entry, so that there is a last session for the keeper to offer.
    last.windows = {browserEntry(Kind::Multi, {10, 10, 300, 200}, {"http://a.test/"}, 1)};
    QVERIFY(Workspace::save(p.folder.path(), last).ok);
    leaveLock(p.folder.path(), end);
    p.frame.FrameLoad();
    QCOMPARE(asked(p.questions, RestoreQuestion), asks);
    // The default answer is No: an ordinary start with the home page.
    QCOMPARE(p.frame.multiWindows().size(), 1);
    QCOMPARE(viewOf(p.frame.multiWindows().first()).pageUrlWrites,
             QStringList{"http://home.test/"});
    // Even after No, or with no question at all, the keeper keeps this run's workspace and holds
    // the last session for Restore Session.
    QVERIFY(p.frame.workspace().keeping());
    QVERIFY(p.frame.workspace().lastSessionAvailable());
}

void WorkspaceKeeperTest::yesBringsWindowsBack()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    const QString padFile = p.folder.filePath("notes.txt");
    // notes.txt exists with two lines; gone.txt is never written, so the second Pad entry names a
    // missing file.
    TestFiles::writeLines(p.folder.path(), "notes.txt", {"first line", "second line"});
    Workspace::Content last;
    last.frameState = State::Maximized;
    // The list runs back to front: the last Multi entry, f.test, is the window in front after the
    // restore.
    last.windows = {
        browserEntry(Kind::Multi, {0, 0, 300, 200}, {"http://a.test/", "http://b.test/"}, 1),
        browserEntry(Kind::Classic, {40, 50, 500, 400},
                     {"http://c.test/", "http://d.test/", "http://e.test/"}, 2, State::Normal, 150),
        browserEntry(Kind::Multi, {30, 20, 320, 210}, {"http://f.test/"}, 1),
    };
    Workspace::Window pad;
    pad.kind = Kind::Pad;
    pad.geometry = {60, 70, 400, 300};
    pad.fileName = padFile;
    last.windows.append(pad);
    Workspace::Window gonePad = pad;
    gonePad.fileName = p.folder.filePath("gone.txt");
    last.windows.append(gonePad);
    QVERIFY(Workspace::save(p.folder.path(), last).ok);
    // A lock from a process that has ended makes FrameLoad ask the question, and Yes is queued
    // before it.
    leaveLock(p.folder.path(), LastEnd::GoneProcess);
    p.questions.answerMessage(Questions::Answer::Yes);

    p.frame.FrameLoad();

    QVERIFY(asked(p.questions, RestoreQuestion));
    QVERIFY(p.frame.isVisible());
    // The window in front first, asking for its page; the others once that page is shown.
    QCOMPARE(p.frame.multiWindows().size(), 1);
    // Only f.test is asked for, because the front window is made and loaded alone before any other
    // window exists.
    QCOMPARE(viewOf(p.frame.multiWindows().first()).pageUrlWrites, QStringList{"http://f.test/"});
    QVERIFY(p.frame.classicWindows().isEmpty());
    // Arrival of the front page lets the keeper create the rest, which appear later; hence
    // QTRY_COMPARE.
    viewOf(p.frame.multiWindows().first()).arrive("http://f.test/");
    QTRY_COMPARE(p.frame.multiWindows().size(), 2);
    // Back to front as they were stacked, each with its visits and the entry shown.
    const auto subs = p.frame.mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(subs.size(), 2);
    auto *back = qobject_cast<MultiWindow *>(subs[0]->widget());
    auto *front = qobject_cast<MultiWindow *>(subs[1]->widget());
    QCOMPARE(back->visits().entries(), QStringList({"http://a.test/", "http://b.test/"}));
    QCOMPARE(back->visits().position(), 1);
    QCOMPARE(subs[0]->geometry(), QRect(0, 0, 300, 200));
    QCOMPARE(front->visits().entries(), QStringList{"http://f.test/"});
    QCOMPARE(subs[1]->geometry(), QRect(30, 20, 320, 210));
    // The window that was in front is current again.
    QCOMPARE(p.frame.mdiArea()->currentSubWindow(), subs[1]);

    QCOMPARE(p.frame.classicWindows().size(), 1);
    ClassicWindow *classic = p.frame.classicWindows().first();
    QCOMPARE(classic->geometry(), QRect(40, 50, 500, 400));
    QCOMPARE(classic->browser().visits().entries(),
             QStringList({"http://c.test/", "http://d.test/", "http://e.test/"}));
    QCOMPARE(classic->browser().visits().position(), 2);
    // Position 2 of three visits shows d.test, not the last entry e.test.
    QCOMPARE(classic->browser().addressBox()->currentText(), "http://d.test/");
    // The zoom comes back with the page's site, before the page is shown.
    QCOMPARE(viewOf(&classic->browser()).siteZooms.value("http://d.test/"), 150);

    // The Pad with its file read again, unchanged; the one whose file is gone stays away.
    QCOMPARE(p.frame.padWindows().size(), 1);
    PadWindow *restoredPad = p.frame.padWindows().first();
    QCOMPARE(restoredPad->document().fileName(), padFile);
    QVERIFY(restoredPad->textBox()->toPlainText().startsWith("first line"));
    // The file is read again from disk, so the Pad does not count as changed.
    QVERIFY(!restoredPad->document().isChanged());

    // Counted as the start counts: the frame once, each top-level window once.
    QCOMPARE(p.lifetime.OpenWindowCount(), 3);
    // No home page window of the ordinary start.
    for (MultiWindow *window : p.frame.multiWindows())
        QVERIFY(!viewOf(window).pageUrlWrites.contains("http://home.test/"));
}

void WorkspaceKeeperTest::restoredWindowsLoadWhenSeen()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    Workspace::Content last;
    last.windows = {
        browserEntry(Kind::Multi, {0, 0, 300, 200}, {"http://back.test/"}, 1),
        browserEntry(Kind::Classic, {40, 50, 500, 400}, {"http://hidden.test/"}, 1,
                     State::Minimized),
        browserEntry(Kind::Multi, {30, 20, 320, 210}, {"http://front.test/"}, 1),
    };
    QVERIFY(Workspace::save(p.folder.path(), last).ok);
    leaveLock(p.folder.path(), LastEnd::GoneProcess);
    p.questions.answerMessage(Questions::Answer::Yes);
    p.frame.FrameLoad();
    viewOf(p.frame.multiWindows().first()).arrive("http://front.test/");
    QTRY_COMPARE(p.frame.multiWindows().size(), 2);

    const auto subs = p.frame.mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(subs.size(), 2);
    auto *back = qobject_cast<MultiWindow *>(subs[0]->widget());
    auto *front = qobject_cast<MultiWindow *>(subs[1]->widget());
    ClassicWindow *classic = p.frame.classicWindows().first();
    // Only the window in sight asks for its page.
    QCOMPARE(viewOf(front).pageUrlWrites, QStringList{"http://front.test/"});
    QVERIFY(viewOf(back).pageUrlWrites.isEmpty());
    QVERIFY(viewOf(&classic->browser()).pageUrlWrites.isEmpty());
    // Nor does the creation tick load anything behind the keeper's back, and the page areas
    // out of sight stay empty (a page area shown costs the engine a page process).
    QVERIFY(!back->visits().loadTimerArmed());
    QVERIFY(!classic->browser().visits().loadTimerArmed());
    const auto pageArea = [](BrowserWindow *window) {
        return window->findChild<QWidget *>("web", Qt::FindDirectChildrenOnly);
    };
    QVERIFY(pageArea(front)->isVisible());
    // isVisibleTo checks that the page area is hidden within its own window, whether or not that
    // window shows.
    QVERIFY(!pageArea(back)->isVisibleTo(back));
    QVERIFY(!pageArea(&classic->browser())->isVisibleTo(&classic->browser()));

    // Brought to the front with a click on its title bar.
    TopLevelInput::showActive(&p.frame);
    // The click lands at mid width, 4 pixels down, on the subwindow's title bar.
    TopLevelInput::click(subs[0], QPoint(subs[0]->width() / 2, 4));
    QTRY_COMPARE(viewOf(back).pageUrlWrites, QStringList{"http://back.test/"});
    QVERIFY(pageArea(back)->isVisible());
    // Arrives as the shown entry: the list stays as it was.
    viewOf(back).arrive("http://back.test/");
    QCOMPARE(back->visits().entries(), QStringList{"http://back.test/"});

    // Bringing the minimized window back into sight is what makes it ask for its page.
    classic->showNormal();
    QTRY_COMPARE(viewOf(&classic->browser()).pageUrlWrites, QStringList{"http://hidden.test/"});
}

void WorkspaceKeeperTest::noStartsAsUsualAndKeepsSessionOnDemand()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    Workspace::Content last;
    last.windows = {browserEntry(Kind::Classic, {40, 50, 500, 400}, {"http://c.test/"}, 1)};
    QVERIFY(Workspace::save(p.folder.path(), last).ok);
    leaveLock(p.folder.path(), LastEnd::GoneProcess);
    // With no answer queued, nothing is restored and only the frame counts.
    p.frame.FrameLoad(); // the default answer: No
    QVERIFY(p.frame.classicWindows().isEmpty());
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);
    // The workspace of this run replaces the file; the last one stays in hand.
    QSignalSpy saved(p.frame.workspace().saver(), &WorkspaceSaver::saved);
    // The write comes after FrameLoad. Once it is done, the file's first window is this run's
    // Multi window, not the saved Classic one.
    QVERIFY(saved.wait());
    QCOMPARE(Workspace::read(p.folder.path())->windows.first().kind, Kind::Multi);

    // The file has already been replaced, so Restore Session restores from the last session the
    // keeper holds.
    p.frame.menuItem("mnuRestoreSession")->trigger();
    QCOMPARE(p.frame.classicWindows().size(), 1);
    QCOMPARE(p.frame.classicWindows().first()->browser().visits().entries(),
             QStringList{"http://c.test/"});
    // The frame plus the restored Classic Style window make 2.
    QCOMPARE(p.lifetime.OpenWindowCount(), 2);
    // Once is enough: a second time would double every window.
    p.questions.clear();
    p.frame.menuItem("mnuRestoreSession")->trigger();
    QCOMPARE(p.frame.classicWindows().size(), 1);
    QCOMPARE(p.questions.last().text, "There is no last session to restore.");
}

void WorkspaceKeeperTest::missingFile_data()
{
    QTest::addColumn<LastEnd>("end");
    QTest::addColumn<int>("messages");
    // With no lock and no file, this is a first start and nothing is said.
    QTest::newRow("first start: nothing to say") << LastEnd::Clean << 0;
    // A lock with no file means the last run was cut short before it wrote; this gives one
    // message.
    QTest::newRow("killed before anything was written: one message") << LastEnd::GoneProcess << 1;
}

void WorkspaceKeeperTest::missingFile()
{
    QFETCH(LastEnd, end);
    QFETCH(int, messages);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    leaveLock(p.folder.path(), end);
    p.frame.FrameLoad();
    QCOMPARE(p.questions.asked().size(), messages);
    if (messages)
        QVERIFY(p.questions.last().text.startsWith(
            "The windows of your last session could not be found"));
    QCOMPARE(p.frame.multiWindows().size(), 1);
}

void WorkspaceKeeperTest::badFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("\x01\x02garbage");
    QTest::newRow("truncated") << QByteArray(R"({"format":"velmer-workspace","version":1,"wind)");
    QTest::newRow("another program's file") << QByteArray(R"({"format":"other","version":1})");
    QTest::newRow("from a newer program it does not suit")
        << QByteArray(R"({"format":"velmer-workspace","version":9,"readableBy":9})");
}

void WorkspaceKeeperTest::badFile()
{
    QFETCH(QByteArray, bytes);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    // Workspace::path gives the place of the workspace file in the folder, where the bad bytes go.
    QFile file(Workspace::path(p.folder.path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    leaveLock(p.folder.path(), LastEnd::GoneProcess);
    p.frame.FrameLoad();
    // One message, no question, an ordinary start.
    QCOMPARE(p.questions.asked().size(), 1);
    QVERIFY(
        p.questions.last().text.startsWith("The windows of your last session could not be read"));
    QCOMPARE(p.frame.multiWindows().size(), 1);
    // A file that cannot be read leaves nothing for Restore Session.
    QVERIFY(!p.frame.workspace().lastSessionAvailable());
    // This run's workspace takes the file's place, so the message is not seen again.
    QSignalSpy saved(p.frame.workspace().saver(), &WorkspaceSaver::saved);
    QVERIFY(saved.wait());
    // The new write replaces the bad bytes with a file that reads back.
    QVERIFY(Workspace::read(p.folder.path()).has_value());
}

void WorkspaceKeeperTest::workspaceWrittenAsWindowsChange()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    const QString padFile = p.folder.filePath("pad.txt");
    TestFiles::writeLines(p.folder.path(), "pad.txt", {"text"});
    p.frame.FrameLoad();
    MultiWindow *multi = p.frame.multiWindows().first();
    viewOf(multi).arrive("http://home.test/");
    viewOf(multi).arrive("http://two.test/");
    // OpenClassicWindow returns the browser inside the window; classic->window() is the top-level
    // whose geometry the workspace records.
    BrowserWindow *classic = p.frame.OpenClassicWindow();
    viewOf(classic).arrive("http://classic.test/");
    classic->window()->setGeometry(50, 60, 450, 350);
    PadWindow *pad = p.frame.OpenPad();
    // The Pad is reopened on pad.txt so that its entry carries that file name.
    QVERIFY(pad->document().reopen(padFile));
    // Private windows are never written, whatever they show.
    for (WindowKind kind : {WindowKind::Multi, WindowKind::Classic}) {
        // A private window of each kind, each showing a page, so that leaving them out of the file
        // is a real test.
        BrowserWindow *secret = p.frame.OpenPrivateWindow(kind, "http://secret.test/");
        viewOf(secret).arrive("http://secret.test/");
    }

    QSignalSpy saved(p.frame.workspace().saver(), &WorkspaceSaver::saved);
    QVERIFY(saved.wait());
    // An empty first argument of saved is taken as a write without error.
    QVERIFY(saved.first().first().toString().isEmpty());
    const auto written = Workspace::read(p.folder.path());
    QVERIFY(written.has_value());
    // Three entries: Multi, Classic and Pad, with both private windows left out.
    QCOMPARE(written->windows.size(), 3);
    const Workspace::Window *multiEntry = nullptr, *classicEntry = nullptr, *padEntry = nullptr;
    // Each entry is sorted by kind into one pointer; any kind other than Multi or Classic is taken
    // as the Pad.
    for (const auto &w : written->windows) {
        (w.kind == Kind::Multi     ? multiEntry
         : w.kind == Kind::Classic ? classicEntry
                                   : padEntry) = &w;
    }
    QCOMPARE(multiEntry->visits, QStringList({"http://home.test/", "http://two.test/"}));
    // Position 2 of the two visits, home and two, means two.test is shown.
    QCOMPARE(multiEntry->position, 2);
    // A Multi entry records its subwindow's geometry, the MultiWindow's parent, not the
    // MultiWindow itself.
    QCOMPARE(multiEntry->geometry, multi->parentWidget()->geometry());
    QCOMPARE(classicEntry->visits, QStringList{"http://classic.test/"});
    QCOMPARE(classicEntry->geometry, QRect(50, 60, 450, 350));
    QCOMPARE(padEntry->fileName, padFile);
    QCOMPARE(written->frameState, State::Maximized);
    // The raw bytes are searched, so a private address anywhere in the file is caught.
    QVERIFY(!Workspace::toBytes(*written).contains("secret.test"));

    // A closed window leaves the file with the next write.
    saved.clear();
    // close returns true once the Classic Style window has closed. The write that follows is
    // deferred, so the new count is waited for.
    QVERIFY(classic->window()->close());
    QTRY_COMPARE(Workspace::read(p.folder.path())->windows.size(), 2);
}

void WorkspaceKeeperTest::focusWithinWindowWritesNothing()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    TopLevelInput::showActive(&p.frame);
    TopLevelInput::focus(p.frame.multiWindows().first()->addressBox());
    // Focusing the address box may start a write, so the test waits until none is pending before
    // the Tab presses.
    QTRY_VERIFY(!p.frame.workspace().saver()->pending());
    // Tab from control to control, as a person moves about the window: nothing changed.
    for (int i = 0; i < 3; ++i) {
        // Each Tab only moves focus inside the frame and must not mark a write as pending.
        TopLevelInput::key(&p.frame, Qt::Key_Tab);
        QVERIFY(!p.frame.workspace().saver()->pending());
    }
}

void WorkspaceKeeperTest::cleanEndWritesAndLetsGo()
{
    TestProgram p(TestProgram::dataFile("Multi Style"));
    p.frame.FrameLoad();
    const QString lock = QDir(p.folder.path()).filePath(WorkspaceKeeper::LockFileName);
    // The lock exists for as long as the program runs.
    QVERIFY(QFileInfo::exists(lock));
    viewOf(p.frame.multiWindows().first()).arrive("http://last.test/");
    // A page arrival marks a write as pending rather than writing at once.
    QVERIFY(p.frame.workspace().saver()->pending());
    // Exit answered Yes: the workspace as it stands is written at once, the lock let go.
    p.questions.answerMessage(Questions::Answer::Yes);
    p.frame.menuItem("mnuExit")->trigger();
    QVERIFY(p.lifetime.isEnding());
    // The lock is gone, so the next start sees a clean end and asks nothing.
    QVERIFY(!QFileInfo::exists(lock));
    QVERIFY(!p.frame.workspace().saver()->pending());
    QCOMPARE(Workspace::read(p.folder.path())->windows.first().visits,
             QStringList{"http://last.test/"});
}

void WorkspaceKeeperTest::secondProgramLeavesWorkspaceAlone()
{
    // The first program holds the lock on its folder for the rest of the test.
    TestProgram first(TestProgram::dataFile("Multi Style"));
    first.frame.FrameLoad();
    // A second program on the same folder, while the first runs.
    ProgramLifetime lifetime;
    ScriptedQuestions questions;
    // The second program gets its own lifetime, questions and views but the first one's folder.
    ProgramSettings settings{first.folder.path()};
    ScriptedViewFactory views;
    MainFrame second{settings, lifetime, questions, views};
    second.FrameLoad();
    // The first program's lock belongs to a live run, so the second program asks nothing.
    QVERIFY(!asked(questions, RestoreQuestion));
    QVERIFY(!second.workspace().keeping());
    viewOf(second.multiWindows().first()).arrive("http://second.test/");
    // A second program does not keep the workspace, so its changes never make a write pending.
    QVERIFY(!second.workspace().saver()->pending());
}

QTEST_MAIN(WorkspaceKeeperTest)
#include "tst_workspacekeeper.moc"
