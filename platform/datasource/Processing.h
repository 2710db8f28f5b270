#pragma once
// Processing of one source's text by the settings of its DataSourceRecord
// (docs/variable-data.md, section 4).

#include "platform/records/DataSourceRecords.h"

#include <string>
#include <string_view>

namespace tk::ds {

// The most UTF-16 units a component's content holds (its buffer is 2048 with
// the terminator).
constexpr std::size_t kMaxContentUnits = 2047;
// A source's text is read up to this many units before it is processed.
constexpr std::size_t kMaxSourceUnits = 65535;

// Trim, cut, keep, case, maximum, minimum, then prefix and suffix.
std::u16string processSourceText(const DataSourceRecord& rec, std::u16string_view text);

// Cuts a text to at most `units` UTF-16 units without splitting a surrogate pair.
std::u16string_view cutUnits(std::u16string_view text, std::size_t units);

} // namespace tk::ds
