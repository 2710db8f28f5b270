#pragma once
// The manager of an ellipse component: its shape record.

#include "model/components/AttributeManager.h"

namespace tk {

class CEllipseManager : public CAttributeManager<EllipseAttributeRecord, ComponentKind::Ellipse>
{
public:
    CEllipseManager() = default;
    explicit CEllipseManager(const CEllipseManager& other);
    // With its own engine component at (0, 0) on the device.
    CEllipseManager(const CEllipseManager& other, JqxDevice* dc);
    CEllipseManager& operator=(const CEllipseManager&) = delete;

    bool ReadRecordFrom(ByteCursor& in) override;
    // Shapes have no text style: an empty name.
    virtual std::u16string SetStyle(std::int32_t style);
};

} // namespace tk
