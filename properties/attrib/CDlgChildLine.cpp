/*
 * Edits a line record through six spin edits and a dash check box. Two parallel tables tie each
 * spin id to its record field, and load and spinChanged both use the position in them to find the
 * matching spin. User changes go straight into the referenced record, followed by recordEdited.
 */
#include "properties/attrib/CDlgChildLine.h"

#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/EditFilter.h"
#include "app/controls/SpinValue.h"
#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include <cmath>

namespace tk {
namespace {

// Spin edits in their order on the page, with the field each one edits.
constexpr int kIds[6] = {CDlgChildLine::kStartXId, CDlgChildLine::kStartYId,
                         CDlgChildLine::kEndXId,   CDlgChildLine::kEndYId,
                         CDlgChildLine::kLengthId, CDlgChildLine::kLineWidthId};
// Entry i must describe the same value as entry i of kIds; a change in one table needs the same
// change in the other and in the label order of applyTexts.
constexpr F32Field kFields[6] = {LineAttributeRecord::Left,   LineAttributeRecord::Top,
                                 LineAttributeRecord::Right,  LineAttributeRecord::Bottom,
                                 LineAttributeRecord::length, LineAttributeRecord::Thickness};

} // namespace

CDlgChildLine::CDlgChildLine(LineAttributeRecord& record, QWidget* parent)
    : CAttribPage(parent), record_(record)
{
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 6; ++i) {
        spins_[i] = makeSpin(kIds[i], int(InputMode::SignedDecimal));
        labels_[i] = make<QLabel>(0);
        labels_[i]->setObjectName(QString());
        // The table position is also the grid row, which leaves row 6 for the check box and row 7
        // for the stretch.
        grid->addWidget(labels_[i], i, 0);
        grid->addWidget(spins_[i], i, 1);
    }
    dash_ = make<QCheckBox>(1037);
    grid->addWidget(dash_, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    // clicked is not sent by setChecked, so load can set the box without writing to the record.
    connect(dash_, &QCheckBox::clicked, this, [this](bool on) {
        record_.set(LineAttributeRecord::VisualLine, on ? 1 : 0);
        emit recordEdited();
    });
    applyTexts();
    reload();
}

void CDlgChildLine::applyTexts()
{
    labels_[0]->setText(LangText(31004));
    labels_[1]->setText(LangText(31005));
    labels_[2]->setText(LangText(31006));
    labels_[3]->setText(LangText(31007));
    labels_[4]->setText(LangText(31008));
    // The text numbers do not follow the rows here: 31010 belongs to the line width, 31009 to the
    // dash box.
    labels_[5]->setText(LangText(31010));
    dash_->setText(LangText(31009));
    for (CSpinEditEx* spin : spins_) {
        spin->unitLabel()->setText(LangText(30006));
        spin->RecalcLayout();
    }
}

void CDlgChildLine::load()
{
    // Ends at (10, 10) and (40, 50) give dx 30 and dy 40, so the length shown is 50. Squaring
    // makes the direction irrelevant.
    const float dx =
        record_.get(LineAttributeRecord::Right) - record_.get(LineAttributeRecord::Left);
    const float dy =
        record_.get(LineAttributeRecord::Bottom) - record_.get(LineAttributeRecord::Top);
    for (int i = 0; i < 6; ++i) {
        // The length shown is the distance of the end points.
        const float v =
            kIds[i] == kLengthId ? std::sqrt(dx * dx + dy * dy) : record_.get(kFields[i]);
        spins_[i]->SetText(QString::fromStdU16String(FormatSpinFloat(v, 2)));
    }
    dash_->setChecked(record_.get(LineAttributeRecord::VisualLine) == 1);
}

void CDlgChildLine::spinChanged(int id)
{
    // Id 1119 matches at position 5 and writes Thickness. An id that is not in the table falls
    // through without a signal.
    for (int i = 0; i < 6; ++i)
        if (kIds[i] == id) {
            record_.set(kFields[i], spins_[i]->GetFloatValue(2));
            emit recordEdited();
            return;
        }
}

} // namespace tk
