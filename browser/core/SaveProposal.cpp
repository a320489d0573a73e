/*
 * Works out the full path Save As proposes for a page, from its address, its content type and the
 * download folder.
 */
#include "SaveProposal.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString proposedSaveFile(const QString &pageUrl, const QString &contentType,
                         const QString &downloadFolder)
{
    const QUrl url(pageUrl);
    QString name = url.fileName();
    if (name.isEmpty())
        name = url.host().isEmpty() ? QStringLiteral("page") : url.host();
    // ".html" is added only for text/html and only when the name has no suffix. A host such as a.b
    // already has suffix b, so it gets none.
    if (QFileInfo(name).suffix().isEmpty() && contentType == QLatin1String("text/html"))
        name += QStringLiteral(".html");
    const QString folder = downloadFolder.isEmpty() ? QDir::homePath() : downloadFolder;
    return QDir(folder).filePath(name);
}
