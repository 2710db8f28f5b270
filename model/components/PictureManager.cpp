#include "model/components/PictureManager.h"

#include "model/components/ComponentBinaryRecord.h"

namespace tk {

CPictureManager::CPictureManager(const CPictureManager& other)
    : CAttributeManager(other), source_(other.source_)
{
}

CPictureManager::CPictureManager(const CPictureManager& other, JqxDevice* dc)
    : CAttributeManager(other), source_(other.source_)
{
    addOnDevice(dc);
}

bool CPictureManager::ReadRecordFrom(ByteCursor& in)
{
    return ReadPictureRecord(in, *this);
}

void CPictureManager::PushAttributes()
{
    CAttributeManager::PushAttributes();
    if (component() == 0)
        return;
    // The engine takes a copy of the bytes it is handed; this one is only
    // alive for the call.
    const std::vector<std::uint8_t> copy = source_.image;
    JqxPicture picture;
    picture.count = std::uint32_t(copy.size());
    picture.bytes = copy.empty() ? nullptr : copy.data();
    calls().JQX_SetPicture(component(), &picture);
}

std::u16string CPictureManager::SetStyle(std::int32_t)
{
    return {};
}

} // namespace tk
