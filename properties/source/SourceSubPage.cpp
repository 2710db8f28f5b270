/*
 * Keeps the bound source and runs load() under the loading flag, even for null, so that a page can
 * clear itself.
 */
#include "properties/source/SourceSubPage.h"

#include <QEvent>

namespace tk {

SourceSubPage::SourceSubPage(QWidget* parent) : QWidget(parent) {}

void SourceSubPage::bind(DataSource* source)
{
    source_ = source;
    loading_ = true;
    load();
    loading_ = false;
}

void SourceSubPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
