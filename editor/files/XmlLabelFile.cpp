/*
 * Turns label data into the XML label file and back. EncodeXmlLabelFile builds a tree, prints and
 * compresses it, and lays out header, preview, text block and one connection section per view.
 * DecodeXmlLabelFile walks the same layout with a cursor, unpacks the text under a size limit and
 * hands it to ReadXmlLabelText, which checks tag count and budget before it makes any record.
 * Labels, components and sources are numbered from 1, and reading ends at the first missing
 * number. The decoding functions fill local data and move it out last, so a refused file leaves
 * the caller's data unchanged.
 */
#include "editor/files/XmlLabelFile.h"

#include "editor/files/BinaryLabelFile.h"
#include "editor/files/LabelTextCompression.h"
#include "model/components/ByteCursor.h"
#include "model/xmlvalue/AttributeTagMaps.h"
#include "model/xmlvalue/DataSourceTagMaps.h"
#include "model/xmlvalue/PageTagMap.h"
#include "model/xmlvalue/TagValue.h"
#include "platform/lzma/Lzma.h"
#include "platform/xml/xml.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace tk::files {

namespace {

constexpr std::uint8_t kMagic[3] = {'z', 'r', 'x'};
constexpr std::uint8_t kJpegTag[4] = {'J', 'P', 'E', 'G'};
constexpr std::uint8_t kXdarTag[4] = {'X', 'D', 'A', 'R'};
constexpr std::uint8_t kDbSectionTag[4] = {'A', 'B', 'C', 'D'};

// The picture manager's picture source in the picture group.
constexpr std::int32_t kPictureFromTag = 278;
constexpr std::int32_t kPictureFileTag = 279;
constexpr std::int32_t kPictureSizeTag = 280;
constexpr std::int32_t kPictureDataTag = 281;
constexpr std::int32_t kTextContentTag = 155;
constexpr std::int32_t kBarcodeContentTag = 205;

// Returns false whatever the message, so a caller can write return fail(...); a null error just
// drops the text.
bool fail(FileError* error, std::string message)
{
    if (error)
        error->message = std::move(message);
    return false;
}

// Frees a tree however the function that made it ends.
class TreeHolder
{
public:
    // Takes over the tree: the destructor frees it, and copying is deleted so that it is freed
    // once. A null tree is accepted, which is why callers test get() after making the holder.
    explicit TreeHolder(XmlTree tree) : tree_(tree) {}
    ~TreeHolder()
    {
        if (tree_)
            xml_free(tree_);
    }
    TreeHolder(const TreeHolder&) = delete;
    TreeHolder& operator=(const TreeHolder&) = delete;
    XmlTree get() const { return tree_; }

private:
    XmlTree tree_;
};

// The header's page sizes: the millimetres truncated toward zero, a value
// that is no number or beyond an int given as 0 or the nearest limit.
std::int32_t truncatedMm(float mm)
{
    if (std::isnan(mm))
        return 0;
    // The limits are tested before the cast because converting a float outside the int range is
    // undefined. As a float this constant is 2147483648, so the comparison has to be >= to catch
    // that value too. A width of 100.9 passes through and becomes 100.
    if (mm >= 2147483647.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (mm <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(mm);
}

void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    std::uint8_t b[4];
    detail::storeLe32(b, v);
    out.insert(out.end(), b, b + 4);
}

// Bytes of exactly the record's size are copied in; any other size gives a default-constructed
// record instead of a partly filled one.
template <class Rec> Rec recordOf(const std::vector<std::uint8_t>& bytes)
{
    Rec r;
    if (bytes.size() == Rec::kSize)
        r.assign(bytes);
    return r;
}

template <class Rec>
void writeRecordGroup(XmlTree tree, const TagMap<Rec>& map, const std::vector<std::uint8_t>& bytes)
{
    writeGroup(tree, map, recordOf<Rec>(bytes));
}

template <class Rec>
std::vector<std::uint8_t> readRecordGroup(XmlTree tree, const TagMap<Rec>& map,
                                          std::vector<std::uint8_t> start)
{
    // The record begins as the given start bytes, so readGroup works on top of the defaults and
    // not on an empty record.
    Rec r = recordOf<Rec>(start);
    readGroup(tree, map, r);
    return std::vector<std::uint8_t>(r.data(), r.data() + Rec::kSize);
}

void writeSources(XmlTree tree, int label, int component, const DataSourceList& sources)
{
    // d counts the sources that are written, not their place in the list: with the second of three
    // sources passed over, the others get 1 and 2. A gap in the numbers would make readSources
    // stop there and lose the rest.
    int d = 0;
    for (const DataSource& src : sources) {
        const NodeKind node = DataSourceNode(src.kind());
        if (node == NodeKind::None)
            continue;
        ++d;
        // The tag functions take no path themselves; they work on the group of the scope that is
        // open, so it must be made before the call and must end before the next source opens its
        // own.
        TagScope scope(TagGroup::DataSource, DataSourceGroupPath(label, component, d, node));
        WriteDataSourceGroup(tree, src);
    }
}

// One component under number c; false (nothing written) for a kind the form
// does not hold.
bool writeComponent(XmlTree tree, int label, int c, const ComponentData& comp)
{
    switch (comp.kind) {
    case ComponentKind::Text: {
        TagScope scope(TagGroup::Text, ComponentGroupPath(label, c, NodeKind::Text));
        writeRecordGroup(tree, kTextTagMap, comp.attributes);
        WriteTagString(std::u16string_view(comp.content), tree, kTextContentTag);
        break;
    }
    case ComponentKind::Barcode: {
        const auto rec = recordOf<BarcodeAttributeRecord>(comp.attributes);
        TagScope scope(TagGroup::Barcode, ComponentGroupPath(label, c, NodeKind::Codebar));
        // The symbology goes out twice: here as the kind attribute of the node, and below among
        // the tags of the record.
        WriteKindAttribute(BarcodeTypeAttribute(rec.get(BarcodeAttributeRecord::symbology)), tree);
        writeGroup(tree, kBarcodeTagMap, rec);
        WriteTagString(std::u16string_view(comp.content), tree, kBarcodeContentTag);
        break;
    }
    case ComponentKind::Picture: {
        TagScope scope(TagGroup::Picture, ComponentGroupPath(label, c, NodeKind::Picture));
        writeRecordGroup(tree, kPictureTagMap, comp.attributes);
        WriteTagFloat(tree, kPictureFromTag,
                      float(comp.pictureSource.get(PictureSourceBlock::SourceKind)));
        WriteTagString(std::u16string_view(comp.pictureSource.get(PictureSourceBlock::FilePath)),
                       tree, kPictureFileTag);
        // This must be the length of the buffer written next: readComponent takes the image only
        // when the two agree.
        WriteTagFloat(tree, kPictureSizeTag, float(comp.pictureBytes.size()));
        WriteTagBuffer(comp.pictureBytes.data(), comp.pictureBytes.size(), tree, kPictureDataTag);
        break;
    }
    case ComponentKind::Box:
    case ComponentKind::Ellipse:
    case ComponentKind::Line: {
        TagScope scope(TagGroup::Shape, ComponentGroupPath(label, c, NodeKind::Shape));
        // Box, ellipse and line share one node kind, so the attribute written first is what tells
        // readComponent which record and tag map to use.
        if (comp.kind == ComponentKind::Box) {
            WriteKindAttribute(KindAttribute::Rectangle, tree);
            writeRecordGroup(tree, kBoxTagMap, comp.attributes);
        } else if (comp.kind == ComponentKind::Ellipse) {
            WriteKindAttribute(KindAttribute::Ellipse, tree);
            writeRecordGroup(tree, kEllipseTagMap, comp.attributes);
        } else {
            WriteKindAttribute(KindAttribute::Line, tree);
            writeRecordGroup(tree, kLineTagMap, comp.attributes);
        }
        break;
    }
    default:
        return false;
    }
    // The component's own scope closed with its case above, so each source can open a scope with
    // its full path.
    if (KindHasDataSources(comp.kind))
        writeSources(tree, label, c, comp.sources);
    return true;
}

void writeLabel(XmlTree tree, int label, const LabelViewData& view)
{
    {
        TagScope scope(TagGroup::Page, PageGroupPath(label));
        WritePageGroup(tree, view.page);
    }
    int c = 0;
    for (const ComponentData& comp : view.components) {
        // Passed over before the number goes up, so a kind without an attribute record leaves no
        // gap. readLabel stops at the first missing number and would lose every component behind a
        // gap.
        if (AttributeRecordSize(comp.kind) == 0)
            continue;
        writeComponent(tree, label, ++c, comp);
    }
}

// The bytes a component starts from before its tags are read: the caller's defaults for the kind,
// or zeros when no supplier is given. The resize cuts or fills them to the exact record size,
// since recordOf would otherwise ignore them.
std::vector<std::uint8_t> startRecord(const XmlDecodeOptions& options, ComponentKind kind)
{
    std::vector<std::uint8_t> bytes;
    if (options.attributeDefaults)
        bytes = options.attributeDefaults(kind);
    bytes.resize(AttributeRecordSize(kind), 0);
    return bytes;
}

bool readSources(XmlTree tree, int label, int component, DataSourceList& out, FileError* error)
{
    // The loop has no upper bound of its own; it ends at the first number without a node or at the
    // refusal below.
    for (int d = 1;; ++d) {
        NodeKind node;
        {
            TagScope scope(DataSourcePath(label, component, d));
            if (!HasChildNode(tree))
                break;
            node = GetNodeKind(tree);
        }
        // The limit is on the number d, so nodes of no source kind count towards it although they
        // make no source.
        if (std::size_t(d) > kMaxSourcesPerComponent)
            return fail(error, "a component with more data sources than a label can hold");
        const std::int32_t kind = DataSourceKindOfNode(node);
        if (kind == 0)
            continue; // a node of no source kind is passed over
        DataSource src;
        // The kind and a zeroed typed record of that kind are in place before the group is read,
        // so ReadDataSourceGroup finds a record of the right kind to fill.
        src.rec.set(DataSourceRecord::Kind, kind);
        src.typed = makeZeroedTypedSourceRecord(kind);
        TagScope scope(TagGroup::DataSource, DataSourceGroupPath(label, component, d, node));
        ReadDataSourceGroup(tree, src);
        out.push_back(std::move(src));
    }
    return true;
}

// Component c of the label; false on a damaged component, with `present`
// false once there is no component c.
bool readComponent(XmlTree tree, int label, int c, const XmlDecodeOptions& options,
                   std::optional<ComponentData>& out, bool& present, FileError* error)
{
    // There are three outcomes. False means damage and ends the whole read. True with present
    // false means the label has no more components. True with present set but out empty means a
    // node was passed over, and readLabel goes on with c + 1.
    out.reset();
    NodeKind node;
    {
        TagScope scope(ComponentPath(label, c));
        present = HasChildNode(tree);
        if (!present)
            return true;
        node = GetNodeKind(tree);
    }
    ComponentData comp;
    switch (node) {
    case NodeKind::Text: {
        comp.kind = ComponentKind::Text;
        TagScope scope(TagGroup::Text, ComponentGroupPath(label, c, node));
        comp.attributes = readRecordGroup(tree, kTextTagMap, startRecord(options, comp.kind));
        break;
    }
    case NodeKind::Codebar: {
        comp.kind = ComponentKind::Barcode;
        TagScope scope(TagGroup::Barcode, ComponentGroupPath(label, c, node));
        comp.attributes = readRecordGroup(tree, kBarcodeTagMap, startRecord(options, comp.kind));
        break;
    }
    case NodeKind::Picture: {
        comp.kind = ComponentKind::Picture;
        TagScope scope(TagGroup::Picture, ComponentGroupPath(label, c, node));
        comp.attributes = readRecordGroup(tree, kPictureTagMap, startRecord(options, comp.kind));
        comp.pictureSource.set(PictureSourceBlock::SourceKind,
                               ReadTagIntFromReal(kPictureFromTag, tree, 0));
        if (auto path = ReadTagString(tree, kPictureFileTag))
            comp.pictureSource.set(PictureSourceBlock::FilePath, *path);
        const std::int32_t size = ReadTagIntFromReal(kPictureSizeTag, tree, 0);
        if (auto data = ReadTagBuffer(tree, kPictureDataTag)) {
            // The limit comes before the count check, so an oversized picture refuses the file
            // even when its stored size does not match.
            if (data->size() > kMaxImageBytes)
                return fail(error, "a picture larger than a label may hold");
            // The image is taken when its count is the one stored with it.
            if (size > 0 && std::size_t(size) == data->size())
                comp.pictureBytes = std::move(*data);
        }
        // Set from the bytes really kept and not from the stored size, so the block does not
        // announce an image that was dropped.
        comp.pictureSource.set(PictureSourceBlock::ImageByteCount,
                               std::uint32_t(comp.pictureBytes.size()));
        break;
    }
    case NodeKind::Shape: {
        const std::string base = ComponentGroupPath(label, c, node);
        KindAttribute shape;
        {
            // The attribute is read in a short scope that closes before the shape group opens on
            // the same path.
            TagScope scope(base);
            shape = ReadShapeAttribute(tree);
        }
        TagScope scope(TagGroup::Shape, base);
        if (shape == KindAttribute::Rectangle) {
            comp.kind = ComponentKind::Box;
            comp.attributes = readRecordGroup(tree, kBoxTagMap, startRecord(options, comp.kind));
        } else if (shape == KindAttribute::Ellipse) {
            comp.kind = ComponentKind::Ellipse;
            comp.attributes =
                readRecordGroup(tree, kEllipseTagMap, startRecord(options, comp.kind));
        } else if (shape == KindAttribute::Line) {
            comp.kind = ComponentKind::Line;
            comp.attributes = readRecordGroup(tree, kLineTagMap, startRecord(options, comp.kind));
        } else {
            return true; // a shape of no known kind is passed over
        }
        break;
    }
    default:
        return true; // a node of another kind is passed over
    }
    // Sources are read after the component's scope has closed. A failure here refuses the whole
    // file, unlike an unknown node, which is passed over.
    if (KindHasDataSources(comp.kind) && !readSources(tree, label, c, comp.sources, error))
        return false;
    out = std::move(comp);
    return true;
}

bool readLabel(XmlTree tree, int label, const XmlDecodeOptions& options, LabelViewData& view,
               FileError* error)
{
    PageRecord rec;
    // The images are held back here until the page record is in the view and old decorations are
    // cleared; only then can their lengths be compared with the record's counts.
    std::vector<std::uint8_t> images[3];
    {
        TagScope scope(TagGroup::Page, PageGroupPath(label));
        ReadPageGroup(tree, rec);
        const std::int32_t ids[3] = {kBackgroundImageTag, kLeftLaceImageTag, kRightLaceImageTag};
        for (int i = 0; i < 3; ++i)
            if (auto bytes = ReadTagBuffer(tree, ids[i])) {
                // An oversized decoration is refused at once, before its count is looked at.
                if (bytes->size() > kMaxImageBytes)
                    return fail(error, "a decoration larger than a label may hold");
                images[i] = std::move(*bytes);
            }
    }
    view.page.setRecord(rec);
    view.page.clearAllDecorationBytes();
    // A decoration is taken when its count is the one the page record gives.
    const std::pair<DecorationKind, I32Field> counts[3] = {
        {DecorationKind::Background, PageRecord::BackgroundByteCount},
        {DecorationKind::LeftLace, PageRecord::LeftLaceByteCount},
        {DecorationKind::RightLace, PageRecord::RightLaceByteCount}};
    for (int i = 0; i < 3; ++i) {
        const std::int32_t count = rec.get(counts[i].second);
        // The sign is tested first: a count of -1 cast to size_t would be a huge number. A
        // mismatch leaves this decoration empty and the label is still read.
        if (count > 0 && std::size_t(count) == images[i].size())
            view.page.setDecorationBytes(counts[i].first, std::move(images[i]));
    }
    for (int c = 1;; ++c) {
        std::optional<ComponentData> comp;
        bool present = false;
        if (!readComponent(tree, label, c, options, comp, present, error))
            return false;
        if (!present)
            break;
        // Tested after the presence check, so a label with exactly the permitted number passes:
        // the next number is missing and the loop ends. The limit is on c, so nodes that were
        // passed over count as well.
        if (std::size_t(c) > kMaxComponentsPerView)
            return fail(error, "more components than a label can hold");
        if (comp)
            view.components.push_back(std::move(*comp));
    }
    return true;
}

// A label exists when its path has a child node. Both walks over the labels use this test, so they
// end at the same missing number.
bool labelPresent(XmlTree tree, int label)
{
    TagScope scope(LabelPath(label));
    return HasChildNode(tree);
}

// The kind a component node makes; a shape is counted as its largest kind.
ComponentKind componentKindOfNode(NodeKind node)
{
    switch (node) {
    case NodeKind::Text:
        return ComponentKind::Text;
    case NodeKind::Codebar:
        return ComponentKind::Barcode;
    case NodeKind::Picture:
        return ComponentKind::Picture;
    case NodeKind::Shape:
        return ComponentKind::Box;
    default:
        return ComponentKind::None;
    }
}

// Walks the components and sources that reading would make, over the labels
// that would be read, and refuses the text once they pass the budget. Only
// nodes are looked at: nothing is made on the way.
bool withinBudget(XmlTree tree, const XmlReadBudget& budget, FileError* error)
{
    // These totals run over all labels together. The limits per label and per component multiply,
    // so a file could keep to each of them and still ask for far too much.
    std::size_t components = 0;
    std::size_t sources = 0;
    std::size_t bytes = 0;
    // True when a total is past its limit. The inner helper returns false through fail, hence the
    // negation. If several totals are over, the message names the first in the order components,
    // sources, bytes.
    auto refused = [&]() -> bool {
        auto over = [&](const char* what, std::size_t count, std::size_t limit) {
            return fail(error, std::string("the file asks for more ") + what +
                                   " than a label file may hold (" + std::to_string(count) +
                                   ", at most " + std::to_string(limit) + ")");
        };
        if (components > budget.components)
            return !over("components", components, budget.components);
        if (sources > budget.sources)
            return !over("data sources", sources, budget.sources);
        if (bytes > budget.bytes)
            return !over("memory for its components and data sources", bytes, budget.bytes);
        return false;
    };
    // Stops at kMaxLabelViews because ReadXmlLabelText drops the labels after that instead of
    // refusing them; they must not use up the budget.
    for (int label = 1; std::size_t(label) <= kMaxLabelViews && labelPresent(tree, label);
         ++label) {
        // The reader refuses a label past these counts itself.
        for (int c = 1; std::size_t(c) <= kMaxComponentsPerView; ++c) {
            NodeKind node;
            {
                TagScope scope(ComponentPath(label, c));
                if (!HasChildNode(tree))
                    break;
                node = GetNodeKind(tree);
            }
            const ComponentKind kind = componentKindOfNode(node);
            if (kind == ComponentKind::None)
                continue;
            ++components;
            bytes += AttributeRecordSize(kind);
            // Tested after each addition, so the walk stops at the first item too many. A total
            // equal to the limit passes: with a limit of 10, the eleventh component refuses the
            // text.
            if (refused())
                return false;
            if (!KindHasDataSources(kind))
                continue;
            for (int d = 1; std::size_t(d) <= kMaxSourcesPerComponent; ++d) {
                TagScope scope(DataSourcePath(label, c, d));
                if (!HasChildNode(tree))
                    break;
                const std::int32_t sourceKind = DataSourceKindOfNode(GetNodeKind(tree));
                if (sourceKind == 0)
                    continue;
                ++sources;
                // A source costs its common record plus the typed record of its kind, the two that
                // readSources makes for it.
                bytes += DataSourceRecord::kSize + typedSourceRecordSize(sourceKind);
                if (refused())
                    return false;
            }
        }
    }
    return true;
}

// The span must hold at least four bytes, which is not tested here; the callers make sure of it.
// With anyCase only the file's byte is raised to a capital, so the tag itself has to be given in
// capitals.
bool tagIs(std::span<const std::uint8_t> bytes, const std::uint8_t (&tag)[4], bool anyCase)
{
    for (int i = 0; i < 4; ++i) {
        std::uint8_t b = bytes[i];
        if (anyCase && b >= 'a' && b <= 'z')
            b = std::uint8_t(b - 'a' + 'A');
        if (b != tag[i])
            return false;
    }
    return true;
}

} // namespace

bool BuildXmlLabelText(const LabelFileData& file, std::string& text, FileError* error)
{
    TreeHolder tree(xml_create());
    if (!tree.get())
        return fail(error, kSaveFailedMessage);
    int label = 0;
    for (const LabelViewData& view : file.views)
        writeLabel(tree.get(), ++label, view);
    std::string printed;
    const int length = xml_print(tree.get(), printed);
    // The printed length counts one character more than the text that is kept. Refusing 1 or less
    // covers failure and an empty result, and makes sure that length - 1 below is at least 1.
    if (length <= 1)
        return fail(error, kSaveFailedMessage);
    printed.resize(std::size_t(length - 1));
    text = std::move(printed);
    return true;
}

bool EncodeXmlLabelFile(const LabelFileData& file, std::vector<std::uint8_t>& out, FileError* error)
{
    // Cleared before anything can fail, so after a failure the output is empty and does not hold
    // the bytes of an earlier call.
    out.clear();
    // This must come before the header is built, which takes its values from the first view.
    if (file.views.empty())
        return fail(error, kNoLabelToSaveMessage);
    std::string text;
    if (!BuildXmlLabelText(file, text, error))
        return false;
    std::vector<std::uint8_t> packed;
    const LzmaResult packedResult = CompressLabelText(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), packed);
    if (packedResult != LzmaResult::Ok)
        return fail(error, kSaveFailedMessage);

