#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small helpers for fixtures in a QTemporaryDir.
namespace TestFiles {
// Writes bytes to folder/name (creating folders) and returns the path.
QString write(const QString &folder, const QString &name, const QByteArray &bytes);
// Writes lines with CR LF after each.
QString writeLines(const QString &folder, const QString &name, const QStringList &lines);
QByteArray read(const QString &path);
// A data.qzb with every line set, a proxy login of user and password among them.
QStringList settingsLines(const QString &user, const QString &password);
} // namespace TestFiles
