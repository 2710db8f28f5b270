/*
 * Adapts DbFilePage to Excel workbooks; applyTexts() sets the label after the base version has
 * run, so this caption is the one that stays.
 */
#include "properties/database/CDlgChildExcelSelectFile.h"

#include "platform/language/Language.h"

#include <QLabel>

namespace tk {

CDlgChildExcelSelectFile::CDlgChildExcelSelectFile(QWidget* parent)
    : DbFilePage(1012, 1033, 1032, 1035, parent)
{
    applyTexts();
}

QString CDlgChildExcelSelectFile::fileFilter() const
{
    return LangText(50105);
}

void CDlgChildExcelSelectFile::applyTexts()
{
    DbFilePage::applyTexts();
    label_->setText(LangText(50043));
}

} // namespace tk
