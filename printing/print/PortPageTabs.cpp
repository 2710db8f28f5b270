/*
 * Keeps a tab bar, a stack of three pages and the block's port kind in step. The constructor reads
 * the kind to pick the opening tab; from then on each tab change goes through showPort(), which
 * turns the page and stores the kind.
 */
#include "printing/print/PortPageTabs.h"

#include "platform/language/Language.h"
#include "printing/print/CDlgChildComPrint.h"
#include "printing/print/CDlgChildNetPrint.h"
#include "printing/print/CDlgChildUsbPrint.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tk {

PortPageTabs::PortPageTabs(int tabsId, PrintSettingsBlock* block, ConnectedPrinters* printers,
                           std::vector<std::int32_t> serialPorts, PageMessage showMessage,
                           QWidget* parent)
    : QWidget(parent), block_(block)
{
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QString::number(tabsId));
    pages_ = new QStackedWidget(this);
    usb_ = new CDlgChildUsbPrint(block_, printers, pages_);
    net_ = new CDlgChildNetPrint(block_, std::move(showMessage), pages_);
    com_ = new CDlgChildComPrint(block_, std::move(serialPorts), pages_);
    // This order fixes the indices 0 USB, 1 network and 2 serial, on which the tab choice,
    // showPort() and applyTexts() rely.
    pages_->addWidget(usb_);
    pages_->addWidget(net_);
    pages_->addWidget(com_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 0, 2, 2);
    column->addWidget(tabs_);
    column->addWidget(pages_, 1);
    {
        // QTabBar selects a tab as soon as the first one is added. With signals blocked here and
        // showPort() connected only at the end, setting up the tabs cannot overwrite the stored
        // kind.
        const QSignalBlocker b(tabs_);
        for (int i = 0; i < 3; ++i)
            tabs_->addTab(QString());
        const std::int32_t kind = block_->get(PrintSettingsBlock::PortKind);
        const int tab = kind == PortNetwork ? 1 : kind == PortSerial ? 2 : 0;
        tabs_->setCurrentIndex(tab);
        pages_->setCurrentIndex(tab);
    }
    applyTexts();
    connect(tabs_, &QTabBar::currentChanged, this, &PortPageTabs::showPort);
}

void PortPageTabs::showPort(int tab)
{
    // QTabBar reports -1 when it has no current tab; without this return that would be stored as
    // USB.
    if (tab < 0)
        return;
    pages_->setCurrentIndex(tab);
    block_->set(PrintSettingsBlock::PortKind, tab == 1   ? PortNetwork
                                              : tab == 2 ? PortSerial
                                                         : PortUsb);
}

void PortPageTabs::applyTexts()
{
    tabs_->setTabText(0, LangText(10158));
    tabs_->setTabText(1, LangText(10159));
    tabs_->setTabText(2, LangText(10160));
}

void PortPageTabs::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    QWidget::changeEvent(event);
}

} // namespace tk
