/*
 * Keeps picks as Internet Shortcut files in the program folder: it maps titles to file paths and
 * back, lists and sorts the pick files, reads an address out of one in two different ways, and
 * writes new ones. Adding a pick runs askTitle, which calls Questions::input until it gets a
 * usable title, then writePick, which builds the two CR LF lines and saves them through
 * saveFileAtomically; a failed write is reported by warnNotCreated. Nothing is cached, so every
 * listing reads the folder again.
 */
#include "Picks.h"

#include "PathFunctions.h"
#include "Questions.h"
#include "TextLines.h"

#include <QDir>

#include <algorithm>
#include <string_view>

namespace {
const QString UrlKey = QStringLiteral("URL=");
} // namespace

namespace Picks {
QString addPrompt()
{
    return QStringLiteral("Please enter title for Pick. Cannot include characters: / \\ : , * < "
                          "> | \" & ");
}

QString PickCaption(const QString &fileName)
{
    // The count is clamped at zero, so a name shorter than four characters gives an empty title
    // instead of a negative length: "News.url" gives "News", "ab" gives "".
    return fileName.left(std::max<qsizetype>(fileName.size() - 4, 0));
}

QString pickPath(const QString &programFolder, const QString &caption)
{
    // The caption is not checked here; callers pass a title already passed by unusableTitle or one
    // taken from a listed file.
    return EnsureTrailingSlash(programFolder) + caption + QLatin1String(Extension);
}

bool isPickFileName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(Extension));
}

bool captionLess(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    // Names that differ only in case still get one order.
    return folded != 0 ? folded < 0 : a < b;
}

void sortCaptions(QStringList &captions)
{
    std::stable_sort(captions.begin(), captions.end(), captionLess);
}

QStringList pickFiles(const QString &folder)
{
    QStringList names;
    // NoSort is enough because sortCaptions orders the names next; without QDir::Hidden, Qt leaves
    // hidden files out, and QDir::Files leaves out folders.
    const QStringList all = QDir(folder).entryList(QDir::Files, QDir::NoSort);
    for (const QString &name : all) {
        if (isPickFileName(name))
            names.append(name);
    }
    sortCaptions(names);
    return names;
}

QStringList pickCaptions(const QString &folder)
{
    QStringList captions = pickFiles(folder);
    for (QString &name : captions)
        name = PickCaption(name);
    return captions;
}

QString menuAddress(const QString &pickFile)
{
    const QStringList all = readTextLines(pickFile);
    for (const QString &line : all) {
        if (line.startsWith(UrlKey))
            return line.mid(UrlKey.size());
    }
    return all.isEmpty() ? QString() : all.last();
}

QString dialogAddress(const QString &pickFile)
{
    const QStringList all = readTextLines(pickFile);
    // Scanning from the end means that in a file with two "URL=" lines the dialog shows the second
    // address while the menus load the first.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (it->startsWith(UrlKey))
            return it->mid(UrlKey.size());
    }
    return {};
}

QByteArray pickFileContent(const QString &address)
{
    return joinCrLfLines({QStringLiteral("[InternetShortcut]"), UrlKey + address});
}

SaveResult writePick(const QString &programFolder, const QString &title, const QString &address)
{
    return saveFileAtomically(pickPath(programFolder, title), pickFileContent(address));
}

bool hasForbiddenCharacter(const QString &title)
{
    // The string_view stops at the array's terminating NUL, so NUL is not in this loop;
    // hasControlCharacter catches it instead.
    for (const char c : std::string_view(ForbiddenCharacters)) {
        if (title.contains(QLatin1Char(c)))
            return true;
    }
    // A NUL would end the file's name early: "data.qzb\0" would replace the settings. No
    // control character belongs in a file name.
    return hasControlCharacter(title);
}

bool hasControlCharacter(const QString &text)
{
    // Only code units below 0x20 count; DEL (0x7f) does not.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

bool unusableTitle(const QString &title)
{
    return hasForbiddenCharacter(title) || title.startsWith(u'.');
}

std::optional<QString> askTitle(Questions &questions, const QString &pageTitle)
{
    // Each new ask offers pageTitle again as the default, not the rejected answer.
    for (;;) {
        const std::optional<QString> answer =
            questions.input(QLatin1String(AddTitle), addPrompt(), pageTitle);
        if (!answer || answer->isEmpty())
            return std::nullopt;
        if (!unusableTitle(*answer))
            return answer;
    }
}

std::optional<QString> addPick(const QString &programFolder, Questions &questions,
                               const QString &pageTitle, const QString &address)
{
    const std::optional<QString> title = askTitle(questions, pageTitle);
    if (!title)
        return std::nullopt;
    // An existing pick of the same title is replaced without asking.
    const SaveResult saved = writePick(programFolder, *title, address);
    if (!saved.ok) {
        warnNotCreated(questions, *title, saved.error);
        return std::nullopt;
    }
    return title;
}

void warnNotCreated(Questions &questions, const QString &title, const QString &error)
{
    questions.warn(QStringLiteral("Cannot create Pick"),
                   QStringLiteral("The Pick \"%1\" could not be created: %2").arg(title, error));
}
} // namespace Picks
