/*
 * Reads what a single key press shows about Caps Lock and Num Lock; each guess stays empty when
 * the press tells nothing.
 */
#include "PadKeys.h"

namespace PadKeys {
LockGuess guessLocks(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    LockGuess guess;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // Only a plain letter key tells about Caps Lock: a capital without Shift, or a small letter
    // with Shift, means it is on. An unshifted "A" gives true and an unshifted "a" gives false.
    if (key >= Qt::Key_A && key <= Qt::Key_Z && text.size() == 1 && text.at(0).isLetter() &&
        !modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
        guess.capsLock = text.at(0).isUpper() != shift;
    }
    // Shift turns a keypad key's meaning around on some systems, so only unshifted keys tell.
    if (modifiers.testFlag(Qt::KeypadModifier) && !shift) {
        if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period ||
            key == Qt::Key_Comma) {
            guess.numLock = true;
        } else {
            switch (key) {
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Insert:
            case Qt::Key_Delete:
            // A keypad key read as movement means Num Lock is off, while any other keypad key
            // leaves it unknown.
            case Qt::Key_Clear: guess.numLock = false; break;
            default: break;
            }
        }
    }
    return guess;
}
} // namespace PadKeys
