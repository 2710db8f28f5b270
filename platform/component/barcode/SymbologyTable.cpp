/*
 * Holds a fixed array of barcode rows and answers questions about a row or a Zint id. Callers list
 * rows through symbologyTable() and read each with displayName() and isOffered(), or start from a
 * stored id with findSymbology(). The remaining functions take a bare id, so they also work for
 * ids that have no row. The array is constant and nothing else is kept between calls, so the
 * functions need no order.
 */
#include "platform/component/barcode/SymbologyTable.h"

#include <zint.h>

#include <array>

namespace tk::barcode {

namespace {

// Zint's input modes, stored in each row. The kGs1 rows have samples written with application
// identifiers in round brackets, such as (01).
constexpr int kData = DATA_MODE;
constexpr int kGs1 = GS1_MODE;

// clang-format off
constexpr std::array kTable = {
    SymbologyEntry{u"Australia Post 4-State Customer Code", BARCODE_AUSPOST, kData, "12345678"},
    SymbologyEntry{u"Atzec code", BARCODE_AZTEC, kData, "Aztec 0123456789"},
    SymbologyEntry{u"Codabar", BARCODE_CODABAR, kData, "A40156B"},
    SymbologyEntry{u"Code 39-Full ASCII|BARCODE_CODE39", BARCODE_CODE39, kData, "CODE39-123"},
    SymbologyEntry{u"Code 39-Regular", BARCODE_CODE39, kData, "CODE39 REG"},
    SymbologyEntry{u"Code 93|BARCODE_CODE93", BARCODE_CODE93, kData, "CODE93"},
    SymbologyEntry{u"Code 128|BARCODE_CODE128", BARCODE_CODE128, kData, "Code128-Abc"},
    SymbologyEntry{u"GS1 128|BARCODE_EAN128", BARCODE_GS1_128, kGs1, "(01)09501101530003(10)AB12"},
    SymbologyEntry{u"HIBC 128|BARCODE_HIBC_128", BARCODE_HIBC_128, kData, "A123BJC5D6E71"},
    SymbologyEntry{u"Data Matrix|BARCODE_DATAMATRIX", BARCODE_DATAMATRIX, kData, "Data Matrix 123"},
    SymbologyEntry{u"EAN/JAN-8", BARCODE_EANX, kData, "9501234"},
    SymbologyEntry{u"EAN/JAN-13|BARCODE_EANX", BARCODE_EANX, kData, "590123412345"},
    SymbologyEntry{u"EAN/JAN/UPC 2-digit Supplemental", BARCODE_EANX, kData, "12"},
    SymbologyEntry{u"EAN/JAN/UPC 5-digit Supplemental", BARCODE_EANX, kData, "12345"},
    SymbologyEntry{u"GS1 Composite", BARCODE_GS1_128_CC, kGs1, "(01)09501101530003|(10)ABC123"},
    SymbologyEntry{u"GS1 DataBar(RSS)", BARCODE_DBAR_OMN, kData, "0950110153000"},
    SymbologyEntry{u"GS1 数据矩阵", BARCODE_DATAMATRIX, kGs1, "(01)09501101530003(17)270101"},
    SymbologyEntry{u"GS1-128", BARCODE_GS1_128, kGs1, "(01)09501101530003"},
    SymbologyEntry{u"Interleaved 2-of-5", BARCODE_C25INTER, kData, "12345678"},
    SymbologyEntry{u"ITF-14", BARCODE_ITF14, kData, "0950110153000"},
    SymbologyEntry{u"Japanese Post 4-State Customer Code", BARCODE_JAPANPOST, kData, "15400233-16-4-205"},
    SymbologyEntry{u"KIX Post 4-State Customer Code", BARCODE_KIX, kData, "2500GG30250"},
    SymbologyEntry{u"MaxiCode", BARCODE_MAXICODE, kData, "MaxiCode 0123456789"},
    SymbologyEntry{u"MicroPDF417|BARCODE_MICROPDF417", BARCODE_MICROPDF417, kData, "MicroPDF417"},
    SymbologyEntry{u"Micro QR code|BARCODE_MICROQR", BARCODE_MICROQR, kData, "12345"},
    SymbologyEntry{u"MSI Plessey", BARCODE_MSI_PLESSEY, kData, "1234567"},
    SymbologyEntry{u"PDF417|BARCODE_PDF417", BARCODE_PDF417, kData, "PDF417 sample 0123"},
    SymbologyEntry{u"QR code|BARCODE_QRCODE", BARCODE_QRCODE, kData, "QR code 0123456789"},
    SymbologyEntry{u"Royal Mail 4-State Customer Code", BARCODE_RM4SCC, kData, "SN34RD1A"},
    SymbologyEntry{u"Telepen", BARCODE_TELEPEN, kData, "Telepen"},
    SymbologyEntry{u"UPC-A|BARCODE_UPCA", BARCODE_UPCA, kData, "01234567890"},
    // Written with "/" in the page's table, so the page never offers it.
    SymbologyEntry{u"UPC-E/BARCODE_UPCE", BARCODE_UPCE, kData, "0123456"},
    SymbologyEntry{u"USPS 智能邮件条形码(4态客户代码)", BARCODE_USPS_IMAIL, kData, "01234567094987654321"},
    SymbologyEntry{u"USPS PLANET", BARCODE_PLANET, kData, "01234567890"},
    SymbologyEntry{u"USPS POSTNET(zip,zip+4,DPBC)", BARCODE_POSTNET, kData, "12345678901"},
};
// clang-format on

} // namespace

std::span<const SymbologyEntry> symbologyTable()
{
    // The span points into constant data that lasts as long as the program, so callers may keep it
    // and pointers to its rows.
    return kTable;
}

std::u16string displayName(const SymbologyEntry& e)
{
    const std::u16string_view s = e.entry;
    // "/" only cuts where a BARCODE_ name follows it, not in "EAN/JAN-13".
    const auto bar = s.find(u'|');
    // "EAN/JAN-13|BARCODE_EANX" ends here as "EAN/JAN-13"; its own "/" is never looked at.
    if (bar != std::u16string_view::npos)
        return std::u16string(s.substr(0, bar));
    // "UPC-E/BARCODE_UPCE" becomes "UPC-E", while "EAN/JAN-8" has no such suffix and is returned
    // whole below.
    const auto slash = s.find(u"/BARCODE_");
    if (slash != std::u16string_view::npos)
        return std::u16string(s.substr(0, slash));
    return std::u16string(s);
}

bool isOffered(const SymbologyEntry& e)
{
    return e.entry.find(u'|') != std::u16string_view::npos;
}

// One pass over the rows: an offered row ends the search at once, and the first other match is
// only remembered. For BARCODE_EANX the EAN/JAN-8 row comes first but is not offered, so the
// EAN/JAN-13 row is the result. BARCODE_ITF14 has no offered row, so its single plain row is
// returned after the loop. Reordering rows can therefore change the answer for an id that several
// rows share.
const SymbologyEntry* findSymbology(int id)
{
    const SymbologyEntry* first = nullptr;
    for (const SymbologyEntry& e : kTable) {
        if (e.id != id)
            continue;
        if (isOffered(e))
            return &e;
        if (!first)
            first = &e;
    }
    return first;
}

unsigned capabilities(int id)
{
    if (!ZBarcode_ValidID(id))
        return 0;
    // All mask bits are set, so one call returns every capability and callers pick out their own
    // bit.
    return ZBarcode_Cap(id, ~0u);
}

bool isMatrix(int id)
{
    // An id unknown to Zint has no capability bits and so counts as not matrix.
    return (capabilities(id) & ZINT_CAP_FIXED_RATIO) != 0;
}

bool hasHumanReadable(int id)
{
    return (capabilities(id) & ZINT_CAP_HRT) != 0;
}

// Lists ids whose data is GS1 by definition. BARCODE_DATAMATRIX is absent although the table has a
// GS1 row for it: plain Data Matrix shares that id, so only the input mode tells the two apart.
bool isGs1Only(int id)
{
    switch (id) {
    case BARCODE_GS1_128:
    case BARCODE_DBAR_EXP:
    case BARCODE_DBAR_EXPSTK:
    case BARCODE_GS1_128_CC:
    case BARCODE_EANX_CC:
    case BARCODE_UPCA_CC:
    case BARCODE_UPCE_CC:
    case BARCODE_DBAR_OMN_CC:
    case BARCODE_DBAR_LTD_CC:
    case BARCODE_DBAR_EXP_CC:
    case BARCODE_DBAR_STK_CC:
    case BARCODE_DBAR_OMNSTK_CC:
    case BARCODE_DBAR_EXPSTK_CC:
        return true;
    default:
        return false;
    }
}

bool isComposite(int id)
{
    // Relies on Zint numbering its composite kinds in one unbroken run between these two ids.
    return id >= BARCODE_EANX_CC && id <= BARCODE_DBAR_EXPSTK_CC;
}

} // namespace tk::barcode
