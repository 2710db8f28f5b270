/*
 * Builds the default page record and keeps the decoration pictures beside it. Access to a single
 * picture goes through slot(), which turns a kind into an array index or rejects it. Record and
 * pictures are set separately: storing or clearing bytes leaves the record's flags and byte counts
 * alone, so callers must keep the two in step.
 */
#include "model/Page.h"

#include "platform/core/Units.h"

#include <utility>

namespace tk {

CPage::CPage()
    : record_(defaultRecord())
{
}

PageRecord CPage::defaultRecord()
{
    PageRecord r; // all 1672 bytes zero
    r.set(PageRecord::PageWidth, 72.0f);
    r.set(PageRecord::PageHeight, 76.0f);
    r.set(PageRecord::LabelWidth, 72.0f);
    r.set(PageRecord::LabelHeight, 76.0f);
    r.set(PageRecord::Dpi, 203);
    r.set(PageRecord::GapKind, 1);
    r.set(PageRecord::Speed, 2);
    r.set(PageRecord::Density, 8);
    r.set(PageRecord::Rows, 1);
    r.set(PageRecord::Columns, 1);
    r.set(PageRecord::SecondWidth, 100.0f);
    r.set(PageRecord::SecondHeight, 1000.0f);
    return r;
}

void CPage::setRecord(const PageRecord& record)
{
    record_ = record;
    // Addresses copied in with the record would mean nothing to this page; only the page's own
    // copy is cleared, not the caller's.
    record_.clearPointerSlots();
}

int CPage::dotsPerMm() const
{
    return tk::dotsPerMm(record_.get(PageRecord::Dpi));
}

// Kind values are not indexes: TailStrip is 4 but uses slot 3, while the value 3 matches no case
// and gets kNoSlot.
std::size_t CPage::slot(DecorationKind kind)
{
    switch (kind) {
    case DecorationKind::Background:
        return 0;
    case DecorationKind::LeftLace:
        return 1;
    case DecorationKind::RightLace:
        return 2;
    case DecorationKind::TailStrip:
        return 3;
    }
    return kNoSlot;
}

const std::vector<std::uint8_t>& CPage::decorationBytes(DecorationKind kind) const
{
    // Static, so that the reference returned for an unknown kind outlives the call.
    static const std::vector<std::uint8_t> none;
    const std::size_t i = slot(kind);
    return i == kNoSlot ? none : decorations_[i];
}

void CPage::setDecorationBytes(DecorationKind kind, std::vector<std::uint8_t> bytes)
{
    const std::size_t i = slot(kind);
    if (i != kNoSlot)
        decorations_[i] = std::move(bytes);
}

void CPage::clearDecorationBytes(DecorationKind kind)
{
    const std::size_t i = slot(kind);
    if (i != kNoSlot)
        decorations_[i] = {};
}

void CPage::clearAllDecorationBytes()
{
    for (auto& d : decorations_)
        d = {};
}

} // namespace tk
