#pragma once

// The two styles of browser window: Multi Style inside the frame, Classic Style on its own.
enum class WindowKind
{
    Multi,
    Classic
};
