#pragma once

#include <QString>

// The gate every address passes before a browser window's view loads it: the block list
// first, then the download extensions. Without a block list nothing is examined, the
// extensions included; a blocked address may still be offered as a download.
namespace NavigationGate {

struct Verdict
{
    bool block = false;         // refuse the navigation and show the blocked-site picture
    bool offerDownload = false; // ask "Save to disk?"; Yes downloads it instead of loading
    bool passes() const { return !block && !offerDownload; }
};

Verdict examine(const QString &programFolder, const QString &url);

} // namespace NavigationGate
