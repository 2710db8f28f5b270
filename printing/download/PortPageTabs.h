#pragma once
// The port tabs of the template download and firmware update dialogs: tab
// control 1213 (USB, network, serial) over the three port pages, all bound to
// the dialog's own print settings block. The chosen tab is the block's port
// kind; the USB page is shown when the tabs open.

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
    PortPageTabs(PrintSettingsBlock* block, ConnectedPrinters* printers,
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
