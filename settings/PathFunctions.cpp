/*
 * Splits native paths at either kind of slash and tests whether files exist. FileExists either
 * looks up one literal name, or turns "*" and "?" into a regular expression and checks the first
 * matching file in name order.
 */
#include "PathFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i;
    }
    return -1;
}

bool isOrdinaryFile(const QFileInfo &info)
{
    // Folders and hidden files never count as found.
    return info.isFile() && !info.isHidden();
}
} // namespace

QString EnsureTrailingSlash(const QString &path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path;
    return path + QDir::separator();
}

QString FileNamePart(const QString &path)
{
    // With no separator, lastSeparator gives -1, so mid(0) keeps the whole text. A trailing
    // separator gives an empty name.
    return path.mid(lastSeparator(path) + 1);
}

bool FileExists(const QString &path)
{
    const QString name = FileNamePart(path);
    if (name.isEmpty())
        return false;
    const qsizetype cut = lastSeparator(path);
    // A bare name is looked up in the current folder. The folder part keeps its trailing
    // separator.
    const QString folder = cut < 0 ? QStringLiteral(".") : path.left(cut + 1);

    if (!name.contains(u'*') && !name.contains(u'?')) {
        const QFileInfo info(QDir(folder), name);
        if (!isOrdinaryFile(info))
            return false;
        // The name on disk must match exactly, also where the file system ignores case.
        // Brackets are wildcards to QDir's name filter; here they are plain characters.
        QString literal;
        for (const QChar c : name)
            literal += c == u'['   ? QStringLiteral("[[]")
                       : c == u']' ? QStringLiteral("[]]")
                                   : QString(c);
        const QStringList onDisk =
            QDir(folder).entryList({literal}, QDir::Files | QDir::CaseSensitive, QDir::Name);
        return onDisk.contains(name);
    }

    // Only "*" and "?" are wildcards; anything else in the name is taken literally.
    QString pattern;
    for (const QChar c : name) {
        if (c == u'*')
            pattern += QStringLiteral(".*");
        else if (c == u'?')
            pattern += u'.';
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    // Matching here ignores case. The loop stops at the first ordinary match in name order and
    // compares its name with the name as given, wildcards included, case included.
    const QRegularExpression matcher(QRegularExpression::anchoredPattern(pattern),
                                     QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!isOrdinaryFile(entry) || !matcher.match(entry.fileName()).hasMatch())
            continue;
        return entry.fileName() == name;
    }
    return false;
}
