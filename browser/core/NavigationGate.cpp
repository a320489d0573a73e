/*
 * Decides whether an address may load. The block list is checked first, and the download
 * extensions only when a block list exists.
 */
#include "NavigationGate.h"

#include "AntiSite.h"
#include "DownloadExtensions.h"

namespace NavigationGate {

Verdict examine(const QString &programFolder, const QString &url)
{
    Verdict verdict;
    // An empty address gets the default verdict, which passes.
    if (url.isEmpty())
        return verdict;
    const AntiSite::Verdict listed = AntiSite::examine(programFolder, url);
    if (listed == AntiSite::Verdict::NoList)
        return verdict;
    verdict.block = listed == AntiSite::Verdict::Blocked;
    // This is checked even for a blocked address, so one verdict can carry both flags.
    verdict.offerDownload =
        DownloadExtensions::examine(programFolder, url) == DownloadExtensions::Verdict::Listed;
    return verdict;
}

} // namespace NavigationGate
