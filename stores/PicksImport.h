#pragma once

#include "SaveFile.h"

#include <QString>
#include <QStringList>

class Questions;

// Bringing favourites of other browsers into the pick store: Internet Shortcut files copied
// one by one or a folder at a time, and Netscape bookmark files read line by line.
namespace PicksImport {
inline constexpr char ChoiceTitle[] = "Choice";
QString choiceText();
inline constexpr char FavouritesFilter[] = "MSIE Favourites (*.url)|*.url";
inline constexpr char BookmarksFilter[] = "Netscape Bookmarks (*.htm, *.html)|*.htm;*.html";
inline constexpr char OwnFolderTitle[] = "Cannot import";
inline constexpr char OwnFolderText[] = "Cannot import Web Velmer Picks.";
inline constexpr char NewTitleTitle[] = "Please Enter New Title";
QString newTitlePrompt();

struct Result
{
    enum class Status
    {
        Done,
        OwnFolder,  // the folder chosen is the program folder
        Unreadable, // the folder chosen cannot be read
        NotCreated  // a pick file could not be written; the import stopped there
    };
    Status status = Status::Done;
    // Titles of the pick files written, in the order written.
    QStringList created;
    // With NotCreated: the title and why.
    QString failedTitle;
    QString error;
};

// True for a favourite's file name: "*.url" in any letter case, as the system the favourites
// come from matches it.
bool isFavouriteFileName(const QString &name);
// The name of the pick file a favourite becomes: its extension written ".url", so the pick
// list finds it.
QString pickFileNameOf(const QString &favourite);

// Copies source into target line by line, every line ending in CR LF; the bytes of each line
// stay as they are. Replaces target whole.
SaveResult copyLines(const QString &source, const QString &target);

// One favourite file into the program folder under its pick file name, replacing a pick of
// that name. Nothing for a missing file, a name that is not a favourite's (it could replace a
// file of the program) or a file that already is that pick.
Result importFavourite(const QString &favourite, const QString &programFolder);

// Every favourite of folder (not of its sub-folders), in its file list's order. Refused for
// the program folder itself.
Result importFavouriteFolder(const QString &folder, const QString &programFolder);

// The title of a bookmark line: after the first double quote directly followed by ">", up
// to the next "<" or the line's end. Undecoded.
QString scanTitle(const QString &line);
// The address of a bookmark line: between the first F, "=" and double quote in a row (the
// opening of HREF, upper case only) and the next double quote. Undecoded.
QString scanAddress(const QString &line);
// Character references (&amp; &lt; &gt; &quot; &apos; and numeric ones) replaced by their
// characters; anything else left as it is.
QString decodeEntities(const QString &text);

// True for a name ending in ".htm" or ".html", in any letter case.
bool isBookmarkFileName(const QString &path);

// Writes a pick for every line of bookmarkFile with both a title and an address, unless a
// pick of that title exists or the address holds a control character. A title with a forbidden
// character is asked for again; an empty answer or Cancel skips that bookmark. Nothing is read from
// a file that is not a bookmark file by its name, or cannot be opened.
Result importBookmarks(const QString &bookmarkFile, const QString &programFolder,
                       Questions &questions);

// The drive (one of drives, root folders) that holds path: the longest one it lies in;
// empty when none does.
QString driveOf(const QString &path, const QStringList &drives);
} // namespace PicksImport
