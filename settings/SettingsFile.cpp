/*
 * Reads and writes data.qzb, the 16-line settings file behind the Options dialog, where each
 * line's meaning is fixed by its position. forEachLine feeds lines in file order to
 * LoadOptionsControls, which fills the controls. settingsFileLines rebuilds the same positions,
 * and WriteSettingsFile saves them with CR LF. A proxy password may instead live in a SecretStore
 * under passwordSecretName, and the store is read only after all lines are in.
 */
#include "SettingsFile.h"

#include "PathFunctions.h"
#include "SecretStore.h"
#include "TextLines.h"

#include <QFile>

namespace SettingsFile {
QString path(const QString &programFolder)
{
    return EnsureTrailingSlash(programFolder) + QLatin1String(FileName);
}

QString colorLine(qint32 color)
{
    // A negative value gets no leading blank because its minus sign takes that place: 255 gives "
    // 255 " and -5 gives "-5 ".
    return (color < 0 ? QString() : QStringLiteral(" ")) + QString::number(color) +
           QStringLiteral(" ");
}

QString passwordSecretName(const QString &programFolder)
{
    return QStringLiteral("proxy password for ") + path(programFolder);
}

QString storedPassword(SecretStore &secrets, const QString &programFolder)
{
    return secrets.read(passwordSecretName(programFolder)).value;
}

std::optional<QString> cookiePolicyFor(const QString &line)
{
    if (line == QLatin1String(CookiesAlways))
        return QStringLiteral("0");
    if (line == QLatin1String(CookiesNever))
        return QStringLiteral("1");
    if (line == QLatin1String(CookiesSession))
        return QStringLiteral("2");
    return std::nullopt;
}

bool forEachLine(const QString &programFolder,
                 const std::function<void(int number, const QString &line)> &take)
{
    const QString file = path(programFolder);
    if (!FileExists(file))
        return false;
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return false;
    TextLineReader reader(device);
    QString line;
    for (int number = 1; number <= LineCount && reader.next(line); ++number)
        take(number, line);
    return true;
}

std::optional<qint32> parseColor(const QString &line)
{
    QString text = line;
    // Blanks go from anywhere, not just the ends, so " 255 " and "2 55" both give 255. The text is
    // read as 64-bit first, so a value outside the 32-bit range such as 4294967295 is refused
    // instead of wrapping.
    text.remove(u' ');
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}
} // namespace SettingsFile

bool LoadOptionsControls(OptionsControls &c, const QString &programFolder, SecretStore *secrets,
                         LoadedPassword *loaded)
{
    bool passwordInStore = false;
    const bool found =
        SettingsFile::forEachLine(programFolder, [&](int number, const QString &line) {
            if (line.isEmpty()) {
                // Only a proxy login has a password to look up; others never touch the
                // store, which may ask the user to create or unlock it.
                passwordInStore = passwordInStore || (number == 10 && !c.user.isEmpty());
                return;
            }
            switch (number) {
            case 2: c.textColor = SettingsFile::parseColor(line).value_or(c.textColor); break;
            case 3: c.linkColor = SettingsFile::parseColor(line).value_or(c.linkColor); break;
            case 4: c.backColor = SettingsFile::parseColor(line).value_or(c.backColor); break;
            case 5: c.hom = line; break;
            case 6: c.sea = line; break;
            case 7: c.prox = line; break;
            case 8: c.por = line; break;
            case 9: c.user = line; break;
            case 10: c.pass = line; break;
            case 11: c.classicStyle = line == QLatin1String(SettingsFile::ClassicStyle); break;
            case 12:
                // Unknown text is ignored, so from the file c.cookies takes only one of the three
                // recognised cookie texts.
                if (SettingsFile::cookiePolicyFor(line))
                    c.cookies = line;
                break;
            case 13: c.downdir = line; break;
            case 14: c.cookiedir = line; break;
            case 15: c.showImages = line == QLatin1String(SettingsFile::ShowImages); break;
            case 16: c.showFrames = line == QLatin1String(SettingsFile::ShowFrames); break;
            default: break;
            }
        });
    LoadedPassword from;
    if (!c.pass.isEmpty())
        from = {LoadedPassword::Source::File, c.pass, {}};
    // The store is asked only after the file is closed: the answer may take a while.
    if (passwordInStore && secrets) {
        const SecretResult stored = secrets->read(SettingsFile::passwordSecretName(programFolder));
        switch (stored.status) {
        case SecretResult::Status::Ok:
            if (!stored.value.isEmpty()) {
                c.pass = stored.value;
                from = {LoadedPassword::Source::Store, c.pass, {}};
            }
            break;
        case SecretResult::Status::NotFound:
        case SecretResult::Status::Unavailable: break;
        // Both keep the password the controls hold and pass on the store's error, unlike NotFound
        // and Unavailable, which leave the source unchanged.
        case SecretResult::Status::Failed:
        case SecretResult::Status::TimedOut:
            from = {LoadedPassword::Source::StoreUnreachable, c.pass, stored.error};
            break;
        }
    }
    if (loaded)
        *loaded = from;
    // The list selection moves to its first item only when the file was found; otherwise it keeps
    // its prior value.
    if (found)
        c.list1Selection = 0;
    return found;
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
