#pragma once
// Attribute records: the fixed record of each component kind, exchanged whole
// with the component engine, stored whole in binary component records and
// edited field by field by the attribute pages.
//
// Lengths and positions are millimetres (f32), angles radians, colours
// COLORREF (0x00BBGGRR), flags and choices i32, texts zero-terminated UTF-16.
// Bytes that no field names belong to the engine and are copied unchanged.
//
// Field names are those of the XML tags of each group, misspellings included
// (OrginalWidth, Chrominance), so that the XML reader and writer can be read
// against their tag tables. Where a record's own field would take the name of
// a common field, it is named after its group (BarcodeAttributeRecord's
// "<Standard><Width>" is StandardBlockWidth).

#include "platform/core/ByteRecord.h"

#include <cstddef>

namespace tk {

// The block every kind shares, at offset `base` of its record (204 in the
// text record, 0 elsewhere). Listed once and expanded into each record so
// that every record names the same fields at its own base.
#define TK_ATTRIBUTE_COMMON_FIELDS(X, base)                                                        \
    X(F32, Left, (base) + 0) /* for a line: start x */                                             \
    X(F32, Top, (base) + 4)  /* for a line: start y */                                             \
    X(F32, CenterX, (base) + 8)                                                                    \
    X(F32, CenterY, (base) + 12)                                                                   \
    X(F32, Width, (base) + 16)                                                                     \
    X(F32, Height, (base) + 20)                                                                    \
    X(F32, Angle, (base) + 24) /* radians */                                                       \
    X(I32, FrontColor, (base) + 28)                                                                \
    X(I32, BackgroundColor, (base) + 32)                                                           \
    X(Text16, Name, (base) + 36, 80)                                                               \
    X(I32, NonPrintElement, (base) + 196)                                                          \
    X(I32, IsPrintVariant, (base) + 200) /* print as variable data */                              \
    X(I32, PrintAsInstruct, (base) + 204)

#define TK_ATTRIBUTE_COMMON_BLOCK_FIELDS(X) TK_ATTRIBUTE_COMMON_FIELDS(X, 0)

// The common block on its own, for code that works on any kind through the
// block's base offset (see atCommon below).
class AttributeCommonBlock : public ByteRecord<208>
{
public:
    TK_RECORD_FIELDS(AttributeCommonBlock, 208, TK_ATTRIBUTE_COMMON_BLOCK_FIELDS)
};

// A Windows LOGFONTW of 92 bytes with a UTF-16 face name. Height holds the
// point size itself (positive), as the font pages write it.
#define TK_LOG_FONT_W_FIELDS(X)                                                                    \
    X(I32, Height, 0)                                                                              \
    X(I32, Width, 4)                                                                               \
    X(I32, Escapement, 8)                                                                          \
    X(I32, Orientation, 12)                                                                        \
    X(I32, Weight, 16)                                                                             \
    X(U8, Italic, 20)                                                                              \
    X(U8, fUnderline, 21)                                                                          \
    X(U8, StrikeOut, 22)                                                                           \
    X(U8, CharSet, 23)                                                                             \
    X(U8, OutPrecision, 24)                                                                        \
    X(U8, ClipPrecision, 25)                                                                       \
    X(U8, Quality, 26)                                                                             \
    X(U8, PitchAndFamily, 27)                                                                      \
    X(Text16, FaceName, 28, 32)

class LogFontW : public ByteRecord<92>
{
public:
    TK_RECORD_FIELDS(LogFontW, 92, TK_LOG_FONT_W_FIELDS)
};

#define TK_TEXT_ATTRIBUTE_FIELDS(X)                                                                \
    X(F32, LfWidth, 0)                                                                             \
    X(F32, StandardWidth, 4)                                                                       \
    X(F32, AveCharWidth, 8)                                                                        \
    X(I32, FontHeight, 12)                                                                         \
    X(Bytes, LogFont, 60, 92) /* LogFontW */                                                       \
    X(I32, Style, 152)        /* TextStyleKind */                                                  \
    X(I32, SizeType, 156)                                                                          \
    X(I32, AutoSize, 160)                                                                          \
    X(I32, HoriAlign, 164)                                                                         \
    X(I32, VertAlign, 168)                                                                         \
    X(I32, MinFontSize, 172)                                                                       \
    X(I32, MaxFontSize, 176)                                                                       \
    X(F32, MinScale, 180)                                                                          \
    X(F32, MaxScale, 184) /* tag "<Style><MaxSacle>" */                                            \
    X(I32, VerPosition, 188)                                                                       \
    X(I32, HorPosition, 192)                                                                       \
    X(I32, Mirror, 196)                                                                            \
    X(I32, Inverse, 200) /* white on black */                                                      \
    TK_ATTRIBUTE_COMMON_FIELDS(X, 204)                                                             \
    X(I32, IsBitmapFont, 1976)                                                                     \
    X(I32, BitmapDots, 1980)                                                                       \
    X(I32, BitmapScale, 1984)                                                                      \
    X(F32, FontSize, 1988)                                                                         \
    X(Text16, BitmapFontName, 2020, 64)

class TextAttributeRecord : public ByteRecord<3556>
{
public:
    static constexpr std::size_t kCommonBase = 204;
    TK_RECORD_FIELDS(TextAttributeRecord, 3556, TK_TEXT_ATTRIBUTE_FIELDS)
};

// The fields from symbology to input_mode mirror the Zint symbol settings of
// the same names.
#define TK_BARCODE_ATTRIBUTE_FIELDS(X)                                                             \
    TK_ATTRIBUTE_COMMON_FIELDS(X, 0)                                                               \
    X(I32, Type, 1772)                                                                             \
    X(I32, FontSize, 1776)                                                                         \
    X(F32, StandardBlockWidth, 1780) /* tag "<Standard><Width>" */                                 \
    X(F32, Rotation, 1784)                                                                         \
    X(Text16, FontName, 1788, 64)                                                                  \
    X(F32, StandardWidth, 1916)                                                                    \
    X(F32, AveCharWidth, 1920)                                                                     \
    X(F32, UintWidth, 1924)                                                                        \
    X(F32, UintHeight, 1928)                                                                       \
    X(I32, BarWidth, 1932)                                                                         \
    X(I32, BarHeight, 1936)                                                                        \
    X(I32, symbology, 1972)                                                                        \
    X(I32, height, 1976)                                                                           \
    X(I32, whitespace_width, 1980)                                                                 \
    X(I32, border_width, 1984)                                                                     \
    X(I32, output_options, 1988)                                                                   \
    X(Ansi, fgcolour, 1992, 10)                                                                    \
    X(Ansi, bgcolour, 2002, 10)                                                                    \
    X(F32, scale, 2012)                                                                            \
    X(I32, option_1, 2016)                                                                         \
    X(I32, option_2, 2020)                                                                         \
    X(I32, option_3, 2024)                                                                         \
    X(I32, show_hrt, 2028)      /* 0 none, 1 full, 2 partial */                                    \
    X(I32, input_mode, 2032)    /* 0 to 4 */                                                       \
    X(Bytes, LogFont, 2036, 92) /* LogFontW of the human-readable text */

class BarcodeAttributeRecord : public ByteRecord<3704>
{
public:
    static constexpr std::size_t kCommonBase = 0;
    TK_RECORD_FIELDS(BarcodeAttributeRecord, 3704, TK_BARCODE_ATTRIBUTE_FIELDS)
};

#define TK_PICTURE_ATTRIBUTE_FIELDS(X)                                                             \
    TK_ATTRIBUTE_COMMON_FIELDS(X, 0)                                                               \
    X(I32, PictureSize, 1772)                                                                      \
    X(I32, OrginalWidth, 1776)                                                                     \
    X(I32, OrginalHeight, 1780)                                                                    \
    X(I32, BitsPerPixel, 1784)                                                                     \
    X(I32, PictureSource, 1788)                                                                    \
    X(I32, DataSource, 1792)                                                                       \
    X(I32, ShowColor, 1796) /* 1 colour, 0 black and white */                                      \
    X(I32, ScaleMode, 1800) /* 0 own size, 1 proportional, 2 fit */                                \
    X(F32, YScale, 1804)                                                                           \
    X(F32, XScale, 1808)                                                                           \
    X(I32, LockXY, 1812)                                                                           \
    X(I32, Brightness, 2364)  /* -100 to 100, as every adjustment */                               \
    X(I32, Chrominance, 2368) /* hue */                                                            \
    X(I32, Saturation, 2372)                                                                       \
    X(I32, Contrast, 2376)                                                                         \
    X(I32, HoriMirror, 2380)                                                                       \
    X(I32, VertMirror, 2384)                                                                       \
    X(I32, Repeat, 2428)                                                                           \
    X(I32, RepeatWidth, 2432)                                                                      \
    X(I32, RepeatHeight, 2436)                                                                     \
    X(I32, TailMarker, 2440) /* 9999 on the swallowtail picture */

class PictureAttributeRecord : public ByteRecord<4004>
{
public:
    static constexpr std::size_t kCommonBase = 0;
    TK_RECORD_FIELDS(PictureAttributeRecord, 4004, TK_PICTURE_ATTRIBUTE_FIELDS)
};

// Rectangles and ellipses share one layout; an ellipse keeps Radius at 0.
#define TK_SHAPE_ATTRIBUTE_FIELDS(X)                                                               \
    TK_ATTRIBUTE_COMMON_FIELDS(X, 0)                                                               \
    X(F32, Thickness, 1772) /* line width */                                                       \
    X(F32, Radius, 1776)    /* corner radius */                                                    \
    X(I32, LineColor, 1780)                                                                        \
    X(I32, FillColor, 1784)

class BoxAttributeRecord : public ByteRecord<4984>
{
public:
    static constexpr std::size_t kCommonBase = 0;
    TK_RECORD_FIELDS(BoxAttributeRecord, 4984, TK_SHAPE_ATTRIBUTE_FIELDS)
};

class EllipseAttributeRecord : public ByteRecord<4984>
{
public:
    static constexpr std::size_t kCommonBase = 0;
    TK_RECORD_FIELDS(EllipseAttributeRecord, 4984, TK_SHAPE_ATTRIBUTE_FIELDS)
};

// A line runs from (Left, Top) to (Right, Bottom).
#define TK_LINE_ATTRIBUTE_FIELDS(X)                                                                \
    TK_ATTRIBUTE_COMMON_FIELDS(X, 0)                                                               \
    X(F32, Thickness, 1772)                                                                        \
    X(F32, Right, 1776)  /* end x */                                                               \
    X(F32, Bottom, 1780) /* end y */                                                               \
    X(I32, LineColor, 1784)                                                                        \
    X(I32, VisualLine, 1828) /* 1 dashed, 0 solid */                                               \
    X(F32, length, 1832)

class LineAttributeRecord : public ByteRecord<4980>
{
public:
    static constexpr std::size_t kCommonBase = 0;
    TK_RECORD_FIELDS(LineAttributeRecord, 4980, TK_LINE_ATTRIBUTE_FIELDS)
};

// The RFID record is the engine's own layout but for one value that the
// component manager keeps as its RFID link and the RFID page shows as its
// show-content flag. The engine keeps its common block at kCommonBase; those
// offsets are its own and nothing outside the engine relies on them.
#define TK_RFID_ATTRIBUTE_FIELDS(X) X(I32, RfidLink, 1864)

class RfidAttributeRecord : public ByteRecord<3444>
{
public:
    static constexpr std::size_t kCommonBase = 0;
    TK_RECORD_FIELDS(RfidAttributeRecord, 3444, TK_RFID_ATTRIBUTE_FIELDS)
};

// A common-block field moved to a record's base: rec.get(atCommon(AttributeCommonBlock::Left,
// base)).
template <class F> constexpr F atCommon(F field, std::size_t base)
{
    field.offset += base;
    return field;
}

} // namespace tk
