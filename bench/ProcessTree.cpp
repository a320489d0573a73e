/*
 * Finds a process and all its descendants from /proc and sums their CPU time, per-thread context
 * switches and memory. processTree reads every /proc/PID/stat to map parents to children, then
 * walks down from root. The sampling functions read /proc entries for each pid on that list. A
 * process that ends between the listing and the reading gives empty reads and is skipped.
 */
#include "ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <unistd.h>

namespace {
QByteArray readProc(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, for example because the process has already gone, reads as
    // empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fields of /proc/PID/stat after the command name, which may itself hold blanks.
QList<QByteArray> statFields(qint64 pid)
{
    const QByteArray stat = readProc(QStringLiteral("/proc/%1/stat").arg(pid));
    // Searches for the last ')' because the command name may itself contain one. close + 2 skips
    // ") ", so index 0 is the state (field 3) and index 1 the parent pid (field 4).
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(' ');
}
} // namespace

QList<qint64> processTree(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 2)
            children[fields.at(1).toLongLong()].append(pid); // field 4: parent pid
    }
    QList<qint64> tree{root};
    // The list grows while it is walked, so each pid's children are appended and then visited in
    // turn. For 100 → 200 → 300 the list goes [100], then [100,200], then [100,200,300].
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree.append(children.value(tree.at(i)));
    return tree;
}

ProcessTreeSample sampleProcessTree(qint64 root)
{
    ProcessTreeSample sample;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    for (const qint64 pid : processTree(root)) {
        const QList<QByteArray> fields = statFields(pid);
        // utime and stime sit at indexes 11 and 12, so at least 13 fields are needed.
        if (fields.size() < 13)
            continue;
        ++sample.processes;
        // Fields 14 and 15 of the stat line: utime and stime, for all threads together.
        sample.cpuSeconds += (fields.at(11).toLongLong() + fields.at(12).toLongLong()) / ticks;
        const QStringList tasks = QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &task : tasks) {
            const QList<QByteArray> lines =
                readProc(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(task)).split('\n');
            qint64 switches = 0;
            for (const QByteArray &line : lines) {
                if (line.startsWith("voluntary_ctxt_switches:") ||
                    line.startsWith("nonvoluntary_ctxt_switches:"))
                    switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
            sample.switches.insert(task.toLongLong(), switches);
        }
    }
    return sample;
}

qint64 switchesBetween(const ProcessTreeSample &before, const ProcessTreeSample &after)
{
    qint64 total = 0;
    for (auto it = after.switches.cbegin(); it != after.switches.cend(); ++it)
        total += it.value() - before.switches.value(it.key(), 0);
    return total;
}

ProcessTreeMemory memoryOfProcessTree(qint64 root)
{
    ProcessTreeMemory memory;
    for (const qint64 pid : processTree(root)) {
        const QList<QByteArray> lines =
            readProc(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)).split('\n');
        // An unreadable smaps_rollup splits into one empty line, so that process is not counted.
        if (lines.size() < 2)
            continue;
        ++memory.processes;
        for (const QByteArray &line : lines) {
            const auto value = [&] {
                // Takes the first word after the colon: "Pss:   1234 kB" gives 1234.
                return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
            };
            if (line.startsWith("Pss:"))
                memory.pssKb += value();
            else if (line.startsWith("Rss:"))
                memory.rssKb += value();
        }
    }
    return memory;
}
