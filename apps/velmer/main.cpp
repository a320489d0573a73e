#include "BrowserEngine.h"
#include "DialogQuestions.h"
#include "KeychainSecretStore.h"
#include "MainFrame.h"
#include "ProgramFolder.h"
#include "ProgramLifetime.h"
#include "SaveLeftovers.h"
#include "Settings.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    BrowserEngine::registerSchemes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmer"));
    QApplication::setDesktopFileName(QStringLiteral("velmer"));
    // Windows close by the program's own counting rule, not when the last one is gone.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = programFolder();
    SaveLeftovers::removeFrom(folder);
    DialogQuestions questions;
    ProgramLifetime lifetime;
    // The proxy password lives in the system's secret store where there is one.
    KeychainSecretStore secrets;
    ProgramSettings settings(folder);
    settings.setSecretStore(&secrets);
    BrowserEngine engine(folder, questions);
    int exitCode = 0;
    {
        MainFrame frame(settings, lifetime, questions, engine);
        // Ending closes every window at once: no window is asked, nothing is saved.
        QObject::connect(&lifetime, &ProgramLifetime::programEnding, &app,
                         [] { QCoreApplication::exit(0); });
        frame.FrameLoad();
        exitCode = QApplication::exec();
    }
    return exitCode;
}
