#include "Settings.h"

#include "PathFunctions.h"
#include "SettingsFile.h"
#include "TextLines.h"

#include <QFile>

QString ProxyPortFromLine(const QString &line)
{
    const QString text = line.trimmed();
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

void LoadSettings(Settings &settings, const QString &programFolder)
{
    const QString path = SettingsFile::path(programFolder);
    if (!FileExists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;

    TextLineReader reader(file);
    QString line;
    for (int number = 1; number <= SettingsFile::LineCount && reader.next(line); ++number) {
        switch (number) {
        case 2:
            settings.TextColor = line;
            break;
        case 3:
            settings.LinkColor = line;
            break;
        case 4:
            settings.PageBackColor = line;
            break;
        case 5:
            settings.HomePage = line;
            break;
        case 6:
            settings.SearchPage = line;
            break;
        case 7:
            settings.ProxyServer = line;
            break;
        case 8:
            settings.ProxyPort = ProxyPortFromLine(line);
            break;
        case 9:
            settings.ProxyUser = line;
            break;
        case 10:
            settings.ProxyPassword = line;
            break;
        case 11:
            settings.StartStyle = line;
            break;
        case 12:
            if (line == QLatin1String(SettingsFile::CookiesAlways))
                settings.CookiePolicy = QStringLiteral("0");
            else if (line == QLatin1String(SettingsFile::CookiesNever))
                settings.CookiePolicy = QStringLiteral("1");
            else if (line == QLatin1String(SettingsFile::CookiesSession))
                settings.CookiePolicy = QStringLiteral("2");
            break;
        case 13:
            settings.DownloadDir = line;
            break;
        case 14:
            settings.CookieDir = line;
            break;
        case 15:
            settings.ShowImages = line == QLatin1String(SettingsFile::ShowImages);
            break;
        case 16:
            settings.HideFrames = line != QLatin1String(SettingsFile::ShowFrames);
            break;
        default:
            break;
        }
    }
}

ProgramSettings::ProgramSettings(const QString &programFolder, QObject *parent)
    : QObject(parent), m_folder(programFolder)
{
}

void ProgramSettings::load()
{
    LoadSettings(m_value, m_folder);
    Q_EMIT changed();
}

void ProgramSettings::replace(const Settings &settings)
{
    m_value = settings;
    Q_EMIT changed();
}
