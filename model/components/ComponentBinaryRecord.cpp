#include "model/components/ComponentBinaryRecord.h"

#include "model/components/BoxManager.h"
#include "model/components/ByteCursor.h"
#include "model/components/CodebarManager.h"
#include "model/components/EllipseManager.h"
#include "model/components/LineManager.h"
#include "model/components/PictureManager.h"
#include "model/components/TextManager.h"

#include <algorithm>
#include <utility>

namespace tk {

namespace {

// The smallest a data source can take in a record: the length and the record.
constexpr std::size_t kMinSourceBytes = 4 + DataSourceRecord::kSize;

constexpr PointerField kSourceSlots[] = {
    DataSourceRecord::SerialSlot, DataSourceRecord::DatabaseSlot, DataSourceRecord::DateSlot,
    DataSourceRecord::TimeSlot,   DataSourceRecord::ObjectSlot,   DataSourceRecord::ScreenSlot,
    DataSourceRecord::CopiedSlot, DataSourceRecord::AiCodeSlot,   DataSourceRecord::KeyboardSlot};

// Zeroes the 4-byte slot at `offset` of a record just appended at `start`:
// the live handles a file must not carry.
void clearSlotAt(ByteWriter& out, std::size_t start, std::size_t offset)
{
    std::fill_n(out.bytes().begin() + std::ptrdiff_t(start + offset), 4, std::uint8_t(0));
}

void appendSources(const DataSourceList& sources, ByteWriter& out)
{
    out.writeU32(std::uint32_t(sources.size()));
    for (const DataSource& src : sources) {
        out.writeU32(kDataSourceRecordLength);
        const std::size_t recAt = out.bytes().size();
        out.writeRecord(src.rec);
        for (PointerField slot : kSourceSlots)
            clearSlotAt(out, recAt, slot.offset);
        const std::int32_t kind = src.kind();
        if (!storesTypedSourceRecord(kind))
            continue;
        const std::size_t size = typedSourceRecordSize(kind);
        out.writeU32(std::uint32_t(size));
        const std::size_t typedAt = out.bytes().size();
        // The typed record of the source's own kind, or a zeroed one when it
        // has none, as the reader must find one for its kind.
        const std::span<const std::uint8_t> typed = typedSourceBytes(src);
        if (src.typed.index() == makeZeroedTypedSourceRecord(kind).index() && typed.size() == size)
            out.writeBytes(typed);
        else
            out.bytes().insert(out.bytes().end(), size, 0);
        if (kind == kSourceDatabase)
            clearSlotAt(out, typedAt, DatabaseSourceRecord::Connection.offset);
        else if (kind == kSourceObject)
            clearSlotAt(out, typedAt, ObjectSourceRecord::Link.offset);
    }
}

bool readSources(ByteCursor& in, DataSourceList& out, std::string& why)
{
    const auto count = in.readU32();
    if (!count) {
        why = "a component record that ends early";
        return false;
    }
    // A larger count than the bytes left can hold is damage, not a reason to
    // allocate.
    if (*count > kMaxSourcesPerComponent ||
        std::size_t(*count) * kMinSourceBytes > in.remaining()) {
        why = "a component with more data sources than the file holds";
        return false;
    }
    out.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        DataSource src;
        const auto length = in.readU32();
        if (!length || *length != kDataSourceRecordLength || !in.readRecord(src.rec)) {
            why = "a data source whose record is damaged";
            return false;
        }
        src.rec.clearSlots();
        const std::int32_t kind = src.kind();
        src.typed = makeZeroedTypedSourceRecord(kind);
        if (!storesTypedSourceRecord(kind)) {
            out.push_back(std::move(src));
            continue;
        }
        const std::size_t size = typedSourceRecordSize(kind);
        const auto typedLength = in.readU32();
        if (!typedLength || *typedLength != size) {
            why = "a data source whose typed record has a wrong length";
            return false;
        }
        const auto typed = in.readBytes(size);
        if (!typed || !assignTypedSourceBytes(src, *typed)) {
            why = "a data source whose typed record ends early";
            return false;
        }
        if (auto* db = src.typedAs<DatabaseSourceRecord>())
            db->set(DatabaseSourceRecord::Connection, 0);
        if (auto* obj = src.typedAs<ObjectSourceRecord>())
            obj->set(ObjectSourceRecord::Link, 0u);
        out.push_back(std::move(src));
    }
    return true;
}

bool readPictureSource(ByteCursor& in, ComponentData& c, std::string& why)
{
    const auto length = in.readU32();
    if (!length || *length != kPictureSourceBlockLength || !in.readRecord(c.pictureSource)) {
        why = "a picture whose source block is damaged";
        return false;
    }
    c.pictureSource.clearSlots();
    if (c.pictureSource.get(PictureSourceBlock::SourceKind) != PictureSourceBlock::kImageWithLabel)
        return true;
    const auto count = in.readU32();
    if (!count) {
        why = "a picture record that ends early";
        return false;
    }
    if (*count > kMaxImageBytes || *count > in.remaining()) {
        why = "a picture that claims more bytes than the file holds";
        return false;
    }
    const auto image = in.readBytes(*count);
    c.pictureBytes.assign(image->begin(), image->end());
    return true;
}

template <class M> std::vector<std::uint8_t> writeRecord(M& m)
{
    ByteWriter out;
    AppendComponentRecord(SnapshotComponent(m), out);
    return out.take();
}

template <class M> bool readRecord(ByteCursor& in, M& target, bool push)
{
    const std::size_t start = in.position();
    ComponentData c;
    if (!ReadComponentRecord(in, M::kKind, c))
        return false;
    if (!ApplyComponentData(c, target, push)) {
        in.seek(start);
        return false;
    }
    return true;
}

} // namespace

