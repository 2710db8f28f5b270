// The flat calls of the component engine: creation, records, content, place,
// font, pictures, drawing and printing. Editing and hit tests are in
// JqxEditing.cpp.
#include "platform/component/Component.h"
#include "platform/component/ContentHooks.h"
#include "platform/component/Picture.h"
#include "platform/component/Render.h"

#include <QPainter>

#include <cmath>

using namespace tk;
using namespace tk::component;

namespace {

// Shared by the JQX_Add* calls. A position that is NaN or infinite is refused before a component
// is made, with the same 0 a full engine gives, so a caller cannot tell the two apart. A null
// device is passed on as it is.
JqxHandle add(ComponentKind kind, JqxDevice* dc, float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0;
    return addComponent(makeComponent(kind, x, y, dc));
}

// Gives the address of the record inside the component, not a copy, so what a caller writes
// through it is what the next draw or print reads. An unknown handle and a component of another
// kind both give null.
template <class R> R* getAttrib(JqxHandle h)
{
    HeldComponent held(h);
    Component* c = held.get();
    return c ? recordAs<R>(*c) : nullptr;
}

// Replaces the whole record, place, size and angle included, without checking any field. The
// checks run in a fixed order: handle, kind, then null, so a null record for a component of
// another kind gives JqxErrWrongKind and not JqxErrBadArgument.
template <class R> int setAttrib(JqxHandle h, const R* rec)
{
    HeldComponent held(h);
    Component* c = held.get();
    if (!c)
        return JqxErrBadHandle;
    R* own = recordAs<R>(*c);
    if (!own)
        return JqxErrWrongKind;
    if (!rec)
        return JqxErrBadArgument;
    // A caller may pass back the very pointer it got from a JQX_Get*Attrib call; its edits are
    // then already in place and there is nothing to copy.
    if (own != rec)
        *own = *rec;
    return JqxOk;
}

// Agrees with the two record types fontOf and setFontOf handle. A new kind with a font has to be
// added in all three, or editFont would refuse it or lose its changes.
bool hasFont(const Component& c)
{
    return c.kind == ComponentKind::Text || c.kind == ComponentKind::Barcode;
}

// Returns a copy of the font block. Other kinds get a default LogFontW, which cannot be told from
// a real one, so callers ask hasFont first.
LogFontW fontOf(const Component& c)
{
    if (const auto* t = std::get_if<TextAttributeRecord>(&c.record))
        return t->getRecord<LogFontW>(TextAttributeRecord::LogFont);
    if (const auto* b = std::get_if<BarcodeAttributeRecord>(&c.record))
        return b->getRecord<LogFontW>(BarcodeAttributeRecord::LogFont);
    return LogFontW();
}

void setFontOf(Component& c, const LogFontW& f)
{
    if (auto* t = std::get_if<TextAttributeRecord>(&c.record))
        t->setRecord(TextAttributeRecord::LogFont, f);
    else if (auto* b = std::get_if<BarcodeAttributeRecord>(&c.record))
        b->setRecord(BarcodeAttributeRecord::LogFont, f);
}

// Read, change, write back: f edits a copy of the font block and may also set other fields of the
// record through c. The copy is stored after f returns, so anything f wrote straight into the
// record's LogFont block would be overwritten.
template <class F> int editFont(JqxHandle h, F&& f)
{
    return withComponent(h, [&](Component& c) {
        if (!hasFont(c))
            return int(JqxErrWrongKind);
        LogFontW font = fontOf(c);
        f(c, font);
        setFontOf(c, font);
        return int(JqxOk);
    });
}

} // namespace

// --- Create and release -----------------------------------------------------

JqxHandle JQX_AddText(JqxDevice* dc, float x, float y)
{
    return add(ComponentKind::Text, dc, x, y);
}
JqxHandle JQX_AddCodebar(JqxDevice* dc, float x, float y)
{
    return add(ComponentKind::Barcode, dc, x, y);
}
JqxHandle JQX_AddBox(JqxDevice* dc, float x, float y)
{
    return add(ComponentKind::Box, dc, x, y);
}
JqxHandle JQX_AddEllipse(JqxDevice* dc, float x, float y)
{
    return add(ComponentKind::Ellipse, dc, x, y);
}
JqxHandle JQX_AddLine(JqxDevice* dc, float x, float y)
{
    return add(ComponentKind::Line, dc, x, y);
}
JqxHandle JQX_AddPicture(JqxDevice* dc, float x, float y)
{
    return add(ComponentKind::Picture, dc, x, y);
}
JqxHandle JQX_AddRfid(JqxDevice* dc, float x, float y)
{
    return add(ComponentKind::Rfid, dc, x, y);
}

