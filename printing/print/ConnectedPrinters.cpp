/*
 * Merges each report into the existing list instead of replacing it, matching entries by device
 * path. The record overload converts its input and passes it to the entry overload, which removes,
 * updates and then appends. Listeners hear of the outcome through a single changed().
 */
#include "printing/print/ConnectedPrinters.h"

#include <algorithm>

namespace tk {

// Must cover the same fields as toRecord(); a field missing from either would be lost on the way
// to records().
ConnectedPrinter ConnectedPrinter::fromRecord(const UsbPrinterRecord& r)
{
    ConnectedPrinter p;
    p.dpi = r.get(UsbPrinterRecord::Dpi);
    p.paperWidthMm = r.get(UsbPrinterRecord::PaperWidthMm);
    p.instance = r.get(UsbPrinterRecord::Instance);
    p.model = r.get(UsbPrinterRecord::Model);
    p.devicePath = r.get(UsbPrinterRecord::DevicePath);
    p.location = r.get(UsbPrinterRecord::Location);
    return p;
}

UsbPrinterRecord ConnectedPrinter::toRecord() const
{
    UsbPrinterRecord r;
    r.set(UsbPrinterRecord::Dpi, dpi);
    r.set(UsbPrinterRecord::PaperWidthMm, paperWidthMm);
    r.set(UsbPrinterRecord::Instance, instance);
    r.set(UsbPrinterRecord::Model, model);
    r.set(UsbPrinterRecord::DevicePath, devicePath);
    r.set(UsbPrinterRecord::Location, location);
    return r;
}

std::vector<UsbPrinterRecord> ConnectedPrinters::records() const
{
    std::vector<UsbPrinterRecord> out;
    out.reserve(entries_.size());
    for (const ConnectedPrinter& e : entries_)
        out.push_back(e.toRecord());
    return out;
}

void ConnectedPrinters::apply(const std::vector<UsbPrinterRecord>& records)
{
    std::vector<ConnectedPrinter> printers;
    printers.reserve(records.size());
    for (const UsbPrinterRecord& r : records)
        printers.push_back(ConnectedPrinter::fromRecord(r));
    apply(printers);
}

// With A and B listed, a report of C and B leaves B, then C: B keeps its place ahead of the
// newcomer.
void ConnectedPrinters::apply(const std::vector<ConnectedPrinter>& printers)
{
    const auto reportOf = [&](const std::u16string& path) -> const ConnectedPrinter* {
        for (const ConnectedPrinter& p : printers)
            if (p.devicePath == path)
                return &p;
        return nullptr;
    };
    const std::size_t before = entries_.size();
    std::erase_if(entries_, [&](const ConnectedPrinter& e) { return !reportOf(e.devicePath); });
    bool changedList = entries_.size() != before;
    // A printer still there takes what the report now says of it, in its place.
    for (ConnectedPrinter& e : entries_) {
        // Never null here, because the erase above dropped the entries without a report.
        const ConnectedPrinter& now = *reportOf(e.devicePath);
        // Compares every field, so a repeated identical report emits nothing.
        if (e != now) {
            e = now;
            changedList = true;
        }
    }
    // The search includes entries appended in this loop, so a new path reported twice is listed
    // once, with its first record.
    for (const ConnectedPrinter& p : printers) {
        const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
            return e.devicePath == p.devicePath;
        });
        if (!listed) {
            entries_.push_back(p);
            changedList = true;
        }
    }
    // Emitted last, so a slot reading entries() finds the finished list.
    if (changedList)
        emit changed();
}

} // namespace tk
