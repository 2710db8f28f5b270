#include "model/xmlvalue/PageTagMap.h"

namespace tk {

bool WritePageGroup(XmlTree tree, const CPage& page)
{
    if (!writeGroup(tree, kPageTagMap, page.record()))
        return false;
    // The bytes held are written whole; a count field in the record that
    // disagrees with them makes the reader drop that decoration rather than
    // read beyond the bytes.
    bool ok = true;
    const struct
    {
        std::int32_t id;
        DecorationKind kind;
    } images[] = {{kBackgroundImageTag, DecorationKind::Background},
                  {kLeftLaceImageTag, DecorationKind::LeftLace},
                  {kRightLaceImageTag, DecorationKind::RightLace}};
    for (const auto& image : images) {
        const std::vector<std::uint8_t>& bytes = page.decorationBytes(image.kind);
        ok = WriteTagBuffer(bytes.data(), bytes.size(), tree, image.id) && ok;
    }
    return ok;
}

bool ReadPageGroup(XmlTree tree, PageRecord& record)
{
    PageRecord read = CPage::defaultRecord();
    if (!readGroup(tree, kPageTagMap, read))
        return false;
    record = read;
    return true;
}

} // namespace tk
