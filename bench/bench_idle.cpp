// Idle cost and start-up time of velmer beside a bare Qt WebEngine program.
//
//   build/bin/bench_idle [--seconds 30]
//
// Opens 10 Multi Style and 2 Classic Style windows on a local page, waits until all are idle,
// then reads the CPU time and context switches of every process of the program over the
// measured span; the same for a bare window set of 12 views. Then times launch to the home
// page's request, for velmer and for a bare window, as the median of three launches.

#include "BrowserEngine.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "ProcessTree.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "Settings.h"
#include "TestFiles.h"
#include "WebView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
// MultiWindows counts the frame's own first window. runVelmer opens only MultiWindows - 1 more
// after FrameLoad, while runBare makes this many sub-windows, so both idle sets hold 10 + 2 = 12
// views.
constexpr int MultiWindows = 10;
constexpr int ClassicWindows = 2;

// The same static page is served as /page.html and /home.html. Because it has no script, whatever
// CPU the idle run shows is spent by the program and the engine, not by the page.
QByteArray page()
{
    return "<!DOCTYPE html><html><head><title>Idle page</title></head><body>"
           "<h1>A quiet page</h1><p>Nothing moves here: no script, no animation.</p>"
           "<p><a href=\"/other.html\">A link</a></p></body></html>";
}

// Only the address passed in varies, filling two lines. The idle child and the launch copy
// therefore differ in start page alone.
QStringList dataFile(const QString &home)
{
    return {"Web Velmer 5.00 DATA",
            " 0 ",
            " 16711680 ",
            " 16777215 ",
            home,
            home,
            "",
            "80",
            "",
            "",
            "Multi Style",
            "Always submit cookies.",
            "",
            "",
            "Show Images",
            "Show Frames"};
}

// The parent watches the child's stdout for "READY". Stdout to a pipe is block-buffered, so
// without the flush the marker could wait in the buffer until the child ends, and here the child
// only ends by the parent's kill.
void ready()
{
    std::printf("READY\n");
    std::fflush(stdout);
}

// The program's own windows, wired as main() wires them.
int runVelmer(const QString &url)
{
    // QTemporaryDir places the folder under TMPDIR, which childEnvironment points into
    // scratchFolder. Files survive the kill but go when the parent's scratch folder does.
    QTemporaryDir folder;
    TestFiles::writeLines(folder.path(), "data.qzb", dataFile(url));
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings(folder.path());
    BrowserEngine engine(folder.path(), questions);
    // shown makes ready() print at most once, although check runs on every status change of every
    // view.
    int shown = 0;
    {
        // The inner block destroys the frame before the engine, settings and questions it was
        // built from.
        MainFrame frame(settings, lifetime, questions, engine);
        frame.FrameLoad();
        for (int i = 1; i < MultiWindows; ++i)
            frame.OpenMultiWindow();
        for (int i = 0; i < ClassicWindows; ++i)
            frame.OpenClassicWindow();
        QList<WebView *> views;
        for (MultiWindow *window : frame.multiWindows())
            views.append(&window->view());
        for (ClassicWindow *window : frame.classicWindows())
            views.append(&window->browser().view());
        auto check = [&] {
            // A view is idle when its LoadState is 0 and it has a URL. The URL test keeps a view
            // that has not yet loaded anything from passing on a zero state alone.
            const bool idle = std::all_of(views.begin(), views.end(), [](WebView *view) {
                return view->LoadState() == 0 && !view->PageURL().isEmpty();
            });
            if (idle && shown == 0) {
                shown = 1;
                ready();
            }
        };
        for (WebView *view : views)
            QObject::connect(view, &WebView::PageStatusChange, &frame, check);
        // This first direct call covers views that already went idle before the connections above
        // were made.
        check();
        QApplication::exec();
    }
    return 0;
}

