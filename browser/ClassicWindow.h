#pragma once

#include "BrowserServices.h"

#include <QMainWindow>

class BrowserWindow;
class PicksMenu;
class QAction;

// A Classic Style window: a top-level browser window with a menu bar of its own. It counts
// as an open window of the program.
class ClassicWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Creating the window runs its LoadStep at once: it shows itself and loads the home page.
    explicit ClassicWindow(BrowserServices services, QWidget *parent = nullptr);

    BrowserWindow &browser() const { return *m_browser; }
    QAction *menuItem(const QString &objectName) const;

    void LoadStep();
    // File > Exit.
    void exitWindow();
    // The maker links.
    void checkForBetaUpdates();
    void reportBug();
    // Picks > Add Site to Picks: the new pick goes at the end of this window's menu.
    void addPick();
    // Picks > Update Picks.
    void RebuildPicksMenu();
    PicksMenu *picksMenu() const { return m_picksMenu; }
    // A close the program orders itself, after it has lowered the count.
    void closeByProgram();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();

    BrowserServices m_services;
    BrowserWindow *m_browser = nullptr;
    QAction *m_toolbarItem = nullptr;
    PicksMenu *m_picksMenu = nullptr;
    bool m_closingByProgram = false;
};
