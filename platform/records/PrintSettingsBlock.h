#pragma once
// The print settings of one label: print options and the port choice. Binary
// label files store the block whole, so its layout is a file format: the
// offsets are fixed and every byte not named is zero.

#include "platform/core/ByteRecord.h"

#include <cstdint>

// clang-format off
#define TK_PRINT_SETTINGS_BLOCK_FIELDS(X)                                                   \
    X(I32, PortKind, 0)              /* PortUsb, PortNetwork or PortSerial */               \
    X(I32, SerialLabelCount, 4)      /* number of different labels to print */              \
    X(I32, SameLabelCopies, 8)       /* copies of each label */                             \
    X(I32, PrintDirection, 12)       /* 0..7; 100 + the choice for a two-faced label */     \
    X(I32, Orientation, 16)          /* the page record's, when the print dialog opens */   \
    X(I32, Reserved20, 20)                                                                  \
    X(I32, Compress, 24)             /* 1 bands sent compressed (GRAPH), 0 plain (BITMAP) */\
    X(I32, CommandForm, 28)          /* 0 plain command names, 1 the EX forms */            \
    X(I32, UsbChoice, 32)                                                                   \
    X(I32, OutPaperSensor, 36)                                                              \
    X(Bytes, Reserved40, 40, 1266)                                                          \
    X(Text16, UsbDevicePath, 1306, 1025) /* empty: no printer chosen */                     \
    X(U32, NetworkAddress, 3356)     /* IPv4, most significant byte first as a number */    \
    X(I32, NetworkPort, 3360)                                                               \
    X(I32, SerialPort, 3364)         /* n of COMn */                                        \
    X(I32, BaudRate, 3368)                                                                  \
    X(Bytes, Parity, 3372, 2)        /* one UTF-16 letter: N, O, E, M or S */               \
    X(Bytes, Reserved3374, 3374, 2)
// clang-format on

namespace tk {

enum PrintPortKind : std::int32_t { PortUsb = 0, PortNetwork = 1, PortSerial = 2 };

// The values a new label takes from the settings store (their defaults here).
struct PrintSettingsDefaults {
    std::int32_t serialLabelCount = 1;
    std::int32_t sameLabelCopies = 1;
    std::int32_t compress = 1;
    std::int32_t outPaperSensor = 1;
};

class PrintSettingsBlock : public ByteRecord<3376> {
public:
    TK_RECORD_FIELDS(PrintSettingsBlock, 3376, TK_PRINT_SETTINGS_BLOCK_FIELDS)

    static constexpr std::int32_t kDefaultNetworkPort = 9001;
    static constexpr std::int32_t kDefaultSerialPort = 1;
    static constexpr std::int32_t kDefaultBaudRate = 19200;
    static constexpr char16_t kDefaultParity = u'N';

    // All zero, as a block read from nowhere; a new label uses withDefaults().
    PrintSettingsBlock() = default;

    // The block a new label view starts with, before any file is read.
    static PrintSettingsBlock withDefaults(const PrintSettingsDefaults& settings = {})
    {
        PrintSettingsBlock b;
        b.set(SerialLabelCount, settings.serialLabelCount);
        b.set(SameLabelCopies, settings.sameLabelCopies);
        b.set(Compress, settings.compress);
        b.set(OutPaperSensor, settings.outPaperSensor);
        b.set(Reserved20, 0);
        b.set(CommandForm, 1);
        b.set(NetworkAddress, 0u);
        b.set(NetworkPort, kDefaultNetworkPort);
        b.set(SerialPort, kDefaultSerialPort);
        b.set(BaudRate, kDefaultBaudRate);
        b.setParity(kDefaultParity);
        return b;
    }

    char16_t parity() const
    {
        const auto p = get(Parity);
        return char16_t(p[0] | (p[1] << 8));
    }
    void setParity(char16_t letter)
    {
        auto p = span(Parity);
        p[0] = std::uint8_t(letter);
        p[1] = std::uint8_t(letter >> 8);
    }
};

} // namespace tk
