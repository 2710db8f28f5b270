/*
 * Supplies the date-specific parts that CDlgChildDateTime calls back for: the typed record, the
 * formatter and the unit names.
 */
#include "properties/source/CDlgChildDate.h"

#include "platform/language/Language.h"
#include "properties/source/DateTimeFormats.h"

namespace tk {

CDlgChildDate::CDlgChildDate(const DataSourcePageContext& context, QWidget* parent)
    : CDlgChildDateTime(1103, sourcepage::kDateFormats, context, parent)
{
    // These two calls reach format() and unitNames(), which are pure virtual until the base
    // constructor has finished.
    refreshExamples();
    applyTexts();
}

ByteRecord<1716>* CDlgChildDate::record() const
{
    return source() ? source()->typedAs<DateSourceRecord>() : nullptr;
}

std::u16string CDlgChildDate::format(std::u16string_view entry, const ds::DateTime& t) const
{
    return ds::formatDate(entry, t);
}

std::array<QString, 3> CDlgChildDate::unitNames() const
{
    return {LangText(30636), LangText(30637), LangText(30638)};
}

} // namespace tk
