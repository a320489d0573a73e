#pragma once

#include "BrowserEngine.h"
#include "ProcessTree.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

// What the benchmarks that run the engine in their own process share.
namespace EngineBench {
// Before the application exists: the engine on the display there is, or offscreen.
inline void prepareProcess()
{
    // The engine will not start as root with its sandbox; only the benchmark run loses it.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    BrowserEngine::registerSchemes();
}

// The number after name on the command line (at least 1), else fallback.
inline int argument(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? std::max(1, args.at(at + 1).toInt()) : fallback;
}

// Lets the event loop run for that long: the engine's processes settle meanwhile.
inline void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

inline double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values.at(mid) : (values.at(mid - 1) + values.at(mid)) / 2;
}

// This process tree's memory once it has settled: the median of a few samples after a pause.
inline ProcessTreeMemory settledMemory()
{
    wait(3000);
    QList<double> pss;
    ProcessTreeMemory last;
    for (int i = 0; i < 5; ++i) {
        last = memoryOfProcessTree(getpid());
        pss.append(double(last.pssKb));
        wait(200);
    }
    last.pssKb = qint64(median(pss));
    return last;
}

// Runs this benchmark again as a child process with args (one way of it, in a process of its
// own) and returns the words after "RESULT" on the line it prints; empty when it did not end
// within five minutes or printed none. ok tells whether it ended with code 0.
inline QList<QByteArray> childResult(const QStringList &args, bool *ok)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    *ok = false;
    if (!child.waitForFinished(300000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    *ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        QList<QByteArray> words = line.split(' ');
        if (words.first() == "RESULT") {
            words.removeFirst();
            return words;
        }
    }
    return {};
}
} // namespace EngineBench
