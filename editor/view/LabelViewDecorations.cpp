// CLabelView: the decoration pictures that the page record describes.

#include "editor/view/LabelView.h"

#include "model/components/ComponentFactory.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tk {

// Under the lock. Each slot, in this order, either gets one fresh entry or is
// cleared: a slot that is on with a byte count and bytes present shows its
// picture; any other slot is turned off, its count and bytes cleared. Under
// the XML file's rule the background and the laces are on when their bytes
// are there in the record's count.
void CLabelView::rebuildDecorations(DecorationRule rule)
{
    PageRecord& r = doc_.pageRecord();
    const float pageW = r.get(PageRecord::PageWidth);
    const float pageH = r.get(PageRecord::PageHeight);
    const float labelW = r.get(PageRecord::LabelWidth);
    const float labelH = r.get(PageRecord::LabelHeight);

    struct Place
    {
        DecorationKind kind;
        std::remove_cv_t<decltype(PageRecord::BackgroundOn)> on;
        std::remove_cv_t<decltype(PageRecord::BackgroundByteCount)> count;
        float left, top, width, height;
    };
    const bool xml = rule == DecorationRule::XmlFile;
    const float rightLaceEdge = xml ? pageW : labelW;
    const float bgLeft = r.get(PageRecord::BackgroundMarginLeft);
    const float bgTop = r.get(PageRecord::BackgroundMarginTop);
    const Place places[] = {
        {DecorationKind::Background, PageRecord::BackgroundOn, PageRecord::BackgroundByteCount,
         bgLeft, bgTop, pageW - bgLeft - r.get(PageRecord::BackgroundMarginRight),
         pageH - bgTop - r.get(PageRecord::BackgroundMarginBottom)},
        {DecorationKind::LeftLace, PageRecord::LeftLaceOn, PageRecord::LeftLaceByteCount,
         r.get(PageRecord::LeftLaceMargin), 0, r.get(PageRecord::LeftLaceWidth), 0},
        {DecorationKind::RightLace, PageRecord::RightLaceOn, PageRecord::RightLaceByteCount,
         rightLaceEdge - r.get(PageRecord::RightLaceWidth) - r.get(PageRecord::RightLaceMargin), 0,
         r.get(PageRecord::RightLaceWidth), 0},
        {DecorationKind::TailStrip, PageRecord::TailStripOn, PageRecord::TailStripByteCount, 0,
         labelH * 0.9f, labelW, labelH * 0.1f},
    };
    for (const Place& p : places) {
        doc_.removeDecorations(p.kind);
        const auto& bytes = doc_.page().decorationBytes(p.kind);
        const std::int32_t count = r.get(p.count);
        if (xml && p.kind != DecorationKind::TailStrip && count > 0 &&
            bytes.size() == std::size_t(count))
            r.set(p.on, 1);
        if (r.get(p.on) == 1 && count > 0 && !bytes.empty()) {
            addDecorationPicture(p.kind, bytes, count, p.left, p.top, p.width, p.height);
        } else {
            r.set(p.on, 0);
            r.set(p.count, 0);
            doc_.page().clearDecorationBytes(p.kind);
        }
    }
}

// AddDecoration: a picture component placed by kind, given the picture.
void CLabelView::addDecorationPicture(DecorationKind kind, const std::vector<std::uint8_t>& bytes,
                                      std::int32_t count, float left, float top, float width,
                                      float height)
{
    // A damaged record can give a decoration no room; it is not drawn (the
    // record and its picture stay as they are).
    if (!(width > 0) || (kind == DecorationKind::Background && !(height > 0)) ||
        !std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) ||
        !std::isfinite(height))
        return;
    auto picture =
        CreatePictureComponent(nullptr, 10, 10, scaleX_, scaleY_, float(doc_.dotsPerMm()));
    if (!picture)
        return;
    const JqxHandle h = picture->component();
    const PageRecord& r = doc_.pageRecord();
    switch (kind) {
    case DecorationKind::Background:
        JQX_MoveTo(h, left, top);
        break;
    case DecorationKind::LeftLace:
    case DecorationKind::RightLace:
        JQX_MoveTo(h, left, 0);
        JQX_SetRepeat(h, 1, 0, r.get(PageRecord::PageHeight));
        break;
    case DecorationKind::TailStrip:
        // Placed at the top as the strip is tiled down from there.
        JQX_MoveTo(h, 0, 0);
        JQX_SetRepeat(h, 1, 0, 500);
        break;
    }
    JQX_SetWidth(h, width);
    JQX_SetHeight(h, height);
    // The record's count never reaches past the bytes held.
    const auto n = std::min<std::size_t>(std::size_t(count), bytes.size());
    const JqxPicture image{std::uint32_t(n), bytes.data()};
    if (JQX_SetPicture(h, &image) != JqxOk)
        return; // not an image: kept in the record, not shown
    JQX_PreparePicture(h);
    picture->PullAttributes();
    doc_.addDecoration(kind, std::move(picture));
}

} // namespace tk
