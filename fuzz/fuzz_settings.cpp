// data.qzb through both of its readers: the browser's settings record and the Options
// dialog's controls, whose OK must give back what it read.
#include "FuzzSupport.h"
#include "OptionsSave.h"
#include "ScriptedQuestions.h"
#include "SecretStore.h"
#include "Settings.h"
#include "SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::putFile(QLatin1String(SettingsFile::FileName), Fuzz::bytes(data, size));
    // An in-memory store that already holds a password under this folder's name, so the loaders
    // find one without any system store.
    MemorySecretStore secrets;
    secrets.write(SettingsFile::passwordSecretName(Fuzz::folder()), QStringLiteral("kept"));

    Settings settings;
    LoadSettings(settings, Fuzz::folder(), &secrets);
    Settings again;
    // A second load from the same file and store must equal the first.
    LoadSettings(again, Fuzz::folder(), &secrets);
    Fuzz::check(settings == again, "reading data.qzb twice gives the same settings");
    const QString port = settings.ProxyPort;
    // For a port like "08" or " 8", toInt gives 8, whose text differs, so the check fails; only
    // the plain digits of the number pass.
    Fuzz::check(port.isEmpty() || port == QString::number(port.toInt()),
                "the proxy port is a plain number");
    Fuzz::check(port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535),
                "the proxy port is in range");

    OptionsControls controls;
    LoadedPassword loaded;
    LoadOptionsControls(controls, Fuzz::folder(), &secrets, &loaded);
    ScriptedQuestions questions;
    // false stands for a Password box left unedited, as the dialog passes isModified; the empty
    // last argument is the title for any question.
    Fuzz::check(SaveOptions(controls, loaded, false, Fuzz::folder(), secrets, questions, {}).ok,
                "the dialog's OK writes");
    // The scripted questions record every question asked; with the memory store none may be.
    Fuzz::check(questions.asked().isEmpty(), "a working store asks nothing");
    OptionsControls reread;
    LoadOptionsControls(reread, Fuzz::folder(), &secrets);
    Fuzz::check(reread == controls, "the dialog reads back what its OK wrote");
    return 0;
}
