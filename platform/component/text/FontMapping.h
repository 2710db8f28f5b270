#pragma once
// From the Windows font description of a record (LOGFONTW) to a Qt font.
//
// Labels name Windows faces ("宋体", "微软雅黑", "Arial") that a Linux system
// does not have. Each face is tried as named first; a face the system lacks is
// replaced by the nearest installed family of its kind (a Chinese serif face
// by a CJK serif, a Chinese sans face by a CJK sans, the common Latin faces by
// DejaVu), and a CJK family always stands last, so that Chinese text in any
// face prints with glyphs rather than empty boxes.

#include "platform/records/AttributeRecords.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace tk::text {

// Millimetres per typographic point.
constexpr double kMmPerPoint = 25.4 / 72.0;

// The families to try for a face, in order.
QStringList familiesFor(const QString& face);

// The record's point size: the LOGFONT height holds the point size itself; a
// negative height (a Windows character height) counts by its magnitude; 0 or
// nonsense gives `fallback`. Kept within 1 to 1000 points.
double pointSizeOf(const LogFontW& lf, double fallback = 12);

// A font with the LOGFONT's families, weight and slant at the given pixel size.
// Underline and strike-out are left to the caller (they are drawn as ink).
QFont fontFromLogFont(const LogFontW& lf, int pixelSize);

// The monospace stand-in for a printer's bitmap font.
QFont bitmapStandInFont(int pixelSize);

} // namespace tk::text
