/*
 * Brings entries from other browsers into the program folder's picks, from three sources: single
 * favourite files, whole favourite folders, and Netscape bookmark pages. Favourite files are
 * copied line by line through copyLines, with their extension rewritten as lower-case ".url".
 * Bookmark pages are read one line at a time: two small state machines, scanTitle and scanAddress,
 * pull out the parts, decodeEntities turns references into characters, and each usable bookmark is
 * written with Picks::writePick. Each import returns a Result listing the titles created and stops
 * at the first failed write. driveOf is a separate path helper.
 */
#include "PicksImport.h"

#include "PathFunctions.h"
#include "Picks.h"
#include "Questions.h"
#include "TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {
using Result = PicksImport::Result;

// Titles already in result.created are kept, so a caller can report what was imported before the
// failure as well as the failure.
Result notCreated(Result result, const QString &title, const QString &error)
{
    result.status = Result::Status::NotCreated;
    result.failedTitle = title;
    result.error = error;
    return result;
}

bool sameFolder(const QString &a, const QString &b)
{
    // cleanPath matches spellings such as "a/b/" and "a/c/../b" without touching the disk.
    // canonicalPath resolves links but is empty for a missing folder, hence the isEmpty test, so
    // two missing folders never count as the same.
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString canonical = QDir(a).canonicalPath();
    return !canonical.isEmpty() && canonical == QDir(b).canonicalPath();
}

std::optional<char32_t> numericReference(QStringView digits)
{
    bool ok = false;
    uint code = 0;
    // "x41" is read as hex 0x41 and "65" as decimal 65; toUInt fails on empty or non-digit text,
    // so "x" alone gives nothing.
    if (digits.startsWith(u'x') || digits.startsWith(u'X'))
        code = digits.mid(1).toUInt(&ok, 16);
    else
        code = digits.toUInt(&ok, 10);
    // Zero, values past the last code point and surrogate halves are refused, so fromUcs4 only
    // receives a single valid scalar value.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return char32_t(code);
}

std::optional<QString> entity(QStringView name)
{
    if (name == u"amp")
        return QStringLiteral("&");
    if (name == u"lt")
        return QStringLiteral("<");
    if (name == u"gt")
        return QStringLiteral(">");
    if (name == u"quot")
        return QStringLiteral("\"");
    if (name == u"apos")
        return QStringLiteral("'");
    // The size test makes "#" alone fall through to nullopt instead of parsing an empty number.
    if (name.startsWith(u'#') && name.size() > 1) {
        if (const std::optional<char32_t> code = numericReference(name.mid(1)))
            return QString::fromUcs4(&*code, 1);
    }
    return std::nullopt;
}
} // namespace

namespace PicksImport {
QString choiceText()
{
    return QStringLiteral("You can import one favourite, or an entire directory. Would you like "
                          "to import an entire directory?");
}

QString newTitlePrompt()
{
    return QStringLiteral("The file could not be created because the title contains invalid "
                          "characters. Please enter a new title.");
}

bool isFavouriteFileName(const QString &name)
{
    return name.endsWith(QLatin1String(Picks::Extension), Qt::CaseInsensitive);
}

QString pickFileNameOf(const QString &favourite)
{
    // "LINK.URL" becomes "LINK" and then "LINK.url", the exact-case form that
    // Picks::isPickFileName accepts.
    return Picks::PickCaption(favourite) + QLatin1String(Picks::Extension);
}

SaveResult copyLines(const QString &source, const QString &target)
{
    QFile file(source);
    // A read failure comes back as a SaveResult carrying the open error, so callers handle reading
    // and writing failures the same way.
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString()};
    QByteArray copy;
    TextLineReader reader(file);
    QByteArray line;
    while (reader.nextBytes(line)) {
        copy.append(line);
        copy.append("\r\n");
    }
    // The whole copy is built in memory first, so the target is replaced only once, with the
    // complete text.
    return saveFileAtomically(target, copy);
}

Result importFavourite(const QString &favourite, const QString &programFolder)
{
    Result result;
    // A missing or non-favourite file gives an empty Done result: nothing created and no error.
    if (favourite.isEmpty() || !FileExists(favourite))
        return result;
    const QString name = FileNamePart(favourite);
    if (!isFavouriteFileName(name))
        return result;
    const QString pickName = pickFileNameOf(name);
    const QString target = EnsureTrailingSlash(programFolder) + pickName;
    // canonicalFilePath is empty when the target does not exist, so the comparison can only match
    // a target that exists; a favourite chosen from the program folder that already is its own
    // pick is left alone.
    const QString targetCanonical = QFileInfo(target).canonicalFilePath();
    if (!targetCanonical.isEmpty() && targetCanonical == QFileInfo(favourite).canonicalFilePath())
        return result;
    const SaveResult copied = copyLines(favourite, target);
    if (!copied.ok)
        return notCreated(result, Picks::PickCaption(pickName), copied.error);
    result.created.append(Picks::PickCaption(pickName));
    return result;
}

