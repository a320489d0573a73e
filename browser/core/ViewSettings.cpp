/*
 * Copies the program's settings into a WebView's mirror setters, one function for each place that
 * does so. SettingsSync compares each field with the view's mirror and writes only what differs,
 * while the three proxy writers write in fixed orders and differ in whether empty text is written.
 * Each write goes through the view's setter, which applies it and signals mirrorWritten, so the
 * order of the calls here is the order the view sees.
 */
#include "ViewSettings.h"

#include "BrowserRules.h"
#include "Settings.h"
#include "WebView.h"

#include <optional>

namespace {
// A blank colour field gives no value, so SettingsSync leaves that colour alone; any other text
// goes through numericValue and is narrowed to qint32.
std::optional<qint32> colorOf(const QString &field)
{
    if (field.trimmed().isEmpty())
        return std::nullopt;
    return qint32(numericValue(field));
}
} // namespace

void writeProxySettings(const Settings &s, WebView &view)
{
    // Port, server, password and user, in that order, each written even when empty.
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
    // Port and cookie policy are compared as numbers after conversion, so only a change in value
    // leads to a write.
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

void writeNewWindowProxy(const Settings &s, WebView &view)
{
    if (!s.ProxyServer.isEmpty())
        view.setProxyServer(s.ProxyServer);
    // Of the four fields only the port is written even when its field is empty.
    view.setProxyPort(int(numericValue(s.ProxyPort)));
    if (!s.ProxyUser.isEmpty())
        view.setProxyUserName(s.ProxyUser);
    if (!s.ProxyPassword.isEmpty())
        view.setProxyPassword(s.ProxyPassword);
}

void writeDownloadProxy(const Settings &s, WebView &view)
{
    // Server, port, user and password in that order, empty values included.
    view.setProxyServer(s.ProxyServer);
    view.setProxyPort(int(numericValue(s.ProxyPort)));
    view.setProxyUserName(s.ProxyUser);
    view.setProxyPassword(s.ProxyPassword);
}
