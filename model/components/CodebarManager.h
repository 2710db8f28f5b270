#pragma once
// The manager of a barcode component: its barcode record and its
// variable-data sources.

#include "model/components/AttributeManager.h"

namespace tk {

class CCodebarManager : public CAttributeManager<BarcodeAttributeRecord, ComponentKind::Barcode>
{
public:
    CCodebarManager() = default;
    explicit CCodebarManager(const CCodebarManager& other);
    // With its own engine component at (0, 0) and an empty data-source manager.
    CCodebarManager(const CCodebarManager& other, JqxDevice* dc);
    CCodebarManager& operator=(const CCodebarManager&) = delete;

    // Also moves the engine component to the new left at the record's top.
    void SetLeft(float mm) override;
    bool ReadRecordFrom(ByteCursor& in) override;
    // Takes the data-source list from the library also without an engine
    // component.
    void PullAttributes() override;
    void PushAttributes() override;
};

} // namespace tk
