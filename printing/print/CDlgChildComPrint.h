#pragma once
// CDlgChildComPrint: the port page of a printer on a serial line: the port
// (combo 1030, "COM3 (/dev/ttyS2)"), the baud rate (1031) and the parity
// (1032, N O E M S). Each choice goes into the bound block as the user makes
// it. Opening selects the block's values; a port or rate the lists do not
// offer is added, so what is shown is what the block holds.

#include "platform/records/PrintSettingsBlock.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;

namespace tk {

class CDlgChildComPrint : public QWidget
{
    Q_OBJECT
public:
    // ports: the numbers n of the COMn present (the port library's list).
    CDlgChildComPrint(PrintSettingsBlock* block, std::vector<std::int32_t> ports,
                      QWidget* parent = nullptr);

    // The device of COMn: 1..100 /dev/ttyS(n-1), 101+k /dev/ttyUSBk,
    // 201+k /dev/ttyACMk; empty for other numbers.
    static QString DeviceName(std::int32_t port);
    // "COMn (device)", or "COMn" when the number names no device.
    static QString PortText(std::int32_t port);

    QComboBox* portCombo() const { return port_; }
    QComboBox* baudCombo() const { return baud_; }
    QComboBox* parityCombo() const { return parity_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void portChosen();
    void baudChosen();
    void parityChosen();

    PrintSettingsBlock* block_;
    QComboBox* port_ = nullptr;
    QComboBox* baud_ = nullptr;
    QComboBox* parity_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QLabel* baudLabel_ = nullptr;
    QLabel* parityLabel_ = nullptr;
};

} // namespace tk
