#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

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
