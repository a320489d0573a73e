#include "SettingsFile.h"

#include "PathFunctions.h"
#include "TextLines.h"

#include <QFile>

namespace SettingsFile {
QString path(const QString &programFolder)
{
    return EnsureTrailingSlash(programFolder) + QLatin1String(FileName);
}

QString colorLine(qint32 color)
{
    return (color < 0 ? QString() : QStringLiteral(" ")) + QString::number(color) +
           QStringLiteral(" ");
}

std::optional<qint32> parseColor(const QString &line)
{
    QString text = line;
    text.remove(u' ');
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}
} // namespace SettingsFile

bool LoadOptionsControls(OptionsControls &c, const QString &programFolder)
{
    const QString path = SettingsFile::path(programFolder);
    if (!FileExists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    TextLineReader reader(file);
    QString line;
    for (int number = 1; number <= SettingsFile::LineCount && reader.next(line); ++number) {
        if (line.isEmpty())
            continue;
        switch (number) {
        case 2:
            c.textColor = SettingsFile::parseColor(line).value_or(c.textColor);
            break;
        case 3:
            c.linkColor = SettingsFile::parseColor(line).value_or(c.linkColor);
            break;
        case 4:
            c.backColor = SettingsFile::parseColor(line).value_or(c.backColor);
            break;
        case 5:
            c.hom = line;
            break;
        case 6:
            c.sea = line;
            break;
        case 7:
            c.prox = line;
            break;
        case 8:
            c.por = line;
            break;
        case 9:
            c.user = line;
            break;
        case 10:
            c.pass = line;
            break;
        case 11:
            c.classicStyle = line == QLatin1String(SettingsFile::ClassicStyle);
            break;
        case 12:
            if (line == QLatin1String(SettingsFile::CookiesAlways) ||
                line == QLatin1String(SettingsFile::CookiesNever) ||
                line == QLatin1String(SettingsFile::CookiesSession))
                c.cookies = line;
            break;
        case 13:
            c.downdir = line;
            break;
        case 14:
            c.cookiedir = line;
            break;
        case 15:
            c.showImages = line == QLatin1String(SettingsFile::ShowImages);
            break;
        case 16:
            c.showFrames = line == QLatin1String(SettingsFile::ShowFrames);
            break;
        default:
            break;
        }
    }
    c.list1Selection = 0;
    return true;
}

QStringList settingsFileLines(const OptionsControls &c)
{
    using namespace SettingsFile;
    return {
        QLatin1String(FirstLine),
        colorLine(c.textColor),
        colorLine(c.linkColor),
        colorLine(c.backColor),
        c.hom,
        c.sea,
        c.prox,
        c.por,
        c.user,
        c.pass,
        QLatin1String(c.classicStyle ? ClassicStyle : MultiStyle),
        c.cookies,
        c.downdir,
        c.cookiedir,
        QLatin1String(c.showImages ? ShowImages : NoImages),
        QLatin1String(c.showFrames ? ShowFrames : NoFrames),
    };
}

SaveResult WriteSettingsFile(const OptionsControls &controls, const QString &programFolder,
                             bool ownerOnly)
{
    return saveFileAtomically(SettingsFile::path(programFolder),
                              joinCrLfLines(settingsFileLines(controls)), ownerOnly);
}
