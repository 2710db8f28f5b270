#pragma once
// CDlgChildUsbPrint: the port page that picks one of the connected USB
// printers. Each item shows "model-location"; it carries the printer's device
// path and its number as item data, so names holding '_' or '^' cannot move
// either. The chosen printer's path goes into the bound block as the user
// picks it; the number is read by the host (usbChoice()).
//
// Opening selects the block's printer when it is connected, or the first
// printer when the block names none; a block naming a printer that is not
// connected keeps it. The list follows plugging and unplugging: with exactly
// one printer left it is chosen; when the chosen printer goes and several
// remain, none is chosen (the path is emptied), so a print never goes to a
// printer the user did not pick. A printer that stays (the same device path)
// keeps its item and its place, showing what its latest report says, and a
// chosen one stays chosen with the number it now reports.

#include "platform/records/PrintSettingsBlock.h"

#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;

namespace tk {

class ConnectedPrinters;
struct ConnectedPrinter;

class CDlgChildUsbPrint : public QWidget
{
    Q_OBJECT
public:
    CDlgChildUsbPrint(PrintSettingsBlock* block, ConnectedPrinters* printers,
                      QWidget* parent = nullptr);

    // The chosen printer's number; the block's stored choice until the user
    // or a change of the list chose; -1 when none is chosen.
    std::int32_t usbChoice() const { return choice_; }
    QComboBox* printerCombo() const { return combo_; }

    // Brings the items in line with the connected-printer list.
    void RefreshUsbPrinterList();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    // The chosen item's path and number into the block (none: empty path).
    void takeSelection();
    void addEntry(const ConnectedPrinter& printer);
    void setEntry(int index, const ConnectedPrinter& printer);
    int indexOfPath(const std::u16string& path) const;

    PrintSettingsBlock* block_;
    ConnectedPrinters* printers_;
    QComboBox* combo_ = nullptr;
    QLabel* label_ = nullptr;
    std::int32_t choice_ = -1;
};

} // namespace tk
