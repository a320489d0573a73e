#pragma once

#include "DownloadWindow.h"
#include "MainFrame.h"

#include <QApplication>
#include <QMdiArea>

// The download windows a program has open: inside its frame, and on their own.
namespace DownloadWindows {
inline QList<DownloadWindow *> framed(const MainFrame &frame)
{
    return frame.mdiArea()->findChildren<DownloadWindow *>();
}

inline QList<DownloadWindow *> ownWindows()
{
    QList<DownloadWindow *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<DownloadWindow *>(widget))
            found.append(window);
    }
    return found;
}
} // namespace DownloadWindows
