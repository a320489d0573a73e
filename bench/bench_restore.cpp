// Bringing a workspace back after a kill, beside an ordinary start with one window.
//
//   build/bin/bench_restore [--windows 30] [--runs 50]
//
// Each way runs in a child process of its own, on the program's frame and the real engine
// against local pages. "one": an ordinary Multi Style start on the home page. "restore": a
// session.qzb of that many Multi Style windows (three visits each, on different pages) left by
// a killed run, and Yes to the question. Each is timed from the frame's load to the first page
// shown and to every window made; memory is the PSS of the child's whole process tree once it
// has settled, with the number of pages the server was asked for. The restore child then times
// writing the workspace it holds (the snapshot and the save, median of the runs).

#include "BrowserEngine.h"
#include "EngineBench.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "ProcessTree.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "Settings.h"
#include "TestFiles.h"
#include "WebView.h"
#include "WorkspaceKeeper.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {
QByteArray page(int number)
{
    QByteArray body = "<!DOCTYPE html><html><head><title>Page " + QByteArray::number(number) +
                      "</title></head><body>";
    for (int i = 0; i < 50; ++i)
        body += "<p>Paragraph " + QByteArray::number(i) + " of an ordinary page.</p>";
    return body + "</body></html>";
}

// A lock a killed run left: the number of a process that has finished.
bool leaveKilledRunsLock(const QString &folder)
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    if (!process.waitForStarted())
        return false;
    const qint64 pid = process.processId();
    if (!process.waitForFinished())
        return false;
    QFile lock(QDir(folder).filePath(QLatin1String(WorkspaceKeeper::LockFileName)));
    return lock.open(QIODevice::WriteOnly) &&
           lock.write(QByteArray::number(pid) + "\nvelmer\n" +
                      QSysInfo::machineHostName().toUtf8() + "\n") > 0;
}

// One way, in this process: prints "RESULT <ms to first page> <PSS kB> <processes> <write ms>
// <failures> <pages asked for> <ms to every window made>".
int runWay(const QString &way, int windows, int runs)
{
    HttpServer server;
    if (!server.listen())
        return 2;
    for (int i = 0; i <= windows * 3; ++i)
        server.route("/page" + QByteArray::number(i) + ".html", HttpResponse::html(page(i)));
    const QString home = server.address("/page0.html");

    QTemporaryDir folder;
    TestFiles::writeLines(folder.path(), "data.qzb",
                          {"Web Velmer 5.00 DATA", " 0 ", " 16711680 ", " 16777215 ", home, home,
                           "", "80", "", "", "Multi Style", "Always submit cookies.", "", "",
                           "Show Images", "Show Frames"});
    ScriptedQuestions questions;
    const bool restore = way == QLatin1String("restore");
    if (restore) {
        Workspace::Content last;
        last.frameState = Workspace::State::Maximized;
        for (int i = 0; i < windows; ++i) {
            Workspace::Window window;
            window.geometry = QRect(20 * (i % 10), 20 * (i % 10), 500, 350);
            for (int visit = 1; visit <= 3; ++visit)
                window.visits.append(
                    server.address("/page" + QByteArray::number(i * 3 + visit) + ".html"));
            window.position = 3;
            last.windows.append(window);
        }
        if (!Workspace::save(folder.path(), last).ok || !leaveKilledRunsLock(folder.path()))
            return 2;
        questions.answerMessage(Questions::Answer::Yes);
    }
    ProgramLifetime lifetime;
    ProgramSettings settings(folder.path());
    BrowserEngine engine(folder.path(), questions);
    double firstPageMs = 0;
    double allMs = 0;
    double writeMs = 0;
    int failures = 0;
    int pagesAsked = 0;
    ProcessTreeMemory memory;
    {
        MainFrame frame(settings, lifetime, questions, engine);
        QElapsedTimer clock;
        QEventLoop shown;
        QTimer::singleShot(60000, &shown, &QEventLoop::quit);
        // Every Multi Style window the load makes: the first one to show a page stops the clock.
        const auto follow = [&](MultiWindow *window) {
            QObject::connect(&window->view(), &WebView::PageShowing, &shown, [&] {
                if (firstPageMs == 0)
                    firstPageMs = clock.nsecsElapsed() / 1e6;
                shown.quit();
            });
        };
        QObject::connect(
            frame.mdiArea(), &QMdiArea::subWindowActivated, &shown, [&](QMdiSubWindow *sub) {
                if (auto *window = sub ? qobject_cast<MultiWindow *>(sub->widget()) : nullptr)
                    follow(window);
            });
        clock.start();
        frame.FrameLoad();
        if (firstPageMs == 0)
            shown.exec();
        if (firstPageMs == 0) {
            std::fprintf(stderr, "no page was shown\n");
            ++failures;
        }
        // The windows behind come once the first page is shown.
        const int expected = restore ? windows : 1;
        for (int i = 0; i < 6000 && frame.multiWindows().size() < expected; ++i)
            EngineBench::wait(5);
        allMs = clock.nsecsElapsed() / 1e6;
        if (frame.multiWindows().size() != expected) {
            std::fprintf(stderr, "%lld windows, not %d\n", qint64(frame.multiWindows().size()),
                         restore ? windows : 1);
            ++failures;
        }
        memory = EngineBench::settledMemory();
        QSet<QByteArray> asked;
        for (const HttpRequest &request : server.requests())
            asked.insert(request.path);
        pagesAsked = int(asked.size());
        if (restore) {
            QList<double> times;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer write;
                write.start();
                if (!Workspace::save(folder.path(), frame.workspace().snapshot()).ok)
                    ++failures;
                times.append(write.nsecsElapsed() / 1e6);
            }
            writeMs = EngineBench::median(times);
        }
    }
    std::printf("RESULT %.1f %lld %d %.3f %d %d %.1f\n", firstPageMs, memory.pssKb,
                memory.processes, writeMs, failures, pagesAsked, allMs);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

