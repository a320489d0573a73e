#include "SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

SaveResult saveFileAtomically(const QString &path, const QByteArray &content, bool ownerOnly)
{
    // The system would cut the name at a NUL and write some other file.
    if (path.contains(QChar(0)))
        return {false, QStringLiteral("The file name holds a NUL character.")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return {false, file.errorString()};
    }
    if (file.write(content) != content.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

QString savedFileOfCopy(const QString &name)
{
    constexpr qsizetype Unique = 6;
    const qsizetype dot = name.size() - Unique - 1;
    if (dot < 1 || name.at(dot) != u'.')
        return {};
    // The copies' letters are drawn at random from both cases. A suffix a person gives
    // ("backup", "BACKUP", "Backup") has no capital inside a word and lower case letters
    // both; a copy that happens to look so stays, which costs only its room.
    bool lower = false;
    bool capitalInside = false;
    for (qsizetype i = dot + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            lower = true;
        else if (c >= u'A' && c <= u'Z')
            capitalInside = capitalInside || i > dot + 1;
        else
            return {};
    }
    return lower && capitalInside ? name.left(dot) : QString();
}

QStringList removeSaveLeftovers(const QString &folder,
                                const std::function<bool(const QString &fileName)> &isOurs,
                                std::chrono::seconds minimumAge)
{
    QStringList removed;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAge.count());
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QString saved = savedFileOfCopy(entry.fileName());
        if (saved.isEmpty() || !isOurs(saved) || entry.lastModified().toUTC() > before)
            continue;
        if (QFile::remove(entry.filePath()))
            removed.append(entry.fileName());
    }
    return removed;
}
