#pragma once
// The component engine: label components (texts, barcodes, lines, rectangles,
// ellipses, pictures, RFID fields) named by checked 32-bit handles, drawn,
// hit-tested, edited and printed.
//
// Units: positions and sizes are millimetres; hit-test points are the view's
// logical pixels from the label origin, turned into millimetres with the
// component's scale (JQX_SetScale); angles are radians in the records and in
// JQX_SetComponentAngle, degrees from JQX_GetComponentAngle. A positive angle
// turns the component counter-clockwise on the page, about its centre.
//
// Each component's attribute record is its state. JQX_Get*Attrib gives the
// engine's own record; a caller may copy a whole record into it, and the next
// draw, hit test or print follows the new bytes.
//
// Results: 0 for success and a negative code for failure (JQX_ErrBadHandle for
// an unknown or released handle, JQX_ErrWrongKind when the call does not apply
// to the component's kind, JQX_ErrBadArgument, JQX_ErrNotAnImage), unless a
// function says otherwise. Every call may come from any thread; the engine
// serialises them.
//
// Grip numbers (JQX_PointInFocus, JQX_Stretch), on the component's own frame
// before rotation:
//   1 top-left, 2 rotation (above the middle of the top edge), 3 top-right,
//   4 middle of the right edge, 5 bottom-right, 6 middle of the bottom edge,
//   7 bottom-left; lines have 1 at the start point, 2 in the middle (it
//   carries the whole line) and 3 at the end point. 0 means no grip.

#include "platform/component/ComponentKind.h"
#include "platform/core/HandleTable.h"
#include "platform/records/AttributeRecords.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QPainter;

namespace tk {

using JqxHandle = Handle;

// The device context: a painter the engine draws on. pxPerMmX/Y, when above
// 0, give a new component its first scale (JQX_Add* with this device).
struct JqxDevice
{
    QPainter* painter = nullptr;
    double pxPerMmX = 0;
    double pxPerMmY = 0;
};

// Image bytes handed to JQX_SetPicture; the engine copies them.
struct JqxPicture
{
    std::uint32_t count = 0;
    const std::uint8_t* bytes = nullptr;
};

struct JqxRectF
{
    float left = 0, top = 0, right = 0, bottom = 0;
};
struct JqxRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum JqxGrip : int {
    JqxGripNone = 0,
    JqxGripTopLeft = 1,
    JqxGripRotate = 2,
    JqxGripTopRight = 3,
    JqxGripRight = 4,
    JqxGripBottomRight = 5,
    JqxGripBottom = 6,
    JqxGripBottomLeft = 7,
    JqxGripLineStart = 1,
    JqxGripLineMiddle = 2,
    JqxGripLineEnd = 3,
};

enum JqxResult : int {
    JqxOk = 0,
    JqxErrBadHandle = -1,
    JqxErrWrongKind = -2,
    JqxErrBadArgument = -3,
    JqxErrNotAnImage = -4,
};

// A white print target of the given size in dots whose resolution is the
// printer's, so that anything sized in points follows the printer and not the
// screen's 96 dpi.
QImage makePrintImage(int widthDots, int heightDots, int dotsPerMm);

} // namespace tk

// --- Create and release -----------------------------------------------------
// (device or null, x, y in mm) -> handle, 0 when the engine is full.
tk::JqxHandle JQX_AddText(tk::JqxDevice* dc, float x, float y);
tk::JqxHandle JQX_AddCodebar(tk::JqxDevice* dc, float x, float y);
tk::JqxHandle JQX_AddBox(tk::JqxDevice* dc, float x, float y);
tk::JqxHandle JQX_AddEllipse(tk::JqxDevice* dc, float x, float y);
tk::JqxHandle JQX_AddLine(tk::JqxDevice* dc, float x, float y);
tk::JqxHandle JQX_AddPicture(tk::JqxDevice* dc, float x, float y);
tk::JqxHandle JQX_AddRfid(tk::JqxDevice* dc, float x, float y);
int JQX_ReleaseComponent(tk::JqxHandle h);
// The kind code as an integer; 0 for an unknown handle.
std::int32_t JQX_GetComponentKind(tk::JqxHandle h);

