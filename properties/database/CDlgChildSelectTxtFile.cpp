/*
 * Configures DbFilePage for a text file: it supplies the filter the wizard's browse passes to the
 * file chooser, and sets its own texts after the base's.
 */
#include "properties/database/CDlgChildSelectTxtFile.h"

#include "platform/language/Language.h"

#include <QLabel>
#include <QPushButton>

namespace tk {

CDlgChildSelectTxtFile::CDlgChildSelectTxtFile(QWidget* parent)
    : DbFilePage(1087, 1090, 1088, 0, parent)
{
    applyTexts();
}

QString CDlgChildSelectTxtFile::fileFilter() const
{
    return LangText(50106);
}

void CDlgChildSelectTxtFile::applyTexts()
{
    DbFilePage::applyTexts();
    label_->setText(LangText(50043));
    browseButton()->setText(LangText(50062));
}

} // namespace tk
