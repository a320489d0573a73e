/*
 * Keeps the count of open counted windows and emits a signal only when it really changes. Ends the
 * program once: a second EndProgram emits nothing.
 */
#include "ProgramLifetime.h"

void ProgramLifetime::setOpenWindowCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT openWindowCountChanged(m_count);
}

bool ProgramLifetime::releaseCountedWindow()
{
    if (m_count < 2) {
        EndProgram();
        return false;
    }
    lowerCount();
    return true;
}

void ProgramLifetime::EndProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    Q_EMIT programEnding();
}
