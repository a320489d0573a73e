#pragma once

#include "BrowserLayout.h"

#include <QComboBox>

// The address box. A person's keys reach the combo box, which is its line edit's focus
// proxy, and it hands them on by direct calls that no filter on the line edit sees; so the
// box itself reports Enter and key releases, and decides which shortcuts it leaves to the
// window's menus.
class AddressComboBox : public QComboBox
{
    Q_OBJECT
public:
    AddressComboBox(WindowKind kind, QWidget *parent = nullptr);

Q_SIGNALS:
    // Enter or the keypad's Enter was pressed; the box's text is unchanged.
    void enterPressed();
    // A key was released, after the line edit has taken it; key is the completion key code.
    void keyReleased(int key);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    WindowKind m_kind;
};