int JQX_ReleaseComponent(JqxHandle h)
{
    return releaseComponent(h) ? JqxOk : JqxErrBadHandle;
}

// Since 0 stands for an unknown handle, this also serves as a cheap test of a handle, as
// JQX_SetFontSize uses it.
std::int32_t JQX_GetComponentKind(JqxHandle h)
{
    HeldComponent held(h);
    const Component* c = held.get();
    return c ? std::int32_t(c->kind) : 0;
}

// --- Records ------------------------------------------------------------------

TextAttributeRecord* JQX_GetTextAttrib(JqxHandle h)
{
    return getAttrib<TextAttributeRecord>(h);
}
BarcodeAttributeRecord* JQX_GetCodebarAttrib(JqxHandle h)
{
    return getAttrib<BarcodeAttributeRecord>(h);
}
BoxAttributeRecord* JQX_GetBoxAttrib(JqxHandle h)
{
    return getAttrib<BoxAttributeRecord>(h);
}
EllipseAttributeRecord* JQX_GetEllipseAttrib(JqxHandle h)
{
    return getAttrib<EllipseAttributeRecord>(h);
}
LineAttributeRecord* JQX_GetLineAttrib(JqxHandle h)
{
    return getAttrib<LineAttributeRecord>(h);
}
PictureAttributeRecord* JQX_GetPictureAttrib(JqxHandle h)
{
    return getAttrib<PictureAttributeRecord>(h);
}
RfidAttributeRecord* JQX_GetRfidAttrib(JqxHandle h)
{
    return getAttrib<RfidAttributeRecord>(h);
}

int JQX_SetTextAttrib(JqxHandle h, const TextAttributeRecord* r)
{
    return setAttrib(h, r);
}
int JQX_SetCodebarAttrib(JqxHandle h, const BarcodeAttributeRecord* r)
{
    return setAttrib(h, r);
}
int JQX_SetBoxAttrib(JqxHandle h, const BoxAttributeRecord* r)
{
    return setAttrib(h, r);
}
int JQX_SetEllipseAttrib(JqxHandle h, const EllipseAttributeRecord* r)
{
    return setAttrib(h, r);
}
int JQX_SetLineAttrib(JqxHandle h, const LineAttributeRecord* r)
{
    return setAttrib(h, r);
}
int JQX_SetPictureAttrib(JqxHandle h, const PictureAttributeRecord* r)
{
    return setAttrib(h, r);
}
int JQX_SetRfidAttrib(JqxHandle h, const RfidAttributeRecord* r)
{
    return setAttrib(h, r);
}

// --- Scale ------------------------------------------------------------------

int JQX_SetScale(JqxHandle h, float pxPerMmX, float pxPerMmY)
{
    return withComponent(h, [&](Component& c) {
        // The test is written as !(x > 0) and not x <= 0 because every ordered comparison with NaN
        // is false: this form refuses NaN as well as zero and negatives. Infinity passes it and
        // needs the isfinite tests.
        if (!(pxPerMmX > 0) || !(pxPerMmY > 0) || !std::isfinite(pxPerMmX) ||
            !std::isfinite(pxPerMmY))
            return int(JqxErrBadArgument);
        c.scaleX = pxPerMmX;
        c.scaleY = pxPerMmY;
        return int(JqxOk);
    });
}

// Stores the resolution and resizes nothing. A picture in its own size takes up the new value when
// its scale mode is applied, as in JQX_PreparePicture.
int JQX_SetDpi(JqxHandle h, int dotsPerMm)
{
    return withComponent(h, [&](Component& c) {
        if (dotsPerMm <= 0)
            return int(JqxErrBadArgument);
        c.dotsPerMm = dotsPerMm;
        return int(JqxOk);
    });
}

// --- Content ------------------------------------------------------------------

int JQX_SetContent(JqxHandle h, std::u16string_view text)
{
    return withComponent(h, [&](Component& c) {
        c.content.assign(text);
        return int(JqxOk);
    });
}

int JQX_Encode(JqxHandle h)
{
    return withComponent(h, [&](Component& c) {
        if (c.kind == ComponentKind::Text)
            return encodeText(c);
        if (c.kind == ComponentKind::Barcode)
            return encodeBarcode(c);
        // The cast is needed: a lambda without a declared return type must return the same type
        // everywhere, and encodeText gives an int while JqxOk is an enumerator. The same holds for
        // the int(...) results in the other lambdas.
        return int(JqxOk);
    });
}

