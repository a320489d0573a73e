#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString programFolderFor(const QString &executableFolder, const QString &userDataFolder)
{
    const QFileInfo exe(executableFolder);
    if (exe.isDir() && exe.isWritable())
        return QDir::toNativeSeparators(exe.absoluteFilePath());
    QDir().mkpath(userDataFolder);
    return QDir::toNativeSeparators(userDataFolder);
}

QString programFolder()
{
    // Both programs must agree on the folder, so it is not named after the running program.
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/velmer");
    return programFolderFor(QCoreApplication::applicationDirPath(), userData);
}
