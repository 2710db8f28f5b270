#pragma once
// One connected USB printer as the port library reports it to the main frame:
// a 32-bit 0, the resolution, the paper width, a third number, then three
// UTF-16 texts. The connected-printer list is keyed by DevicePath; the USB
// port page shows "model-location" and keeps the path and the number beside
// each item. The library keeps '_' and '^' out of Model and Location.
#include "platform/core/ByteRecord.h"

#define TK_USB_PRINTER_RECORD_FIELDS(X)                                                            \
    X(I32, Reserved, 0)                                                                            \
    X(I32, Dpi, 4)                                                                                 \
    X(I32, PaperWidthMm, 8)                                                                        \
    X(I32, Instance, 12)                                                                           \
    X(Text16, Model, 16, 64)                                                                       \
    X(Text16, DevicePath, 144, 480)                                                                \
    X(Text16, Location, 1104, 38)

namespace tk {

class UsbPrinterRecord : public ByteRecord<1180>
{
public:
    TK_RECORD_FIELDS(UsbPrinterRecord, 1180, TK_USB_PRINTER_RECORD_FIELDS)
};

} // namespace tk
