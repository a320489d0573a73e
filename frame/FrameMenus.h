#pragma once

#include <QList>
#include <QObject>

class MainFrame;
class PicksMenu;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class Questions;

// The frame's menu bar and its state: the page items, enabled exactly while the frame has an
// active child window, the Navigation Toolbar tick and the Window menu's list of windows.
class FrameMenus : public QObject
{
    Q_OBJECT
public:
    FrameMenus(MainFrame &frame, QMdiArea &mdi, Questions &questions);

    void build(QMenuBar *bar, const QString &programFolder);

    void EnablePageMenus();
    void DisablePageMenus();
    void menuStateStep();
    // View > Navigation Toolbar on the active child window.
    void toggleNavigationToolbar();
    PicksMenu *picksMenu() const { return m_picksMenu; }

private:
    void onSubWindowActivated(QMdiSubWindow *sub);
    void rebuildWindowList();

    MainFrame &m_frame;
    QMdiArea &m_mdi;
    Questions &m_questions;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowListItems;
    QList<QAction *> m_pageItems;
    PicksMenu *m_picksMenu = nullptr;
    QAction *m_windowItems = nullptr;
    QAction *m_navigationToolbar = nullptr;
};
