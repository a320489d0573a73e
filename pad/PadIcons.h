#pragma once

#include <QIcon>

// The pictures of the Pad's toolbar, from the icon theme where there is one and from the
// Pad's own set otherwise.
namespace PadIcons {
QIcon newDocument();
QIcon open();
QIcon save();
QIcon cut();
QIcon copy();
QIcon paste();
} // namespace PadIcons
