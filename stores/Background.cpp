/*
 * Reads and writes bg.qzb, locates the default picture, and serves background requests by polling.
 * BackgroundRequest runs a 100 ms timer while a request is pending. Once bg.qzb exists, it clears
 * itself and then emits apply.
 */
#include "Background.h"

#include "PathFunctions.h"
#include "SettingsFile.h"
#include "TextLines.h"

#include <QFile>
#include <QStandardPaths>

namespace Background {
QString path(const QString &programFolder)
{
    return EnsureTrailingSlash(programFolder) + QLatin1String(FileName);
}

QString defaultPicturePath(const QString &programFolder)
{
    const QString beside = EnsureTrailingSlash(programFolder) + QLatin1String(DefaultPicture);
    if (QFile::exists(beside))
        return beside;
    // An installed program keeps its files in the user's folder; the picture stays with the
    // installed data.
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("velmer/") + DefaultPicture);
    // When neither copy exists, the missing path beside the program is returned, which is why
    // writeDefault tests it again.
    return installed.isEmpty() ? beside : installed;
}

bool fileExists(const QString &programFolder)
{
    return FileExists(path(programFolder));
}

Content read(const QString &programFolder)
{
    Content content;
    QFile file(path(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        return content;
    content.found = true;
    TextLineReader reader(file);
    QString line;
    // Lines after the second are never read. An empty file is still found but leaves both values
    // unset, and an empty second line gives an empty picture path.
    for (int number = 1; number <= 2 && reader.next(line); ++number) {
        if (number == 1)
            content.color = SettingsFile::parseColor(line);
        else
            content.picture = line;
    }
    return content;
}

SaveResult save(const QString &programFolder, qint32 color, const QString &picture)
{
    return saveFileAtomically(path(programFolder),
                              joinCrLfLines({SettingsFile::colorLine(color), picture}));
}

SaveResult writeDefault(const QString &programFolder)
{
    // Unlike save, this colour line has no blanks around it; parseColor reads both forms alike.
    QStringList lines{QStringLiteral("0")};
    const QString picture = defaultPicturePath(programFolder);
    if (FileExists(picture))
        lines.append(picture);
    return saveFileAtomically(path(programFolder), joinCrLfLines(lines));
}
} // namespace Background

BackgroundRequest::BackgroundRequest(const QString &programFolder, QObject *parent)
    : QObject(parent), m_folder(programFolder)
{
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &BackgroundRequest::tick);
}

void BackgroundRequest::set()
{
    m_pending = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void BackgroundRequest::clear()
{
    m_pending = false;
    m_timer.stop();
}

void BackgroundRequest::tick()
{
    if (!m_pending) {
        m_timer.stop();
        return;
    }
    // A missing file leaves the request pending and the timer running, so the next tick tries
    // again.
    if (!Background::fileExists(m_folder))
        return;
    clear();
    Q_EMIT apply();
}
