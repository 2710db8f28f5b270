#pragma once
// The page object of a label view: its page record and the decoration
// pictures the record describes.
//
// The record names four decoration pictures (background, left lace, right
// lace, tail strip) by flag and byte count; their bytes are held here, beside
// the record, never behind its pointer slots. A page is a plain value:
// copying it (between label views, into a page dialog's working copy and
// back) copies the record and the pictures, so two pages never share a
// buffer and releasing one cannot touch the other.

#include "platform/records/PageRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk {

// Decoration kinds as the label view numbers its decoration entries.
enum class DecorationKind : std::int32_t { Background = 0, LeftLace = 1, RightLace = 2, TailStrip = 4 };

class CPage {
public:
    // A 72 x 76 mm page of one label at 203 dots per inch on gap media.
    CPage();

    // The record a new page starts with: every byte zero but the defaults.
    static PageRecord defaultRecord();

    PageRecord& record() { return record_; }
    const PageRecord& record() const { return record_; }
    // Replaces the record (as read from a file or taken from a dialog); the
    // pictures stay as they are. The pointer slots are cleared.
    void setRecord(const PageRecord& record);

    // Dots per millimetre of the record's resolution (8 for 203 dpi).
    int dotsPerMm() const;

    const std::vector<std::uint8_t>& decorationBytes(DecorationKind kind) const;
    void setDecorationBytes(DecorationKind kind, std::vector<std::uint8_t> bytes);
    void clearDecorationBytes(DecorationKind kind);
    void clearAllDecorationBytes();

    friend bool operator==(const CPage&, const CPage&) = default;

private:
    // A kind that names no decoration (3, or anything read from a damaged
    // file) has no slot: reading it gives nothing and writing it is ignored.
    static constexpr std::size_t kNoSlot = ~std::size_t(0);
    static std::size_t slot(DecorationKind kind);

    PageRecord record_;
    std::array<std::vector<std::uint8_t>, 4> decorations_;
};

} // namespace tk
