#pragma once
// CDlgChildNetPrint: the port page of a printer on the network, its IPv4
// address (control 1160) and TCP port (edit 1161). A complete address goes
// into the bound block as it is typed; a port goes in when it is 1 to 65535,
// otherwise the port message is shown and the block keeps its port.
//
// Opening shows the block's address and port. A block that names no address
// (0) is given the default printer address and port 9100.

#include "printing/page/PageMessages.h"

#include "platform/records/PrintSettingsBlock.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace tk {

class CEditEx;

class CDlgChildNetPrint : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::uint32_t kDefaultPrinterAddress = 0xC0A80164u; // 192.168.1.100
    static constexpr std::int32_t kDefaultPrinterPort = 9100;

    CDlgChildNetPrint(PrintSettingsBlock* block, PageMessage showMessage,
                      QWidget* parent = nullptr);

    QLineEdit* addressEdit() const { return address_; }
    QLineEdit* portEdit() const;

    // "a.b.c.d" with the first field in the most significant byte; false for
    // anything else (missing fields, a field above 255, other characters).
    static bool ParseAddress(const QString& text, std::uint32_t& address);
    static QString FormatAddress(std::uint32_t address);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void addressEdited();
    void portEdited();

    PrintSettingsBlock* block_;
    PageMessage showMessage_;
    QLineEdit* address_ = nullptr;
    CEditEx* port_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QLabel* portLabel_ = nullptr;
};

} // namespace tk
