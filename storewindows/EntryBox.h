#pragma once

#include <QLineEdit>

// A text box whose Enter belongs to the box: it raises entered() and goes no further, so the
// dialog's default button is not pressed along with it.
class EntryBox : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

Q_SIGNALS:
    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
