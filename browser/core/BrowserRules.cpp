#include "BrowserRules.h"

#include "Settings.h"
#include "WebView.h"

std::optional<QString> CaptionUpkeep(WindowKind kind, const QString &title, const QString &caption)
{
    // An untitled page's bare title would be a blank caption: it gets the kind's
    // browser-window caption instead.
    if (caption == title && !title.isEmpty())
        return std::nullopt;
    QString wanted;
    if (!title.isEmpty()) {
        wanted = title + (kind == WindowKind::Multi ? QStringLiteral(" - Web Velmer 5.00 BETA v1.0")
                                                    : QStringLiteral(" - Web Velmer 5.00"));
    } else {
        wanted = kind == WindowKind::Multi
                     ? QStringLiteral("Web Velmer 5.00 BETA v1.0 Browser Window")
                     : QStringLiteral("Web Velmer 5.00 Browser Window");
    }
    if (wanted == caption)
        return std::nullopt;
    return wanted;
}

qint64 numericValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u' ')
            continue; // blanks inside a number are ignored, as the colour lines carry them
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > (qint64(1) << 40))
            break; // far past any colour or port; stop before it overflows
    }
    return negative ? -value : value;
}

namespace {
std::optional<qint32> colorOf(const QString &field)
{
    if (field.trimmed().isEmpty())
        return std::nullopt;
    return qint32(numericValue(field));
}
} // namespace

void writeProxySettings(const Settings &s, WebView &view)
{
    view.setProxyPort(int(numericValue(s.ProxyPort)));
    view.setProxyServer(s.ProxyServer);
    view.setProxyPassword(s.ProxyPassword);
    view.setProxyUserName(s.ProxyUser);
}

void SettingsSync(const Settings &s, WebView &view)
{
    if (const auto c = colorOf(s.TextColor); c && *c != view.ForeColor())
        view.setForeColor(*c);
    if (const auto c = colorOf(s.LinkColor); c && *c != view.LinkColor())
        view.setLinkColor(*c);
    if (const auto c = colorOf(s.PageBackColor); c && *c != view.BackColor())
        view.setBackColor(*c);
    if (s.ProxyServer != view.ProxyServer())
        view.setProxyServer(s.ProxyServer);
    if (const int port = int(numericValue(s.ProxyPort)); port != view.ProxyPort())
        view.setProxyPort(port);
    if (s.ProxyUser != view.ProxyUserName())
        view.setProxyUserName(s.ProxyUser);
    if (s.ProxyPassword != view.ProxyPassword())
        view.setProxyPassword(s.ProxyPassword);
    if (s.CookieDir != view.CookieDirectory())
        view.setCookieDirectory(s.CookieDir);
    if (s.DownloadDir != view.DownloadDirectory())
        view.setDownloadDirectory(s.DownloadDir);
    if (s.ShowImages != view.ShowImages())
        view.setShowImages(s.ShowImages);
    if (s.HideFrames != view.SuppressFrames())
        view.setSuppressFrames(s.HideFrames);
    if (const int mode = int(numericValue(s.CookiePolicy)); mode != view.CookieMode())
        view.setCookieMode(mode);
}
