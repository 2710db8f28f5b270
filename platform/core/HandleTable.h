#pragma once
// Objects named by 32-bit handles. A handle holds a slot index and the slot's
// generation, so a handle of an object that was removed, or any made-up value,
// finds nothing instead of reaching freed memory. Handle 0 is never issued.
//
// Not synchronised: the owner of a table decides which thread uses it, or
// guards it with its own lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tk {

using Handle = std::uint32_t;

template <class T>
class HandleTable {
public:
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Stores the value and returns its handle; 0 when the table is full.
    Handle insert(T value)
    {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots)
                return 0;
            index = std::uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value = std::make_unique<T>(std::move(value));
        ++count_;
        return makeHandle(index, slot.generation);
    }

    T* find(Handle h)
    {
        Slot* slot = slotOf(h);
        return slot ? slot->value.get() : nullptr;
    }
    const T* find(Handle h) const { return const_cast<HandleTable*>(this)->find(h); }
    bool contains(Handle h) const { return find(h) != nullptr; }

    // Removes the object; false for a stale or unknown handle.
    bool erase(Handle h)
    {
        Slot* slot = slotOf(h);
        if (!slot)
            return false;
        slot->value.reset();
        --count_;
        // A slot whose generation would wrap is retired, so that an old handle
        // can never name a new object.
        if (++slot->generation <= kMaxGeneration)
            free_.push_back(indexOf(h));
        return true;
    }

    std::size_t size() const { return count_; }

    // Calls f(handle, value&) for every object, in slot order.
    template <class F>
    void forEach(F&& f)
    {
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value)
                f(makeHandle(i, slots_[i].generation), *slots_[i].value);
    }

    void clear()
    {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) {
                slots_[i].value.reset();
                if (++slots_[i].generation <= kMaxGeneration)
                    free_.push_back(i);
            }
        }
        count_ = 0;
    }

private:
    static constexpr std::uint32_t kIndexBits = 16;
    static constexpr std::uint32_t kMaxSlots = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxGeneration = (1u << (32 - kIndexBits)) - 1;

    struct Slot {
        std::unique_ptr<T> value;
        std::uint32_t generation = 1;
    };

    static Handle makeHandle(std::uint32_t index, std::uint32_t generation)
    {
        return (generation << kIndexBits) | (index + 1);
    }
    static std::uint32_t indexOf(Handle h) { return (h & kMaxSlots) - 1; }

    Slot* slotOf(Handle h)
    {
        if ((h & kMaxSlots) == 0)
            return nullptr;
        const std::uint32_t index = indexOf(h);
        if (index >= slots_.size())
            return nullptr;
        Slot& slot = slots_[index];
        if (!slot.value || slot.generation != (h >> kIndexBits))
            return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t count_ = 0;
};

} // namespace tk
