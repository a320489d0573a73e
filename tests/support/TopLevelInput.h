#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// Keys and clicks as a person gives them: to the top-level window, which routes them through
// focus, focus proxies and shortcut overrides as real input goes.
namespace TopLevelInput {
// Shows the widget's window and makes it the active one; fails the test when it never is.
inline void showActive(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
}

// Gives the keyboard focus to a control as tabbing to it does, in an active window.
inline void focus(QWidget *widget)
{
    widget->setFocus(Qt::TabFocusReason);
    if (!widget->hasFocus())
        QTest::qFail("the control did not take the focus", __FILE__, __LINE__);
}

// The platform window of the widget's top-level window: where every key and click goes.
inline QWindow *topLevelWindow(const QWidget *widget)
{
    return widget->window()->windowHandle();
}

// A key pressed and released while the widget's window is active.
inline void key(const QWidget *in, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(topLevelWindow(in), key, modifiers);
}

inline void key(const QWidget *in, char key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(topLevelWindow(in), key, modifiers);
}

// Typed text, one key per character (Latin-1 only, as the test keyboard has it).
inline void type(const QWidget *in, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(topLevelWindow(in), c.toLatin1());
}

// A click at pos in widget, sent to its top-level window at the matching point, so the
// window routes it (a modal dialog or a widget on top takes it, as for a person).
inline void click(const QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(topLevelWindow(widget), button, {}, widget->mapTo(widget->window(), pos));
}

// A left click in the middle of widget.
inline void click(const QWidget *widget)
{
    click(widget, widget->rect().center());
}
} // namespace TopLevelInput
