#pragma once

#include "BrowserWindow.h"

// A Multi Style window: a browser window inside the frame, using the frame's menus.
class MultiWindow : public BrowserWindow
{
    Q_OBJECT
public:
    // Creating the window runs its LoadStep at once.
    explicit MultiWindow(BrowserServices services, QWidget *parent = nullptr,
                         bool privateWindow = false);

    void LoadStep();

protected:
    void closeEvent(QCloseEvent *event) override;
};
