#include "LockKeys.h"

#include <QGuiApplication>

#if defined(VELMER_X11_LOCKS) && QT_CONFIG(xcb)
#define READS_X11_LOCKS
// After the Qt headers: X11's macros (KeyPress, None, Bool) would break them.
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace LockKeys {
LockState platformState()
{
    LockState state;
#ifdef READS_X11_LOCKS
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return state;
    XkbStateRec keyboard;
    if (XkbGetState(display, XkbUseCoreKbd, &keyboard) != Success)
        return state;
    state.capsLock = (keyboard.locked_mods & LockMask) != 0;
    // Num Lock has no modifier of its own; the keymap says which one it locks.
    const unsigned int numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (numMask != 0)
        state.numLock = (keyboard.locked_mods & numMask) != 0;
#endif
    return state;
}
} // namespace LockKeys
