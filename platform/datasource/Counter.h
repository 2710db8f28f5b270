#pragma once
// Stepping of counter sources (docs/variable-data.md, section 3).

#include "platform/records/DataSourceRecords.h"

namespace tk::ds {

// One printed label: advances the change count and, on every f-th label,
// steps the last run of digits of the value text. The texts are data from
// label files and are only ever read as digits.
void stepCounter(SerialSourceRecord& counter);

} // namespace tk::ds
