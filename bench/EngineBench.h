#pragma once

#include "BrowserEngine.h"

#include <QCoreApplication>
#include <QStringList>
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
} // namespace EngineBench
