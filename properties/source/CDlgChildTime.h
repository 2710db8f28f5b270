#pragma once
// The page of a time source: its format and its shift in hours, minutes or seconds.

#include "properties/source/CDlgChildDateTime.h"

namespace tk {

class CDlgChildTime : public CDlgChildDateTime
{
    Q_OBJECT
public:
    explicit CDlgChildTime(const DataSourcePageContext& context, QWidget* parent = nullptr);

protected:
    ByteRecord<1716>* record() const override;
    std::u16string format(std::u16string_view entry, const ds::DateTime& t) const override;
    std::array<QString, 3> unitNames() const override;
};

} // namespace tk
