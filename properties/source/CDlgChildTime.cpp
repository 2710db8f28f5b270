/*
 * Supplies the date-and-time base page with what is particular to time: the format list, the time
 * record, the formatter and the unit names.
 */
#include "properties/source/CDlgChildTime.h"

#include "platform/language/Language.h"
#include "properties/source/DateTimeFormats.h"

namespace tk {

CDlgChildTime::CDlgChildTime(const DataSourcePageContext& context, QWidget* parent)
    : CDlgChildDateTime(1104, sourcepage::kTimeFormats, context, parent)
{
    // Called here because a base constructor cannot reach this class's overrides.
    refreshExamples();
    applyTexts();
}

ByteRecord<1716>* CDlgChildTime::record() const
{
    return source() ? source()->typedAs<TimeSourceRecord>() : nullptr;
}

std::u16string CDlgChildTime::format(std::u16string_view entry, const ds::DateTime& t) const
{
    return ds::formatTime(entry, t);
}

std::array<QString, 3> CDlgChildTime::unitNames() const
{
    return {LangText(30639), LangText(30640), LangText(30641)};
}

} // namespace tk
