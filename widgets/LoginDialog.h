#pragma once

#include <QDialog>

class QLineEdit;

// Asks who the user is for a site: the site and its realm shown, a user box and a password
// box that hides what is typed. OK is the default button; Escape cancels.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    LoginDialog(const QString &title, const QString &site, const QString &realm,
                QWidget *parent = nullptr);

    QString user() const;
    QString password() const;
    // Fills the user box; the password box gets the focus then, as the user is known.
    void setUser(const QString &user);

private:
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
};