// The same number of views with nothing around them.
int runBare(const QString &url, int multi, int classic)
{
    // Multi views become sub-windows of the maximized frame's area, which owns them. Classic views
    // get their own parentless top-level windows, so those are deleted after exec returns.
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.showMaximized();
    QList<QWebEngineView *> views;
    QList<QMainWindow *> tops;
    for (int i = 0; i < multi; ++i) {
        auto *view = new QWebEngineView;
        area->addSubWindow(view)->show();
        views.append(view);
    }
    for (int i = 0; i < classic; ++i) {
        auto *top = new QMainWindow;
        auto *view = new QWebEngineView(top);
        top->setCentralWidget(view);
        top->show();
        tops.append(top);
        views.append(view);
    }
    int loaded = 0;
    for (QWebEngineView *view : views) {
        // Every loadFinished counts, whatever its success flag. READY is printed when the count
        // first equals views.size(), e.g. on the twelfth finish. Later finishes pass 12 and print
        // nothing.
        QObject::connect(view, &QWebEngineView::loadFinished, view, [&loaded, &views] {
            if (++loaded == views.size())
                ready();
        });
        view->load(QUrl(url));
    }
    const int code = QApplication::exec();
    qDeleteAll(tops);
    return code;
}

// Where children keep their files: killed children cannot clean up after themselves.
QString scratchFolder;

// Children keep their temp, cache and data files under scratchFolder. With no display named, they
// render offscreen, so the benchmark also runs on a headless machine.
QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", scratchFolder);
    env.insert("XDG_CACHE_HOME", scratchFolder + "/cache");
    env.insert("XDG_DATA_HOME", scratchFolder + "/data");
    if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    // The engine will not start as root with its sandbox; only the benchmark's children lose it.
    if (geteuid() == 0)
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return env;
}

// A nested event loop lets the parent keep handling QProcess and server signals while it waits,
// where a sleep would block them.
void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// ok stays false when the child never printed READY, and the figures are then left at zero.
struct IdleFigure
{
    double cpuPercent = 0;
    double switchesPerSecond = 0;
    int processes = 0;
    bool ok = false;
};

IdleFigure measureIdle(const QStringList &arguments, int seconds)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The benchmark relaunches its own executable with --child, so both window sets run from the
    // same binary under the same environment.
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QEventLoop loop;
    bool isReady = false;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
        if (child.readAllStandardOutput().contains("READY")) {
            isReady = true;
            loop.quit();
        }
    });
    // The loop ends on READY, on the child exiting, or after 120 s. Only READY sets isReady; the
    // other two leave figure.ok false.
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    IdleFigure figure;
    if (isReady) {
        // Pages keep working a while after their load (the engine collects garbage, caches
        // settle); idle is what follows.
        wait(20000);
        const ProcessTreeSample before = sampleProcessTree(child.processId());
        wait(seconds * 1000);
        const ProcessTreeSample after = sampleProcessTree(child.processId());
        // CPU time over the span gives the share of one core. For example, 0.3 s of CPU over 30 s
        // measured is 100 × 0.3 / 30 = 1.0 %.
        figure.cpuPercent = 100.0 * (after.cpuSeconds - before.cpuSeconds) / seconds;
        figure.switchesPerSecond = double(switchesBetween(before, after)) / seconds;
        figure.processes = after.processes;
        figure.ok = true;
    }
    // kill is followed by waitForFinished so the child is reaped before the next measurement
    // starts.
    child.kill();
    child.waitForFinished(10000);
    return figure;
}

