/*
 * Runs timed calls and external tools for the benchmarks and prints how they compare. median times
 * a callable over several runs, with an untimed setup before each. runTool starts a program with
 * stdout discarded and a merged environment, then waits for it. report prints our time beside the
 * tool's, and runsArgument reads the run count from the command line.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace Bench {
double median(int runs, const std::function<void()> &call, const std::function<void()> &before)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        const Clock::time_point start = Clock::now();
        call();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // Picks index size/2 of the sorted times. For 7 runs that is index 3, the true middle; for 4
    // runs it is index 2, the upper of the two middle times rather than their mean.
    return times[times.size() / 2];
}

int runTool(const QList<QByteArray> &arguments, const QList<QByteArray> &extraEnvironment)
{
    std::vector<char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const QByteArray &entry : extraEnvironment)
        envp.push_back(const_cast<char *>(entry.constData()));
    // Entries from extraEnvironment go first. An inherited entry is dropped when an extra entry
    // has the same name, so the extra value is the only one the tool sees.
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray entryText(*entry);
        // Keeps the '=' in the name, so an inherited "LANG=" is not replaced by an extra
        // "LANGUAGE=x".
        const QByteArray name = entryText.left(entryText.indexOf('=') + 1);
        const bool replaced = std::any_of(extraEnvironment.cbegin(), extraEnvironment.cend(),
                                          [&](const QByteArray &e) { return e.startsWith(name); });
        if (!replaced)
            envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks argv[0] up on PATH. A tool that cannot be started ends the whole
    // benchmark with code 2.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool ended by a signal gives -1, so it is never mistaken for any real exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void report(const char *what, double ours, const char *tool, double theirs, double target)
{
    // A ratio above 1 means our time was longer, and the line is marked MISSED when the ratio is
    // above target.
    const double ratio = ours / theirs;
    std::printf("%s: %.3f ms   %s: %.3f ms   ratio %.3f (target <= %.1f)%s\n", what, ours, tool,
                theirs, ratio, target, ratio <= target ? "" : "   MISSED");
}

int runsArgument(int fallback)
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--runs"));
    // The index must be above 0 because index 0 is the program's own name. A value that is not a
    // number reads as 0 and is raised to 1.
    if (at > 0 && at + 1 < arguments.size())
        return std::max(1, arguments.at(at + 1).toInt());
    return fallback;
}
} // namespace Bench
