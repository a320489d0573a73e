/*
 * Fills a Settings record from data.qzb line by line, then resolves a password left to the secret
 * store. ProgramSettings keeps one such record and emits changed() after each load or replace.
 */
#include "Settings.h"

#include "SettingsFile.h"

QString ProxyPortFromLine(const QString &line)
{
    const QString text = line.trimmed();
    // More than five characters or any non-digit sends the line to "80". Example: " 08080 " trims
    // to "08080", passes and becomes "8080". "70000" passes the digit test but fails the range.
    bool digitsOnly = !text.isEmpty() && text.size() <= 5;
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    if (digitsOnly) {
        const int port = text.toInt();
        if (port >= 1 && port <= 65535)
            return QString::number(port);
    }
    return QStringLiteral("80");
}

void LoadSettings(Settings &s, const QString &programFolder, SecretStore *secrets,
                  const std::optional<QString> &storedPassword)
{
    bool passwordInStore = false;
    // Lines other than 2 to 16 fall to default and are ignored.
    SettingsFile::forEachLine(programFolder, [&](int number, const QString &line) {
        switch (number) {
        case 2: s.TextColor = line; break;
        case 3: s.LinkColor = line; break;
        case 4: s.PageBackColor = line; break;
        case 5: s.HomePage = line; break;
        case 6: s.SearchPage = line; break;
        case 7: s.ProxyServer = line; break;
        case 8: s.ProxyPort = ProxyPortFromLine(line); break;
        case 9: s.ProxyUser = line; break;
        case 10:
            s.ProxyPassword = line;
            // Only a proxy login has a password to look up; others never touch the store,
            // which may ask the user to unlock it.
            passwordInStore = line.isEmpty() && !s.ProxyUser.isEmpty();
            break;
        case 11: s.StartStyle = line; break;
        case 12:
            // An unknown policy text keeps the previous value.
            s.CookiePolicy = SettingsFile::cookiePolicyFor(line).value_or(s.CookiePolicy);
            break;
        case 13: s.DownloadDir = line; break;
        case 14: s.CookieDir = line; break;
        case 15: s.ShowImages = line == QLatin1String(SettingsFile::ShowImages); break;
        // Any line but the ShowFrames text, an empty one included, hides frames.
        case 16: s.HideFrames = line != QLatin1String(SettingsFile::ShowFrames); break;
        default: break;
        }
    });
    // The store is asked only after the file is closed: the answer may take a while.
    if (passwordInStore && storedPassword)
        s.ProxyPassword = *storedPassword;
    else if (passwordInStore && secrets)
        s.ProxyPassword = SettingsFile::storedPassword(*secrets, programFolder);
}

ProgramSettings::ProgramSettings(const QString &programFolder, QObject *parent)
    : QObject(parent), m_folder(programFolder)
{
}

void ProgramSettings::load(const std::optional<QString> &storedPassword)
{
    LoadSettings(m_value, m_folder, m_secrets, storedPassword);
    Q_EMIT changed();
}

void ProgramSettings::replace(const Settings &settings)
{
    m_value = settings;
    Q_EMIT changed();
}
