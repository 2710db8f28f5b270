#pragma once
// The component groups of the XML label file: which attribute-record field
// each row of the text, barcode, picture and shape tables carries.
//
// Rows that carry no attribute-record field are written and read by the
// component's own writer and reader: the content as the engine gives it
// (155, 205, written only) and the picture manager's picture source (278 to
// 281). The rows 274 ("<GrayThreshold>") and 296 ("<Standard><Kind>", the
// kind being the node's "Shape" attribute) are used by nobody.

#include "model/xmlvalue/TagFields.h"
#include "platform/records/AttributeRecords.h"

namespace tk {

namespace detail {

// The LOGFONTW rows, nested at `base` of the record, from the first id of
// the block on: Height, Width, Escapement, Orientation, Weight, the eight
// one-byte fields, FaceName.
// clang-format off
#define TK_LOG_FONT_TAG_BINDINGS(first, base)                         \
    {(first) + 0, nestedField(LogFontW::Height, base)},               \
    {(first) + 1, nestedField(LogFontW::Width, base)},                \
    {(first) + 2, nestedField(LogFontW::Escapement, base)},           \
    {(first) + 3, nestedField(LogFontW::Orientation, base)},          \
    {(first) + 4, nestedField(LogFontW::Weight, base)},               \
    {(first) + 5, nestedField(LogFontW::Italic, base)},               \
    {(first) + 6, nestedField(LogFontW::fUnderline, base)},           \
    {(first) + 7, nestedField(LogFontW::StrikeOut, base)},            \
    {(first) + 8, nestedField(LogFontW::CharSet, base)},              \
    {(first) + 9, nestedField(LogFontW::OutPrecision, base)},         \
    {(first) + 10, nestedField(LogFontW::ClipPrecision, base)},       \
    {(first) + 11, nestedField(LogFontW::Quality, base)},             \
    {(first) + 12, nestedField(LogFontW::PitchAndFamily, base)},      \
    {(first) + 13, nestedField(LogFontW::FaceName, base)}

// The common block rows from the first id on: Left to PrintAsInstruct.
#define TK_COMMON_TAG_BINDINGS(R, first)                              \
    {(first) + 0, R::Left},                                           \
    {(first) + 1, R::Top},                                            \
    {(first) + 2, R::CenterX},                                        \
    {(first) + 3, R::CenterY},                                        \
    {(first) + 4, R::Width},                                          \
    {(first) + 5, R::Height},                                         \
    {(first) + 6, R::Angle},                                          \
    {(first) + 7, R::FrontColor},                                     \
    {(first) + 8, R::BackgroundColor},                                \
    {(first) + 9, R::Name},                                           \
    {(first) + 10, R::NonPrintElement},                               \
    {(first) + 11, R::IsPrintVariant},                                \
    {(first) + 12, R::PrintAsInstruct}
// clang-format on

inline constexpr TagBinding kTextTagBindings[] = {
    TK_COMMON_TAG_BINDINGS(TextAttributeRecord, 142),
    {156, TextAttributeRecord::LfWidth},
    {157, TextAttributeRecord::StandardWidth},
    {158, TextAttributeRecord::AveCharWidth},
    {159, TextAttributeRecord::FontHeight},
    TK_LOG_FONT_TAG_BINDINGS(160, TextAttributeRecord::LogFont.offset),
    {174, TextAttributeRecord::Style},
    {175, TextAttributeRecord::SizeType},
    {176, TextAttributeRecord::AutoSize},
    {177, TextAttributeRecord::HoriAlign},
    {178, TextAttributeRecord::VertAlign},
    {179, TextAttributeRecord::MinFontSize},
    {180, TextAttributeRecord::MaxFontSize},
    {181, TextAttributeRecord::MinScale},
    {182, TextAttributeRecord::MaxScale},
    {183, TextAttributeRecord::VerPosition},
    {184, TextAttributeRecord::HorPosition},
    {185, TextAttributeRecord::Mirror},
    {186, TextAttributeRecord::Inverse},
    {187, TextAttributeRecord::IsBitmapFont},
    {188, TextAttributeRecord::BitmapDots},
    {189, TextAttributeRecord::BitmapScale},
    {190, TextAttributeRecord::FontSize},
    {191, TextAttributeRecord::BitmapFontName},
};

inline constexpr TagBinding kBarcodeTagBindings[] = {
    TK_COMMON_TAG_BINDINGS(BarcodeAttributeRecord, 192),
    {206, BarcodeAttributeRecord::Type},
    {207, BarcodeAttributeRecord::FontSize},
    {208, BarcodeAttributeRecord::StandardBlockWidth},
    {209, BarcodeAttributeRecord::Rotation},
    {210, BarcodeAttributeRecord::FontName},
    {211, BarcodeAttributeRecord::StandardWidth},
    {212, BarcodeAttributeRecord::AveCharWidth},
    {213, BarcodeAttributeRecord::BarWidth},  // an integer field stored in the real form
    {214, BarcodeAttributeRecord::BarHeight}, // likewise
    {215, BarcodeAttributeRecord::UintWidth},
    {216, BarcodeAttributeRecord::UintHeight},
    {217, BarcodeAttributeRecord::symbology},
    {218, BarcodeAttributeRecord::height},
    {219, BarcodeAttributeRecord::whitespace_width},
    {220, BarcodeAttributeRecord::border_width},
    {221, BarcodeAttributeRecord::output_options},
    {222, BarcodeAttributeRecord::fgcolour},
    {223, BarcodeAttributeRecord::bgcolour},
    {224, BarcodeAttributeRecord::scale},
    {225, BarcodeAttributeRecord::option_1},
    {226, BarcodeAttributeRecord::option_2},
    {227, BarcodeAttributeRecord::option_3},
    {228, BarcodeAttributeRecord::show_hrt},
    {229, BarcodeAttributeRecord::input_mode},
    TK_LOG_FONT_TAG_BINDINGS(230, BarcodeAttributeRecord::LogFont.offset),
};

inline constexpr TagBinding kPictureTagBindings[] = {
    // "<Common><BackColor>", "<ObjName>", "<IsNonPrintElement>" and
    // "<IsPrintVariable>" are the picture table's names of the common fields.
    TK_COMMON_TAG_BINDINGS(PictureAttributeRecord, 244),
    {257, PictureAttributeRecord::PictureSize},
    {258, PictureAttributeRecord::OrginalWidth},
    {259, PictureAttributeRecord::OrginalHeight},
    {260, PictureAttributeRecord::BitsPerPixel},
    {261, PictureAttributeRecord::PictureSource},
    {262, PictureAttributeRecord::DataSource},
    {263, PictureAttributeRecord::ShowColor},
    {264, PictureAttributeRecord::ScaleMode},
    {265, PictureAttributeRecord::YScale},
    {266, PictureAttributeRecord::XScale},
    {267, PictureAttributeRecord::LockXY},
    {268, PictureAttributeRecord::Brightness},
    {269, PictureAttributeRecord::Chrominance},
    {270, PictureAttributeRecord::Saturation},
    {271, PictureAttributeRecord::Contrast},
    {272, PictureAttributeRecord::HoriMirror},
    {273, PictureAttributeRecord::VertMirror},
    {275, PictureAttributeRecord::Repeat},
    {276, PictureAttributeRecord::RepeatWidth},
    {277, PictureAttributeRecord::RepeatHeight},
};

// Rectangles and ellipses share one layout and one set of rows; an ellipse
// writes its radius too.
// clang-format off
#define TK_BOX_TAG_BINDINGS(R)                                        \
    TK_COMMON_TAG_BINDINGS(R, 282),                                   \
    {295, R::Thickness},                                              \
    {298, R::Radius},                                                 \
    {299, R::LineColor},                                              \
    {300, R::FillColor}
// clang-format on

inline constexpr TagBinding kBoxTagBindings[] = {TK_BOX_TAG_BINDINGS(BoxAttributeRecord)};
inline constexpr TagBinding kEllipseTagBindings[] = {TK_BOX_TAG_BINDINGS(EllipseAttributeRecord)};

// A line keeps its line colour at +1784, where the rectangle keeps its fill
// colour, and its end point where the rectangle keeps radius and line colour.
inline constexpr TagBinding kLineTagBindings[] = {
    TK_COMMON_TAG_BINDINGS(LineAttributeRecord, 282),
    {295, LineAttributeRecord::Thickness},
    {297, LineAttributeRecord::VisualLine},
    {299, LineAttributeRecord::LineColor},
    {301, LineAttributeRecord::Right},
    {302, LineAttributeRecord::Bottom},
};

#undef TK_BOX_TAG_BINDINGS
#undef TK_COMMON_TAG_BINDINGS
#undef TK_LOG_FONT_TAG_BINDINGS

static_assert(bindingsFit(kTextTagBindings, TextAttributeRecord::kSize));
static_assert(bindingsFit(kBarcodeTagBindings, BarcodeAttributeRecord::kSize));
static_assert(bindingsFit(kPictureTagBindings, PictureAttributeRecord::kSize));
static_assert(bindingsFit(kBoxTagBindings, BoxAttributeRecord::kSize));
static_assert(bindingsFit(kEllipseTagBindings, EllipseAttributeRecord::kSize));
static_assert(bindingsFit(kLineTagBindings, LineAttributeRecord::kSize));

} // namespace detail

inline constexpr TagMap<TextAttributeRecord> kTextTagMap{TagGroup::Text, detail::kTextTagBindings};
inline constexpr TagMap<BarcodeAttributeRecord> kBarcodeTagMap{TagGroup::Barcode,
                                                               detail::kBarcodeTagBindings};
inline constexpr TagMap<PictureAttributeRecord> kPictureTagMap{TagGroup::Picture,
                                                               detail::kPictureTagBindings};
inline constexpr TagMap<BoxAttributeRecord> kBoxTagMap{TagGroup::Shape, detail::kBoxTagBindings};
inline constexpr TagMap<EllipseAttributeRecord> kEllipseTagMap{TagGroup::Shape,
                                                               detail::kEllipseTagBindings};
inline constexpr TagMap<LineAttributeRecord> kLineTagMap{TagGroup::Shape, detail::kLineTagBindings};

} // namespace tk
