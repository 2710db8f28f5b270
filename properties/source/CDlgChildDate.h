#pragma once
// The page of a date source: its format and its shift in years, months or days.

#include "properties/source/CDlgChildDateTime.h"

namespace tk {

class CDlgChildDate : public CDlgChildDateTime
{
    Q_OBJECT
public:
    explicit CDlgChildDate(const DataSourcePageContext& context, QWidget* parent = nullptr);

protected:
    ByteRecord<1716>* record() const override;
    std::u16string format(std::u16string_view entry, const ds::DateTime& t) const override;
    std::array<QString, 3> unitNames() const override;
};

} // namespace tk
