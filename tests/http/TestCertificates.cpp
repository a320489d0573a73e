/*
 * Makes certificates for TLS tests by running the openssl and certutil command-line tools in
 * m_folder. config() writes, once, a minimal openssl configuration plus an empty certificate
 * database and a serial file, which every openssl call reuses through m_config. selfSigned makes a
 * standalone certificate. issued first ensures a local authority through makeAuthority, then
 * creates a request and signs it with explicit start and end times. trustAuthority adds that
 * authority to an NSS database under a given home folder, and any failure leaves the tool's output
 * in m_error.
 */
#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
QString subjectAltName(const QString &host)
{
    const bool isAddress = !host.isEmpty() && host.front().isDigit();
    return QStringLiteral("subjectAltName=%1:%2")
        .arg(isAddress ? QStringLiteral("IP") : QStringLiteral("DNS"), host);
}

// The form openssl ca takes: YYYYMMDDHHMMSSZ in UTC.
QString certificateTime(const QDateTime &time)
{
    // Converts to UTC first so the trailing Z holds: 14:05:09 in a UTC+2 zone becomes "…120509Z".
    return time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + u'Z';
}
} // namespace

QString TestCertificates::path(const QString &file) const
{
    return QDir(m_folder).filePath(file);
}

bool TestCertificates::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_folder);
    // Merging both channels lets the error message include whatever the tool printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A tool that cannot start, runs past 60 seconds, crashes or exits non-zero counts as a
    // failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = program + u' ' + arguments.join(u' ') + QStringLiteral(": ") +
                  QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

QString TestCertificates::config()
{
    // The files are written once per object; later calls reuse the same database and serial state.
    if (!m_config.isEmpty())
        return m_config;
    // Only what these certificates need, so the system's openssl.cnf adds nothing.
    const QByteArray text = "[req]\n"
                            "distinguished_name = dn\n"
                            "[dn]\n"
                            "[ca]\n"
                            "default_ca = authority\n"
                            "[authority]\n"
                            "database = index.txt\n"
                            "new_certs_dir = .\n"
                            "serial = serial\n"
                            "default_md = sha256\n"
                            "policy = any\n"
                            "copy_extensions = copy\n"
                            "unique_subject = no\n"
                            "[any]\n"
                            "commonName = supplied\n";
    QDir().mkpath(m_folder);
    QFile file(path(QStringLiteral("openssl.cnf")));
    QFile index(path(QStringLiteral("index.txt")));
    QFile serial(path(QStringLiteral("serial")));
    // index.txt is created empty and the serial file is seeded, because openssl ca reads both from
    // the folder.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() ||
        !index.open(QIODevice::WriteOnly) || !serial.open(QIODevice::WriteOnly) ||
        serial.write("1000\n") != 5) {
        m_error = QStringLiteral("cannot write the openssl files in ") + m_folder;
        // An empty result signals failure; callers check config().isEmpty().
        return {};
    }
    m_config = file.fileName();
    return m_config;
}

bool TestCertificates::selfSigned(const QString &name, const QString &host, Pair *made)
{
    const Pair pair{path(name + QStringLiteral(".pem")), path(name + QStringLiteral(".key"))};
    // config() also fills m_config, which the argument list reads; the order of the || guarantees
    // it runs first.
    if (config().isEmpty() ||
        !run(QStringLiteral("openssl"),
             {"req", "-config", m_config, "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
              "-subj", "/CN=" + host, "-addext", subjectAltName(host), "-keyout", pair.key, "-out",
              pair.certificate}))
        return false;
    *made = pair;
    return true;
}

bool TestCertificates::makeAuthority()
{
    // The authority is made once and reused, so every issued certificate has the same signer.
    if (!m_authority.certificate.isEmpty())
        return true;
    const Pair pair{path(QStringLiteral("authority.pem")), path(QStringLiteral("authority.key"))};
    if (config().isEmpty() ||
        !run(QStringLiteral("openssl"),
             {"req", "-config", m_config, "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
              "-subj", "/CN=Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
              "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-keyout", pair.key, "-out",
              pair.certificate}))
        return false;
    m_authority = pair;
    return true;
}

bool TestCertificates::issued(const QString &name, const QString &host, const QDateTime &from,
                              const QDateTime &until, Pair *made)
{
    const Pair pair{path(name + QStringLiteral(".pem")), path(name + QStringLiteral(".key"))};
    const QString request = path(name + QStringLiteral(".csr"));
    // makeAuthority runs config(), so m_config is set before these calls read it; the explicit
    // start and end dates let a test make certificates that are expired or not yet valid.
    if (!makeAuthority() ||
        !run(QStringLiteral("openssl"),
             {"req", "-config", m_config, "-new", "-newkey", "rsa:2048", "-nodes", "-subj",
              "/CN=" + host, "-addext", subjectAltName(host), "-keyout", pair.key, "-out",
              request}) ||
        !run(QStringLiteral("openssl"),
             {"ca", "-batch", "-notext", "-config", m_config, "-cert", m_authority.certificate,
              "-keyfile", m_authority.key, "-startdate", certificateTime(from), "-enddate",
              certificateTime(until), "-in", request, "-out", pair.certificate}))
        return false;
    *made = pair;
    return true;
}

bool TestCertificates::trustAuthority(const QString &home)
{
    // The per-user NSS database location under the given home folder.
    const QString database = QDir(home).filePath(QStringLiteral(".pki/nssdb"));
    if (!makeAuthority() || !QDir().mkpath(database))
        return false;
    const QString where = QStringLiteral("sql:") + database;
    // -N creates the database without a password, then -A adds the authority with trust flags
    // "C,,", which trust it to issue server certificates.
    return run(QStringLiteral("certutil"), {"-N", "-d", where, "--empty-password"}) &&
           run(QStringLiteral("certutil"), {"-A", "-d", where, "-n", "Test Authority", "-t", "C,,",
                                            "-i", m_authority.certificate});
}