int JQX_GetContent(JqxHandle h, std::u16string* out)
{
    return withComponent(h, [&](Component& c) {
        if (!out)
            return int(JqxErrBadArgument);
        *out = c.content;
        return int(JqxOk);
    });
}

// --- Name, angle and place ----------------------------------------------------

std::u16string JQX_GetComponentName(JqxHandle h)
{
    HeldComponent held(h);
    const Component* c = held.get();
    return c ? getCommon(*c, AttributeCommonBlock::Name) : std::u16string();
}

int JQX_SetComponentName(JqxHandle h, std::u16string_view name)
{
    return withComponent(h, [&](Component& c) {
        setCommon(c, AttributeCommonBlock::Name, name);
        return int(JqxOk);
    });
}

float JQX_GetComponentAngle(JqxHandle h)
{
    HeldComponent held(h);
    const Component* c = held.get();
    if (!c)
        return 0;
    const double rad = getCommon(*c, AttributeCommonBlock::Angle);
    // Callers can copy any bytes into the record, so the stored angle may be NaN or infinite even
    // though JQX_SetComponentAngle refuses such values. It then reads as 0.
    if (!std::isfinite(rad))
        return 0;
    // Angles arrive as whole degrees turned into 32-bit radians; rounding
    // keeps 300 degrees from reading back as 299.99998, which callers would
    // truncate to 299.
    return float(std::round(rad * 180.0 / kPi * 10000.0) / 10000.0);
}

// Stores the angle as given, without bringing it into one turn, so 7 radians reads back as about
// 401 degrees. The box fields stay untouched, because a turn about the centre does not move the
// centre.
int JQX_SetComponentAngle(JqxHandle h, float radians)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(radians))
            return int(JqxErrBadArgument);
        setCommon(c, AttributeCommonBlock::Angle, radians);
        return int(JqxOk);
    });
}

float JQX_GetComponentLeft(JqxHandle h)
{
    HeldComponent held(h);
    const Component* c = held.get();
    return c ? getCommon(*c, AttributeCommonBlock::Left) : 0.0f;
}

float JQX_GetComponentTop(JqxHandle h)
{
    HeldComponent held(h);
    const Component* c = held.get();
    return c ? getCommon(*c, AttributeCommonBlock::Top) : 0.0f;
}

int JQX_MoveTo(JqxHandle h, float left, float top)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(left) || !std::isfinite(top))
            return int(JqxErrBadArgument);
        // The target is turned into a shift from the stored position, so that whatever else
        // depends on it, such as a line's end point, moves along. From Left 10 and Top 5, a move
        // to (12, 5) shifts by (2, 0).
        translate(c, left - getCommon(c, AttributeCommonBlock::Left),
                  top - getCommon(c, AttributeCommonBlock::Top));
        return int(JqxOk);
    });
}

// Passes the present top back in, so only the left changes. For an unknown handle the top reads as
// 0 and JQX_MoveTo reports the error. If the stored top is not finite, the call fails with
// JqxErrBadArgument.
int JQX_SetLeft(JqxHandle h, float mm)
{
    return JQX_MoveTo(h, mm, JQX_GetComponentTop(h));
}

int JQX_SetTop(JqxHandle h, float mm)
{
    return JQX_MoveTo(h, JQX_GetComponentLeft(h), mm);
}

namespace {

// Sets one dimension and leaves the other alone. A negative size becomes 0 and is not refused; NaN
// and infinity are.
int setSize(JqxHandle h, float mm, bool across)
{
    return withComponent(h, [&](Component& c) {
        if (!std::isfinite(mm))
            return int(JqxErrBadArgument);
        const double v = std::max(0.0f, mm);
        if (c.kind == ComponentKind::Line) {
            // The start point stays and the end is placed to its right or below it. With start x
            // 10 and end x 30, a width of 5 puts the end at x 15; an end that lay left of the
            // start changes sides. These are the stored ends, before the line's own angle.
            LineEnds l = readLine(c);
            if (across)
                l.end.setX(l.start.x() + v);
            else
                l.end.setY(l.start.y() + v);
            writeLine(c, l);
            return int(JqxOk);
        }
        // Left and Top stay fixed, so the centre moves: at left 10, going from width 20 to 30
        // takes it from x 20 to x 25. A rotated component therefore shifts on the page, as it
        // turns about the new centre.
        Box b = readBox(c);
        (across ? b.width : b.height) = v;
        writeBox(c, b);
        return int(JqxOk);
    });
}

} // namespace

int JQX_SetWidth(JqxHandle h, float mm)
{
    return setSize(h, mm, true);
}
int JQX_SetHeight(JqxHandle h, float mm)
{
    return setSize(h, mm, false);
}

// --- Font ---------------------------------------------------------------------

