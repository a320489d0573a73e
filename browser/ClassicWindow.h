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
    enum class FirstPage
    {
        Home, // the home page
        None, // nothing: a page that asked for the window fills it
        Held, // nothing, with the page area held empty until asked for (a restored window)
    };
    // Creating the window runs its LoadStep at once: it shows itself and loads its first page.
    explicit ClassicWindow(BrowserServices services, FirstPage first = FirstPage::Home,
                           QWidget *parent = nullptr, bool privateWindow = false);

    BrowserWindow &browser() const { return *m_browser; }
    QAction *menuItem(const QString &objectName) const;

    void LoadStep(FirstPage first = FirstPage::Home);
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
