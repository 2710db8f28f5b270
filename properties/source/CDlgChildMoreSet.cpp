/*
 * Hosts the four processing pages as tabs and hands them one shared record. bind() passes the
 * record to all of the pages, and choosing a tab reloads its page, so edits made on another tab
 * show up there.
 */
#include "properties/source/CDlgChildMoreSet.h"

#include "platform/language/Language.h"
#include "properties/source/CDlgChildDSMaxLimit.h"
#include "properties/source/CDlgChildDSMinLimit.h"
#include "properties/source/CDlgChildDSNormal.h"
#include "properties/source/CDlgChildDSTrim.h"

#include <QEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tk {

CDlgChildMoreSet::CDlgChildMoreSet(QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), normal_(new CDlgChildDSNormal(tabs_)),
      trim_(new CDlgChildDSTrim(tabs_)), max_(new CDlgChildDSMaxLimit(tabs_)),
      min_(new CDlgChildDSMinLimit(tabs_))
{
    setObjectName("1232");
    // applyTexts() titles the tabs by index, so this order and the one there must match. Adding
    // the first tab already emits currentChanged, but the handler is connected only afterwards.
    tabs_->addTab(normal_, QString());
    tabs_->addTab(trim_, QString());
    tabs_->addTab(max_, QString());
    tabs_->addTab(min_, QString());
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(tabs_);
    // A tab shows the record as it is when it is chosen.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // With no current tab the index is -1 and widget() returns null, which the cast passes on
        // as null.
        if (auto* page = qobject_cast<ProcessingPage*>(tabs_->widget(index)))
            page->reload();
    });
    applyTexts();
}

// A null record is passed on too, so that no page keeps the previous pointer.
void CDlgChildMoreSet::bind(DataSourceRecord* record)
{
    record_ = record;
    for (ProcessingPage* p : std::initializer_list<ProcessingPage*>{normal_, trim_, max_, min_})
        p->bind(record);
}

void CDlgChildMoreSet::applyTexts()
{
    tabs_->setTabText(0, LangText(30621));
    tabs_->setTabText(1, LangText(30622));
    tabs_->setTabText(2, LangText(30623));
    tabs_->setTabText(3, LangText(30624));
}

void CDlgChildMoreSet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
