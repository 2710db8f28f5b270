#pragma once
// The paper sizes the page setting dialog offers, and the rules of our paper
// page: the print head prints at most 104 mm across, while the paper itself
// may be up to 115 mm wide. The record's page and label sizes hold the
// printable size; its second width and height hold the paper as entered.

#include "platform/records/PageRecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tk {

// The widest the print head prints across, and the widest paper taken.
inline constexpr float kMaxPrintableWidthMm = 104.0f;
inline constexpr float kMaxPaperWidthMm = 115.0f;
// The smallest page edge the page takes, typed or stepped.
inline constexpr int kMinPageEdgeMm = 1;

struct PaperSize
{
    int width;
    int height;
};

// The table, in the order of the size combo: width x height in millimetres.
inline constexpr std::array<PaperSize, 14> PaperSizeTable = {{{32, 20},
                                                              {50, 30},
                                                              {60, 37},
                                                              {60, 40},
                                                              {60, 60},
                                                              {70, 50},
                                                              {76, 76},
                                                              {80, 80},
                                                              {90, 50},
                                                              {100, 50},
                                                              {100, 70},
                                                              {100, 100},
                                                              {104, 100},
                                                              {104, 150}}};

// A length truncated to whole millimetres; 0 for a value that is not a
// finite number, the int range's end for one beyond it.
int TruncatedMm(float length);

// "60×40": an entry's text (U+00D7 between the numbers).
QString PaperSizeText(int width, int height);
// The 14 texts of the table.
QStringList PaperSizeTexts();
// The entry whose text is the page size truncated to whole millimetres;
// none when the size is not in the table (the user-defined entry).
std::optional<int> PaperSizeEntry(const PageRecord& page);
// The width and height of an entry's text split at "×"; none without one.
std::optional<std::pair<QString, QString>> SplitPaperSizeText(const QString& text);

// The DPI combo's texts, and the entry shown for a resolution: 200 below
// 245, 300 from 245 to 344, else 600.
QStringList DpiTexts();
int DpiEntry(int dpi);

// The paper width and height as the user entered them: the second size
// when it agrees with the printable size (equal to it, or beyond the head's
// 104 mm in the limited direction, up to 115), otherwise the printable size.
// A record whose second size was never set (a new page holds 100 x 1000)
// so shows and keeps its page size.
float EnteredPaperWidth(const PageRecord& page);
float EnteredPaperHeight(const PageRecord& page);

// The paper is wider across the print head than it prints: the dialog warns
// on OK that the grey area will not be printed.
bool PaperWiderThanPrintable(const PageRecord& page);

} // namespace tk
