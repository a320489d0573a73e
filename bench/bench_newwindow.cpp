// New windows: one a page opens from a link beside one the program's menus open.
//
//   build/bin/bench_newwindow [--windows 8]
//
// Each way runs in a child process of its own, on the program's frame and the real engine
// against a local page: the frame shows the page, then opens the windows one at a time, each
// timed from the request to its first page shown. "link" clicks the page's target=_blank link
// (as a person does, through the top-level window); "menu" opens the same address through
// the opener the menus use (OpenAddressInNewMulti). Memory is the PSS of the
// child's whole process tree (so shared pages count once) once the windows have settled, less
// the tree before them, per window (each the median of five samples after a pause). Prints both
// figures for each way and the ratios.

#include "BrowserEngine.h"
#include "EngineBench.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "PagePointer.h"
#include "ProcessTree.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "Settings.h"
#include "TestFiles.h"
#include "WebView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
using EngineBench::median;
using EngineBench::settledMemory;

QByteArray homePage()
{
    QByteArray page = "<!DOCTYPE html><html><head><title>Opener</title><style>body{margin:0}"
                      "#next{display:block;height:60px}</style></head><body>"
                      "<a id=next target=_blank rel=opener href=/next.html>next</a>";
    for (int i = 0; i < 50; ++i)
        page += "<p>Paragraph " + QByteArray::number(i) + " of an ordinary page.</p>";
    return page + "</body></html>";
}

QByteArray nextPage()
{
    QByteArray page = "<!DOCTYPE html><html><head><title>Next</title></head><body>";
    for (int i = 0; i < 100; ++i)
        page += "<p>Paragraph " + QByteArray::number(i) + " of the page a window opens.</p>";
    return page + "</body></html>";
}

// One way, in this process: prints "RESULT <median ms> <PSS kB per window> <processes>".
int runWay(const QString &way, int windows)
{
    HttpServer server;
    if (!server.listen())
        return 2;
    server.route("/home.html", HttpResponse::html(homePage()));
    server.route("/next.html", HttpResponse::html(nextPage()));
    const QString home = server.address("/home.html");
    const QString next = server.address("/next.html");

    QTemporaryDir folder;
    TestFiles::writeLines(folder.path(), "data.qzb",
                          {"Web Velmer 5.00 DATA", " 0 ", " 16711680 ", " 16777215 ", home, home,
                           "", "80", "", "", "Multi Style", "Always submit cookies.", "", "",
                           "Show Images", "Show Frames"});
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings(folder.path());
    BrowserEngine engine(folder.path(), questions);
    int failures = 0;
    QList<double> times;
    ProcessTreeMemory before;
    ProcessTreeMemory after;
    {
        MainFrame frame(settings, lifetime, questions, engine);
        frame.FrameLoad();
        MultiWindow *opener = frame.multiWindows().value(0);
        if (!opener)
            return 2;
        QEventLoop shownLoop;
        QTimer::singleShot(60000, &shownLoop, &QEventLoop::quit);
        QObject::connect(&opener->view(), &WebView::PageStatusChange, &shownLoop, [&] {
            if (opener->view().PageURL() == home && opener->view().LoadState() == 0)
                shownLoop.quit();
        });
        if (opener->view().PageURL() != home || opener->view().LoadState() != 0)
            shownLoop.exec();
        auto *openerSub = qobject_cast<QMdiSubWindow *>(opener->parentWidget());
        openerSub->move(0, 0);
        frame.activateWindow();
        before = settledMemory();

        // Every new window is timed to its first page shown.
        QSet<QWidget *> seen{opener};
        QElapsedTimer clock;
        QEventLoop windowLoop;
        QObject::connect(
            frame.mdiArea(), &QMdiArea::subWindowActivated, &windowLoop, [&](QMdiSubWindow *sub) {
                auto *window = sub ? qobject_cast<MultiWindow *>(sub->widget()) : nullptr;
                if (!window || seen.contains(window))
                    return;
                seen.insert(window);
                QObject::connect(&window->view(), &WebView::PageShowing, &windowLoop,
                                 [&](const QString &url) {
                                     if (url == next) {
                                         times.append(clock.nsecsElapsed() / 1e6);
                                         windowLoop.quit();
                                     }
                                 });
            });
        for (int i = 0; i < windows; ++i) {
            const qsizetype timed = times.size();
            if (way == QLatin1String("link")) {
                // The opener in front again, so the link is under the pointer.
                frame.mdiArea()->setActiveSubWindow(openerSub);
                openerSub->raise();
                // Pointing at the link is the person's part; the clock starts at the click.
                if (!PagePointer::pointAtLink(opener->view(), QPoint(40, 30))) {
                    ++failures;
                    break;
                }
                clock.start();
                TopLevelInput::click(opener->view().viewWidget(), QPoint(40, 30));
            } else {
                clock.start();
                frame.OpenAddressInNewMulti(next);
            }
            if (times.size() == timed) {
                QTimer::singleShot(60000, &windowLoop, &QEventLoop::quit);
                windowLoop.exec();
            }
            if (times.size() == timed) {
                std::fprintf(stderr, "window %d never showed its page\n", i + 1);
                ++failures;
                break;
            }
        }
        after = settledMemory();
    }
    const qsizetype opened = std::max<qsizetype>(1, times.size());
    std::printf("RESULT %.1f %lld %d %d\n", median(times),
                (after.pssKb - before.pssKb) / qint64(opened), after.processes, failures);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

struct Figures
{
    double startMs = 0;
    qint64 pssKb = 0;
    int processes = 0;
    bool ok = false;
};

Figures runChild(const QString &way, int windows)
{
    bool ok = false;
    const QList<QByteArray> words =
        EngineBench::childResult({"--way", way, "--windows", QString::number(windows)}, &ok);
    Figures figures;
    if (words.size() < 4)
        return figures;
    figures.startMs = words.at(0).toDouble();
    figures.pssKb = words.at(1).toLongLong();
    figures.processes = words.at(2).toInt();
    figures.ok = words.at(3).toInt() == 0 && ok;
    return figures;
}
} // namespace

int main(int argc, char *argv[])
{
    EngineBench::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    const int windows = EngineBench::argument(args, "--windows", 8);
    const qsizetype way = args.indexOf("--way");
    if (way >= 0 && way + 1 < args.size())
        return runWay(args.at(way + 1), windows);

    const Figures menu = runChild("menu", windows);
    const Figures link = runChild("link", windows);
    std::printf("%d windows each, opened one at a time\n", windows);
    std::printf("menu-opened window: first page shown after %.1f ms (median), %.1f MB PSS each, "
                "%d processes at the end\n",
                menu.startMs, menu.pssKb / 1024.0, menu.processes);
    std::printf("link's new window: first page shown after %.1f ms (median), %.1f MB PSS each, "
                "%d processes at the end\n",
                link.startMs, link.pssKb / 1024.0, link.processes);
    if (menu.startMs > 0 && menu.pssKb > 0)
        std::printf("link / menu: start time %.2f, memory %.2f\n", link.startMs / menu.startMs,
                    double(link.pssKb) / double(menu.pssKb));
    const bool ok = menu.ok && link.ok;
    std::printf("%s\n", ok ? "every window showed its page" : "FAILED");
    return ok ? 0 : 1;
}
