#include "properties/source/CDlgChildDSMinLimit.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace tk {

using namespace sourcepage;

CDlgChildDSMinLimit::CDlgChildDSMinLimit(QWidget* parent)
    : ProcessingPage(parent), on_(check("1040", DataSourceRecord::MinLengthOn)),
      length_(lengthSpin(1041, DataSourceRecord::MinLength)), side_(new QComboBox(this)),
      lengthLabel_(new QLabel(this)), sideLabel_(new QLabel(this)),
      fill_(textEdit("1039", DataSourceRecord::FillText, kFillUnits)), fillLabel_(new QLabel(this))
{
    side_->setObjectName("1038");
    side_->addItem(QString());
    side_->addItem(QString());
    auto* form = new QFormLayout(this);
    form->addRow(on_);
    form->addRow(lengthLabel_, length_);
    form->addRow(sideLabel_, side_);
    form->addRow(fillLabel_, fill_);
    connect(side_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (DataSourceRecord* r = writable(); r && index >= 0)
            r->set(DataSourceRecord::MinFillSide, index);
    });
    applyTexts();
}

void CDlgChildDSMinLimit::load(const DataSourceRecord& r)
{
    on_->setChecked(r.get(DataSourceRecord::MinLengthOn) != 0);
    length_->SetText(decimal(r.get(DataSourceRecord::MinLength)));
    const int side = r.get(DataSourceRecord::MinFillSide);
    side_->setCurrentIndex(side == 0 || side == 1 ? side : -1);
    fill_->setText(toQt(r.get(DataSourceRecord::FillText)));
}

void CDlgChildDSMinLimit::applyTexts()
{
    on_->setText(LangText(40209));
    lengthLabel_->setText(LangText(40210));
    sideLabel_->setText(LangText(40211));
    side_->setItemText(0, LangText(40213));
    side_->setItemText(1, LangText(40214));
    fillLabel_->setText(LangText(40212));
}

} // namespace tk
