#pragma once

class ProgramSettings;
class ProgramLifetime;
class Questions;
class WebViewFactory;
class WindowOpener;
class BrowserWindow;

// Opens windows for other windows, so browser windows need not know the frame.
class WindowOpener
{
public:
    virtual ~WindowOpener() = default;
    // A new Multi Style window on the home page, in the frame (loading the frame when needed).
    virtual BrowserWindow *OpenMultiWindow() = 0;
    // A new Classic Style window; raises the count of open windows.
    virtual BrowserWindow *OpenClassicWindow() = 0;
    // The About box, shown without blocking; brought forward when it is open.
    virtual void ShowAbout() = 0;
};

// What every browser window needs from the program, handed in by whoever creates it.
struct BrowserServices
{
    ProgramSettings &settings;
    ProgramLifetime &lifetime;
    Questions &questions;
    WebViewFactory &views;
    WindowOpener &opener;
};
