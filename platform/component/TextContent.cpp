// Texts: laid out and drawn by the text layout (text/), which owns the styles,
// the font fallback and the effects.
#include "platform/component/ContentHooks.h"
#include "platform/component/text/CommandText.h"
#include "platform/component/text/TextInstruct.h"
#include "platform/component/text/TextLayout.h"

#include <QPainter>

namespace tk::component {

int encodeText(Component& c)
{
    TextAttributeRecord* r = recordAs<TextAttributeRecord>(c);
    if (!r)
        return JqxErrWrongKind;
    // The text's natural size at its font, read back by the managers.
    const text::TextMetrics m = text::measureText(*r, c.content, c.dotsPerMm);
    r->set(TextAttributeRecord::StandardWidth, float(m.widthMm));
    r->set(TextAttributeRecord::AveCharWidth, float(m.aveCharMm));
    return JqxOk;
}

void renderText(Component& c, const RenderTarget& t)
{
    const TextAttributeRecord* r = recordAs<TextAttributeRecord>(c);
    if (!r)
        return;
    if (!t.print && QString::fromStdU16String(c.content).trimmed().isEmpty()) {
        // Nothing to lay out: the screen shows where the text stands; the
        // printer prints nothing.
        renderPlaceholderFrame(c, t);
        return;
    }
    const Box b = readBox(c);
    const QRectF box = t.deviceBox(b);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    text::TextColours colours;
    colours.ink = t.ink(std::uint32_t(r->get(TextAttributeRecord::FrontColor)));
    const QColor paper = t.ink(std::uint32_t(r->get(TextAttributeRecord::BackgroundColor)));
    colours.paper = paper.isValid() ? paper : QColor(Qt::white);
    // A bitmap font's cell is in printer dots: the printer's own when
    // printing, the component's printer resolution on the screen.
    const text::TextDevice dev{t.sx, t.sy, t.print ? t.sy : double(c.dotsPerMm)};
    QPainter& p = *t.painter;
    p.save();
    t.rotateAbout(b);
    if (!c.caches.text)
        c.caches.text = text::makeLayoutCache();
    text::paintText(p, *r, c.content, box, dev, colours, c.caches.text.get());
    p.restore();
}

int printInstructText(Component& c, char* buf, std::size_t cap, std::string_view name)
{
    const TextAttributeRecord* r = recordAs<TextAttributeRecord>(c);
    const auto commands = r ? text::textCommands(*r, c.content, name, c.dotsPerMm) : std::nullopt;
    if (!commands) {
        if (buf && cap > 0)
            buf[0] = '\0';
        return r ? JqxErrBadArgument : JqxErrWrongKind;
    }
    return text::copyBounded(*commands, buf, cap) ? JqxOk : JqxErrBadArgument;
}

} // namespace tk::component
