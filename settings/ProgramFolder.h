#pragma once

#include <QString>

// The folder that holds data.qzb and the stores: the executable's folder when it is writable
// (a portable install or a build tree), otherwise the per-user data folder that both programs
// share. The per-user folder is created when needed.
QString programFolderFor(const QString &executableFolder, const QString &userDataFolder);

// programFolderFor() with the running executable's folder and the user's "velmer" data folder.
QString programFolder();