// Seconds from starting a program to the server's first request for the home page.
double launchToRequest(HttpServer &server, const QString &program, const QStringList &arguments,
                       const QString &workingFolder)
{
    // Clearing first makes count("/home.html") reflect only this launch. Without a request within
    // 60 s, the function returns -1.
    server.clearRequests();
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.setWorkingDirectory(workingFolder);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QObject::connect(&server, &HttpServer::requestReceived, &loop, [&](const QByteArray &path) {
        if (path == "/home.html")
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    loop.exec();
    // The time covers process start, engine start and the program's first request. For example,
    // 850 ms elapsed gives 0.85.
    const double seconds = server.count("/home.html") > 0 ? clock.elapsed() / 1000.0 : -1;
    child.kill();
    child.waitForFinished(10000);
    return seconds;
}

// values is taken by copy and sorted, then the element at size/2 is returned, the upper middle for
// an even count. An empty list gives -1. Three launches of 2.1, 1.8 and -1 sort to -1, 1.8, 2.1,
// so the median is 1.8.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

int runParent(int seconds)
{
    QTemporaryDir scratch;
    // scratchFolder must be set before any child starts, because childEnvironment reads it.
    // scratch outlives every child of runParent.
    scratchFolder = scratch.path();
    HttpServer server;
    if (!server.listen()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    server.route("/page.html", HttpResponse::html(page()));
    server.route("/home.html", HttpResponse::html(page()));
    const QString url = server.address("/page.html");

    std::printf("Idle: %d Multi Style + %d Classic Style windows, %d s measured\n", MultiWindows,
                ClassicWindows, seconds);
    std::fflush(stdout);
    // The two sets run one after the other, so they never share the machine during a measurement.
    const IdleFigure bare = measureIdle({"--child", "bare", url}, seconds);
    const IdleFigure velmer = measureIdle({"--child", "velmer", url}, seconds);
    if (!bare.ok || !velmer.ok) {
        std::fprintf(stderr, "a window set did not become idle\n");
        return 1;
    }
    std::printf("%-22s %12s %14s %10s\n", "", "CPU % core", "switches/s", "processes");
    std::printf("%-22s %12.2f %14.1f %10d\n", "bare Qt WebEngine", bare.cpuPercent,
                bare.switchesPerSecond, bare.processes);
    std::printf("%-22s %12.2f %14.1f %10d\n", "velmer", velmer.cpuPercent, velmer.switchesPerSecond,
                velmer.processes);
    // Figures below what /proc can tell apart (one clock tick over the span; one switch a
    // second) count as that floor, so noise around zero makes no ratio.
    const double cpuFloor = 100.0 / double(sysconf(_SC_CLK_TCK)) / seconds;
    const double switchFloor = 1.0;
    std::printf("%-22s %12.2f %14.2f   (target <= 1.10; floors %.3f %% and %.0f/s)\n",
                "velmer / bare",
                std::max(velmer.cpuPercent, cpuFloor) / std::max(bare.cpuPercent, cpuFloor),
                std::max(velmer.switchesPerSecond, switchFloor) /
                    std::max(bare.switchesPerSecond, switchFloor),
                cpuFloor, switchFloor);

    // Launch: the real program from a folder of its own whose data.qzb names the local page.
    QTemporaryDir folder;
    // The copy sits beside a data.qzb naming /home.html, and each launch runs with this folder as
    // its working directory.
    const QString program = folder.filePath("velmer");
    QFile::copy(QStringLiteral(VELMER_PROGRAM), program);
    TestFiles::writeLines(folder.path(), "data.qzb", dataFile(server.address("/home.html")));
    QList<double> velmerLaunch, bareLaunch;
    // Bare and velmer launches alternate, so a drift in machine load falls on both.
    for (int i = 0; i < 3; ++i) {
        bareLaunch.append(launchToRequest(server, QCoreApplication::applicationFilePath(),
                                          {"--child", "launch", server.address("/home.html")},
                                          folder.path()));
        velmerLaunch.append(launchToRequest(server, program, {}, folder.path()));
    }
    std::printf("Launch to the home page's request (median of 3): bare %.3f s, velmer %.3f s\n",
                median(bareLaunch), median(velmerLaunch));
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list.append(QString::fromLocal8Bit(argv[i]));
        return list;
    }();
    // Child mode needs "--child", a kind and the address. The OpenGL sharing attribute, and for
    // velmer the scheme registration, are set before QApplication is constructed. Any kind other
    // than velmer or launch gives the full bare set.
    if (args.size() >= 3 && args.at(0) == "--child") {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        if (args.at(1) == "velmer")
            BrowserEngine::registerSchemes();
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        if (args.at(1) == "velmer")
            return runVelmer(args.at(2));
        if (args.at(1) == "launch")
            return runBare(args.at(2), 1, 0);
        return runBare(args.at(2), MultiWindows, ClassicWindows);
    }
    // The parent needs no widgets, only the server and the children. A missing, zero or
    // non-numeric --seconds value becomes 1, since toInt gives 0 and max(1, 0) is 1, so the
    // divisions in measureIdle never divide by zero.
    QCoreApplication app(argc, argv);
    int seconds = 30;
    const qsizetype at = args.indexOf("--seconds");
    if (at >= 0 && at + 1 < args.size())
        seconds = std::max(1, args.at(at + 1).toInt());
    return runParent(seconds);
}
