/*
 * Offers text layouts as radio buttons built from one table, and stores the chosen style in the
 * text record before it emits recordEdited.
 */
#include "properties/attrib/CDlgChildTextStyle.h"

#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {

// The row position is shared with radios_ and with the indexes in applyTexts, so a reordered row
// must be moved there too.
const std::array<CDlgChildTextStyle::Button, 8> CDlgChildTextStyle::kButtons = {{
    {1070, 30700, kStyleLine, true},
    {1073, 30701, kStyleLineSpaced, true},
    {1074, 30702, kStyleLineFill, true},
    {1071, 30703, kStyleColumn, true},
    {1075, 30704, kStyleColumnSpaced, true},
    {1076, 30705, kStyleColumnFill, true},
    {1077, 30706, kStyleParagraph, false},
    {kArcButtonId, 30707, kStyleArc, false},
}};

CDlgChildTextStyle::CDlgChildTextStyle(TextAttributeRecord& record, QWidget* parent)
    : CAttribPage(parent), record_(record), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    prompt_ = make<QLabel>(1078);
    layout->addWidget(prompt_);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        radios_[i] = make<QRadioButton>(kButtons[i].id);
        radios_[i]->setVisible(kButtons[i].shown);
        // The group id is the style, not the control id, so idClicked delivers the value to store:
        // button 1071 reports 4.
        group_->addButton(radios_[i], kButtons[i].style);
        layout->addWidget(radios_[i]);
    }
    layout->addStretch();
    connect(group_, &QButtonGroup::idClicked, this, [this](int style) {
        // A click on the arc button changes nothing in the record and sends no signal.
        if (style == kStyleArc)
            return;
        record_.set(TextAttributeRecord::Style, style);
        emit recordEdited();
    });
    applyTexts();
    reload();
}

void CDlgChildTextStyle::applyTexts()
{
    prompt_->setText(LangText(30708));
    radios_[0]->setText(LangText(30700));
    radios_[1]->setText(LangText(30701));
    radios_[2]->setText(LangText(30702));
    radios_[3]->setText(LangText(30703));
    radios_[4]->setText(LangText(30704));
    radios_[5]->setText(LangText(30705));
    radios_[6]->setText(LangText(30706));
    radios_[7]->setText(LangText(30707));
}

void CDlgChildTextStyle::load()
{
    // The stored style can be passed on as it is, because it is also the group id.
    checkOnly(*group_, record_.get(TextAttributeRecord::Style));
}

} // namespace tk
