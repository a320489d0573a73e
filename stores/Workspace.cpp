/*
 * Turns a workspace (the main frame's geometry and state plus a list of windows) into compact JSON
 * and reads it back; save and read wrap toBytes and fromBytes with the file in the program folder.
 * Reading trusts nothing: it enforces size and count limits, checks the format and version fields,
 * clamps numbers, drops bad text and skips unknown window kinds. A damaged or foreign file
 * therefore yields either a bounded Content or nullopt with a reason in the optional error text.
 */
#include "Workspace.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace Workspace {

namespace {
// Written in the "format" field; fromBytes refuses any file whose value differs.
const QLatin1String Format("velmer-workspace");
// Far beyond any screen, so a hostile number cannot overflow what is done with it.
constexpr int MaxCoordinate = 100000;

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Multi: return QStringLiteral("multi");
    case Kind::Classic: return QStringLiteral("classic");
    case Kind::Pad: return QStringLiteral("pad");
    }
    return {};
}

std::optional<Kind> kindFrom(const QJsonValue &value)
{
    const QString name = value.toString();
    // Every kind name comes from kindName, so writing and reading cannot disagree; a missing or
    // non-string value reads as an empty string and matches no kind.
    for (const Kind kind : {Kind::Multi, Kind::Classic, Kind::Pad}) {
        if (name == kindName(kind))
            return kind;
    }
    return std::nullopt;
}

QString stateName(State state)
{
    switch (state) {
    case State::Normal: return QStringLiteral("normal");
    case State::Minimized: return QStringLiteral("minimized");
    case State::Maximized: return QStringLiteral("maximized");
    }
    return {};
}

State stateFrom(const QJsonValue &value)
{
    const QString name = value.toString();
    // Only minimized and maximized are looked for, so a missing, unknown or non-string state reads
    // as Normal.
    for (const State state : {State::Minimized, State::Maximized}) {
        if (name == stateName(state))
            return state;
    }
    return State::Normal;
}

void putGeometry(QJsonObject &object, const QRect &geometry)
{
    object.insert(QStringLiteral("x"), geometry.x());
    object.insert(QStringLiteral("y"), geometry.y());
    object.insert(QStringLiteral("width"), geometry.width());
    object.insert(QStringLiteral("height"), geometry.height());
}

int number(const QJsonObject &object, const char *name, int low, int high, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(name));
    // A missing or non-number value takes the fallback. Clamping in double before the int
    // conversion keeps a value like 1e300 from overflowing: x = 2e9 becomes 100000 and width = -5
    // becomes 0.
    if (!value.isDouble())
        return fallback;
    return int(std::clamp(value.toDouble(), double(low), double(high)));
}

QRect geometryFrom(const QJsonObject &object)
{
    // Width and height are never negative; a missing geometry reads as an empty rectangle at 0,0.
    return {number(object, "x", -MaxCoordinate, MaxCoordinate, 0),
            number(object, "y", -MaxCoordinate, MaxCoordinate, 0),
            number(object, "width", 0, MaxCoordinate, 0),
            number(object, "height", 0, MaxCoordinate, 0)};
}

// An address or file name as stored: text of a sane length with no control characters,
// which no address or file the program shows can hold.
std::optional<QString> textFrom(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty() || text.size() > MaxTextLength)
        return std::nullopt;
    const bool control = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        // DEL (0x7f) is refused here as well, unlike Picks::hasControlCharacter.
        return c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
    return control ? std::nullopt : std::optional(text);
}

bool fail(QString *error, const QString &why)
{
    // The error pointer may be null when the caller wants no text.
    if (error)
        *error = why;
    return false;
}
} // namespace

QString path(const QString &programFolder)
{
    return QDir(programFolder).filePath(QLatin1String(FileName));
}

