/*
 * Sets the shared stepping texts through the given widgets; every pointer must be set.
 */
#include "properties/SteppingTexts.h"

#include "platform/language/Language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace tk {

void ApplySteppingTexts(const SteppingTextWidgets& w)
{
    w.direction->setText(LangText(30414));
    w.step->setText(LangText(30415));
    w.frequency->setText(LangText(30416));
    w.resetLimit->setText(LangText(30419));
    w.resetValue->setText(LangText(30420));
    w.autoReset->setText(LangText(30418));
    // The box must already hold two entries, as setItemText does not add missing ones.
    w.directionBox->setItemText(0, LangText(30598));
    w.directionBox->setItemText(1, LangText(30599));
}

} // namespace tk
