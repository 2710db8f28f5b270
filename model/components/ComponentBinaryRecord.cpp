#include "model/components/ComponentBinaryRecord.h"

#include "model/components/ComponentFactory.h"
#include "platform/datasource/DataSourceList.h"

#include <optional>
#include <type_traits>
#include <variant>

namespace tk {

namespace {

// Puts a terminator in the last unit of every text field of the record, so
// that a text read from a file ends within its field.
void terminateFields(std::uint8_t* base, std::span<const FieldInfo> fields)
{
    for (const FieldInfo& f : fields) {
        if (f.kind == FieldKind::Text16 && f.width >= 2) {
            base[f.offset + f.width - 2] = 0;
            base[f.offset + f.width - 1] = 0;
        } else if (f.kind == FieldKind::Ansi && f.width >= 1) {
            base[f.offset + f.width - 1] = 0;
        }
    }
}

template <class R> void terminateTexts(R& rec)
{
    terminateFields(rec.data(), R::fields());
    if constexpr (requires { R::LogFont; })
        terminateFields(rec.data() + R::LogFont.offset, LogFontW::fields());
}

void terminateTypedTexts(DataSource& src)
{
    std::visit(
        [](auto& r) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                terminateTexts(r);
        },
        src.typed);
}

// A mark taken at the start of a record; the cursor goes back to it unless
// the record was read in full.
class Transaction
{
public:
    explicit Transaction(ByteCursor& in) : in_(in), mark_(in.position()) {}
    ~Transaction()
    {
        if (!committed_)
            in_.seek(mark_);
    }
    bool commit()
    {
        committed_ = true;
        return true;
    }

private:
    ByteCursor& in_;
    std::size_t mark_;
    bool committed_ = false;
};

template <class R> std::optional<R> readAttributeRecord(ByteCursor& in)
{
    const auto length = in.readU32();
    if (!length || *length != R::size())
        return std::nullopt;
    R rec;
    if (!in.readRecord(rec))
        return std::nullopt;
    terminateTexts(rec);
    return rec;
}

std::optional<DataSourceList> readSources(ByteCursor& in)
{
    const auto count = in.readU32();
    // Each source takes at least its length word and its record: a larger
    // count than the bytes left can hold is damage, not a reason to allocate.
    constexpr std::size_t kMinSourceBytes = 4 + DataSourceRecord::kSize;
    if (!count || *count > in.remaining() / kMinSourceBytes)
        return std::nullopt;
    DataSourceList list;
    list.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto length = in.readU32();
        if (!length || *length != kDataSourceRecordLength)
            return std::nullopt;
        DataSource src;
        if (!in.readRecord(src.rec))
            return std::nullopt;
        src.rec.clearSlots();
        terminateTexts(src.rec);
        const std::int32_t kind = src.kind();
        if (storesTypedSourceRecord(kind)) {
            const auto typedLength = in.readU32();
            if (!typedLength || *typedLength != typedSourceRecordSize(kind))
                return std::nullopt;
            const auto bytes = in.readBytes(*typedLength);
            if (!bytes || !assignTypedSourceBytes(src, *bytes))
                return std::nullopt;
            terminateTypedTexts(src);
        } else {
            AllocTypedSourceRecord(src);
        }
        if (auto* db = src.typedAs<DatabaseSourceRecord>())
            db->set(DatabaseSourceRecord::Connection, 0);
        if (auto* obj = src.typedAs<ObjectSourceRecord>())
            obj->set(ObjectSourceRecord::Link, 0u);
        list.push_back(std::move(src));
    }
    return list;
}

template <class R> void writeAttributeRecord(ByteWriter& w, ComponentKind kind, const R& rec)
{
    w.writeU32(std::uint32_t(kind));
    w.writeU32(std::uint32_t(R::size()));
    w.writeRecord(rec);
}

void writeSources(ByteWriter& w, const DataSourceList& list)
{
    w.writeU32(std::uint32_t(list.size()));
    for (const DataSource& src : list) {
        DataSourceRecord rec = src.rec;
        rec.clearSlots();
        w.writeU32(kDataSourceRecordLength);
        w.writeRecord(rec);
        const std::int32_t kind = src.kind();
        if (!storesTypedSourceRecord(kind))
            continue;
        const std::size_t size = typedSourceRecordSize(kind);
        w.writeU32(std::uint32_t(size));
        // The typed record of the source's own kind, or a zeroed one when it
        // has none, so that the stream stays readable.
        const std::span<const std::uint8_t> typed = typedSourceBytes(src);
        if (src.typed.index() == makeZeroedTypedSourceRecord(kind).index() && typed.size() == size)
            w.writeBytes(typed);
        else
            w.bytes().resize(w.bytes().size() + size, 0);
    }
}

// The engine's record of a shape or picture, or the manager's own when it has
// no engine component.
template <class M> typename M::Record engineRecord(M& m)
{
    typename M::Record rec = m.record();
    if (m.component() != 0)
        rec.assign(componentCalls().JQX_GetAttrib(M::kKind, m.component()));
    return rec;
}