    // The magic takes bytes 0 to 2, then width, height and resolution follow at 3, 7 and 11, and
    // zeros fill the rest up to kXmlHeaderSize. Only the first view's page is described here; the
    // pages of the others are found in the text block.
    const PageRecord& first = file.views.front().page.record();
    std::vector<std::uint8_t> bytes;
    // The 16 bytes are the two tags and two lengths of the preview and text blocks, four bytes
    // each. The connection sections are not included, so the vector may still grow.
    bytes.reserve(kXmlHeaderSize + 16 + file.preview.jpeg.size() + packed.size());
    bytes.insert(bytes.end(), kMagic, kMagic + 3);
    appendLe32(bytes, std::uint32_t(truncatedMm(first.get(PageRecord::PageWidth))));
    appendLe32(bytes, std::uint32_t(truncatedMm(first.get(PageRecord::PageHeight))));
    appendLe32(bytes, std::uint32_t(first.get(PageRecord::Dpi)));
    bytes.resize(kXmlHeaderSize, 0);
    bytes.insert(bytes.end(), kJpegTag, kJpegTag + 4);
    appendLe32(bytes, std::uint32_t(file.preview.jpeg.size()));
    bytes.insert(bytes.end(), file.preview.jpeg.begin(), file.preview.jpeg.end());
    bytes.insert(bytes.end(), kXdarTag, kXdarTag + 4);
    appendLe32(bytes, std::uint32_t(packed.size()));
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    // A view without connections writes its section too, with count 0. The decoder gives sections
    // to views by their order, so leaving one out would hand the next view's connections to the
    // wrong label.
    for (const LabelViewData& view : file.views) {
        bytes.insert(bytes.end(), kDbSectionTag, kDbSectionTag + 4);
        appendLe32(bytes, std::uint32_t(view.connections.size()));
        // The record is taken by value, so the handle is set to 0 in the file while the view keeps
        // its own.
        for (DbConnectionRecord rec : view.connections) {
            rec.set(DbConnectionRecord::Handle, 0);
            bytes.insert(bytes.end(), rec.data(), rec.data() + rec.size());
        }
    }
    out = std::move(bytes);
    return true;
}

