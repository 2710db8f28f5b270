/*
 * Fits the shared attribute manager to lines; the device copy takes over the attributes first and
 * adds its engine component afterwards.
 */
#include "model/components/LineManager.h"

#include "model/components/ComponentBinaryRecord.h"

namespace tk {

CLineManager::CLineManager(const CLineManager& other) : CAttributeManager(other) {}

CLineManager::CLineManager(const CLineManager& other, JqxDevice* dc) : CAttributeManager(other)
{
    addOnDevice(dc);
}

bool CLineManager::ReadRecordFrom(ByteCursor& in)
{
    return ReadLineRecord(in, *this);
}

std::u16string CLineManager::SetStyle(std::int32_t)
{
    return {};
}

} // namespace tk
