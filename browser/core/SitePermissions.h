#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

class Questions;

// What a site may use: asked through the question seam once per site and kind, the answer
// kept for the run. A question closed without an answer refuses and is asked again next time;
// nothing is ever granted without a Yes.
class SitePermissions
{
public:
    enum class Kind
    {
        Notifications,
        Location,
        Camera,
        Microphone,
        CameraAndMicrophone,
        ScreenSharing,
        ClipboardRead,
    };

    explicit SitePermissions(Questions &questions) : m_questions(questions) {}

    // Whether origin may use kind, asking when this run has no answer yet.
    bool decide(const QUrl &origin, Kind kind);
    // The answer kept for origin and kind: 1 allowed, 0 refused, -1 not asked yet.
    int remembered(const QUrl &origin, Kind kind) const;

    // "127.0.0.1 wants to use your camera. Allow?"
    static QString question(const QUrl &origin, Kind kind);
    static QString title();

private:
    // Scheme, host and port: what browsers grant a permission to.
    static QString siteKey(const QUrl &origin, Kind kind);

    Questions &m_questions;
    QHash<QString, bool> m_answers;
};
