#pragma once
// The manager of an RFID component: the engine's RFID record, of which the
// manager reads and writes one value (the link, shown by the RFID page as its
// show-content flag), and the component's variable-data sources.

#include "model/components/AttributeManager.h"

namespace tk {

class CRfidManager : public CAttributeManager<RfidAttributeRecord, ComponentKind::Rfid>
{
public:
    // The record zeroed until the first pull.
    CRfidManager() = default;
    explicit CRfidManager(const CRfidManager& other);
    // With its own engine component at (0, 0) on the device.
    CRfidManager(const CRfidManager& other, JqxDevice* dc);
    CRfidManager& operator=(const CRfidManager&) = delete;

    void SetRfidLink(std::int32_t link) override;
    std::int32_t GetRfidLink() const override;
    // The record is the engine's: neither loaded nor stored on its own.
    void LoadAttributes() override;
    void StoreAttributes() override;
    void PullAttributes() override;
    void PushAttributes() override;
};

} // namespace tk
