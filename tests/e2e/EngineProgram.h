#pragma once

#include "BrowserEngine.h"
#include "ClassicWindow.h"
#include "EngineTestSupport.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "Settings.h"
#include "TestFiles.h"
#include "TestProgram.h"

// The program wired as main() wires it, on the real engine, in a folder whose data.qzb names
// the start style and home page. The folder outlives the engine.
struct EngineProgram
{
    EngineProgram(const QString &startStyle, const QString &home)
    {
        TestFiles::writeLines(folder, "data.qzb", TestProgram::dataFile(startStyle, home));
    }

    // Loads the frame as main() does and gives the window start-up opened in startStyle.
    BrowserWindow *startWindow(const QString &startStyle)
    {
        frame.FrameLoad();
        if (startStyle == QLatin1String("Multi Style"))
            return frame.multiWindows().value(0);
        ClassicWindow *classic = frame.classicWindows().value(0);
        return classic ? &classic->browser() : nullptr;
    }

    const QString folder = EngineTest::newFolder();
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings{folder};
    BrowserEngine engine{folder, questions};
    MainFrame frame{settings, lifetime, questions, engine};
};
