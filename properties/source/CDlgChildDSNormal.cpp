#include "properties/source/CDlgChildDSNormal.h"

#include "app/controls/CEditEx.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace tk {

using namespace sourcepage;

CDlgChildDSNormal::CDlgChildDSNormal(QWidget* parent)
    : ProcessingPage(parent),
      prefix_(textEdit("1035", DataSourceRecord::Prefix, kAffixUnits)),
      suffix_(textEdit("1034", DataSourceRecord::Suffix, kAffixUnits)),
      upper_(check("1032", DataSourceRecord::UpperCase)),
      lower_(check("1033", DataSourceRecord::LowerCase)), prefixLabel_(new QLabel(this)),
      suffixLabel_(new QLabel(this))
{
    auto* form = new QFormLayout(this);
    form->addRow(prefixLabel_, prefix_);
    form->addRow(suffixLabel_, suffix_);
    form->addRow(upper_);
    form->addRow(lower_);
    // Upper and lower case exclude each other.
    connect(upper_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && writable())
            lower_->setChecked(false);
    });
    connect(lower_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && writable())
            upper_->setChecked(false);
    });
    applyTexts();
}

void CDlgChildDSNormal::load(const DataSourceRecord& r)
{
    prefix_->setText(toQt(r.get(DataSourceRecord::Prefix)));
    suffix_->setText(toQt(r.get(DataSourceRecord::Suffix)));
    upper_->setChecked(r.get(DataSourceRecord::UpperCase) != 0);
    lower_->setChecked(r.get(DataSourceRecord::LowerCase) != 0);
}

void CDlgChildDSNormal::applyTexts()
{
    prefixLabel_->setText(LangText(32006));
    suffixLabel_->setText(LangText(32007));
    upper_->setText(LangText(32008));
    lower_->setText(LangText(32009));
}

} // namespace tk
