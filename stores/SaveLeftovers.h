#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// Copies that saves of the stores leave in the program folder when the program is killed
// between naming a finished copy and renaming it into place.
namespace SaveLeftovers {
// A copy this old is no save still running.
inline constexpr std::chrono::seconds Stale{10 * 60};

// True for the names of the program folder's own stores: the settings, the history, the
// block list, the download extensions, the background and every pick file.
bool isStoreName(const QString &fileName);

// Removes the stale save copies of the stores from the program folder; the names removed.
// Nothing else of the folder is touched.
QStringList removeFrom(const QString &programFolder);
} // namespace SaveLeftovers
