#pragma once

#include <QString>

// The file Save As offers for the page shown at pageUrl: the page's file name, else its host,
// else "page"; a bare name of an HTML page gets ".html". It lies in the download folder, or in
// the home folder when none is set.
QString proposedSaveFile(const QString &pageUrl, const QString &contentType,
                         const QString &downloadFolder);
