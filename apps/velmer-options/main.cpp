#include "DialogQuestions.h"
#include "KeychainSecretStore.h"
#include "OptionsDialog.h"
#include "ProgramFolder.h"
#include "Settings.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmer-options"));

    // The same folder rule as the browser, so both programs share one data.qzb.
    KeychainSecretStore secrets;
    ProgramSettings settings(programFolder());
    settings.setSecretStore(&secrets);
    DialogQuestions questions;
    OptionsDialog dialog(settings, questions, secrets, OptionsDialog::Variant::OptionsProgram);
    questions.setParentWidget(&dialog);
    // OK, Cancel and the close box all end the program; only OK has written the file.
    QObject::connect(&dialog, &QDialog::finished, &app, [] { QCoreApplication::exit(0); });
    dialog.show();
    return QApplication::exec();
}
