/*
 * Turns label data into the binary label file form and back. A file is an optional preview
 * followed by one or more labels, each a run of blocks that open with a 32-bit tag: the page
 * record with its decorations, the print settings, the components and the database connections.
 * Encoding walks the views in that order into one buffer reserved up front. Decoding takes one
 * label at a time from a shared cursor and knows that a new label begins when it meets a second
 * page record. Results are built in local objects and handed over only once everything has passed,
 * so a failed decode leaves the caller's data as it was.
 */
#include "editor/files/BinaryLabelFile.h"

#include "model/components/ByteCursor.h"

#include <algorithm>
#include <utility>

namespace tk::files {

namespace {

// Gives back false in every case, so a decoder can report and leave in one statement. The message
// is dropped when the caller passed no error object.
bool fail(FileError* error, std::string message)
{
    if (error)
        error->message = std::move(message);
    return false;
}

// Ties a decoration to the two page record fields that describe it. The kind's value is also the
// tag of its block in the file.
struct DecorationSlot
{
    DecorationKind kind;
    I32Field flag;
    I32Field count;
};

// The order here is the order in the file. The writer and the reader both walk this table once, so
// a block out of this order would not be picked up as a decoration.
constexpr DecorationSlot kDecorationSlots[] = {
    {DecorationKind::Background, PageRecord::BackgroundOn, PageRecord::BackgroundByteCount},
    {DecorationKind::LeftLace, PageRecord::LeftLaceOn, PageRecord::LeftLaceByteCount},
    {DecorationKind::RightLace, PageRecord::RightLaceOn, PageRecord::RightLaceByteCount},
};

// Used only to reserve memory. Each 8 is a tag with its length or count. Decorations are counted
// even when appendPage leaves them out, so the sum may be somewhat high.
std::size_t viewStreamSize(const LabelViewData& view)
{
    std::size_t n = 8 + PageRecord::kSize + 8 + PrintSettingsBlock::kSize + 8 +
                    view.connections.size() * DbConnectionRecord::kSize;
    for (const DecorationKind k :
         {DecorationKind::Background, DecorationKind::LeftLace, DecorationKind::RightLace})
        n += 8 + view.page.decorationBytes(k).size();
    for (const ComponentData& c : view.components)
        n += ComponentRecordSize(c);
    return n;
}

void appendPage(const CPage& page, ByteWriter& out)
{
    // Works on a copy, so clearing the pointer slots keeps memory addresses out of the file
    // without touching the page in use.
    PageRecord rec = page.record();
    rec.clearPointerSlots();
    out.writeU32(kPageRecordTag);
    out.writeU32(PageRecord::kSize);
    out.writeRecord(rec);
    // A decoration goes into the file only when the record says it is on,
    // gives it a byte count and the image is there in exactly that count: a
    // block of another count would be refused by every reader.
    for (const DecorationSlot& d : kDecorationSlots) {
        const std::vector<std::uint8_t>& image = page.decorationBytes(d.kind);
        const std::int32_t count = rec.get(d.count);
        // With a count of 1200, an image of 1199 bytes is left out. The record is already written
        // and still says the decoration is on; the reader then finds no block and leaves the image
        // empty.
        if (rec.get(d.flag) != 1 || count <= 0 || image.empty() ||
            image.size() != std::size_t(count))
            continue;
        out.writeU32(std::uint32_t(d.kind));
        out.writeU32(std::uint32_t(count));
        out.writeBytes(image);
    }
}

} // namespace

namespace {

// The page record has to come first: the decoder takes the next one it meets as the start of
// another label.
void appendLabel(const LabelViewData& view, ByteWriter& out)
{
    appendPage(view.page, out);
    out.writeU32(kPrintSettingsTag);
    out.writeU32(PrintSettingsBlock::kSize);
    // A view without settings gets the defaults, because the decoder refuses a label that has no
    // settings block.
    out.writeRecord(view.printSettings.value_or(PrintSettingsBlock::withDefaults()));
    for (const ComponentData& c : view.components)
        AppendComponentRecord(c, out);
    out.writeU32(kDbConnectionsTag);
    out.writeU32(std::uint32_t(view.connections.size()));
    // Copied by value, so the handle is zeroed in the file only and the view keeps its own.
    for (DbConnectionRecord rec : view.connections) {
        rec.set(DbConnectionRecord::Handle, 0);
        out.writeRecord(rec);
    }
}

} // namespace

std::vector<std::uint8_t> EncodeBinaryLabel(const LabelViewData& view)
{
    ByteWriter out;
    out.bytes().reserve(viewStreamSize(view));
    appendLabel(view, out);
    return out.take();
}

std::vector<std::uint8_t> EncodeBinaryLabelFile(const LabelFileData& file)
{
    // 16 bytes for the four words before the preview image: tag, length, width and height. They
    // are written even when there is no image, with a length of 0.
    std::size_t total = 16 + file.preview.jpeg.size();
    for (const LabelViewData& view : file.views)
        total += viewStreamSize(view);
    ByteWriter out;
    out.bytes().reserve(total);
    out.writeU32(kPreviewTag);
    out.writeU32(std::uint32_t(file.preview.jpeg.size()));
    out.writeU32(std::uint32_t(file.preview.width));
    out.writeU32(std::uint32_t(file.preview.height));
    out.writeBytes(file.preview.jpeg);
    for (const LabelViewData& view : file.views)
        appendLabel(view, out);
    return out.take();
}

// Reads one label from the cursor's position. When it stops at the next label's page record,
// anotherFollows is true and the cursor stands on that record's tag, ready for the next call.
bool DecodeBinaryLabel(ByteCursor& in, LabelViewData& view, bool& anotherFollows, FileError* error)
{
    anotherFollows = false;
    LabelViewData v;
    bool havePage = false;
    bool haveSettings = false;
    bool haveConnections = false;
    // Each pass reads one word as a tag. An unknown word moves the cursor on by just those four
    // bytes, so eight unknown bytes take two passes. One to three bytes left at the end are an
    // error.
    while (!in.atEnd()) {
        const std::size_t itemStart = in.position();
        const auto word = in.readU32();
        if (!word)
            return fail(error, "the file ends inside a label");
        if (*word == kPageRecordTag) {
            if (havePage) {
                // Steps back over the tag, so that the next call finds its page record.
                in.seek(itemStart);
                anotherFollows = true;
                break;
            }
            PageRecord rec;
            const auto size = in.readU32();
            if (!size || *size != PageRecord::kSize)
                return fail(error, "a page record whose length is wrong");
            if (!in.readRecord(rec))
                return fail(error, "the file ends inside the page record");
            // Addresses stored in a file mean nothing in this process, so they are cleared before
            // the record is used.
            rec.clearPointerSlots();
            v.page.setRecord(rec);
            v.page.clearAllDecorationBytes();
            havePage = true;
            // The decoration blocks follow in the order they are written;
            // each is taken when its count is the one the record gives.
            for (const DecorationSlot& d : kDecorationSlots) {
                // Looks ahead for this kind and goes back if another word is there. In a file with
                // only a right lace, the first two kinds go back and the third matches; with no
                // decoration, the cursor ends where it began.
                const std::size_t blockStart = in.position();
                const auto kind = in.readU32();
                if (!kind || *kind != std::uint32_t(d.kind)) {
                    in.seek(blockStart);
                    continue;
                }
                const auto count = in.readU32();
                if (!count)
                    return fail(error, "the file ends inside a decoration");
                // Checked before reading, so a false count can't ask for memory the file doesn't
                // back, and the image is there when it is used below.
                if (*count > kMaxImageBytes || *count > in.remaining())
                    return fail(error, "a decoration that claims more bytes than the file holds");
                const auto image = in.readBytes(*count);
                // A block of 500 bytes under a record that says 480 is read past but not kept, and
                // decoding goes on behind it.
                if (*count > 0 && std::int64_t(*count) == rec.get(d.count))
                    v.page.setDecorationBytes(
                        d.kind, std::vector<std::uint8_t>(image->begin(), image->end()));
            }
        } else if (*word == kPrintSettingsTag) {
            const auto size = in.readU32();
            if (!size || *size != PrintSettingsBlock::kSize)
                return fail(error, "a print settings block whose length is wrong");
            PrintSettingsBlock block;
            if (!in.readRecord(block))
                return fail(error, "the file ends inside the print settings");
            // If a label holds several settings blocks, the last one counts.
            v.printSettings = block;
            haveSettings = true;
        } else if (*word == kDbConnectionsTag) {
            const auto count = in.readU32();
            if (!count)
                return fail(error, "the file ends inside the database connections");
            // The limit covers all connection blocks of the label together. As the size is checked
            // here for the whole block, the reads in the loop below have their bytes.
            if (v.connections.size() + *count > kMaxConnectionsPerView ||
                std::size_t(*count) * DbConnectionRecord::kSize > in.remaining())
                return fail(error, "more database connections than the file holds");
            for (std::uint32_t i = 0; i < *count; ++i) {
                DbConnectionRecord rec;
                in.readRecord(rec);
                rec.set(DbConnectionRecord::Handle, 0);
                v.connections.push_back(rec);
            }
            haveConnections = true;
        } else if (AttributeRecordSize(ComponentKind(*word)) != 0) {
            // The word just read is itself the component's kind; a kind with an attribute size of
            // 0 doesn't get here. The limit is tested before the record is read.
            if (v.components.size() >= kMaxComponentsPerView)
                return fail(error, "more components than a label can hold");
            ComponentData c;
            std::string why;
            if (!ReadComponentRecord(in, ComponentKind(*word), c, &why))
                return fail(error, std::move(why));
            v.components.push_back(std::move(c));
        }
        // Any other word is passed over.
    }
    // Every writer ends a label with its page record, print settings and
    // database connections; a label without them was cut short.
    if (!havePage)
        return fail(error, "a label without its page record");
    if (!haveSettings)
        return fail(error, "a label without its print settings");
    if (!haveConnections)
        return fail(error, "a label cut short before its database connections");
    view = std::move(v);
    return true;
}

// An empty input fails, because the first label then has no page record.
bool DecodeBinaryLabelFile(std::span<const std::uint8_t> bytes, LabelFileData& out,
                           FileError* error)
{
    ByteCursor in(bytes);
    LabelFileData file;
    // The preview is optional. The tag is looked at without moving the cursor, so a file that
    // starts straight with a label is decoded from its first byte.
    if (bytes.size() >= 4 && detail::loadLe32(bytes.data()) == kPreviewTag) {
        in.readU32();
        const auto n = in.readU32();
        const auto w = in.readU32();
        const auto h = in.readU32();
        if (!n || !w || !h)
            return fail(error, "the file ends inside its preview");
        if (*n > in.remaining())
            return fail(error, "a preview that claims more bytes than the file holds");
        const auto jpeg = in.readBytes(*n);
        file.preview.width = std::int32_t(*w);
        file.preview.height = std::int32_t(*h);
        file.preview.jpeg.assign(jpeg->begin(), jpeg->end());
    }
    bool another = true;
    while (another) {
        // Labels beyond the limit are neither decoded nor checked; the file still opens, and the
        // flag tells the caller that something was left out.
        if (file.views.size() == kMaxLabelViews) {
            file.extraLabelsDropped = true;
            break;
        }
        LabelViewData view;
        if (!DecodeBinaryLabel(in, view, another, error))
            return false;
        file.views.push_back(std::move(view));
    }
    // A first face that says the label has two, with the second missing, is
    // a file cut between its labels.
    if (file.views.size() == 1 && file.views[0].page.record().get(PageRecord::TwoViews) == 1)
        return fail(error, "the second label of a two-sided label is missing");
    out = std::move(file);
    return true;
}

} // namespace tk::files
