#include "platform/xml/XmlNodeHandles.h"

#include <atomic>

namespace tk::xml {
namespace {

// Numbers are multiplied by an odd constant and then xored with the key: both
// steps are one-to-one on 32-bit values, and so is their inverse.
constexpr std::uint32_t kMul = 0x9E3779B1u;

constexpr std::uint32_t inverseOf(std::uint32_t odd)
{
    std::uint32_t inv = odd; // right in the lowest 3 bits; each step doubles that
    for (int i = 0; i < 5; ++i)
        inv *= 2u - odd * inv;
    return inv;
}
constexpr std::uint32_t kInvMul = inverseOf(kMul);
static_assert(kMul * kInvMul == 1u);

// The last steps of MurmurHash3: successive tree numbers give unrelated keys.
std::uint32_t mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

std::uint32_t nextKey()
{
    static std::atomic<std::uint32_t> trees{0};
    return mix(++trees);
}

} // namespace

NodeHandles::NodeHandles() : key_(nextKey()) {}

XmlNode NodeHandles::handleOf(pugi::xml_node node)
{
    if (!node)
        return 0;
    const auto known = handles_.find(node.internal_object());
    if (known != handles_.end())
        return known->second;
    XmlNode h = 0;
    while (h == 0) {
        if (nodes_.size() >= 0xFFFFFFFEu)
            return 0; // more handles than a tree can hold in memory
        const std::uint32_t number = std::uint32_t(nodes_.size()) + 1;
        h = (number * kMul) ^ key_;
        // The one number that would give 0 keeps an empty place.
        nodes_.push_back(h == 0 ? pugi::xml_node() : node);
    }
    handles_.emplace(node.internal_object(), h);
    return h;
}

pugi::xml_node NodeHandles::find(XmlNode handle) const
{
    const std::uint32_t number = (handle ^ key_) * kInvMul;
    if (handle == 0 || number == 0 || number > nodes_.size())
        return {};
    return nodes_[number - 1];
}

} // namespace tk::xml