// --- Attribute records --------------------------------------------------------
// The engine's own record, valid while the component lives; null for an
// unknown handle or another kind.
tk::TextAttributeRecord* JQX_GetTextAttrib(tk::JqxHandle h);
tk::BarcodeAttributeRecord* JQX_GetCodebarAttrib(tk::JqxHandle h);
tk::BoxAttributeRecord* JQX_GetBoxAttrib(tk::JqxHandle h);
tk::EllipseAttributeRecord* JQX_GetEllipseAttrib(tk::JqxHandle h);
tk::LineAttributeRecord* JQX_GetLineAttrib(tk::JqxHandle h);
tk::PictureAttributeRecord* JQX_GetPictureAttrib(tk::JqxHandle h);
tk::RfidAttributeRecord* JQX_GetRfidAttrib(tk::JqxHandle h);
int JQX_SetTextAttrib(tk::JqxHandle h, const tk::TextAttributeRecord* rec);
int JQX_SetCodebarAttrib(tk::JqxHandle h, const tk::BarcodeAttributeRecord* rec);
int JQX_SetBoxAttrib(tk::JqxHandle h, const tk::BoxAttributeRecord* rec);
int JQX_SetEllipseAttrib(tk::JqxHandle h, const tk::EllipseAttributeRecord* rec);
int JQX_SetLineAttrib(tk::JqxHandle h, const tk::LineAttributeRecord* rec);
int JQX_SetPictureAttrib(tk::JqxHandle h, const tk::PictureAttributeRecord* rec);
int JQX_SetRfidAttrib(tk::JqxHandle h, const tk::RfidAttributeRecord* rec);

// --- Scale ------------------------------------------------------------------
// Screen pixels per mm across and down (both above 0).
int JQX_SetScale(tk::JqxHandle h, float pxPerMmX, float pxPerMmY);
// Printer dots per mm (above 0): a picture's own size is one image pixel per dot.
int JQX_SetDpi(tk::JqxHandle h, int dotsPerMm);

// --- Content ------------------------------------------------------------------
int JQX_SetContent(tk::JqxHandle h, std::u16string_view text);
// Lays the content out again (texts and barcodes); 0 for the other kinds.
int JQX_Encode(tk::JqxHandle h);
int JQX_GetContent(tk::JqxHandle h, std::u16string* out);

// --- Name, angle and place ----------------------------------------------------
std::u16string JQX_GetComponentName(tk::JqxHandle h);
int JQX_SetComponentName(tk::JqxHandle h, std::u16string_view name);
// Degrees, rounded to 1/10000 of a degree so that an angle stored from whole
// degrees reads back as those degrees (callers truncate it).
float JQX_GetComponentAngle(tk::JqxHandle h);
int JQX_SetComponentAngle(tk::JqxHandle h, float radians);
float JQX_GetComponentLeft(tk::JqxHandle h);
float JQX_GetComponentTop(tk::JqxHandle h);
// A line moves as a whole: its start point goes to the given left or top.
int JQX_SetLeft(tk::JqxHandle h, float mm);
int JQX_SetTop(tk::JqxHandle h, float mm);
// For a line, the end point is put at start + width across (or + height down).
int JQX_SetWidth(tk::JqxHandle h, float mm);
int JQX_SetHeight(tk::JqxHandle h, float mm);
int JQX_MoveTo(tk::JqxHandle h, float left, float top);

// --- Font (texts and barcodes) ------------------------------------------------
int JQX_GetLogFont(tk::JqxHandle h, tk::LogFontW* out);
// found 1: a printer bitmap font named bitmapName with its base height in dots.
int JQX_SetFontName(tk::JqxHandle h, std::u16string_view face, std::u16string_view bitmapName,
                    int found, int baseHeight);
int JQX_SetFontSize(tk::JqxHandle h, int size);
int JQX_SetFontBold(tk::JqxHandle h, int on);
int JQX_SetFontItalic(tk::JqxHandle h, int on);
int JQX_SetFontUnderLine(tk::JqxHandle h, int on);