std::size_t AttributeRecordSize(ComponentKind kind)
{
    return kind == ComponentKind::Rfid ? 0 : ManagerRecordSize(kind);
}

bool KindHasDataSources(ComponentKind kind)
{
    return kind == ComponentKind::Text || kind == ComponentKind::Barcode;
}

bool storesTypedSourceRecord(std::int32_t kind)
{
    switch (kind) {
    case kSourceScreen:
    case kSourceDatabase:
    case kSourceDate:
    case kSourceTime:
    case kSourceObject:
    case kSourceSerial:
    case kSourceAiCode:
        return true;
    default:
        return false;
    }
}

std::size_t ComponentRecordSize(const ComponentData& c)
{
    const std::size_t size = AttributeRecordSize(c.kind);
    if (size == 0)
        return 0;
    std::size_t n = 8 + size;
    if (KindHasDataSources(c.kind)) {
        n += 4;
        for (const DataSource& s : c.sources)
            n += kMinSourceBytes +
                 (storesTypedSourceRecord(s.kind()) ? 4 + typedSourceRecordSize(s.kind()) : 0);
    } else if (c.kind == ComponentKind::Picture) {
        n += 4 + PictureSourceBlock::kSize + 4 + c.pictureBytes.size();
    }
    return n;
}

bool AppendComponentRecord(const ComponentData& c, ByteWriter& out)
{
    const std::size_t size = AttributeRecordSize(c.kind);
    if (size == 0)
        return false;
    out.writeU32(std::uint32_t(c.kind));
    out.writeU32(std::uint32_t(size));
    // A record of another length than its kind's is padded or cut so that
    // the stream stays readable; the copies of managers always have the
    // exact size.
    if (c.attributes.size() == size) {
        out.writeBytes(c.attributes);
    } else {
        std::vector<std::uint8_t> attributes = c.attributes;
        attributes.resize(size, 0);
        out.writeBytes(attributes);
    }
    if (KindHasDataSources(c.kind)) {
        appendSources(c.sources, out);
    } else if (c.kind == ComponentKind::Picture) {
        PictureSourceBlock block = c.pictureSource;
        block.clearSlots();
        out.writeU32(kPictureSourceBlockLength);
        out.writeRecord(block);
        if (block.get(PictureSourceBlock::SourceKind) == PictureSourceBlock::kImageWithLabel) {
            out.writeU32(std::uint32_t(c.pictureBytes.size()));
            out.writeBytes(c.pictureBytes);
        }
    }
    return true;
}

bool ReadComponentRecord(ByteCursor& in, ComponentKind kind, ComponentData& out, std::string* why)
{
    const std::size_t start = in.position();
    std::string reason;
    auto damaged = [&](std::string text) {
        in.seek(start);
        if (why)
            *why = std::move(text);
        return false;
    };
    const std::size_t size = AttributeRecordSize(kind);
    if (size == 0)
        return damaged("a component of a kind that label files do not hold");
    ComponentData c;
    c.kind = kind;
    const auto length = in.readU32();
    if (!length || *length != size)
        return damaged("a component record whose attribute length is wrong");
    const auto attributes = in.readBytes(size);
    if (!attributes)
        return damaged("a component record that ends early");
    c.attributes.assign(attributes->begin(), attributes->end());
    if (KindHasDataSources(kind) && !readSources(in, c.sources, reason))
        return damaged(std::move(reason));
    if (kind == ComponentKind::Picture && !readPictureSource(in, c, reason))
        return damaged(std::move(reason));
    out = std::move(c);
    return true;
}

std::vector<std::uint8_t> WriteTextRecord(CTextManager& m)
{
    return writeRecord(m);
}

std::vector<std::uint8_t> WriteBarcodeRecord(CCodebarManager& m)
{
    return writeRecord(m);
}

std::vector<std::uint8_t> WriteLineRecord(CLineManager& m)
{
    return writeRecord(m);
}

std::vector<std::uint8_t> WriteBoxRecord(CBoxManager& m)
{
    return writeRecord(m);
}

std::vector<std::uint8_t> WriteEllipseRecord(CEllipseManager& m)
{
    return writeRecord(m);
}

std::vector<std::uint8_t> WritePictureRecord(CPictureManager& m)
{
    return writeRecord(m);
}

std::vector<std::uint8_t> WriteComponentRecord(CComponentManager& m)
{
    if (AttributeRecordSize(m.kind()) == 0)
        return {};
    return writeRecord(m);
}

bool ReadTextRecord(ByteCursor& in, CTextManager& target)
{
    return readRecord(in, target, false);
}

bool ReadBarcodeRecord(ByteCursor& in, CCodebarManager& target)
{
    return readRecord(in, target, true);
}

bool ReadLineRecord(ByteCursor& in, CLineManager& target)
{
    return readRecord(in, target, true);
}

bool ReadBoxRecord(ByteCursor& in, CBoxManager& target)
{
    return readRecord(in, target, true);
}

bool ReadEllipseRecord(ByteCursor& in, CEllipseManager& target)
{
    return readRecord(in, target, true);
}

bool ReadPictureRecord(ByteCursor& in, CPictureManager& target)
{
    return readRecord(in, target, true);
}

} // namespace tk
