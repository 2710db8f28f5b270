#pragma once
// CDlgChildPrint: the print page of the print dialog: how many labels, the
// print direction and mode, and the port pages in their own tabs (USB,
// network, serial). The page fills its controls from the dialog's working
// block with signals blocked; the port pages and a change of the port tab
// write into that block as the user works, the counts and the direction reach
// it only when the dialog's OK accepts them.

#include "platform/records/PrintSettingsBlock.h"
#include "platform/win/Message.h"
#include "printing/page/PageMessages.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabBar;

namespace tk {

class CDlgChildComPrint;
class CDlgChildNetPrint;
class CDlgChildUsbPrint;
class CSpinEditEx;
class ConnectedPrinters;
class PortPageTabs;

class CDlgChildPrint : public QWidget, public win::MessageReceiver
{
    Q_OBJECT
public:
    CDlgChildPrint(PrintSettingsBlock* block, bool twoFaces, ConnectedPrinters* printers,
                   std::vector<std::int32_t> serialPorts, PageMessage showMessage,
                   QWidget* parent = nullptr);

    win::LResult onMessage(win::MessageId message, win::WParam wParam, win::LParam lParam) override;

    bool twoFaces() const { return twoFaces_; }
    // The print direction the dialog stores: the chosen entry (+100 with two
    // faces), or the block's own value while no entry stands for it and the
    // user chose none.
    std::int32_t chosenDirection() const;
    int modeSelection() const;

    CSpinEditEx* copiesEdit() const { return copies_; }      // 1142
    CSpinEditEx* serialCountEdit() const { return serial_; } // 1143
    QComboBox* directionCombo() const { return direction_; } // 1030
    QComboBox* modeCombo() const { return mode_; }           // 1031
    QTabBar* portTabs() const;                               // 1159
    CDlgChildUsbPrint* usbPage() const;
    CDlgChildNetPrint* netPage() const;
    CDlgChildComPrint* comPage() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void fillDirections();
    void step(CSpinEditEx* edit, int by);

    PrintSettingsBlock* block_;
    bool twoFaces_;
    std::int32_t storedDirection_;
    CSpinEditEx* copies_ = nullptr;
    CSpinEditEx* serial_ = nullptr;
    QComboBox* direction_ = nullptr;
    QComboBox* mode_ = nullptr;
    QCheckBox* compress_ = nullptr;
    QLabel* directionLabel_ = nullptr;
    QLabel* copiesLabel_ = nullptr;
    QLabel* serialLabel_ = nullptr;
    QLabel* modeLabel_ = nullptr;
    PortPageTabs* ports_ = nullptr;
};

} // namespace tk