QByteArray toBytes(const Content &content)
{
    QJsonObject frame;
    putGeometry(frame, content.frameGeometry);
    frame.insert(QStringLiteral("state"), stateName(content.frameState));
    QJsonArray windows;
    for (const Window &window : content.windows) {
        QJsonObject object;
        object.insert(QStringLiteral("kind"), kindName(window.kind));
        putGeometry(object, window.geometry);
        object.insert(QStringLiteral("state"), stateName(window.state));
        // A pad window stores only its file name; the other kinds store visits, position and zoom.
        if (window.kind == Kind::Pad) {
            object.insert(QStringLiteral("fileName"), window.fileName);
        } else {
            object.insert(QStringLiteral("visits"), QJsonArray::fromStringList(window.visits));
            object.insert(QStringLiteral("position"), window.position);
            object.insert(QStringLiteral("zoom"), window.zoom);
        }
        windows.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), Format);
    root.insert(QStringLiteral("version"), Version);
    // Setting readableBy to this program's own Version means only readers of this version or newer
    // accept the file.
    root.insert(QStringLiteral("readableBy"), Version);
    root.insert(QStringLiteral("frame"), frame);
    root.insert(QStringLiteral("windows"), windows);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<Content> fromBytes(const QByteArray &bytes, QString *error)
{
    // read passes at most MaxFileBytes + 1 bytes, so any larger file is refused here before
    // parsing.
    if (bytes.size() > MaxFileBytes) {
        fail(error, QStringLiteral("The file is larger than a workspace can be."));
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        fail(error,
             QStringLiteral("The file is not a workspace: %1.")
                 .arg(parse.error != QJsonParseError::NoError ? parse.errorString()
                                                              : QStringLiteral("no object")));
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != Format ||
        !root.value(QStringLiteral("version")).isDouble()) {
        fail(error, QStringLiteral("The file is not a workspace."));
        return std::nullopt;
    }
    // A newer program says which oldest reader its file still suits; fields this one does not
    // know are passed over.
    const double readableBy = root.value(QStringLiteral("readableBy"))
                                  .toDouble(root.value(QStringLiteral("version")).toDouble());
    // Without readableBy, version stands in. With this program's Version at 2, a file of version 3
    // with readableBy 2 is read, one with readableBy 3 is refused, and 0 or a negative value is
    // always refused.
    if (readableBy > Version || readableBy < 1) {
        fail(error, QStringLiteral("The workspace was written by another version of the program."));
        return std::nullopt;
    }
    // A missing or non-array "windows" reads as empty, giving a workspace with no windows.
    const QJsonArray windows = root.value(QStringLiteral("windows")).toArray();
    if (windows.size() > MaxWindows) {
        fail(error, QStringLiteral("The workspace holds more windows than a workspace can."));
        return std::nullopt;
    }

    Content content;
    // A missing frame reads as an empty object: geometry at zero and state Normal.
    const QJsonObject frame = root.value(QStringLiteral("frame")).toObject();
    content.frameGeometry = geometryFrom(frame);
    content.frameState = stateFrom(frame.value(QStringLiteral("state")));
    for (const QJsonValue &value : windows) {
        const QJsonObject object = value.toObject();
        const std::optional<Kind> kind = kindFrom(object.value(QStringLiteral("kind")));
        if (!kind)
            continue; // a kind of a newer program, or none
        Window window;
        window.kind = *kind;
        window.geometry = geometryFrom(object);
        window.state = stateFrom(object.value(QStringLiteral("state")));
        if (window.kind == Kind::Pad) {
            window.fileName =
                textFrom(object.value(QStringLiteral("fileName"))).value_or(QString());
            content.windows.append(window);
            continue;
        }
        const QJsonArray visits = object.value(QStringLiteral("visits")).toArray();
        // An over-long visit list fails the whole read, while single bad visits are only dropped.
        if (visits.size() > MaxVisits) {
            fail(error, QStringLiteral("A window's visit list is longer than it can be."));
            return std::nullopt;
        }
        for (const QJsonValue &visit : visits) {
            if (const std::optional<QString> address = textFrom(visit))
                window.visits.append(*address);
        }
        const int count = int(window.visits.size());
        // The range is taken from the visits that were kept. With 3 of them, 7 becomes 3 and a
        // missing position becomes 3, the last one; with none, the position is 0.
        window.position = number(object, "position", count > 0 ? 1 : 0, count, count);
        // Zoom is held between 25 and 500, and is 100 when missing.
        window.zoom = number(object, "zoom", 25, 500, 100);
        content.windows.append(window);
    }
    return content;
}

SaveResult save(const QString &programFolder, const Content &content)
{
    return saveFileAtomically(path(programFolder), toBytes(content));
}

std::optional<Content> read(const QString &programFolder, QString *error)
{
    QFile file(path(programFolder));
    // A missing file gives nullopt without setting any error text.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    // One byte past the limit is enough to tell a file that is too large.
    return fromBytes(file.read(MaxFileBytes + 1), error);
}

} // namespace Workspace
