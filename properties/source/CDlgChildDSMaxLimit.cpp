#include "properties/source/CDlgChildDSMaxLimit.h"

#include "platform/language/Language.h"

#include <QCheckBox>
#include <QLabel>

namespace tk {

CDlgChildDSMaxLimit::CDlgChildDSMaxLimit(QWidget* parent)
    : LengthLimitPage({"1042", DataSourceRecord::MaxLengthOn, 1043, DataSourceRecord::MaxLength,
                       "1044", DataSourceRecord::MaxKeepSide},
                      parent)
{
    applyTexts();
}

void CDlgChildDSMaxLimit::applyLimitTexts(QCheckBox* on, QLabel* length, QLabel* side)
{
    on->setText(LangText(40206));
    length->setText(LangText(40207));
    side->setText(LangText(40208));
}

} // namespace tk
