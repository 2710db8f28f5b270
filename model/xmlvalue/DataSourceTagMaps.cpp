#include "model/xmlvalue/DataSourceTagMaps.h"

#include <type_traits>
#include <variant>

namespace tk {
namespace {

// The map of a typed record type; null for the kinds the file does not hold.
template <class R> constexpr const TagMap<R>* typedMap()
{
    if constexpr (std::is_same_v<R, ScreenSourceRecord>)
        return &kScreenSourceTagMap;
    else if constexpr (std::is_same_v<R, DatabaseSourceRecord>)
        return &kDatabaseSourceTagMap;
    else if constexpr (std::is_same_v<R, DateSourceRecord>)
        return &kDateSourceTagMap;
    else if constexpr (std::is_same_v<R, TimeSourceRecord>)
        return &kTimeSourceTagMap;
    else if constexpr (std::is_same_v<R, ObjectSourceRecord>)
        return &kObjectSourceTagMap;
    else if constexpr (std::is_same_v<R, SerialSourceRecord>)
        return &kSerialSourceTagMap;
    else if constexpr (std::is_same_v<R, AiCodeSourceRecord>)
        return &kAiCodeSourceTagMap;
    else
        return nullptr;
}

template <class R> constexpr bool hasTypedMap()
{
    if constexpr (std::is_same_v<R, std::monostate>)
        return false;
    else
        return typedMap<R>() != nullptr;
}

} // namespace

bool WriteDataSourceGroup(XmlTree tree, const DataSource& source)
{
    const bool typedOk = std::visit(
        [&](const auto& typed) {
            using R = std::decay_t<decltype(typed)>;
            if constexpr (hasTypedMap<R>())
                return writeGroup(tree, *typedMap<R>(), typed);
            else
                return false;
        },
        source.typed);
    if (!typedOk)
        return false;
    return writeGroup(tree, kDataSourceTagMap, source.rec);
}

bool ReadDataSourceGroup(XmlTree tree, DataSource& source)
{
    const bool typedOk = std::visit(
        [&](auto& typed) {
            using R = std::decay_t<decltype(typed)>;
            if constexpr (hasTypedMap<R>())
                return readGroup(tree, *typedMap<R>(), typed);
            else
                return false;
        },
        source.typed);
    if (!typedOk)
        return false;
    return readGroup(tree, kDataSourceTagMap, source.rec);
}

} // namespace tk
