/*
 * Configures DbFilePage for an ODBC source; applyTexts lets the base write its texts first, then
 * sets the label.
 */
#include "properties/database/CDlgChildOdbcSource.h"

#include "platform/language/Language.h"

#include <QLabel>

namespace tk {

CDlgChildOdbcSource::CDlgChildOdbcSource(QWidget* parent) : DbFilePage(1012, 1033, 0, 1035, parent)
{
    applyTexts();
}

void CDlgChildOdbcSource::applyTexts()
{
    DbFilePage::applyTexts();
    label_->setText(LangText(50060));
}

} // namespace tk
