#include "properties/source/CDlgChildDSMinLimit.h"

#include "app/controls/CEditEx.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace tk {

CDlgChildDSMinLimit::CDlgChildDSMinLimit(QWidget* parent)
    : LengthLimitPage({"1040", DataSourceRecord::MinLengthOn, 1041, DataSourceRecord::MinLength,
                       "1038", DataSourceRecord::MinFillSide},
                      parent),
      fill_(textEdit("1039", DataSourceRecord::FillText, kFillUnits)), fillLabel_(new QLabel(this))
{
    form()->addRow(fillLabel_, fill_);
    applyTexts();
}

void CDlgChildDSMinLimit::load(const DataSourceRecord& r)
{
    LengthLimitPage::load(r);
    fill_->setText(sourcepage::toQt(r.get(DataSourceRecord::FillText)));
}

void CDlgChildDSMinLimit::applyLimitTexts(QCheckBox* on, QLabel* length, QLabel* side)
{
    on->setText(LangText(40209));
    length->setText(LangText(40210));
    side->setText(LangText(40211));
    fillLabel_->setText(LangText(40212));
}

} // namespace tk
