#pragma once

#include <QList>
#include <QtGlobal>

// CPU time and context switches of a process and all its descendants, read from /proc.
struct ProcessTreeSample
{
    double cpuSeconds = 0; // user + system time of every process of the tree
    qint64 switches = 0;   // voluntary + involuntary context switches of every thread
    int processes = 0;
};

QList<qint64> processTree(qint64 root);
ProcessTreeSample sampleProcessTree(qint64 root);
