// Reads every group of label 1 from an XML text of any content: whatever the
// values hold (huge or broken numbers, Base64 of any length, texts longer
// than their fields), reading stays inside the records.

#include "model/xmlvalue/AttributeTagMaps.h"
#include "model/xmlvalue/DataSourceTagMaps.h"
#include "model/xmlvalue/PageTagMap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace tk;

// The scope has to be open before readGroup, because a map is walked only inside a scope of its
// own group. The shape attribute is read under the same base path for every kind, so trees where
// it does not belong are covered as well.
template <class Rec>
void readComponent(XmlTree tree, const TagMap<Rec>& map, const std::string& base)
{
    TagScope scope(map.group, base);
    Rec rec;
    readGroup(tree, map, rec);
    (void)ReadShapeAttribute(tree);
}

void readSources(XmlTree tree)
{
    // Source numbers start at 1 and all three are tried even if the tree holds fewer; a missing
    // one simply gives a node without a source kind.
    for (int d = 1; d <= 3; ++d) {
        NodeKind node;
        {
            // This scope covers the source's own path and closes before the group scope opens,
            // since the group path needs the node found here.
            TagScope scope(DataSourcePath(1, 1, d));
            node = GetNodeKind(tree);
        }
        DataSource source;
        source.rec.set(DataSourceRecord::Kind, DataSourceKindOfNode(node));
        // kind() reads the record, so Kind must be set first for the typed part to match it.
        source.typed = makeZeroedTypedSourceRecord(source.kind());
        TagScope scope(TagGroup::DataSource, DataSourceGroupPath(1, 1, d, node));
        ReadDataSourceGroup(tree, source);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const XmlTree tree = xml_load_buf(reinterpret_cast<const char*>(data), size);
    if (tree == 0)
        return 0;
    {
        TagScope scope(TagGroup::Page, PageGroupPath(1));
        PageRecord page;
        ReadPageGroup(tree, page);
        for (std::int32_t id : {kBackgroundImageTag, kLeftLaceImageTag, kRightLaceImageTag})
            (void)ReadTagBuffer(tree, id);
    }
    NodeKind kind;
    {
        TagScope scope(ComponentPath(1, 1));
        kind = GetNodeKind(tree);
    }
    const std::string base = ComponentGroupPath(1, 1, kind);
    switch (kind) {
    case NodeKind::Text:
        readComponent(tree, kTextTagMap, base);
        break;
    case NodeKind::Codebar:
        readComponent(tree, kBarcodeTagMap, base);
        break;
    case NodeKind::Picture:
        readComponent(tree, kPictureTagMap, base);
        break;
    case NodeKind::Shape:
        // Boxes and lines share the Shape node, so the same input is read through both maps.
        readComponent(tree, kBoxTagMap, base);
        readComponent(tree, kLineTagMap, base);
        break;
    default:
        break;
    }
    readSources(tree);
    xml_free(tree);
    return 0;
}
