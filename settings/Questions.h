#pragma once

#include <QString>
#include <optional>

// Where the user is to print: a printer by name, or a PDF file when outputFile is set.
struct PrintChoice
{
    QString printerName;
    QString outputFile;
};

// What the user typed into a login box.
struct Login
{
    QString user;
    QString password;
};

// Every message box, input box and common dialog goes through this one interface: the
// programs answer with Qt dialogs, tests with a script that records what was asked.
class Questions
{
public:
    enum class Icon
    {
        None,
        Information,
        Question,
        Warning,
        Critical
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel,
        // Yes and No with No the default, for a question where Yes is the risky answer.
        YesNoDefaultNo
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    virtual ~Questions();

    virtual Answer message(const QString &title, const QString &text, Icon icon,
                           Buttons buttons) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> input(const QString &title, const QString &prompt,
                                         const QString &initial = {}) = 0;
    // A login box for a site that asks who the user is: site and realm shown, a user box
    // (holding user at first) and a password box that hides what is typed; nothing when the
    // user cancels.
    virtual std::optional<Login> login(const QString &title, const QString &site,
                                       const QString &realm, const QString &user = {}) = 0;
    // File dialogs; an empty path when the user cancels. filter is in Qt's form
    // ("Web pages (*.htm *.html);;All files (*)"), or in the designs' form
    // ("Netscape Bookmarks (*.htm, *.html)|*.htm;*.html"), whose labels show exactly as
    // written and whose patterns match ignoring case.
    virtual QString openFile(const QString &title, const QString &folder,
                             const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &proposedPath,
                             const QString &filter) = 0;
    // A colour dialog on a COLORREF (0x00BBGGRR); nothing when the user cancels.
    virtual std::optional<qint32> color(qint32 initial) = 0;
    // A folder dialog; an empty path when the user cancels.
    virtual QString folder(const QString &title, const QString &start) = 0;
    // A print dialog; nothing when the user cancels.
    virtual std::optional<PrintChoice> print(const QString &title) = 0;
    // The system beep.
    virtual void beep() = 0;

    // A one-button message box with the warning icon.
    void warn(const QString &title, const QString &text);
    // A Yes/No question with the question icon; true for Yes.
    bool askYesNo(const QString &title, const QString &text);
};
