#include "properties/source/CDlgChildDSMaxLimit.h"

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

CDlgChildDSMaxLimit::CDlgChildDSMaxLimit(QWidget* parent)
    : ProcessingPage(parent), on_(check("1042", DataSourceRecord::MaxLengthOn)),
      length_(lengthSpin(1043, DataSourceRecord::MaxLength)), side_(new QComboBox(this)),
      lengthLabel_(new QLabel(this)), sideLabel_(new QLabel(this))
{
    side_->setObjectName("1044");
    side_->addItem(QString());
    side_->addItem(QString());
    auto* form = new QFormLayout(this);
    form->addRow(on_);
    form->addRow(lengthLabel_, length_);
    form->addRow(sideLabel_, side_);
    connect(side_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (DataSourceRecord* r = writable(); r && index >= 0)
            r->set(DataSourceRecord::MaxKeepSide, index);
    });
    applyTexts();
}

void CDlgChildDSMaxLimit::load(const DataSourceRecord& r)
{
    on_->setChecked(r.get(DataSourceRecord::MaxLengthOn) != 0);
    length_->SetText(decimal(r.get(DataSourceRecord::MaxLength)));
    const int side = r.get(DataSourceRecord::MaxKeepSide);
    side_->setCurrentIndex(side == 0 || side == 1 ? side : -1);
}

void CDlgChildDSMaxLimit::applyTexts()
{
    on_->setText(LangText(40206));
    lengthLabel_->setText(LangText(40207));
    sideLabel_->setText(LangText(40208));
    side_->setItemText(0, LangText(40213));
    side_->setItemText(1, LangText(40214));
}

} // namespace tk
