#include "WorkspaceSaver.h"

WorkspaceSaver::WorkspaceSaver(const QString &programFolder, Snapshot snapshot, QObject *parent)
    : QObject(parent), m_folder(programFolder), m_snapshot(std::move(snapshot))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMs);
    connect(&m_timer, &QTimer::timeout, this, &WorkspaceSaver::write);
}

void WorkspaceSaver::changed()
{
    // The wait runs from the first change of a burst, so a steady stream still gets written.
    if (!m_timer.isActive())
        m_timer.start();
}

void WorkspaceSaver::flush()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    write();
}

void WorkspaceSaver::write()
{
    const SaveResult result = Workspace::save(m_folder, m_snapshot());
    Q_EMIT saved(result.error);
}
