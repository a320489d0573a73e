#pragma once

#include "SaveFile.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

// bg.qzb: the frame's background colour (line 1) and picture path (line 2).
namespace Background {
inline constexpr char FileName[] = "bg.qzb";
inline constexpr char DefaultPicture[] = "dorvane.gif";

QString path(const QString &programFolder);
// The picture shipped beside the program.
QString defaultPicturePath(const QString &programFolder);
bool fileExists(const QString &programFolder);

// What a reader takes from bg.qzb; a line the file does not have stays unset.
struct Content
{
    bool found = false;
    // Line 1 as a number; unset when missing or not a number.
    std::optional<qint32> color;
    // Line 2; unset when the file has no second line.
    std::optional<QString> picture;
};
Content read(const QString &programFolder);

// Replaces bg.qzb with a colour in number form and a picture path.
SaveResult save(const QString &programFolder, qint32 color, const QString &picture);
// "0", and the default picture's path when that picture is in the folder.
SaveResult writeDefault(const QString &programFolder);
} // namespace Background

// BackgroundChanged: a request to apply bg.qzb again. It is served by a tick within 100 ms
// once the file exists and stays pending while it is missing; the timer runs only while a
// request waits.
class BackgroundRequest : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMs = 100;

    explicit BackgroundRequest(const QString &programFolder, QObject *parent = nullptr);

    bool BackgroundChanged() const { return m_pending; }
    void set();
    // Withdraws a request not yet served.
    void clear();
    // The Timer5 tick; public so a caller may serve at once.
    void tick();

Q_SIGNALS:
    // The request is served: bg.qzb exists and is to be applied now. The request is already
    // cleared, so a tick during the apply (a message box) cannot report twice.
    void apply();

private:
    QString m_folder;
    QTimer m_timer;
    bool m_pending = false;
};
