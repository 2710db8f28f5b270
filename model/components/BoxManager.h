#pragma once
// The manager of a rectangle component: its shape record.

#include "model/components/AttributeManager.h"

namespace tk {

class CBoxManager : public CAttributeManager<BoxAttributeRecord, ComponentKind::Box>
{
public:
    CBoxManager() = default;
    explicit CBoxManager(const CBoxManager& other);
    // With its own engine component at (0, 0) on the device.
    CBoxManager(const CBoxManager& other, JqxDevice* dc);
    CBoxManager& operator=(const CBoxManager&) = delete;

    bool ReadRecordFrom(ByteCursor& in) override;
    // Shapes have no text style: an empty name.
    virtual std::u16string SetStyle(std::int32_t style);
};

} // namespace tk
