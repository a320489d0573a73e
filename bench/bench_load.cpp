// Load: 50 Multi Style windows and 10 downloads at once against a local server.
//
//   build/bin/bench_load [--windows 50] [--downloads 10] [--megabytes 8]
//
// Starts the program's frame on the real engine, opens the windows on a local page and waits
// until every one shows it, then starts the downloads together, each a file the server sends
// in two halves, and waits until all are saved. Every saved file is compared byte for byte.
// Prints the peak memory of the program with all its engine processes (PSS, so shared pages
// count once) and exits non-zero when a window or a file went missing.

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

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
// Saves where the window proposes (the download folder) and counts how each download ended.
class LoadQuestions : public ScriptedQuestions
{
public:
    int completed = 0;
    int failed = 0;

    Answer message(const QString &title, const QString &text, Icon icon, Buttons buttons) override
    {
        if (title == "Download Complete") {
            ++completed;
        } else if (icon == Icon::Warning) {
            ++failed;
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        }
        return ScriptedQuestions::message(title, text, icon, buttons);
    }
    QString saveFile(const QString &, const QString &proposedPath, const QString &) override
    {
        return proposedPath;
    }
};

QByteArray fileBody(int number, int megabytes)
{
    QByteArray body(qsizetype(megabytes) * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char((i / 1024 + number * 7) % 251);
    return body;
}

// Peak memory of this process and its engine processes, sampled while the load runs.
class MemoryWatch
{
public:
    MemoryWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sample(); });
        m_timer.start(250);
    }
    void sample()
    {
        const ProcessTreeMemory now = memoryOfProcessTree(getpid());
        m_peakPss = std::max(m_peakPss, now.pssKb);
        m_peakRss = std::max(m_peakRss, now.rssKb);
        m_processes = std::max(m_processes, now.processes);
    }
    qint64 peakPssMb() const { return m_peakPss / 1024; }
    qint64 peakRssMb() const { return m_peakRss / 1024; }
    int processes() const { return m_processes; }

private:
    QTimer m_timer;
    qint64 m_peakPss = 0;
    qint64 m_peakRss = 0;
    int m_processes = 0;
};

bool waitUntil(const std::function<bool()> &done, int seconds)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}
} // namespace

int main(int argc, char *argv[])
{
    EngineBench::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    const int windows = EngineBench::argument(args, "--windows", 50);
    const int downloads = EngineBench::argument(args, "--downloads", 10);
    const int megabytes = EngineBench::argument(args, "--megabytes", 8);

    HttpServer server;
    if (!server.listen())
        return 2;
    QByteArray page = "<!DOCTYPE html><html><head><title>Load page</title></head><body>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Paragraph " + QByteArray::number(i) +
                " of a page of ordinary text, with a "
                "<a href=\"/other.html\">link</a> in it.</p>";
    page += "</body></html>";
    server.route("/page.html", HttpResponse::html(page));
    QList<QByteArray> bodies;
    for (int i = 0; i < downloads; ++i) {
        bodies.append(fileBody(i, megabytes));
        HttpResponse response = HttpResponse::withType("application/octet-stream", bodies.last());
        // Half at once, the rest a second later: all downloads are under way together.
        response.pauseAfter = bodies.last().size() / 2;
        response.pauseMs = 1000;
        server.route("/file-" + QByteArray::number(i) + ".bin", response);
    }

    QTemporaryDir folder;
    QTemporaryDir saved;
    const QString home = server.address("/page.html");
    TestFiles::writeLines(folder.path(), "data.qzb",
                          {"Web Velmer 5.00 DATA", " 0 ", " 16711680 ", " 16777215 ", home, home,
                           "", "80", "", "", "Multi Style", "Always submit cookies.", saved.path(),
                           "", "Show Images", "Show Frames"});
    LoadQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings(folder.path());
    BrowserEngine engine(folder.path(), questions);
    MemoryWatch memory;
    int failures = 0;
    {
        MainFrame frame(settings, lifetime, questions, engine);
        QElapsedTimer clock;
        clock.start();
        frame.FrameLoad();
        for (int i = 1; i < windows; ++i)
            frame.OpenMultiWindow();
        const auto allShown = [&] {
            const QList<MultiWindow *> open = frame.multiWindows();
            return open.size() == windows &&
                   std::all_of(open.begin(), open.end(), [](MultiWindow *window) {
                       return window->view().PageTitle() == "Load page" &&
                              window->view().LoadState() == 0;
                   });
        };
        if (!waitUntil(allShown, 300)) {
            std::fprintf(stderr, "not every window showed its page\n");
            ++failures;
        }
        std::printf("%d Multi Style windows showing the page after %.1f s\n",
                    int(frame.multiWindows().size()), clock.elapsed() / 1000.0);

        clock.restart();
        for (int i = 0; i < downloads; ++i)
            frame.OpenDownload(server.address("/file-" + QString::number(i) + ".bin"),
                               WindowKind::Multi);
        if (!waitUntil([&] { return questions.completed + questions.failed == downloads; }, 300))
            std::fprintf(stderr, "downloads still running after 300 s\n");
        std::printf("%d of %d downloads of %d MB complete after %.1f s\n", questions.completed,
                    downloads, megabytes, clock.elapsed() / 1000.0);
        for (int i = 0; i < downloads; ++i) {
            const QString path = QDir(saved.path()).filePath(QStringLiteral("file-%1.bin").arg(i));
            if (TestFiles::read(path) != bodies.at(i)) {
                std::fprintf(stderr, "%s is missing or differs\n", qPrintable(path));
                ++failures;
            }
        }
        memory.sample();
    }
    std::printf("peak memory: %lld MB PSS (%lld MB RSS summed) over %d processes\n",
                memory.peakPssMb(), memory.peakRssMb(), memory.processes());
    std::printf("%s\n", failures == 0 ? "no window or file lost" : "FAILED");
    return failures == 0 ? 0 : 1;
}
