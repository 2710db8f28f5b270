/*
 * Builds the check, length and side controls for whichever record fields the derived page names in
 * its Fields. The check and the length write through handlers made by the base class, while the
 * side has its own handler here.
 */
#include "properties/source/LengthLimitPage.h"

#include "app/controls/CSpinEditEx.h"
#include "platform/language/Language.h"
#include "properties/source/SourcePageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace tk {

using namespace sourcepage;

// applyTexts() is not called here because it needs applyLimitTexts(), which is still pure virtual
// during this constructor.
LengthLimitPage::LengthLimitPage(const Fields& fields, QWidget* parent)
    : ProcessingPage(parent), fields_(fields), on_(check(fields.checkId, fields.on)),
      length_(lengthSpin(fields.spinId, fields.length)), side_(new QComboBox(this)),
      lengthLabel_(new QLabel(this)), sideLabel_(new QLabel(this)), form_(new QFormLayout(this))
{
    side_->setObjectName(fields.sideId);
    // The two empty entries must exist before applyTexts(), since setItemText() does not add rows.
    side_->addItem(QString());
    side_->addItem(QString());
    form_->addRow(on_);
    form_->addRow(lengthLabel_, length_);
    form_->addRow(sideLabel_, side_);
    connect(side_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (DataSourceRecord* r = writable(); r && index >= 0)
            r->set(fields_.side, index);
    });
}

void LengthLimitPage::load(const DataSourceRecord& r)
{
    on_->setChecked(r.get(fields_.on) != 0);
    length_->SetText(decimal(r.get(fields_.length)));
    const int side = r.get(fields_.side);
    // A stored side such as 5 shows as no selection, and the handler ignores the resulting -1.
    side_->setCurrentIndex(side == 0 || side == 1 ? side : -1);
}

void LengthLimitPage::applyTexts()
{
    applyLimitTexts(on_, lengthLabel_, sideLabel_);
    side_->setItemText(0, LangText(40213));
    side_->setItemText(1, LangText(40214));
}

} // namespace tk