template <class M> std::vector<std::uint8_t> writeShape(M& m)
{
    ByteWriter w;
    writeAttributeRecord(w, M::kKind, engineRecord(m));
    return w.take();
}

template <class M> std::vector<std::uint8_t> writeWithSources(M& m)
{
    // The engine's state first. A detached copy has none to pull, and a
    // barcode's pull would then empty its list.
    if (m.component() != 0)
        m.PullAttributes();
    ByteWriter w;
    writeAttributeRecord(w, M::kKind, m.record());
    writeSources(w, m.GetDataSourceList());
    return w.take();
}

template <class M> bool readWithSources(ByteCursor& in, M& target, bool push)
{
    Transaction t(in);
    auto rec = readAttributeRecord<typename M::Record>(in);
    if (!rec)
        return false;
    auto sources = readSources(in);
    if (!sources)
        return false;
    target.record() = *rec;
    FreeDataSourceList(target.GetDataSourceList());
    target.GetDataSourceList() = std::move(*sources);
    if (push)
        target.PushAttributes();
    return t.commit();
}

template <class M> bool readShape(ByteCursor& in, M& target)
{
    Transaction t(in);
    auto rec = readAttributeRecord<typename M::Record>(in);
    if (!rec)
        return false;
    target.record() = *rec;
    target.PushAttributes();
    return t.commit();
}

} // namespace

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

std::vector<std::uint8_t> WriteTextRecord(CTextManager& m)
{
    return writeWithSources(m);
}

std::vector<std::uint8_t> WriteBarcodeRecord(CCodebarManager& m)
{
    return writeWithSources(m);
}

std::vector<std::uint8_t> WriteLineRecord(CLineManager& m)
{
    return writeShape(m);
}

std::vector<std::uint8_t> WriteBoxRecord(CBoxManager& m)
{
    return writeShape(m);
}

std::vector<std::uint8_t> WriteEllipseRecord(CEllipseManager& m)
{
    return writeShape(m);
}

std::vector<std::uint8_t> WritePictureRecord(CPictureManager& m)
{
    ByteWriter w;
    writeAttributeRecord(w, ComponentKind::Picture, engineRecord(m));
    PictureSourceBlock block = m.source().block;
    block.clearSlots();
    const bool withImage =
        block.get(PictureSourceBlock::SourceKind) == PictureSourceBlock::kImageWithLabel;
    if (withImage)
        block.set(PictureSourceBlock::ImageByteCount, std::uint32_t(m.source().image.size()));
    w.writeU32(kPictureSourceBlockLength);
    w.writeRecord(block);
    if (withImage) {
        w.writeU32(std::uint32_t(m.source().image.size()));
        w.writeBytes(m.source().image);
    }
    return w.take();
}

std::vector<std::uint8_t> WriteComponentRecord(CComponentManager& m)
{
    if (auto* p = dynamic_cast<CTextManager*>(&m))
        return WriteTextRecord(*p);
    if (auto* p = dynamic_cast<CCodebarManager*>(&m))
        return WriteBarcodeRecord(*p);
    if (auto* p = dynamic_cast<CLineManager*>(&m))
        return WriteLineRecord(*p);
    if (auto* p = dynamic_cast<CBoxManager*>(&m))
        return WriteBoxRecord(*p);
    if (auto* p = dynamic_cast<CEllipseManager*>(&m))
        return WriteEllipseRecord(*p);
    if (auto* p = dynamic_cast<CPictureManager*>(&m))
        return WritePictureRecord(*p);
    return {};
}

bool ReadTextRecord(ByteCursor& in, CTextManager& target)
{
    return readWithSources(in, target, false);
}

bool ReadBarcodeRecord(ByteCursor& in, CCodebarManager& target)
{
    return readWithSources(in, target, true);
}

bool ReadLineRecord(ByteCursor& in, CLineManager& target)
{
    return readShape(in, target);
}

bool ReadBoxRecord(ByteCursor& in, CBoxManager& target)
{
    return readShape(in, target);
}

bool ReadEllipseRecord(ByteCursor& in, CEllipseManager& target)
{
    return readShape(in, target);
}

bool ReadPictureRecord(ByteCursor& in, CPictureManager& target)
{
    Transaction t(in);
    auto rec = readAttributeRecord<PictureAttributeRecord>(in);
    if (!rec)
        return false;
    const auto length = in.readU32();
    if (!length || *length != kPictureSourceBlockLength)
        return false;
    CPictureManager read;
    PictureSource& src = read.source();
    if (!in.readRecord(src.block))
        return false;
    src.block.clearSlots();
    terminateTexts(src.block);
    if (src.block.get(PictureSourceBlock::SourceKind) == PictureSourceBlock::kImageWithLabel) {
        const auto count = in.readU32();
        if (!count)
            return false;
        const auto bytes = in.readBytes(*count);
        if (!bytes)
            return false;
        src.setImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }
    read.record() = *rec;
    CopyPictureAttributes(read, target);
    return t.commit();
}

} // namespace tk
