#pragma once

#include <functional>
#include <optional>

// The keyboard's Caps Lock and Num Lock as the platform reports them; empty where it cannot
// tell.
struct LockState
{
    std::optional<bool> capsLock;
    std::optional<bool> numLock;
};

namespace LockKeys {
// Where the Pad reads the lock state; tests hand in their own.
using Reader = std::function<LockState()>;
// The X server's locked modifiers under X11; unknown on every other platform.
LockState platformState();
} // namespace LockKeys
