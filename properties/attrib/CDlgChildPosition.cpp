/*
 * Shows a component's left, top and angle and passes changes to the manager's setters. load
 * converts radians to degrees, and spinChanged converts them back before it emits recordEdited.
 */
#include "properties/attrib/CDlgChildPosition.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CSpinEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/SpinValue.h"
#include "model/components/ComponentManager.h"
#include "platform/language/Language.h"

#include <QGridLayout>
#include <QLabel>

namespace tk {
namespace {

// Used in both directions, so that degrees typed in and shown again agree.
constexpr float kPi = 3.1415926f;
// The inner edit's text is read up to this many characters.
constexpr int kMaxNumberText = 100;

// Takes the number from the edit's text, cut to kMaxNumberText characters before parsing.
float readNumber(const CSpinEditEx& spin)
{
    return ParseLeadingDecimal(spin.text().left(kMaxNumberText).toStdU16String());
}

} // namespace

CDlgChildPosition::CDlgChildPosition(CComponentManager& manager, QWidget* parent)
    : CAttribPage(parent), manager_(manager)
{
    positionGroup_ = make<QLabel>(1055);
    rotationGroup_ = make<QLabel>(1056);
    angleLabel_ = make<QLabel>(1057);
    xLabel_ = make<QLabel>(1058);
    yLabel_ = make<QLabel>(1059);
    // Left takes unsigned input, while top and angle also allow a minus sign.
    x_ = makeSpin(kXId, int(InputMode::UnsignedDecimal));
    y_ = makeSpin(kYId, int(InputMode::SignedDecimal));
    angle_ = makeSpin(kAngleId, int(InputMode::SignedDecimal));

    auto* grid = new QGridLayout(this);
    grid->addWidget(positionGroup_, 0, 0, 1, 2);
    grid->addWidget(xLabel_, 1, 0);
    grid->addWidget(x_, 1, 1);
    grid->addWidget(yLabel_, 2, 0);
    grid->addWidget(y_, 2, 1);
    grid->addWidget(rotationGroup_, 3, 0, 1, 2);
    grid->addWidget(angleLabel_, 4, 0);
    grid->addWidget(angle_, 4, 1);
    grid->setRowStretch(5, 1);
    applyTexts();
    reload();
}

void CDlgChildPosition::applyTexts()
{
    positionGroup_->setText(LangText(30400));
    rotationGroup_->setText(LangText(30401));
    angleLabel_->setText(LangText(30402));
    xLabel_->setText(LangText(30403));
    yLabel_->setText(LangText(30404));
    x_->unitLabel()->setText(LangText(30006));
    y_->unitLabel()->setText(LangText(30006));
    x_->RecalcLayout();
    y_->RecalcLayout();
    // The angle is not a length, so it gets no text from 30006, but its layout is still
    // recalculated.
    angle_->RecalcLayout();
}

void CDlgChildPosition::load()
{
    x_->SetText(QString::fromStdU16String(FormatSpinFloat(manager_.GetLeft(), 2)));
    y_->SetText(QString::fromStdU16String(FormatSpinFloat(manager_.GetTop(), 2)));
    // Rounding affects the display alone; the manager keeps its exact angle until the spin
    // changes.
    angle_->SetText(QString::fromStdU16String(FormatSpinFloat(manager_.GetAngle() * 180 / kPi, 1)));
}

void CDlgChildPosition::spinChanged(int id)
{
    switch (id) {
    case kXId:
        manager_.SetLeft(readNumber(*x_));
        break;
    case kYId:
        manager_.SetTop(readNumber(*y_));
        break;
    case kAngleId:
        // An entry of 90 becomes 90 * 3.1415926 / 180, about 1.5708 radians.
        manager_.SetAngle(readNumber(*angle_) * kPi / 180);
        break;
    default:
        // An unknown id leaves before the signal, as nothing was stored.
        return;
    }
    emit recordEdited();
}

} // namespace tk
