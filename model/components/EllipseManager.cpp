/*
 * Fits the shared attribute manager to ellipses: both copy constructors start from its copy, and
 * only the device form then adds an engine component.
 */
#include "model/components/EllipseManager.h"

#include "model/components/ComponentBinaryRecord.h"

namespace tk {

CEllipseManager::CEllipseManager(const CEllipseManager& other) : CAttributeManager(other) {}

CEllipseManager::CEllipseManager(const CEllipseManager& other, JqxDevice* dc)
    : CAttributeManager(other)
{
    addOnDevice(dc);
}

bool CEllipseManager::ReadRecordFrom(ByteCursor& in)
{
    return ReadEllipseRecord(in, *this);
}

std::u16string CEllipseManager::SetStyle(std::int32_t)
{
    return {};
}

} // namespace tk
