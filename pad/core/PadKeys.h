#pragma once

#include <QString>

#include <optional>

// The lock keys' state as far as key presses show it: Qt cannot read it on every platform.
namespace PadKeys {
// What a key press tells about the lock keys, where it tells anything: the case of a letter
// against Shift for Caps Lock, a keypad key's digit or movement meaning for Num Lock.
struct LockGuess
{
    std::optional<bool> capsLock;
    std::optional<bool> numLock;
};
LockGuess guessLocks(int key, Qt::KeyboardModifiers modifiers, const QString &text);
} // namespace PadKeys
