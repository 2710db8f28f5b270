#include "editor/view/ComponentClipboardCodec.h"

#include "model/components/ByteCursor.h"

#include <cstring>

namespace tk {

namespace {

constexpr std::uint32_t kMagic = 0x4354534B; // "KSTC"
constexpr std::uint32_t kVersion = 1;
// More than any label holds; a count beyond it is damage.
constexpr std::uint32_t kMaxComponents = 100000;
constexpr std::uint32_t kMaxSources = 10000;

void writeBlock(ByteWriter& out, std::span<const std::uint8_t> bytes)
{
    out.writeU32(std::uint32_t(bytes.size()));
    out.writeBytes(bytes);
}

// The live handles of a source cleared: they name nothing in another program.
void clearHandles(DataSource& src)
{
    src.rec.clearSlots();
    if (auto* db = src.typedAs<DatabaseSourceRecord>())
        db->set(DatabaseSourceRecord::Connection, 0);
    if (auto* obj = src.typedAs<ObjectSourceRecord>())
        obj->set(ObjectSourceRecord::Link, 0u);
}

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    std::optional<std::uint32_t> u32() { return in_.readU32(); }
    // A length-prefixed block.
    std::optional<std::span<const std::uint8_t>> block()
    {
        const auto n = in_.readU32();
        if (!n)
            return std::nullopt;
        return in_.readBytes(*n);
    }
    template <class R> bool record(R& rec)
    {
        const auto b = block();
        return b && b->size() == R::size() && rec.assign(*b);
    }
    bool atEnd() const { return in_.atEnd(); }

private:
    ByteCursor in_;
};

bool readSource(Reader& in, DataSource& src)
{
    if (!in.record(src.rec))
        return false;
    const auto typed = in.block();
    if (!typed)
        return false;
    if (typed->empty())
        src.typed = std::monostate{};
    else if (!assignTypedSourceBytes(src, *typed))
        return false;
    clearHandles(src);
    return true;
}

bool readComponent(Reader& in, ComponentData& c, std::string& why)
{
    const auto kind = in.u32();
    const auto attributes = in.block();
    if (!kind || !attributes) {
        why = "a component that ends early";
        return false;
    }
    c.kind = ComponentKind(std::int32_t(*kind));
    const std::size_t size = ManagerRecordSize(c.kind);
    if (size == 0 || attributes->size() != size) {
        why = "a component of an unknown kind or a record of the wrong size";
        return false;
    }
    c.attributes.assign(attributes->begin(), attributes->end());
    const auto sources = in.u32();
    if (!sources || *sources > kMaxSources) {
        why = "a component with a damaged list of data sources";
        return false;
    }
    for (std::uint32_t i = 0; i < *sources; ++i) {
        DataSource src;
        if (!readSource(in, src)) {
            why = "a data source that is damaged";
            return false;
        }
        c.sources.push_back(std::move(src));
    }
    const auto image = [&] {
        if (!in.record(c.pictureSource))
            return false;
        c.pictureSource.clearSlots();
        const auto bytes = in.block();
        if (!bytes)
            return false;
        c.pictureBytes.assign(bytes->begin(), bytes->end());
        const auto hasDatabase = in.u32();
        if (!hasDatabase || *hasDatabase > 1)
            return false;
        if (*hasDatabase == 1) {
            DatabaseSourceRecord db;
            if (!in.record(db))
                return false;
            db.set(DatabaseSourceRecord::Connection, 0);
            c.pictureDatabase = db;
        }
        return true;
    };
    if (!image()) {
        why = "a picture that is damaged";
        return false;
    }
    const auto content = in.block();
    if (!content || content->size() % 2 != 0) {
        why = "a content that is damaged";
        return false;
    }
    c.content.resize(content->size() / 2);
    for (std::size_t i = 0; i < c.content.size(); ++i)
        c.content[i] = char16_t((*content)[2 * i] | ((*content)[2 * i + 1] << 8));
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodeComponentClipboard(const std::vector<ComponentData>& components)
{
    ByteWriter out;
    out.writeU32(kMagic);
    out.writeU32(kVersion);
    out.writeU32(std::uint32_t(components.size()));
    for (const ComponentData& c : components) {
        out.writeU32(std::uint32_t(std::int32_t(c.kind)));
        writeBlock(out, c.attributes);
        out.writeU32(std::uint32_t(c.sources.size()));
        for (DataSource src : c.sources) {
            clearHandles(src);
            writeBlock(out, src.rec.bytes());
            writeBlock(out, typedSourceBytes(src));
        }
        PictureSourceBlock block = c.pictureSource;
        block.clearSlots();
        writeBlock(out, block.bytes());
        writeBlock(out, c.pictureBytes);
        out.writeU32(c.pictureDatabase ? 1 : 0);
        if (c.pictureDatabase) {
            DatabaseSourceRecord db = *c.pictureDatabase;
            db.set(DatabaseSourceRecord::Connection, 0);
            writeBlock(out, db.bytes());
        }
        std::vector<std::uint8_t> content;
        for (char16_t u : c.content) {
            content.push_back(std::uint8_t(u & 0xFF));
            content.push_back(std::uint8_t(u >> 8));
        }
        writeBlock(out, content);
    }
    return out.take();
}

std::optional<std::vector<ComponentData>>
DecodeComponentClipboard(std::span<const std::uint8_t> bytes, std::string* why)
{
    std::string reason;
    auto fail = [&](const char* text) -> std::optional<std::vector<ComponentData>> {
        if (why)
            *why = reason.empty() ? text : reason;
        return std::nullopt;
    };
    Reader in(bytes);
    const auto magic = in.u32();
    const auto version = in.u32();
    const auto count = in.u32();
    if (!magic || *magic != kMagic || !version || *version != kVersion)
        return fail("not our clipboard form");
    if (!count || *count > kMaxComponents)
        return fail("a damaged count of components");
    std::vector<ComponentData> out;
    for (std::uint32_t i = 0; i < *count; ++i) {
        ComponentData c;
        if (!readComponent(in, c, reason))
            return fail("a damaged component");
        out.push_back(std::move(c));
    }
    if (!in.atEnd())
        return fail("bytes after the last component");
    return out;
}

} // namespace tk
