#pragma once

#include "SaveFile.h"

class SecretStore;

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The fixed texts and line rules of data.qzb, shared by both programs.
namespace SettingsFile {
inline constexpr char FileName[] = "data.qzb";
inline constexpr char FirstLine[] = "Web Velmer 5.00 DATA";
inline constexpr char MultiStyle[] = "Multi Style";
inline constexpr char ClassicStyle[] = "Classic Style";
inline constexpr char CookiesAlways[] = "Always submit cookies.";
inline constexpr char CookiesNever[] = "Never submit cookies.";
inline constexpr char CookiesSession[] = "Submit cookies received this session.";
inline constexpr char ShowImages[] = "Show Images";
inline constexpr char NoImages[] = "Do not show images";
inline constexpr char ShowFrames[] = "Show Frames";
inline constexpr char NoFrames[] = "Do not show frames";
inline constexpr int LineCount = 16;

// The path of data.qzb in a program folder.
QString path(const QString &programFolder);

// A colour in the file's number form: a blank before a non-negative value, one after.
QString colorLine(qint32 color);
// A colour line read back, blanks ignored; nothing when it is not a signed 32-bit number.
std::optional<qint32> parseColor(const QString &line);
// The cookie policy ("0", "1", "2") a cookie line names; nothing for any other text.
std::optional<QString> cookiePolicyFor(const QString &line);

// The name under which the secret store keeps the proxy password of a folder's data.qzb.
QString passwordSecretName(const QString &programFolder);
// The proxy password the store keeps for the folder; empty when it keeps none or cannot be
// reached.
QString storedPassword(SecretStore &secrets, const QString &programFolder);

// Calls take for each of the file's first 16 lines with its number, line 1 included.
// Returns false, calling nothing, when the file is missing or cannot be read.
bool forEachLine(const QString &programFolder,
                 const std::function<void(int number, const QString &line)> &take);
} // namespace SettingsFile

// What the Options dialog's controls hold, by their names. The defaults are the design values.
struct OptionsControls
{
    qint32 textColor = qint32(0x80000008u); // Label55 fore colour (window text)
    qint32 linkColor = 0x00C00000;          // Label56 fore colour
    qint32 backColor = qint32(0x80000005u); // Label54 back colour (window background)
    QString hom, sea, prox, por, user, pass;
    bool classicStyle = false; // Option1; Option2 (Multi Style) otherwise
    QString cookies;           // the cookie list's text; empty = none selected
    QString downdir, cookiedir;
    bool showImages = false; // Check1
    bool showFrames = false; // Check2
    int list1Selection = -1; // -1 none, 0 "Home", 1 "Search"

    bool operator==(const OptionsControls &) const = default;
};

// Where the Options dialog's password came from when its controls were filled.
struct LoadedPassword
{
    enum class Source
    {
        None,            // no password anywhere the dialog looked
        File,            // line 10
        Store,           // the secret store
        StoreUnreachable // the store holds one perhaps, but did not answer or refused
    };
    Source source = Source::None;
    QString value; // the password shown
    QString error; // why the store could not be read; never the secret
};

// Fills the controls from programFolder's data.qzb by the dialog's loading rules: empty lines
// and unusable values keep the control's value. With secrets, an empty line 10 after a
// user name in line 9 stands for the password the store keeps; without a user name the store
// is not asked. loaded, when given, says where the password came from. Returns false when the
// file is missing.
bool LoadOptionsControls(OptionsControls &controls, const QString &programFolder,
                         SecretStore *secrets = nullptr, LoadedPassword *loaded = nullptr);

// The 16 lines the OK button writes for these controls.
QStringList settingsFileLines(const OptionsControls &controls);

// Replaces programFolder's data.qzb with the controls' 16 lines, CR LF after each.
SaveResult WriteSettingsFile(const OptionsControls &controls, const QString &programFolder,
                             bool ownerOnly = false);
