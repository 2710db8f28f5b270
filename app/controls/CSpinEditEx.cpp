/*
 * Joins an edit, a unit label and two arrow buttons into one control that keeps no number of its
 * own. Arrow clicks and text changes go through report() to the parent widget, which writes a new
 * value back with SetText; if that alters the text, it causes a further report. Reading can do the
 * same, because GetIntValue and GetFloatValue may put a corrected text into the edit.
 */
#include "app/controls/CSpinEditEx.h"

#include "app/controls/CEditEx.h"
#include "app/controls/CStaticEx.h"
#include "app/controls/SpinValue.h"
#include "platform/win/Message.h"

#include <QPalette>
#include <QToolButton>

#include <algorithm>

namespace tk {

// spin_ has to be declared before up_ and down_: members are initialised in declaration order, and
// both arrows take it as parent.
CSpinEditEx::CSpinEditEx(int controlId, QWidget* parent)
    : QWidget(parent), id_(controlId), edit_(new CEditEx(this)), unit_(new CStaticEx(this)),
      spin_(new QWidget(this)), up_(new QToolButton(spin_)), down_(new QToolButton(spin_))
{
    edit_->setObjectName(QString::number(kEditId));
    unit_->setObjectName(QString::number(kUnitId));
    spin_->setObjectName(QString::number(kSpinId));
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));

    QPalette white = edit_->palette();
    white.setColor(QPalette::Base, Qt::white);
    edit_->setPalette(white);
    unit_->setAlignment(Qt::AlignHCenter);
    unit_->setFillColor(CStaticEx::Normal, 0xFFFFFF);
    unit_->setFillColor(CStaticEx::Hover, 0xFFFFFF);
    unit_->setFillColor(CStaticEx::Pressed, 0xFFFFFF);

    for (QToolButton* b : {up_, down_}) {
        // A held arrow emits clicked repeatedly, so the parent gets one report per step.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { report(win::WM_SPINEDIT_UP); });
    connect(down_, &QToolButton::clicked, this, [this] { report(win::WM_SPINEDIT_DOWN); });
    // Every change of the text, the program's own included: pages apply their
    // limits when a step has written the new value.
    connect(edit_, &QLineEdit::textChanged, this, [this] { report(win::WM_SPINEDIT_CHANGED); });
    setFocusProxy(edit_);
    layOut();
}

void CSpinEditEx::report(unsigned message)
{
    win::SendMessage(parentWidget(), message, win::WParam(id_), 0);
}

void CSpinEditEx::SetText(const QString& text)
{
    edit_->setText(text);
    edit_->setCursorPosition(int(edit_->text().size()));
}

QString CSpinEditEx::text() const
{
    return edit_->text();
}

void CSpinEditEx::RecalcLayout()
{
    unitWidth_ = unit_->GetTextWidth();
    layOut();
    unit_->update();
}

void CSpinEditEx::layOut()
{
    const int w = width(), h = height();
    // Width 100 with a unit of 30 gives the edit 50, the label 30 and the arrows 20. At width 40
    // the label is cut to 20 and the edit gets 0.
    const int unit = std::min(unitWidth_, std::max(0, w - kSpinWidth));
    edit_->setGeometry(0, 0, std::max(0, w - unit - kSpinWidth), h);
    unit_->setGeometry(w - unit - kSpinWidth, 0, unit, h);
    spin_->setGeometry(w - kSpinWidth, 0, kSpinWidth, h);
    up_->setGeometry(0, 0, kSpinWidth, h / 2);
    // The lower arrow takes the odd pixel: height 25 splits into 12 and 13.
    down_->setGeometry(0, h / 2, kSpinWidth, h - h / 2);
}

void CSpinEditEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void CSpinEditEx::Enable(bool on)
{
    edit_->setEnabled(on);
    spin_->setEnabled(on);
    edit_->update();
    spin_->update();
}

int CSpinEditEx::GetIntValue(int minimum)
{
    // The value is fixed before the rewrite, so a parent reacting to the change report cannot
    // alter the result.
    auto r = ReadSpinInt(edit_->text().toStdU16String(), minimum);
    if (r.rewrite)
        SetText(QString::fromStdU16String(*r.rewrite));
    return r.value;
}

float CSpinEditEx::GetFloatValue(int decimals)
{
    auto r = ReadSpinFloat(edit_->text().toStdU16String(), decimals);
    if (r.rewrite)
        SetText(QString::fromStdU16String(*r.rewrite));
    return r.value;
}

} // namespace tk
