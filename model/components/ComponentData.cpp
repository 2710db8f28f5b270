#include "model/components/ComponentData.h"

#include "model/components/ComponentFactory.h"
#include "platform/datasource/DataSourceList.h"

#include <span>
#include <type_traits>
#include <variant>

namespace tk {

namespace {

// Puts a terminator in the last unit of every text field of the record, so
// that a text from a file ends within its field.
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

void terminateSource(DataSource& src)
{
    terminateTexts(src.rec);
    std::visit(
        [](auto& r) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                terminateTexts(r);
        },
        src.typed);
}

template <class M>
constexpr bool kHasSources = M::kKind == ComponentKind::Text ||
                             M::kKind == ComponentKind::Barcode || M::kKind == ComponentKind::Rfid;

template <class M> constexpr bool kIsPicture = std::is_same_v<M, CPictureManager>;

// Calls f with the manager as its own class; false for an unknown kind.
template <class F> bool withManager(CComponentManager& m, F&& f)
{
    auto as = [&](auto* typed) {
        if (!typed)
            return false;
        f(*typed);
        return true;
    };
    switch (m.kind()) {
    case ComponentKind::Text:
        return as(dynamic_cast<CTextManager*>(&m));
    case ComponentKind::Barcode:
        return as(dynamic_cast<CCodebarManager*>(&m));
    case ComponentKind::Line:
        return as(dynamic_cast<CLineManager*>(&m));
    case ComponentKind::Box:
        return as(dynamic_cast<CBoxManager*>(&m));
    case ComponentKind::Ellipse:
        return as(dynamic_cast<CEllipseManager*>(&m));
    case ComponentKind::Picture:
        return as(dynamic_cast<CPictureManager*>(&m));
    case ComponentKind::Rfid:
        return as(dynamic_cast<CRfidManager*>(&m));
    default:
        return false;
    }
}

template <class M> void snapshot(M& m, ComponentData& d)
{
    typename M::Record rec = m.record();
    if constexpr (kHasSources<M>) {
        // A detached copy has nothing to pull, and a barcode's pull would
        // then empty its list.
        if (m.component() != 0)
            m.PullAttributes();
        rec = m.record();
        d.sources = m.GetDataSourceList();
        for (DataSource& src : d.sources)
            src.rec.clearSlots();
    } else if (m.component() != 0) {
        rec.assign(componentCalls().JQX_GetAttrib(M::kKind, m.component()));
    }
    d.attributes.assign(rec.data(), rec.data() + M::Record::size());
    if constexpr (kIsPicture<M>) {
        const PictureSource& src = m.source();
        d.pictureSource = src.block;
        d.pictureSource.clearSlots();
        if (src.block.get(PictureSourceBlock::SourceKind) == PictureSourceBlock::kImageWithLabel)
            d.pictureSource.set(PictureSourceBlock::ImageByteCount,
                                std::uint32_t(src.image.size()));
        d.pictureBytes = src.image;
        d.pictureDatabase = src.database;
    }
}

template <class M> bool apply(const ComponentData& d, M& target, bool push)
{
    typename M::Record rec;
    if (d.kind != M::kKind || !rec.assign(d.attributes))
        return false;
    terminateTexts(rec);
    if constexpr (kHasSources<M>) {
        DataSourceList list = d.sources;
        for (DataSource& src : list) {
            src.rec.clearSlots();
            terminateSource(src);
        }
        FreeDataSourceList(target.GetDataSourceList());
        target.GetDataSourceList() = std::move(list);
    }
    if constexpr (kIsPicture<M>) {
        PictureSource src;
        src.block = d.pictureSource;
        src.block.clearSlots();
        terminateTexts(src.block);
        // An image that travels with the label has the count of its bytes.
        if (src.block.get(PictureSourceBlock::SourceKind) == PictureSourceBlock::kImageWithLabel)
            src.setImage(d.pictureBytes);
        else
            src.image = d.pictureBytes;
        src.database = d.pictureDatabase;
        target.source() = std::move(src);
    }
    target.record() = rec;
    if (push) {
        target.setDataSourceCount(std::int32_t(target.GetDataSourceList().size()));
        target.PushAttributes();
    }
    return true;
}

template <class M> std::unique_ptr<CComponentManager> detached(const ComponentData& d)
{
    auto m = std::make_unique<M>();
    if (!apply(d, *m, false))
        return nullptr;
    return m;
}

} // namespace

std::size_t ManagerRecordSize(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Text:
        return TextAttributeRecord::kSize;
    case ComponentKind::Barcode:
        return BarcodeAttributeRecord::kSize;
    case ComponentKind::Line:
        return LineAttributeRecord::kSize;
    case ComponentKind::Box:
        return BoxAttributeRecord::kSize;
    case ComponentKind::Ellipse:
        return EllipseAttributeRecord::kSize;
    case ComponentKind::Picture:
        return PictureAttributeRecord::kSize;
    case ComponentKind::Rfid:
        return RfidAttributeRecord::kSize;
    default:
        return 0;
    }
}

ComponentData SnapshotComponent(CComponentManager& m)
{
    ComponentData d;
    d.kind = m.kind();
    withManager(m, [&](auto& typed) { snapshot(typed, d); });
    return d;
}

std::unique_ptr<CComponentManager> MakeDetachedComponent(const ComponentData& d)
{
    switch (d.kind) {
    case ComponentKind::Text:
        return detached<CTextManager>(d);
    case ComponentKind::Barcode:
        return detached<CCodebarManager>(d);
    case ComponentKind::Line:
        return detached<CLineManager>(d);
    case ComponentKind::Box:
        return detached<CBoxManager>(d);
    case ComponentKind::Ellipse:
        return detached<CEllipseManager>(d);
    case ComponentKind::Picture:
        return detached<CPictureManager>(d);
    case ComponentKind::Rfid:
        return detached<CRfidManager>(d);
    default:
        return nullptr;
    }
}

bool ApplyComponentData(const ComponentData& d, CComponentManager& target, bool push)
{
    bool ok = false;
    withManager(target, [&](auto& typed) { ok = apply(d, typed, push); });
    return ok;
}

} // namespace tk
