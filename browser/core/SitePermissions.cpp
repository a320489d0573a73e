/*
 * Asks the user whether a site may use a feature, and keeps each yes or no per site and kind in
 * m_answers. decide first looks up a key built from the kind's number and the origin with path,
 * query, fragment and user info removed. It asks through the question service only when no answer
 * is kept, and stores only Yes or No. remembered reads the same store without asking.
 */
#include "SitePermissions.h"

#include "Questions.h"

namespace {
QString wish(SitePermissions::Kind kind)
{
    using Kind = SitePermissions::Kind;
    switch (kind) {
    case Kind::Notifications: return QStringLiteral("show notifications");
    case Kind::Location: return QStringLiteral("know your location");
    case Kind::Camera: return QStringLiteral("use your camera");
    case Kind::Microphone: return QStringLiteral("use your microphone");
    case Kind::CameraAndMicrophone: return QStringLiteral("use your camera and microphone");
    case Kind::ScreenSharing: return QStringLiteral("share your screen");
    case Kind::ClipboardRead: return QStringLiteral("read your clipboard");
    }
    // This is reached only for a value outside the listed kinds, which leaves the question's wish
    // empty.
    return {};
}

// The site as a person knows it: its host, or the whole address where there is none (a file).
QString shownSite(const QUrl &origin)
{
    const QString host = origin.host();
    return host.isEmpty() ? origin.toDisplayString() : host;
}
} // namespace

QString SitePermissions::title()
{
    return QStringLiteral("Permission Request");
}

QString SitePermissions::question(const QUrl &origin, Kind kind)
{
    return QStringLiteral("%1 wants to %2. Allow?").arg(shownSite(origin), wish(kind));
}

QString SitePermissions::siteKey(const QUrl &origin, Kind kind)
{
    const QString site = origin
                             .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                       QUrl::RemoveUserInfo)
                             .toString(QUrl::FullyEncoded);
    return QString::number(int(kind)) + u' ' + site;
}

int SitePermissions::remembered(const QUrl &origin, Kind kind) const
{
    const auto found = m_answers.constFind(siteKey(origin, kind));
    // Returns -1 when nothing is kept; otherwise 1 for allowed and 0 for refused.
    return found == m_answers.cend() ? -1 : int(*found);
}

bool SitePermissions::decide(const QUrl &origin, Kind kind)
{
    // An invalid or empty origin is refused without asking and without storing anything.
    if (!origin.isValid() || origin.isEmpty())
        return false;
    const QString key = siteKey(origin, kind);
    if (const auto found = m_answers.constFind(key); found != m_answers.cend())
        return *found;
    const Questions::Answer answer = m_questions.message(
        title(), question(origin, kind), Questions::Icon::Question, Questions::Buttons::YesNo);
    // Any answer other than Yes or No refuses this time but stores nothing, so the next request
    // asks again.
    if (answer != Questions::Answer::Yes && answer != Questions::Answer::No)
        return false;
    m_answers.insert(key, answer == Questions::Answer::Yes);
    return answer == Questions::Answer::Yes;
}
