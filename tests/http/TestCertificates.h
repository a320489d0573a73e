#pragma once

#include <QDateTime>
#include <QString>

// Certificates a test makes for itself with openssl, in a folder of its own: self-signed ones,
// and ones from a test authority that the engine can be told to trust.
class TestCertificates
{
public:
    // The PEM files of a certificate and its private key.
    struct Pair
    {
        QString certificate;
        QString key;
    };

    explicit TestCertificates(const QString &folder) : m_folder(folder) {}

    // A certificate signed by its own key, made out for host (a name or an IP address).
    bool selfSigned(const QString &name, const QString &host, Pair *made);
    // A certificate from the test authority for host, valid from..until.
    bool issued(const QString &name, const QString &host, const QDateTime &from,
                const QDateTime &until, Pair *made);
    // Makes the authority known as trusted in the user trust store under home
    // (home/.pki/nssdb), where the engine looks for it once HOME names home.
    bool trustAuthority(const QString &home);

    // What went wrong last.
    QString error() const { return m_error; }

private:
    bool makeAuthority();
    bool run(const QString &program, const QStringList &arguments);
    QString path(const QString &file) const;
    QString config();

    QString m_folder;
    QString m_config;
    Pair m_authority;
    QString m_error;
};