int JQX_GetLogFont(JqxHandle h, LogFontW* out)
{
    return withComponent(h, [&](Component& c) {
        if (!hasFont(c))
            return int(JqxErrWrongKind);
        if (!out)
            return int(JqxErrBadArgument);
        *out = fontOf(c);
        return int(JqxOk);
    });
}

int JQX_SetFontName(JqxHandle h, std::u16string_view face, std::u16string_view bitmapName,
                    int found, int baseHeight)
{
    return editFont(h, [&](Component& c, LogFontW& f) {
        f.set(LogFontW::FaceName, face);
        // With found 0 the three bitmap fields are cleared, so a printer font chosen earlier does
        // not linger beside the new face. Barcodes keep no bitmap font here: bitmapName, found and
        // baseHeight are ignored for them, and the face is stored a second time in FontName.
        if (auto* t = std::get_if<TextAttributeRecord>(&c.record)) {
            t->set(TextAttributeRecord::IsBitmapFont, found ? 1 : 0);
            t->set(TextAttributeRecord::BitmapFontName, found ? bitmapName : std::u16string_view());
            t->set(TextAttributeRecord::BitmapDots, found ? baseHeight : 0);
        } else if (auto* b = std::get_if<BarcodeAttributeRecord>(&c.record)) {
            b->set(BarcodeAttributeRecord::FontName, face);
        }
    });
}

int JQX_SetFontSize(JqxHandle h, int size)
{
    // Checked before the component is looked up, so the handle is tested here to keep
    // JqxErrBadHandle first. A size of 0 on a line thus gives JqxErrBadArgument, while a size of
    // 12 gives JqxErrWrongKind.
    if (size <= 0)
        return JQX_GetComponentKind(h) ? int(JqxErrBadArgument) : int(JqxErrBadHandle);
    return editFont(h, [&](Component& c, LogFontW& f) {
        // The size is held in several places in the record, and all of them are set together so
        // that they agree.
        f.set(LogFontW::Height, size);
        if (auto* t = std::get_if<TextAttributeRecord>(&c.record)) {
            t->set(TextAttributeRecord::FontHeight, size);
            t->set(TextAttributeRecord::FontSize, float(size));
        } else if (auto* b = std::get_if<BarcodeAttributeRecord>(&c.record)) {
            b->set(BarcodeAttributeRecord::FontSize, size);
        }
    });
}

int JQX_SetFontBold(JqxHandle h, int on)
{
    // 700 and 400 are the usual Windows weights for bold and normal; any other weight the font had
    // is lost.
    return editFont(h, [&](Component&, LogFontW& f) { f.set(LogFontW::Weight, on ? 700 : 400); });
}

int JQX_SetFontItalic(JqxHandle h, int on)
{
    return editFont(h, [&](Component&, LogFontW& f) { f.set(LogFontW::Italic, on ? 1 : 0); });
}

int JQX_SetFontUnderLine(JqxHandle h, int on)
{
    return editFont(h, [&](Component&, LogFontW& f) { f.set(LogFontW::fUnderline, on ? 1 : 0); });
}

// --- Pictures -----------------------------------------------------------------

int JQX_SetPicture(JqxHandle h, const JqxPicture* picture, QString* error)
{
    return withComponent(h, [&](Component& c) {
        PictureAttributeRecord* rec = recordAs<PictureAttributeRecord>(c);
        if (!rec)
            return int(JqxErrWrongKind);
        // A null picture removes the image just as a count of 0 does. This comes before the test
        // of bytes, so a count of 0 with null bytes is a removal and not an error.
        if (!picture || picture->count == 0) {
            c.picture = PictureState{};
            rec->set(PictureAttributeRecord::PictureSize, 0);
            return int(JqxOk);
        }
        if (!picture->bytes) {
            if (error)
                *error = QStringLiteral("no image bytes");
            return int(JqxErrBadArgument);
        }
        // Decoding goes into locals, and the component is touched only once it has succeeded; this
        // is what keeps the old picture and record intact when the bytes are refused.
        QImage image;
        int depth = 0;
        if (!decodePicture({picture->bytes, picture->count}, &image, &depth, error))
            return int(JqxErrNotAnImage);
        // Starting from a fresh state also drops the prepared image made from the old source, so
        // the next use has to prepare the new one.
        c.picture = PictureState{};
        c.picture.source = image;
        rec->set(PictureAttributeRecord::PictureSize, std::int32_t(picture->count));
        rec->set(PictureAttributeRecord::OrginalWidth, image.width());
        rec->set(PictureAttributeRecord::OrginalHeight, image.height());
        rec->set(PictureAttributeRecord::BitsPerPixel, depth);
        return int(JqxOk);
    });
}