Result importFavouriteFolder(const QString &folder, const QString &programFolder)
{
    Result result;
    // This runs before the readability test, so choosing the program folder always gives
    // OwnFolder.
    if (sameFolder(folder, programFolder)) {
        result.status = Result::Status::OwnFolder;
        return result;
    }
    const QFileInfo info(folder);
    // For a folder, the executable bit is what allows entering it and reaching its files.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        result.status = Result::Status::Unreadable;
        return result;
    }
    const QString from = EnsureTrailingSlash(folder);
    const QString to = EnsureTrailingSlash(programFolder);
    QStringList favourites;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::NoSort)) {
        if (isFavouriteFileName(name))
            favourites.append(name);
    }
    // Sorting makes the created list follow pick-list order. If a copy fails, the picks copied
    // before it stay in place.
    Picks::sortCaptions(favourites);
    for (const QString &name : std::as_const(favourites)) {
        const QString pickName = pickFileNameOf(name);
        // An existing pick of the same name is replaced here, while importBookmarks skips titles
        // that already exist.
        const SaveResult copied = copyLines(from + name, to + pickName);
        if (!copied.ok)
            return notCreated(result, Picks::PickCaption(pickName), copied.error);
        result.created.append(Picks::PickCaption(pickName));
    }
    return result;
}

QString scanTitle(const QString &line)
{
    enum class State
    {
        Looking,
        QuoteSeen,
        Collecting
    } state = State::Looking;
    QString title;
    for (const QChar c : line) {
        switch (state) {
        case State::Looking:
            if (c == u'"')
                state = State::QuoteSeen;
            break;
        case State::QuoteSeen: state = c == u'>' ? State::Collecting : State::Looking; break;
        case State::Collecting:
            if (c == u'<')
                return title;
            title += c;
            break;
        }
    }
    return title;
}

QString scanAddress(const QString &line)
{
    enum class State
    {
        Looking,
        FSeen,
        EqualsSeen,
        Collecting
    } state = State::Looking;
    QString address;
    for (const QChar c : line) {
        switch (state) {
        case State::Looking:
            if (c == u'F')
                state = State::FSeen;
            break;
        case State::FSeen: state = c == u'=' ? State::EqualsSeen : State::Looking; break;
        case State::EqualsSeen: state = c == u'"' ? State::Collecting : State::Looking; break;
        case State::Collecting:
            if (c == u'"')
                return address;
            address += c;
            break;
        }
    }
    return address;
}

QString decodeEntities(const QString &text)
{
    // Long enough for "&#x10FFFF;", short enough not to run across a whole address.
    constexpr qsizetype LongestReference = 10;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            const qsizetype end = text.indexOf(u';', i + 1);
            // end - i counts from '&' to ';': "&#x10FFFF;" gives 9, within the limit. end > i + 1
            // refuses "&;". An unknown name such as "&copy;" is kept as literal text.
            if (end > i + 1 && end - i <= LongestReference) {
                if (const std::optional<QString> character =
                        entity(QStringView(text).mid(i + 1, end - i - 1))) {
                    decoded += *character;
                    // Setting i to the ';' lets the loop's ++i resume just past the reference.
                    i = end;
                    continue;
                }
            }
        }
        decoded += text.at(i);
    }
    return decoded;
}

bool isBookmarkFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

Result importBookmarks(const QString &bookmarkFile, const QString &programFolder,
                       Questions &questions)
{
    Result result;
    if (!isBookmarkFileName(bookmarkFile))
        return result;
    QFile file(bookmarkFile);
    // A file that cannot be opened gives an empty Done result, with no error reported.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    TextLineReader reader(file);
    QString line;
    while (reader.next(line)) {
        QString title = decodeEntities(scanTitle(line));
        const QString address = decodeEntities(scanAddress(line));
        // A line break in the address would give the pick file a line of its own, read as
        // another address by one reader and not by the other.
        if (title.isEmpty() || address.isEmpty() || Picks::hasControlCharacter(address))
            continue;
        bool named = true;
        // Each ask offers the current rejected title as the default; the loop ends on a usable
        // title, an empty answer or Cancel.
        while (named && Picks::unusableTitle(title)) {
            const std::optional<QString> answer =
                questions.input(QLatin1String(NewTitleTitle), newTitlePrompt(), title);
            // A bookmark without a usable name gets no pick rather than a file named ".url".
            named = answer && !answer->isEmpty();
            if (named)
                title = *answer;
        }
        // A bookmark whose title already has a pick file is skipped, so the existing pick is never
        // overwritten.
        if (!named || FileExists(Picks::pickPath(programFolder, title)))
            continue;
        const SaveResult saved = Picks::writePick(programFolder, title, address);
        if (!saved.ok)
            return notCreated(result, title, saved.error);
        result.created.append(title);
    }
    return result;
}

QString driveOf(const QString &path, const QStringList &drives)
{
    // With drives "/" and "/mnt/usb", "/mnt/usb/a" lies in both and the longer "/mnt/usb" wins.
    // "/mnt/usbx" is not inside "/mnt/usb", because the prefix tested is "/mnt/usb/". The drive is
    // returned as given, not cleaned.
    const QString cleaned = QDir::cleanPath(path);
    QString best;
    qsizetype bestLength = -1;
    for (const QString &drive : drives) {
        const QString root = QDir::cleanPath(drive);
        const bool inside =
            cleaned == root || cleaned.startsWith(root.endsWith(u'/') ? root : root + u'/');
        if (inside && root.size() > bestLength) {
            best = drive;
            bestLength = root.size();
        }
    }
    return best;
}
} // namespace PicksImport
