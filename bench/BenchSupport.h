#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// Timing helpers the benchmarks share.
namespace Bench {
// Median wall-clock milliseconds of runs calls; before runs untimed ahead of each call.
double median(int runs, const std::function<void()> &call,
              const std::function<void()> &before = {});

// Runs a tool with its output thrown away, the environment changed by extraEnvironment
// ("NAME=value" entries), and returns its exit status.
int runTool(const QList<QByteArray> &arguments, const QList<QByteArray> &extraEnvironment = {});

// One line: our time beside the tool's, their ratio and whether it meets target.
void report(const char *what, double ours, const char *tool, double theirs, double target);

// The value after "--runs" on the command line, else fallback.
int runsArgument(int fallback);
} // namespace Bench
