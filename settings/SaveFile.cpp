#include "SaveFile.h"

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
