#pragma once
// What the seven managers share: one attribute record of their kind, read and
// written through the common block at the record's own base, and moved whole
// between the manager and the engine.

#include "model/components/ComponentManager.h"

#include <algorithm>
#include <span>

namespace tk {

template <class R, ComponentKind K> class CAttributeManager : public CComponentManager
{
public:
    using Record = R;
    static constexpr ComponentKind kKind = K;

    R& record() { return record_; }
    const R& record() const { return record_; }

    float GetLeft() const override { return record_.get(common(AttributeCommonBlock::Left)); }
    void SetLeft(float mm) override { record_.set(common(AttributeCommonBlock::Left), mm); }
    float GetTop() const override { return record_.get(common(AttributeCommonBlock::Top)); }
    void SetTop(float mm) override { record_.set(common(AttributeCommonBlock::Top), mm); }
    float GetAngle() const override { return record_.get(common(AttributeCommonBlock::Angle)); }
    void SetAngle(float radians) override
    {
        record_.set(common(AttributeCommonBlock::Angle), radians);
    }
    // The name field holds 79 units and a terminator; a longer name is cut
    // there, never written over the flags that follow it.
    void SetName(std::u16string_view name) override
    {
        record_.set(common(AttributeCommonBlock::Name), name);
    }
    std::u16string GetName() const override
    {
        return record_.get(common(AttributeCommonBlock::Name));
    }
    void SetPrintVariable(std::int32_t flag) override
    {
        record_.set(common(AttributeCommonBlock::IsPrintVariant), flag);
    }
    bool IsPrintVariable() const override
    {
        return record_.get(common(AttributeCommonBlock::IsPrintVariant)) > 0;
    }

    void LoadAttributes() override { copyFromEngine(); }
    void StoreAttributes() override { copyToEngine(); }
    void PullAttributes() override { copyFromEngine(); }
    void PushAttributes() override { calls().JQX_SetAttrib(K, component(), record_.bytes()); }

protected:
    CAttributeManager() : CComponentManager(K) {}
    // A detached copy: the record and the data sources.
    CAttributeManager(const CAttributeManager& other)
        : CComponentManager(other, K), record_(other.record_)
    {
    }

    // A new engine component at (0, 0) on the device, owned by this manager.
    void addOnDevice(JqxDevice* dc) { adoptComponent(calls().JQX_Add(K, dc, 0, 0)); }

    // The engine's record into the manager's; false (record unchanged) without
    // an engine component.
    bool copyFromEngine()
    {
        if (component() == 0)
            return false;
        return record_.assign(calls().JQX_GetAttrib(K, component()));
    }
    // The manager's record into the engine's own record.
    bool copyToEngine()
    {
        if (component() == 0)
            return false;
        const std::span<std::uint8_t> engine = calls().JQX_GetAttrib(K, component());
        if (engine.size() != R::size())
            return false;
        std::copy(record_.data(), record_.data() + R::size(), engine.begin());
        return true;
    }

    template <class F> static constexpr F common(F field)
    {
        return atCommon(field, R::kCommonBase);
    }

    R record_;
};

} // namespace tk
