#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

// CPU time and context switches of a process and all its descendants, read from /proc.
struct ProcessTreeSample
{
    double cpuSeconds = 0;          // user + system time of every process of the tree
    QHash<qint64, qint64> switches; // voluntary + involuntary context switches by thread id
    int processes = 0;
};

// Context switches from before to after; threads that ended in between are left out, and
// threads that started count whole.
qint64 switchesBetween(const ProcessTreeSample &before, const ProcessTreeSample &after);

QList<qint64> processTree(qint64 root);
ProcessTreeSample sampleProcessTree(qint64 root);

// Memory of a process and all its descendants, from /proc/PID/smaps_rollup: PSS shares each
// shared page among the processes that map it, so the sum does not count libraries twice.
struct ProcessTreeMemory
{
    qint64 pssKb = 0;
    qint64 rssKb = 0;
    int processes = 0;
};
ProcessTreeMemory memoryOfProcessTree(qint64 root);
