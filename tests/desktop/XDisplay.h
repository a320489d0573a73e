#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// An X display of the test's own (Xvfb, no window manager) and the tools that act on it as a
// person would: xdotool for keys, typing and clicks, ImageMagick's import for what is shown.
// Every wait runs the event loop, so servers living in the test go on answering, and every
// wait has an upper bound.
class XDisplay
{
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    // Starts Xvfb on a free display number; false with the reason in error.
    bool start(QString *error);
    void stop();
    QString name() const { return m_name; }

    // The first shown window whose title matches the extended regular expression (xdotool
    // compares without regard to case), waiting up to timeoutMs; 0 when none showed.
    quint64 waitForWindow(const QString &titleRegex, int timeoutMs);
    // Every shown window of that title, at once; empty when there is none. xdotool reads the
    // title from WM_NAME, which Qt leaves empty for menus.
    QList<quint64> windows(const QString &titleRegex);
    // Every shown window of a program (its WM_CLASS name), menus included.
    QList<quint64> programWindows(const QString &program);
    QString windowName(quint64 window);
    QRect windowGeometry(quint64 window);

    // Raises the window and gives it the keyboard: without a window manager a click does not.
    bool focus(quint64 window);
    // Keys (xdotool names such as "ctrl+s", "Return") and text, to the window that has the focus.
    bool key(const QStringList &keys);
    bool type(const QString &text);
    // A left click at a point of the window.
    bool click(quint64 window, const QPoint &at);
    // What the window shows now.
    QImage grab(quint64 window);

    // text with the operators of xdotool's extended regular expressions escaped, and a
    // pattern that matches exactly text.
    static QString escaped(const QString &text);
    static QString exactly(const QString &text) { return u'^' + escaped(text) + u'$'; }

private:
    bool run(const QString &program, const QStringList &arguments, QByteArray *output,
             int timeoutMs);
    QProcessEnvironment environment() const;
    QList<quint64> search(const QStringList &criteria);

    QProcess m_server;
    QString m_name;
};

// Runs the event loop until done() holds or timeoutMs has passed, asking done() again every
// 200 ms: for what shows no event to the test (files, pixels, titles). True when it held.
bool waitUntil(const std::function<bool()> &done, int timeoutMs);