// --- Pictures -----------------------------------------------------------------
// Decodes the image bytes (any format the imaging kit reads; PNG in practice)
// and keeps a copy. Bytes that are not an image are refused with
// JqxErrNotAnImage and the reason in *error; the component and its record stay
// as they were. A count of 0 removes the picture.
int JQX_SetPicture(tk::JqxHandle h, const tk::JqxPicture* picture, QString* error = nullptr);
// Applies the record's scale mode to the component's size: 0 the picture's own
// size (one pixel per printer dot), 1 proportional (the height follows the
// width), 2 fit (the size stays and the picture is stretched into it).
int JQX_PreparePicture(tk::JqxHandle h);
// Tiles the picture: direction 0 down the page over lengthMm from its top,
// 1 across from its left. A tile is the component's width by its height, or
// by the picture's proportional height when the height is 0.
int JQX_SetRepeat(tk::JqxHandle h, int on, int direction, float lengthMm);

// --- Drawing and hits ---------------------------------------------------------
// Draws on the screen at the component's scale, antialiased. marks -1 adds the
// selection outline and grips when the component is selected; 0 draws the
// component alone (decorations). The last argument is unused.
int JQX_Draw(tk::JqxHandle h, tk::JqxDevice* dc, int marks, int reserved);
// The rectangle the drawn component covers, in mm, and in pixels at its scale.
int JQX_GetCrisisRect(tk::JqxHandle h, tk::JqxRectF* mm);
int JQX_GetCrisisRectPx(tk::JqxHandle h, tk::JqxRect* px);
// 1 when the point (logical pixels) lies on the component, 0 when not,
// negative for an unknown handle.
int JQX_PointInSelf(tk::JqxHandle h, int x, int y);
// The grip of a selected component under the point, 0 for none.
int JQX_PointInFocus(tk::JqxHandle h, int x, int y);
// 1 when the component lies wholly inside the band between the two corners.
int JQX_SelfInRect(tk::JqxHandle h, int x1, int y1, int x2, int y2);
// order n > 0: the n-th selected component; 0 deselects.
int JQX_SetSelected(tk::JqxHandle h, int order);
// The selection order, 0 when not selected.
int JQX_IsSelected(tk::JqxHandle h);

// --- Editing ------------------------------------------------------------------
// Places the component at its position at the start of the move plus (dx, dy)
// mm; the move starts with the first JQX_Moving or JQX_Stretch after
// JQX_MoveFinish.
int JQX_Moving(tk::JqxHandle h, float dxMm, float dyMm);
int JQX_MoveFinish(tk::JqxHandle h);
// Drags a grip from the press point to the pointer (mm), both measured from
// the state at the start of the move. modifier 1 keeps the proportions at a
// corner, snaps the rotation to 15 degrees and a line to 45 degrees.
int JQX_Stretch(tk::JqxHandle h, int grip, float pressX, float pressY, float x, float y,
                int modifier);
// While a new component is placed: a line's end point, or a rectangle's or
// ellipse's opposite corner (modifier 1: a square), at (x, y) mm.
int JQX_SetNextPoint(tk::JqxHandle h, float x, float y, int modifier);
// Nudges: the view sends Up and Down as JQX_ShiftHori and Left and Right as
// JQX_ShiftVert, so ShiftHori moves down by mm and ShiftVert across.
int JQX_ShiftHori(tk::JqxHandle h, float mm);
int JQX_ShiftVert(tk::JqxHandle h, float mm);

// --- Printing -----------------------------------------------------------------
// Draws at printer resolution (dots per mm across and down) without
// antialiasing; components marked NonPrintElement are left out. Black and
// white content gives only pure black and pure white dots.
int JQX_Print(tk::JqxHandle h, tk::JqxDevice* dc, float dotsPerMmX, float dotsPerMmY);
// The printer commands of a variable text or barcode into buf (cap bytes,
// terminated), the variable named by nameFormat with "%d" replaced by index.
int JQX_GeneratePrintInstruct(tk::JqxHandle h, char* buf, std::size_t cap, int index,
                              std::string_view nameFormat);
