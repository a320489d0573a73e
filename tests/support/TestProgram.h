#pragma once

#include "MainFrame.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "ScriptedWebView.h"
#include "Settings.h"
#include "TestFiles.h"

#include <QTemporaryDir>

// The program's parts wired as main() wires them, with scripted views and questions and a
// program folder of its own. Nothing is loaded or opened until the test says so.
struct TestProgram
{
    explicit TestProgram(const QStringList &dataLines = {})
    {
        if (!dataLines.isEmpty())
            TestFiles::writeLines(folder.path(), "data.qzb", dataLines);
    }

    // A data.qzb for a start style and home page.
    static QStringList dataFile(const QString &startStyle,
                                const QString &home = "http://home.test/")
    {
        return {"Web Velmer 5.00 DATA",
                " 0 ",
                " 16711680 ",
                " 16777215 ",
                home,
                "http://search.test/",
                "",
                "80",
                "",
                "",
                startStyle,
                "Always submit cookies.",
                "",
                "",
                "Show Images",
                "Show Frames"};
    }

    // A new browser window of that kind, opened as the File > New menus open it.
    BrowserWindow *openWindow(WindowKind kind)
    {
        return kind == WindowKind::Multi ? frame.OpenMultiWindow() : frame.OpenClassicWindow();
    }

    QTemporaryDir folder;
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings{folder.path()};
    ScriptedViewFactory views;
    MainFrame frame{settings, lifetime, questions, views};
};
