#pragma once

#include "WindowOpener.h"

class ProgramSettings;
class ProgramLifetime;
class Questions;
class WebViewFactory;

// What every window needs from the program, handed in by whoever creates it.
struct BrowserServices
{
    ProgramSettings &settings;
    ProgramLifetime &lifetime;
    Questions &questions;
    WebViewFactory &views;
    WindowOpener &opener;
};
