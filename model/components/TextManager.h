#pragma once
// The manager of a text component: its text record and its variable-data
// sources.

#include "model/components/AttributeManager.h"

namespace tk {

class CTextManager : public CAttributeManager<TextAttributeRecord, ComponentKind::Text>
{
public:
    // A zeroed record, no engine component.
    CTextManager() = default;
    // A detached copy: the record and a deep copy of the data sources.
    explicit CTextManager(const CTextManager& other);
    // A copy with its own engine component at (0, 0) on the device and a
    // data-source manager of empty content.
    CTextManager(const CTextManager& other, JqxDevice* dc);
    CTextManager& operator=(const CTextManager&) = delete;

    TextAttributeRecord* GetStyle() override;
    // The name goes into the engine's record at once.
    void SetName(std::u16string_view name) override;
    bool ReadRecordFrom(ByteCursor& in) override;
    // Without an engine component the record stays as it is.
    void PullAttributes() override;
    void PushAttributes() override;

    // Sets the text style (TextStyleKind) in the record; the caller pushes.
    virtual std::u16string SetStyle(std::int32_t style);
};

} // namespace tk