bool ReadXmlLabelText(std::string_view text, LabelFileData& out, const XmlDecodeOptions& options,
                      FileError* error)
{
    // Counted before the parser runs, so a text with too many tags is refused before a tree is
    // built. Closing tags count too: "<a></a>" counts as 2.
    if (std::size_t(std::count(text.begin(), text.end(), '<')) > options.budget.markup)
        return fail(error, "the label text of the file has more tags than a label can hold");
    TreeHolder tree(xml_load_buf(text.data(), text.size()));
    if (!tree.get())
        return fail(error, "the label text of the file is not XML");
    // Must run before the first readLabel, since it bounds what the loop below is going to make.
    if (!withinBudget(tree.get(), options.budget, error))
        return false;
    LabelFileData file;
    for (int label = 1; labelPresent(tree.get(), label); ++label) {
        // Tested once the next label is known to exist, so a file with exactly the permitted
        // number does not set the flag.
        if (file.views.size() == kMaxLabelViews) {
            file.extraLabelsDropped = true;
            break;
        }
        LabelViewData view;
        if (!readLabel(tree.get(), label, options, view, error))
            return false;
        file.views.push_back(std::move(view));
    }
    if (file.views.empty())
        return fail(error, "the file holds no label");
    out = std::move(file);
    return true;
}

