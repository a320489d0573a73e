#pragma once

#include "SaveFile.h"
#include "SettingsFile.h"

class Questions;
class SecretStore;

// What the Options dialog's OK does with the proxy password.
struct PasswordPlan
{
    enum class StoreChange
    {
        None,
        Write,
        Remove
    };
    StoreChange store = StoreChange::None;
    bool inFile = false; // line 10 carries the password; the file is then owner-only

    bool operator==(const PasswordPlan &) const = default;
};

// The store is touched only where a secret is: a proxy login (or a password the store gave
// at load) whose password is new, changed, emptied or still in line 10. passwordEdited says
// the user edited the Password box, which counts where the store did not answer at load and
// the box could not show what it holds.
PasswordPlan planPassword(const OptionsControls &controls, const LoadedPassword &loaded,
                          bool passwordEdited);

// The Options dialog's OK: writes data.qzb, and only once that has succeeded brings the
// secret store in step. A store that refuses or does not answer is reported through
// questions: a new password then stays in line 10 only when the user agrees. Returns how the
// file write went; the store's trouble alone does not make it fail.
SaveResult SaveOptions(const OptionsControls &controls, const LoadedPassword &loaded,
                       bool passwordEdited, const QString &programFolder, SecretStore &secrets,
                       Questions &questions, const QString &title);
