#pragma once
// The list of connected USB printers: one entry per printer the port
// library's USB watch reports, keyed by device path (exact comparison, case
// counting), in the order the printers appeared. The main frame owns it and
// hands every report to apply(); the main frame's model switch, the work
// area, the USB port pages of the print, template download and firmware
// update dialogs all read this one list. It lives on the user-interface
// thread: the watch's callback only passes the report on.

#include "platform/records/UsbPrinterRecord.h"

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

struct ConnectedPrinter
{
    std::int32_t dpi = 0;
    std::int32_t paperWidthMm = 0;
    std::int32_t instance = 0;
    std::u16string model;
    std::u16string devicePath;
    std::u16string location;

    static ConnectedPrinter fromRecord(const UsbPrinterRecord& record);
    UsbPrinterRecord toRecord() const;
    friend bool operator==(const ConnectedPrinter&, const ConnectedPrinter&) = default;
};

class ConnectedPrinters : public QObject
{
    Q_OBJECT
public:
    explicit ConnectedPrinters(QObject* parent = nullptr) : QObject(parent) {}

    const std::vector<ConnectedPrinter>& entries() const { return entries_; }
    // The entries as the port library's records, for the work area's printer models.
    std::vector<UsbPrinterRecord> records() const;

    // A report of the printers connected now: entries whose path no record
    // has go (all of them for an empty report); an entry whose printer is
    // still there takes what the report now says of it (resolution, paper
    // width, number, model, location) in its place; records whose path is
    // not listed yet are appended in record order. changed() follows when
    // the list changed.
    void apply(const std::vector<UsbPrinterRecord>& records);
    void apply(const std::vector<ConnectedPrinter>& printers);

signals:
    void changed();

private:
    std::vector<ConnectedPrinter> entries_;
};

} // namespace tk
