/*
 * Builds a form with the site and realm as labels above user and password line edits, and wires OK
 * and Cancel to accept and reject. The caller runs the dialog, then reads user() and password().
 * setUser can fill in a known name first.
 */
#include "LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LoginDialog::LoginDialog(const QString &title, const QString &site, const QString &realm,
                         QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto *form = new QFormLayout;
    auto *siteLabel = new QLabel(site);
    // These object names let tests and callers find the fields with findChild.
    siteLabel->setObjectName(QStringLiteral("site"));
    // Plain text, so any markup in the site or realm string is shown as written, not interpreted.
    siteLabel->setTextFormat(Qt::PlainText);
    form->addRow(QStringLiteral("Site:"), siteLabel);
    auto *realmLabel = new QLabel(realm);
    realmLabel->setObjectName(QStringLiteral("realm"));
    realmLabel->setTextFormat(Qt::PlainText);
    form->addRow(QStringLiteral("Realm:"), realmLabel);
    m_user = new QLineEdit;
    m_user->setObjectName(QStringLiteral("user"));
    form->addRow(QStringLiteral("Username:"), m_user);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password:"), m_password);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // Enter in either line edit triggers OK. Turning off autoDefault keeps Cancel from becoming
    // the default button when it has focus.
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Focus starts in the user box. A later setUser with a name moves it to the password box.
    m_user->setFocus();
}

QString LoginDialog::user() const
{
    return m_user->text();
}

QString LoginDialog::password() const
{
    return m_password->text();
}

void LoginDialog::setUser(const QString &user)
{
    m_user->setText(user);
    // An empty name leaves the focus in the user box, so the user can type one.
    if (!user.isEmpty())
        m_password->setFocus();
}
