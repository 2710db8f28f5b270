/*
 * Shows four measures of a shape record in spin edits and writes each one back when its spin edit
 * reports a change. load() and spinChanged() are mirror images over the same fields, and the
 * radius takes part only when the page was built with it. Ellipse records go through the
 * rectangle's field definitions as well.
 */
#include "properties/attrib/CDlgChildBox.h"

#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/EditFilter.h"
#include "app/controls/SpinValue.h"
#include "platform/language/Language.h"
#include "platform/records/AttributeRecords.h"

#include <QGridLayout>
#include <QLabel>

namespace tk {
namespace {

// The page addresses an ellipse's record by BoxAttributeRecord's fields, so a layout change in one
// of the two records must stop the build here instead of writing to the wrong bytes.
static_assert(BoxAttributeRecord::Thickness.offset == EllipseAttributeRecord::Thickness.offset);
static_assert(BoxAttributeRecord::Radius.offset == EllipseAttributeRecord::Radius.offset);
static_assert(BoxAttributeRecord::Width.offset == EllipseAttributeRecord::Width.offset);
static_assert(BoxAttributeRecord::kSize == EllipseAttributeRecord::kSize);

void showValue(CSpinEditEx& spin, float value)
{
    // The 2 matches the argument of GetFloatValue() in spinChanged(), so a value is shown and read
    // back with the same setting.
    spin.SetText(QString::fromStdU16String(FormatSpinFloat(value, 2)));
}

} // namespace

CDlgChildBox::CDlgChildBox(ShapeRecordBytes& record, bool withRadius, QWidget* parent)
    : CAttribPage(parent), record_(record), withRadius_(withRadius)
{
    width_ = makeSpin(kWidthId, int(InputMode::SignedDecimal));
    height_ = makeSpin(kHeightId, int(InputMode::SignedDecimal));
    lineWidth_ = makeSpin(kLineWidthId, int(InputMode::SignedDecimal));
    radius_ = makeSpin(kRadiusId, int(InputMode::SignedDecimal));
    for (int i = 0; i < 6; ++i)
        labels_[i] = make<QLabel>(1103 + i);
    // Without a radius the spin edit and its label still exist and are just hidden, which lets the
    // layout and applyTexts() treat the four rows alike with no null checks.
    radius_->setVisible(withRadius_);
    labels_[3]->setVisible(withRadius_);

    auto* grid = new QGridLayout(this);
    CSpinEditEx* spins[4] = {width_, height_, lineWidth_, radius_};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(labels_[i], i, 0);
        grid->addWidget(spins[i], i, 1);
    }
    // The colours are named but not edited here.
    grid->addWidget(labels_[4], 4, 0);
    grid->addWidget(labels_[5], 5, 0);
    grid->setRowStretch(6, 1);
    // Called from a constructor, these virtual calls reach this class's own versions, not those of
    // a class derived from it.
    applyTexts();
    reload();
}

void CDlgChildBox::applyTexts()
{
    labels_[0]->setText(LangText(32100));
    labels_[1]->setText(LangText(32101));
    labels_[2]->setText(LangText(32102));
    labels_[3]->setText(LangText(32103));
    labels_[4]->setText(LangText(32104));
    labels_[5]->setText(LangText(32105));
    for (CSpinEditEx* spin : {width_, height_, lineWidth_, radius_}) {
        spin->unitLabel()->setText(LangText(30006));
        spin->RecalcLayout();
    }
}

void CDlgChildBox::load()
{
    showValue(*width_, record_.get(BoxAttributeRecord::Width));
    showValue(*height_, record_.get(BoxAttributeRecord::Height));
    showValue(*lineWidth_, record_.get(BoxAttributeRecord::Thickness));
    if (withRadius_)
        showValue(*radius_, record_.get(BoxAttributeRecord::Radius));
}

void CDlgChildBox::spinChanged(int id)
{
    switch (id) {
    case kWidthId:
        record_.set(BoxAttributeRecord::Width, width_->GetFloatValue(2));
        break;
    case kHeightId:
        record_.set(BoxAttributeRecord::Height, height_->GetFloatValue(2));
        break;
    case kLineWidthId:
        record_.set(BoxAttributeRecord::Thickness, lineWidth_->GetFloatValue(2));
        break;
    case kRadiusId:
        // Keeps a report from the hidden spin edit from changing the record or raising
        // recordEdited().
        if (!withRadius_)
            return;
        record_.set(BoxAttributeRecord::Radius, radius_->GetFloatValue(2));
        break;
    default:
        return;
    }
    emit recordEdited();
}

} // namespace tk
