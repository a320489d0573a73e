#pragma once

#include <QColor>
#include <QPalette>

// COLORREF numbers as data.qzb and bg.qzb keep them: 0x00BBGGRR, or a negative number
// (0x80000000 | index) that names a Windows system colour by its GetSysColor index.
namespace ColorRef {
// The colour a value stands for: its red, green and blue bytes (the top byte ignored), or for a
// system colour the nearest role of the application's active palette, fallback where this
// platform has no role near it.
QColor toColor(qint32 value, QPalette::ColorRole fallback);
// The role that stands for a system colour index (the value's low byte), or fallback.
QPalette::ColorRole systemColorRole(int index, QPalette::ColorRole fallback);
// The COLORREF of a colour's red, green and blue.
qint32 fromColor(const QColor &color);
} // namespace ColorRef