bool DecodeXmlLabelFile(std::span<const std::uint8_t> bytes, LabelFileData& out,
                        const XmlDecodeOptions& options, FileError* error)
{
    // The length is tested first, so memcmp does not read past the end of a very short file.
    if (bytes.size() < 3 || std::memcmp(bytes.data(), kMagic, 3) != 0)
        return fail(error, "not an XML label file (the file does not start with \"zrx\")");
    // The 8 bytes are the tag and length that the text block needs at least. They also make sure
    // that the tag test after the header has four bytes to look at.
    if (bytes.size() < kXmlHeaderSize + 8)
        return fail(error, "the file is too short for an XML label file");
    ByteCursor in(bytes);
    in.seek(kXmlHeaderSize);
    PreviewData preview;
    // The preview block may be left out; its tag is taken in either case.
    if (tagIs(bytes.subspan(kXmlHeaderSize, 4), kJpegTag, true)) {
        in.readU32();
        const auto n = in.readU32();
        // This check against the remaining bytes is what allows jpeg to be used below without a
        // test of its own.
        if (!n || *n > in.remaining())
            return fail(error, "a preview that claims more bytes than the file holds");
        const auto jpeg = in.readBytes(*n);
        // The block holds only a length and the stream, so the width and height of the preview
        // keep their initial values.
        preview.jpeg.assign(jpeg->begin(), jpeg->end());
    }
    const auto tag = in.readBytes(4);
    // This tag must match in capitals, unlike the preview's, and it must follow directly: there is
    // no search for it as there is for the connection sections.
    if (!tag || !tagIs(*tag, kXdarTag, false))
        return fail(error, "the file has no label text block");
    const auto m = in.readU32();
    if (!m || *m > in.remaining())
        return fail(error, "a label text block that claims more bytes than the file holds");
    const auto packed = in.readBytes(*m);
    std::vector<std::uint8_t> text;
    // The limit is passed in because a small packed block can unpack to a very large text.
    const LzmaResult unpacked = Lzma_Uncompress(*packed, text, kMaxXmlTextBytes);
    if (unpacked != LzmaResult::Ok)
        return fail(error,
                    std::string("the label text cannot be unpacked: ") + lzmaResultText(unpacked));

    LabelFileData file;
    if (!ReadXmlLabelText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                          file, options, error))
        return false;
    file.preview = std::move(preview);

    // One database section per label, each found by its tag; a label whose
    // section is not found has no connections.
    for (LabelViewData& view : file.views) {
        bool found = false;
        // The search goes on from the end of the previous section and moves one byte at a time, so
        // stray bytes before a tag are skipped. When no tag is found, fewer than four bytes
        // remain, and the views after this one find no section either.
        while (in.remaining() >= 4) {
            const std::size_t at = in.position();
            if (tagIs(bytes.subspan(at, 4), kDbSectionTag, false)) {
                in.seek(at + 4);
                found = true;
                break;
            }
            in.seek(at + 1);
        }
        if (!found)
            continue;
        const auto count = in.readU32();
        if (!count)
            return fail(error, "the file ends inside the database connections");
        // A count of 0xFFFFFFFF becomes -1 here and is refused by the sign test. The limit per
        // view is tested before the multiplication, which keeps the product small, and the last
        // test makes sure that the loop below finds all its records.
        const std::int32_t n = std::int32_t(*count);
        if (n < 0 || std::size_t(n) > kMaxConnectionsPerView ||
            std::size_t(n) * DbConnectionRecord::kSize > in.remaining())
            return fail(error, "more database connections than the file holds");
        for (std::int32_t i = 0; i < n; ++i) {
            DbConnectionRecord rec;
            in.readRecord(rec);
            // A handle from the file means nothing in this process, so it is set to 0 whatever was
            // stored.
            rec.set(DbConnectionRecord::Handle, 0);
            view.connections.push_back(rec);
        }
    }
    // A page record that announces two views needs a second label, so a file from which only one
    // was read is refused here.
    if (file.views.size() == 1 && file.views[0].page.record().get(PageRecord::TwoViews) == 1)
        return fail(error, "the second label of a two-sided label is missing");
    out = std::move(file);
    return true;
}

} // namespace tk::files