struct Figures
{
    double firstPageMs = 0;
    qint64 pssKb = 0;
    int processes = 0;
    double writeMs = 0;
    int pagesAsked = 0;
    double allMs = 0;
    bool ok = false;
};

Figures runChild(const QString &way, int windows, int runs)
{
    bool ok = false;
    const QList<QByteArray> words = EngineBench::childResult(
        {"--way", way, "--windows", QString::number(windows), "--runs", QString::number(runs)},
        &ok);
    Figures figures;
    if (words.size() < 5)
        return figures;
    figures.firstPageMs = words.at(0).toDouble();
    figures.pssKb = words.at(1).toLongLong();
    figures.processes = words.at(2).toInt();
    figures.writeMs = words.at(3).toDouble();
    figures.ok = words.at(4).toInt() == 0 && ok;
    figures.pagesAsked = words.value(5).toInt();
    figures.allMs = words.value(6).toDouble();
    return figures;
}
} // namespace

int main(int argc, char *argv[])
{
    EngineBench::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    const int windows = EngineBench::argument(args, "--windows", 30);
    const int runs = EngineBench::argument(args, "--runs", 50);
    const qsizetype way = args.indexOf("--way");
    if (way >= 0 && way + 1 < args.size())
        return runWay(args.at(way + 1), windows, runs);

    const Figures one = runChild("one", windows, runs);
    const Figures restored = runChild("restore", windows, runs);
    std::printf("ordinary start, one window: first page shown after %.1f ms, %.1f MB PSS, "
                "%d processes\n",
                one.firstPageMs, one.pssKb / 1024.0, one.processes);
    std::printf("%d windows restored: first page shown after %.1f ms, every window made after "
                "%.1f ms, %.1f MB PSS, %d processes, %d pages asked for\n",
                windows, restored.firstPageMs, restored.allMs, restored.pssKb / 1024.0,
                restored.processes, restored.pagesAsked);
    if (one.firstPageMs > 0 && one.pssKb > 0)
        std::printf("restored / one: time to first page %.2f, memory %.2f\n",
                    restored.firstPageMs / one.firstPageMs,
                    double(restored.pssKb) / double(one.pssKb));
    std::printf("writing the workspace of %d windows (snapshot and save): %.3f ms (median of %d)\n",
                windows, restored.writeMs, runs);
    const bool ok = one.ok && restored.ok;
    std::printf("%s\n", ok ? "every way showed its page" : "FAILED");
    return ok ? 0 : 1;
}
