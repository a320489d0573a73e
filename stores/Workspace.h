#pragma once

#include "SaveFile.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// session.qzb: the workspace as it was, to be rebuilt after a run that did not end cleanly.
// A JSON object: "format" ("velmer-workspace"), "version", "readableBy" (the oldest reader
// the file suits), "frame" {x, y, width, height, state} and "windows", back to front, each
// {kind: multi|classic|pad, x, y, width, height, state: normal|minimized|maximized} with
// "visits", "position" and "zoom" for a browser window, "fileName" for a Pad. Nothing of a
// private window and no unsaved text is ever in it.
namespace Workspace {
inline constexpr char FileName[] = "session.qzb";
// The format this program writes, and the oldest reader a file of it still suits.
inline constexpr int Version = 1;

enum class Kind
{
    Multi,
    Classic,
    Pad,
};

enum class State
{
    Normal,
    Minimized,
    Maximized,
};

struct Window
{
    Kind kind = Kind::Multi;
    // In the frame for a Multi Style window, on the screen otherwise; the normal geometry
    // while minimised or maximised.
    QRect geometry;
    State state = State::Normal;
    // Browser windows: the visit list, the entry shown (1 for the first, 0 with none) and the
    // page's zoom in percent.
    QStringList visits;
    int position = 0;
    int zoom = 100;
    // Pad windows: the document's file, empty for one never saved.
    QString fileName;

    bool operator==(const Window &other) const = default;
};

struct Content
{
    QRect frameGeometry;
    State frameState = State::Normal;
    // Back to front, as they are stacked.
    QList<Window> windows;

    bool operator==(const Content &other) const = default;
};

// What a reader accepts of a file, beyond which it is hostile or broken.
inline constexpr qsizetype MaxFileBytes = 16 * 1024 * 1024;
inline constexpr int MaxWindows = 500;
inline constexpr int MaxVisits = 1000;
inline constexpr int MaxTextLength = 32 * 1024;

QString path(const QString &programFolder);

QByteArray toBytes(const Content &content);
// The workspace in bytes; nothing, with the reason in error, for a file that is not one this
// program can take. Values out of range are brought into it, entries that make no sense left
// out.
std::optional<Content> fromBytes(const QByteArray &bytes, QString *error = nullptr);

SaveResult save(const QString &programFolder, const Content &content);
// Nothing, without an error, when there is no file.
std::optional<Content> read(const QString &programFolder, QString *error = nullptr);
} // namespace Workspace
