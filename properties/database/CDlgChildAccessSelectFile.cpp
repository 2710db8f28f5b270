/*
 * Adapts DbFilePage to Access files with its own filter and caption; the constructor calls
 * applyTexts() because the base constructor cannot reach this override.
 */
#include "properties/database/CDlgChildAccessSelectFile.h"

#include "platform/language/Language.h"

#include <QLabel>

namespace tk {

CDlgChildAccessSelectFile::CDlgChildAccessSelectFile(QWidget* parent)
    : DbFilePage(1012, 1033, 1032, 1035, parent)
{
    applyTexts();
}

QString CDlgChildAccessSelectFile::fileFilter() const
{
    return LangText(50107);
}

void CDlgChildAccessSelectFile::applyTexts()
{
    DbFilePage::applyTexts();
    label_->setText(LangText(50043));
}

} // namespace tk
