#pragma once
// The page group of the XML label file: which page-record field each row of
// the page table carries.
//
// The page mode (+248) and the orientation (+256) have no row: the file does
// not hold them, and a page read from a file has them at 0. The rows 63 to 65
// hold the bytes of the background and of the left and right lace, whose
// counts are the record's fields at +160, +164 and +168; the rows 66 and 67
// (top lace and tail strip bytes) are used by nobody.

#include "model/Page.h"
#include "model/xmlvalue/TagFields.h"
#include "platform/records/PageRecord.h"

namespace tk {

namespace detail {

// "<PageSizeWidth>" and "<PageSizeHeight>" carry the label size (+8, +12),
// "<LabelSizeWidth>" and "<LabelSizeHeight>" the page size (+0, +4): so the
// files have always named them.
inline constexpr TagBinding kPageTagBindings[] = {
    {1, PageRecord::LabelWidth},
    {2, PageRecord::LabelHeight},
    {5, PageRecord::PageWidth},
    {6, PageRecord::PageHeight},
    {7, PageRecord::Dpi},
    {3, PageRecord::SecondWidth},
    {4, PageRecord::SecondHeight},
    {8, PageRecord::GapKind},
    {9, PageRecord::Speed},
    {10, PageRecord::Density},
    {11, PageRecord::GapSize},
    {12, PageRecord::Offset},
    {13, PageRecord::ReferenceX},
    {14, PageRecord::ReferenceY},
    {15, PageRecord::RibbonOn},
    {16, PageRecord::PeelOn},
    {17, PageRecord::CutterMode},
    {18, PageRecord::PartialCutterOn},
    {19, PageRecord::TearOn},
    {20, PageRecord::DirectionX},
    {21, PageRecord::DirectionY},
    {22, PageRecord::Shift},
    {23, PageRecord::CornerRadius},
    {24, PageRecord::Shape},
    {25, PageRecord::PrintFrame},
    {26, PageRecord::PrintDirection},
    {27, PageRecord::PrintBoth},
    {28, PageRecord::Rows},
    {29, PageRecord::Columns},
    {30, PageRecord::ColumnGap},
    {31, PageRecord::RowGap},
    {32, PageRecord::MarginLeft},
    {33, PageRecord::MarginTop},
    {34, PageRecord::MarginRight},
    {35, PageRecord::MarginBottom},
    {36, PageRecord::Ribbon},
    {37, PageRecord::BitmapCommandForm},
    {38, PageRecord::BackgroundOn},
    {39, PageRecord::LeftLaceOn},
    {40, PageRecord::RightLaceOn},
    {41, PageRecord::TopLaceOn},
    {42, PageRecord::TailStripOn},
    {43, PageRecord::BackgroundByteCount},
    {44, PageRecord::LeftLaceByteCount},
    {45, PageRecord::RightLaceByteCount},
    {46, PageRecord::TopLaceByteCount},
    {47, PageRecord::TailStripByteCount},
    {48, PageRecord::BackgroundMarginLeft},
    {49, PageRecord::BackgroundMarginRight},
    {50, PageRecord::BackgroundMarginTop},
    {51, PageRecord::BackgroundMarginBottom},
    {52, PageRecord::LeftLaceMargin},
    {53, PageRecord::LeftLaceWidth},
    {54, PageRecord::RightLaceMargin},
    {55, PageRecord::RightLaceWidth},
    {56, PageRecord::TopLaceMargin},
    {57, PageRecord::TopLaceHeight},
    {58, PageRecord::TailStripMargin},
    {59, PageRecord::TailStripHeight},
    {61, PageRecord::TwoViews},
};

static_assert(bindingsFit(kPageTagBindings, PageRecord::kSize));

} // namespace detail

inline constexpr TagMap<PageRecord> kPageTagMap{TagGroup::Page, detail::kPageTagBindings};

// The ids of the decoration bytes.
inline constexpr std::int32_t kBackgroundImageTag = 63;
inline constexpr std::int32_t kLeftLaceImageTag = 64;
inline constexpr std::int32_t kRightLaceImageTag = 65;

// Writes the page record's rows, then the background and the left and right
// lace bytes that the page holds. False when the current scope is not a page
// scope or a write failed.
bool WritePageGroup(XmlTree tree, const CPage& page);

// The page record of the page group: a new page's record (CPage defaults)
// with every row found in the tree read over it, so that a damaged or foreign
// file lacking the resolution, rows or columns still gives a printable label
// (203 dpi, one row, one column) rather than zeros. The decoration bytes are
// read by the caller (ReadTagBuffer with the ids above), which checks them
// against the counts. False when the current scope is not a page scope.
bool ReadPageGroup(XmlTree tree, PageRecord& record);

} // namespace tk
