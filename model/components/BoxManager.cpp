#include "model/components/BoxManager.h"

#include "model/components/ComponentBinaryRecord.h"

namespace tk {

CBoxManager::CBoxManager(const CBoxManager& other) : CAttributeManager(other) {}

CBoxManager::CBoxManager(const CBoxManager& other, JqxDevice* dc) : CAttributeManager(other)
{
    addOnDevice(dc);
}

bool CBoxManager::ReadRecordFrom(ByteCursor& in)
{
    return ReadBoxRecord(in, *this);
}

std::u16string CBoxManager::SetStyle(std::int32_t)
{
    return {};
}

} // namespace tk
