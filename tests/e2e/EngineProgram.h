#pragma once

#include "BrowserEngine.h"
#include "EngineTestSupport.h"
#include "MainFrame.h"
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

    const QString folder = EngineTest::newFolder();
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings{folder};
    BrowserEngine engine{folder, questions};
    MainFrame frame{settings, lifetime, questions, engine};
};
