#pragma once

#include <QByteArrayView>

// Searches of a block of history lines that compare sixteen positions at once.
namespace HistoryInternals {
// The first position at or after from where a line starts with needle (non-empty, without CR
// or LF); -1 when there is none.
qsizetype findLineStart(QByteArrayView bytes, QByteArrayView needle, qsizetype from);

// Whether a line of bytes equals wanted.
bool hasLine(QByteArrayView bytes, QByteArrayView wanted);
} // namespace HistoryInternals
