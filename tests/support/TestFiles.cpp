/*
 * Helpers for fixture files: write creates parent folders and the file, writeLines ends each line
 * with CR LF, read returns a whole file, and settingsLines builds a full data file with a chosen
 * proxy login.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestFiles {
QString write(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(name);
    // Making the parent lets name hold subfolders, e.g. "a/b/x.qzb".
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // If the file cannot be opened, nothing is written but the path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QString writeLines(const QString &folder, const QString &name, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    return write(folder, name, bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList settingsLines(const QString &user, const QString &password)
{
    // The proxy user and password are the ninth and tenth lines.
    return {"Web Velmer 5.00 DATA",
            " 255 ",
            " 16711680 ",
            "-2147483643 ",
            "http://home.test/",
            "http://search.test/",
            "proxy.test",
            "8080",
            user,
            password,
            "Multi Style",
            "Never submit cookies.",
            "/downloads",
            "/cookies",
            "Show Images",
            "Show Frames"};
}
} // namespace TestFiles
