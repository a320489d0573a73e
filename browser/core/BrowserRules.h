#pragma once

#include "BrowserLayout.h"

#include <QString>
#include <optional>

namespace Captions {
inline constexpr char Frame[] = "Web Velmer 5.00 BETA v1.0";
inline constexpr char MultiAtCreation[] = "Web Velmer Window...";
inline constexpr char ClassicAtCreation[] = "Web Velmer 5.00 BETA v1.0";
} // namespace Captions

// The caption a window should get for its page title, or nothing when the caption it has
// is to stay: the bare title stays, a titled page gets the window kind's suffix, an untitled
// page the kind's browser-window caption (also in place of a blank caption).
std::optional<QString> CaptionUpkeep(WindowKind kind, const QString &title, const QString &caption);

// The number at the start of a text, as the settings' numeric fields are read: leading
// blanks skipped, an optional sign, digits up to the first other character; 0 for none.
qint64 numericValue(const QString &text);
