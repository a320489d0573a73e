#pragma once

#include "Workspace.h"

#include <QObject>
#include <QTimer>
#include <functional>

// Keeps session.qzb up to date: a change starts a short wait, further changes within it are
// folded into the one write that ends it, and no timer runs while nothing changes.
class WorkspaceSaver : public QObject
{
    Q_OBJECT
public:
    static constexpr int DelayMs = 500;
    // The workspace as it is now, asked for at the moment of writing.
    using Snapshot = std::function<Workspace::Content()>;

    WorkspaceSaver(const QString &programFolder, Snapshot snapshot, QObject *parent = nullptr);

    // Something the workspace holds has changed.
    void changed();
    // Writes a pending change at once (the program is ending).
    void flush();
    bool pending() const { return m_timer.isActive(); }

Q_SIGNALS:
    // A write has been made; error is empty when it succeeded.
    void saved(const QString &error);

private:
    void write();

    QString m_folder;
    Snapshot m_snapshot;
    QTimer m_timer;
};
