#pragma once

struct Settings;
class WebView;

// The ways the program copies its settings into a web view's mirrors, side by side: each
// window and job writes its own set, in its own order, so the engine sees the same steps as
// it always has.

// Brings a view's mirrors in step with the settings, writing only what differs. Empty colours
// are not set and leave the view's colour alone.
void SettingsSync(const Settings &settings, WebView &view);

// The proxy settings the maker links hand their view, in this order and also when empty:
// port, server, password, user.
void writeProxySettings(const Settings &settings, WebView &view);

// A new Multi Style window's proxy: the port always, the server, user and password only when
// set, so an empty field leaves the view's own value.
void writeNewWindowProxy(const Settings &settings, WebView &view);

// A download window's proxy, all four fields also when empty: server, port, user, password.
void writeDownloadProxy(const Settings &settings, WebView &view);
