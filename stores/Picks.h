#pragma once

#include "SaveFile.h"

#include <QString>
#include <QStringList>
#include <optional>

class Questions;

// Picks: one Internet Shortcut file per pick in the program folder, named after the pick's
// title. The folder is the store; every use reads it afresh.
namespace Picks {
inline constexpr char Extension[] = ".url";
// The characters a typed title may not hold; the comma is allowed.
inline constexpr char ForbiddenCharacters[] = "\\/\"*|:?<>";

// The input box of the add commands.
QString addPrompt();
inline constexpr char AddTitle[] = "Pick Title";

// The title of a pick file: its name without the last four characters (the ".url").
QString PickCaption(const QString &fileName);
// The file of a pick title: the program folder, the title and ".url".
QString pickPath(const QString &programFolder, const QString &caption);

// True for "*.url" names (matched as the platform's file list matches them: exactly).
bool isPickFileName(const QString &fileName);
// Orders pick names and titles alphabetically ignoring case, as the file list gives them.
bool captionLess(const QString &a, const QString &b);
void sortCaptions(QStringList &captions);

// The pick list: the names of the pick files of folder in captionLess order. Sub-folders
// and hidden files are not picks.
QStringList pickFiles(const QString &folder);
// The titles of the pick list, in its order.
QStringList pickCaptions(const QString &folder);

// The address the menus load: after "URL=" on the first line that begins with it; without
// such a line the whole last line (empty for an empty or missing file).
QString menuAddress(const QString &pickFile);
// The address the Picks dialog shows: after "URL=" on the last line that begins with it;
// empty without one.
QString dialogAddress(const QString &pickFile);

// The two lines of a pick file, each ending in CR LF.
QByteArray pickFileContent(const QString &address);
// Writes title's pick file for address, replacing one of that name.
SaveResult writePick(const QString &programFolder, const QString &title, const QString &address);

// True for a title holding a forbidden character or a control character.
bool hasForbiddenCharacter(const QString &title);
// True for text holding a control character (below the space), line breaks included.
bool hasControlCharacter(const QString &text);
// True for a title that cannot name a pick: one with a forbidden or control character, or one
// beginning with a dot, whose file would be hidden and so never listed.
bool unusableTitle(const QString &title);

// Asks for a new pick's title (default pageTitle) until the answer is a usable title.
// Nothing for an empty answer or Cancel.
std::optional<QString> askTitle(Questions &questions, const QString &pageTitle);

// Asks for a title and writes the pick of address under it. The title added, or nothing
// when the user gave none or the file could not be written (the user is told).
std::optional<QString> addPick(const QString &programFolder, Questions &questions,
                               const QString &pageTitle, const QString &address);

// Tells the user that title's pick file could not be written.
void warnNotCreated(Questions &questions, const QString &title, const QString &error);
} // namespace Picks