int JQX_PreparePicture(JqxHandle h)
{
    return withComponent(h, [&](Component& c) {
        if (c.kind != ComponentKind::Picture)
            return int(JqxErrWrongKind);
        applyScaleMode(c);
        ensurePrepared(c);
        return int(JqxOk);
    });
}

int JQX_SetRepeat(JqxHandle h, int on, int direction, float lengthMm)
{
    return withComponent(h, [&](Component& c) {
        PictureAttributeRecord* rec = recordAs<PictureAttributeRecord>(c);
        if (!rec)
            return int(JqxErrWrongKind);
        // The arguments are checked even when on is 0. The upper limit also keeps the rounded
        // length well within 32 bits.
        if (!std::isfinite(lengthMm) || lengthMm < 0 || lengthMm > 100000 ||
            (direction != 0 && direction != 1))
            return int(JqxErrBadArgument);
        // The record keeps whole millimetres; the last tile is cut at the
        // label's edge anyway, so the length is rounded up.
        const std::int32_t length = on ? std::int32_t(std::ceil(lengthMm)) : 0;
        rec->set(PictureAttributeRecord::Repeat, on ? 1 : 0);
        // Only the field of the chosen direction gets the length, the other is zeroed: 25.2 mm
        // across gives RepeatWidth 26 and RepeatHeight 0. With on 0 both become 0.
        rec->set(PictureAttributeRecord::RepeatWidth, direction == 1 ? length : 0);
        rec->set(PictureAttributeRecord::RepeatHeight, direction == 0 ? length : 0);
        return int(JqxOk);
    });
}

// --- Drawing ------------------------------------------------------------------

int JQX_Draw(JqxHandle h, JqxDevice* dc, int marks, int)
{
    return withComponent(h, [&](Component& c) {
        if (!dc || !dc->painter)
            return int(JqxErrBadArgument);
        RenderTarget t{dc->painter, c.scaleX, c.scaleY, false};
        QPainter& p = *dc->painter;
        // The painter belongs to the caller, so the hints set here, and whatever painter state the
        // renderers change, are undone by the restore below. A return added in between would have
        // to restore first.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        renderComponent(c, t);
        if (marks == -1)
            renderSelection(c, t);
        p.restore();
        return int(JqxOk);
    });
}

int JQX_Print(JqxHandle h, JqxDevice* dc, float dotsPerMmX, float dotsPerMmY)
{
    return withComponent(h, [&](Component& c) {
        if (!dc || !dc->painter)
            return int(JqxErrBadArgument);
        if (!(dotsPerMmX > 0) || !(dotsPerMmY > 0) || !std::isfinite(dotsPerMmX) ||
            !std::isfinite(dotsPerMmY))
            return int(JqxErrBadArgument);
        // Leaving a component out counts as success, so a print loop can go on. It is tested after
        // the arguments, so a bad device or resolution is reported for these components too.
        if (getCommon(c, AttributeCommonBlock::NonPrintElement) != 0)
            return int(JqxOk);
        // Uses the resolution passed in and not the component's screen scale, so printing neither
        // needs nor changes what JQX_SetScale stored.
        RenderTarget t{dc->painter, dotsPerMmX, dotsPerMmY, true};
        QPainter& p = *dc->painter;
        p.save();
        // Every non-white dot is ink on the printer: smoothing would print
        // grey edges as black and thicken every stroke.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        renderComponent(c, t);
        p.restore();
        return int(JqxOk);
    });
}

int JQX_GeneratePrintInstruct(JqxHandle h, char* buf, std::size_t cap, int index,
                              std::string_view nameFormat)
{
    return withComponent(h, [&](Component& c) {
        if (!buf || cap == 0)
            return int(JqxErrBadArgument);
        // The variable's name: "%d" in the caller's pattern stands for the
        // index; nothing else in it is interpreted.
        std::string name(nameFormat);
        // Only the first "%d" is replaced: "F%d" with index 3 gives "F3". A pattern with a width,
        // such as "%03d", does not match and stays as it is.
        if (const auto at = name.find("%d"); at != std::string::npos)
            name.replace(at, 2, std::to_string(index));
        if (c.kind == ComponentKind::Text)
            return printInstructText(c, buf, cap, name);
        if (c.kind == ComponentKind::Barcode)
            return printInstructBarcode(c, buf, cap, name);
        // Leaves an empty, terminated string, so a caller that ignores the result does not read
        // old bytes. There is room for it because a cap of 0 was refused above.
        buf[0] = '\0';
        return int(JqxErrWrongKind);
    });
}
