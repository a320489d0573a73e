/*
 * Decides where the proxy password goes and carries that out. planPassword compares the dialog's
 * boxes with what loading found. SaveOptions writes data.qzb first, then writes to or removes from
 * the store. Only a failed store write that is not Unavailable can bring a second file write that
 * holds the password.
 */
#include "OptionsSave.h"

#include "Questions.h"
#include "SecretStore.h"

#include <QDir>

PasswordPlan planPassword(const OptionsControls &c, const LoadedPassword &loaded,
                          bool passwordEdited)
{
    using Source = LoadedPassword::Source;
    using Change = PasswordPlan::StoreChange;
    // A box left empty because the store did not answer does not say the password is gone.
    const bool changed =
        loaded.source == Source::StoreUnreachable ? passwordEdited : c.pass != loaded.value;
    // A login exists when a user name is typed or the store gave the password. Without one, a
    // typed password goes in the file. Example: user "", pass "x", source File gives {None, true}.
    const bool login = !c.user.isEmpty() || loaded.source == Source::Store;
    if (!login)
        return {Change::None, !c.pass.isEmpty()};
    if (!c.pass.isEmpty())
        return {changed || loaded.source == Source::File ? Change::Write : Change::None, false};
    return {changed ? Change::Remove : Change::None, false};
}

SaveResult SaveOptions(const OptionsControls &controls, const LoadedPassword &loaded,
                       bool passwordEdited, const QString &programFolder, SecretStore &secrets,
                       Questions &questions, const QString &title)
{
    const PasswordPlan plan = planPassword(controls, loaded, passwordEdited);
    OptionsControls inFile = controls;
    if (!plan.inFile)
        inFile.pass.clear();
    const SaveResult written = WriteSettingsFile(inFile, programFolder, plan.inFile);
    // A failed file write returns before the store is touched, so the store only changes after the
    // file did.
    if (!written.ok || plan.store == PasswordPlan::StoreChange::None)
        return written;

    const QString name = SettingsFile::passwordSecretName(programFolder);
    if (plan.store == PasswordPlan::StoreChange::Remove) {
        const SecretResult removed = secrets.remove(name);
        // NotFound and Unavailable pass silently, since nothing is left to remove.
        if (removed.status == SecretResult::Status::Failed ||
            removed.status == SecretResult::Status::TimedOut)
            questions.warn(title,
                           QStringLiteral("The old proxy password could not be removed from the "
                                          "secret store: %1\n\nIt may come back once the store "
                                          "answers again.")
                               .arg(removed.error));
        return written;
    }

    const SecretResult stored = secrets.write(name, controls.pass);
    if (stored.ok())
        return written;
    // Without any store the password lives in line 10 as designed; a store that is there but
    // fails must not see it land in the file unasked.
    if (stored.status != SecretResult::Status::Unavailable &&
        !questions.askYesNo(
            title,
            QStringLiteral("The secret store did not take the proxy password: %1\n\n"
                           "Keep the password in %2 instead, as plain text that only "
                           "you can read?")
                .arg(stored.error, QDir::toNativeSeparators(SettingsFile::path(programFolder)))))
        return written;
    return WriteSettingsFile(controls, programFolder, true);
}
