#pragma once
// The manager of a picture component: its picture record and the source of
// its image (PictureSource), whose bytes go to the engine with every push.

#include "model/components/AttributeManager.h"
#include "model/components/PictureSource.h"

namespace tk {

class CPictureManager : public CAttributeManager<PictureAttributeRecord, ComponentKind::Picture>
{
public:
    CPictureManager() = default;
    // A detached copy, with its own copy of the image bytes and binding.
    explicit CPictureManager(const CPictureManager& other);
    // With its own engine component at (0, 0) on the device.
    CPictureManager(const CPictureManager& other, JqxDevice* dc);
    CPictureManager& operator=(const CPictureManager&) = delete;

    PictureSource& source() { return source_; }
    const PictureSource& source() const { return source_; }

    bool ReadRecordFrom(ByteCursor& in) override;
    // The record, then (with an engine component) the image bytes.
    void PushAttributes() override;
    virtual std::u16string SetStyle(std::int32_t style);

private:
    PictureSource source_;
};

} // namespace tk
