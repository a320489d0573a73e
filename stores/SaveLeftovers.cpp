/*
 * Tells the program folder's store files apart by name and passes that test, with the Stale age,
 * to removeSaveLeftovers, which chooses and deletes the leftover copies.
 */
#include "SaveLeftovers.h"

#include "AntiSite.h"
#include "Background.h"
#include "DownloadExtensions.h"
#include "History.h"
#include "Picks.h"
#include "SaveFile.h"
#include "SettingsFile.h"

namespace SaveLeftovers {
bool isStoreName(const QString &fileName)
{
    for (const char *store :
         {SettingsFile::FileName, History::FileName, AntiSite::NamesFile, AntiSite::PrefixesFile,
          DownloadExtensions::FileName, Background::FileName}) {
        if (fileName == QLatin1String(store))
            return true;
    }
    // Picks are matched by extension because their names are user-chosen titles.
    return Picks::isPickFileName(fileName);
}

QStringList removeFrom(const QString &programFolder)
{
    return removeSaveLeftovers(programFolder, isStoreName, Stale);
}
} // namespace SaveLeftovers
