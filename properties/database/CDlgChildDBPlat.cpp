/*
 * Lays out one radio button per platform and reports the user's choice by button id. The id serves
 * as object name, group id and signal argument alike, so button() can find a button by its number.
 */
#include "properties/database/CDlgChildDBPlat.h"

#include "platform/language/Language.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tk {

CDlgChildDBPlat::CDlgChildDBPlat(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), group_(new QButtonGroup(this)),
      note_(new QLabel(this))
{
    label_->setObjectName(QStringLiteral("1001"));
    note_->setObjectName(QStringLiteral("platformNote"));
    note_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    for (int id = kFirstButton; id <= kLastButton; ++id) {
        auto* b = new QRadioButton(this);
        b->setObjectName(QString::number(id));
        group_->addButton(b, id);
        layout->addWidget(b);
    }
    layout->addWidget(note_);
    layout->addStretch();
    // Only a click emits idClicked, so a button checked from code does not raise platformChosen.
    connect(group_, &QButtonGroup::idClicked, this, &CDlgChildDBPlat::platformChosen);
    applyTexts();
}

QRadioButton* CDlgChildDBPlat::button(int id) const
{
    return qobject_cast<QRadioButton*>(group_->button(id));
}

int CDlgChildDBPlat::checkedButton() const
{
    // -1 while no button is checked.
    return group_->checkedId();
}

void CDlgChildDBPlat::check(int id)
{
    // An id outside 1016 to 1023 finds no button and changes nothing.
    if (QRadioButton* b = button(id)) {
        // Keeps the group from emitting idToggled for this change.
        const QSignalBlocker blocker(group_);
        b->setChecked(true);
    }
}

void CDlgChildDBPlat::applyTexts()
{
    label_->setText(LangText(50018));
    // Text ids do not run parallel to button ids: 1016 takes 50011 and 1017 takes 50010. The
    // buttons must exist by now, since the results are not checked for null.
    button(1016)->setText(LangText(50011));
    button(1017)->setText(LangText(50010));
    button(1018)->setText(LangText(50012));
    button(1019)->setText(LangText(50013));
    button(1020)->setText(LangText(50014));
    button(1021)->setText(LangText(50015));
    button(1022)->setText(LangText(50016));
    button(1023)->setText(LangText(50017));
}

void CDlgChildDBPlat::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
