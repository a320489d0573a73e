#pragma once

#include "WindowKind.h"

#include <QString>

#include <functional>

class BrowserWindow;
class PadWindow;
class WebView;

// Opens windows for other windows, so no window needs to know the frame.
class WindowOpener
{
public:
    virtual ~WindowOpener() = default;
    // A new Multi Style window on the home page, in the frame (loading the frame when needed).
    virtual BrowserWindow *OpenMultiWindow() = 0;
    // A new Classic Style window; raises the count of open windows.
    virtual BrowserWindow *OpenClassicWindow() = 0;
    // A new private window of kind, placed and counted as any window of its kind, loading
    // address, or the home page when there is none. Private windows share cookies and storage
    // among themselves only, in memory, until the last of them closes.
    virtual BrowserWindow *OpenPrivateWindow(WindowKind kind, const QString &address = {}) = 0;
    // Loads an address in a new Multi Style window, in a new Classic Style window (counted),
    // or in the frame's active Multi Style window (nothing when there is none).
    virtual void OpenAddressInNewMulti(const QString &address) = 0;
    virtual void OpenAddressInNewClassic(const QString &address) = 0;
    virtual void OpenAddressInActiveMulti(const QString &address) = 0;
    // "Open Current File in": a new window of the target kind with source's visit list and
    // position, loading the entry at its slider shortly.
    virtual void OpenCurrentFileIn(const BrowserWindow &source, WindowKind target) = 0;
    // A download window fetching address: inside the frame for a Multi Style window, on its
    // own for a Classic Style window; fetching as private windows do for a private one.
    virtual void OpenDownload(const QString &address, WindowKind from,
                              bool fromPrivate = false) = 0;
    // A window of kind for a page that asked for one: shown (and counted when Classic Style)
    // but loading nothing, not even the home page, as the page's request fills it. Null when
    // no window could be opened. A private window's page gets a private window.
    virtual BrowserWindow *OpenWindowForPage(WindowKind kind, bool privateWindow = false) = 0;
    // A download window, placed as OpenDownload places it, for a file a page sends: handOver
    // moves the transfer under way to the window's transfer view (no second fetch), and the
    // name the page proposes, when there is one, is the one offered for saving.
    using TransferHandOver = std::function<bool(WebView &transferView)>;
    virtual void OpenIncomingDownload(const QString &address, const QString &suggestedName,
                                      WindowKind from, const TransferHandOver &handOver,
                                      bool fromPrivate = false) = 0;
    // The About box, shown without blocking; brought forward when it is open.
    virtual void ShowAbout() = 0;
    // The Previous Velms window, shown without blocking; brought forward when it is open.
    virtual void ShowHistory() = 0;
    // A new Velmer Pad window holding text under fileName (both may be empty), shown and
    // counted as an open window. A non-empty text counts as a change.
    virtual PadWindow *OpenPad(const QString &text = {}, const QString &fileName = {}) = 0;
    // The list editors, one of each, shown without blocking.
    virtual void ShowAntiSiteOptions() = 0;
    virtual void ShowDownloadExtensions() = 0;
    // The Picks dialog, one for the program, shown without blocking; brought forward when open.
    virtual void ShowPicksDialog() = 0;
    // The Options dialog, one at a time, shown without blocking.
    virtual void ShowOptions() = 0;
    // Sets PicksChanged, the request to rebuild the frame's Picks menu; it is served at once.
    virtual void SetPicksChanged() = 0;
    // File > Restore Last Session: the windows the last run left, beside those open now.
    virtual void RestoreLastSession() {}
};
