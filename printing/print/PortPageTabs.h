#pragma once
// The port tabs (USB, network, serial) over the three port pages, all bound to
// one print settings block: the print page's tabs 1159, and tabs 1213 of the
// template download and firmware update dialogs. The tabs open on the block's
// port kind (USB for any other value) and write nothing on opening; choosing a
// tab makes it the block's port kind.

#include "platform/records/PrintSettingsBlock.h"
#include "printing/page/PageMessages.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace tk {

class CDlgChildComPrint;
class CDlgChildNetPrint;
class CDlgChildUsbPrint;
class ConnectedPrinters;

class PortPageTabs : public QWidget
{
    Q_OBJECT
public:
    // tabsId: the tab control's id, its object name.
    PortPageTabs(int tabsId, PrintSettingsBlock* block, ConnectedPrinters* printers,
                 std::vector<std::int32_t> serialPorts, PageMessage showMessage,
                 QWidget* parent = nullptr);

    QTabBar* tabs() const { return tabs_; }
    CDlgChildUsbPrint* usbPage() const { return usb_; }
    CDlgChildNetPrint* netPage() const { return net_; }
    CDlgChildComPrint* comPage() const { return com_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void showPort(int tab);

    PrintSettingsBlock* block_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    CDlgChildUsbPrint* usb_ = nullptr;
    CDlgChildNetPrint* net_ = nullptr;
    CDlgChildComPrint* com_ = nullptr;
};

} // namespace tk
