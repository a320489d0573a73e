#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

struct SaveResult
{
    bool ok = false;
    QString error; // empty when ok
};

// Writes the whole file at once: the old content stays until the new one is complete, so a
// crash or a full disk never leaves a torn or missing file. Every store saves through this.
// ownerOnly makes the file readable and writable by its owner alone.
SaveResult saveFileAtomically(const QString &path, const QByteArray &content,
                              bool ownerOnly = false);

// The file a save's copy stands for, when name is such a copy: the file's name, a dot and six
// random ASCII letters (taken for random when they mix the cases with a capital after the
// first letter). The copy is named beside the file just before it is renamed into place, so a
// kill between the two leaves it behind. Empty for any other name.
QString savedFileOfCopy(const QString &name);

// Removes from folder (not its sub-folders) the save copies of the files isOurs names, when
// they were last written at least minimumAge before now: a younger copy may belong to a save
// still running in another program. Returns the names removed.
QStringList removeSaveLeftovers(const QString &folder,
                                const std::function<bool(const QString &fileName)> &isOurs,
                                std::chrono::seconds minimumAge);
