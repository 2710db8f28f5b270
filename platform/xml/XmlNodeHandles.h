#pragma once
// The node handles of one XML tree.
//
// Every element that a caller is given a handle for keeps that handle for the
// life of the tree (asking again gives the same one). A handle is the
// element's number in the tree, counted from 1, mixed with a key of the tree
// by a one-to-one map of 32-bit values: a tree can hand out 2^32 - 2 handles,
// far more elements than a tree can hold in memory, so handles never run out.
// The key differs from tree to tree, so a handle of another tree or a freed
// one, or a made-up value, finds nothing (unless it happens to hit one of this
// tree's numbers: about one chance in 2^32 for each handle given out); 0 is
// never a handle.
//
// Not synchronised: the xml layer's lock guards it.

#include "platform/xml/xml.h"

#include <pugixml.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tk::xml {

class NodeHandles
{
public:
    NodeHandles();
    NodeHandles(const NodeHandles&) = delete;
    NodeHandles& operator=(const NodeHandles&) = delete;

    // The handle of the node, made on the first call; 0 for an empty node.
    XmlNode handleOf(pugi::xml_node node);
    // The node of a handle given out by this table; an empty node otherwise.
    pugi::xml_node find(XmlNode handle) const;

private:
    std::uint32_t key_;
    // nodes_[i] has the number i + 1; a number that would map to the handle 0
    // holds an empty node and is never given out.
    std::vector<pugi::xml_node> nodes_;
    std::unordered_map<const void*, XmlNode> handles_;
};

} // namespace tk::xml
