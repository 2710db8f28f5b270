#pragma once
// The manager of a line component: its line record (start, end, thickness, dash).

#include "model/components/AttributeManager.h"

namespace tk {

class CLineManager : public CAttributeManager<LineAttributeRecord, ComponentKind::Line>
{
public:
    CLineManager() = default;
    explicit CLineManager(const CLineManager& other);
    // With its own engine component at (0, 0) on the device.
    CLineManager(const CLineManager& other, JqxDevice* dc);
    CLineManager& operator=(const CLineManager&) = delete;

    bool ReadRecordFrom(ByteCursor& in) override;
    // Shapes have no text style: an empty name.
    virtual std::u16string SetStyle(std::int32_t style);
};

} // namespace tk
