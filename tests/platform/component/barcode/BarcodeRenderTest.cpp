// Barcodes: every kind of the symbology table encodes its sample, printed
// symbols decode with an independent reader to their content on whole dots,
// and failures draw a placeholder with the library's reason.
#include "platform/component/barcode/BarcodeEncoder.h"
#include "platform/component/barcode/BarcodeRenderer.h"
#include "platform/component/barcode/SymbologyTable.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include "tests/support/BarcodeReader.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <string>

namespace {

using namespace tk::test;

using namespace tk;
using namespace tk::barcode;

constexpr double kPi = 3.14159265358979323846;

BarcodeAttributeRecord record(int symbology, int inputMode = 0, int showHrt = 1)
{
    BarcodeAttributeRecord r;
    r.set(BarcodeAttributeRecord::symbology, symbology);
    r.set(BarcodeAttributeRecord::input_mode, inputMode);
    r.set(BarcodeAttributeRecord::show_hrt, showHrt);
    r.set(BarcodeAttributeRecord::fgcolour, "000000");
    r.set(BarcodeAttributeRecord::bgcolour, "ffffff");
    r.set(BarcodeAttributeRecord::scale, 1.0f);
    LogFontW f;
    f.set(LogFontW::Height, 9);
    f.set(LogFontW::Weight, 400);
    f.set(LogFontW::FaceName, u"Arial");
    r.setRecord(BarcodeAttributeRecord::LogFont, f);
    return r;
}

std::u16string u16(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toStdU16String();
}

// A white label at `dots` per mm with the barcode's box at 5 mm from its
// top-left corner, large enough for the box turned about its centre.
QImage printLabel(const BarcodeAttributeRecord& rec, std::u16string_view content, int dots,
                  double boxW, double boxH, double angle, int* rc = nullptr, QRect* where = nullptr)
{
    const int w = int(std::ceil(std::hypot(boxW, boxH) + 10)) * dots;
    QImage img(w, w, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(dots * 1000);
    img.setDotsPerMeterY(dots * 1000);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double side = std::hypot(boxW, boxH) + 10;
    const QRectF box(std::round((side - boxW) / 2 * dots), std::round((side - boxH) / 2 * dots),
                     std::round(boxW * dots), std::round(boxH * dots));
    if (where)
        *where = box.toRect();
    const int r = drawBarcode(p, rec, content, box, angle,
                              BarcodeDevice{double(dots), double(dots), true, dots});
    if (rc)
        *rc = r;
    p.end();
    return img;
}

TEST(SymbologyTable, EveryRowEncodesItsSample)
{
    ASSERT_EQ(symbologyTable().size(), 35u);
    int offered = 0;
    for (const SymbologyEntry& e : symbologyTable()) {
        SCOPED_TRACE(QString::fromUtf16(e.entry.data(), qsizetype(e.entry.size())).toStdString());
        offered += isOffered(e);
        const BarcodeAttributeRecord rec = record(e.id, e.inputMode);
        const BarcodePlan plan = planBarcode(rec, u16(e.sample), 600, 300, 8, true);
        EXPECT_TRUE(plan.ok()) << plan.message.toStdString();
        EXPECT_GE(plan.moduleDots, 1);
        int rc = -1;
        const QImage img = printLabel(rec, u16(e.sample), 8, 70, 35, 0, &rc);
        EXPECT_LT(rc, ZINT_ERROR);
        EXPECT_TRUE(onlyBlackAndWhite(img));
    }
    // Thirteen BARCODE_ names, of which UPC-E is written with "/" and never offered.
    EXPECT_EQ(offered, 12);
}

TEST(SymbologyTable, OfferedRowsAndStoredIds)
{
    struct Row
    {
        int id;
        const char16_t* name;
    };
    // The stored numbers of the rows the symbology page offers.
    const Row rows[] = {
        {8, u"Code 39-Full ASCII"}, {25, u"Code 93"},     {20, u"Code 128"},   {16, u"GS1 128"},
        {98, u"HIBC 128"},          {71, u"Data Matrix"}, {13, u"EAN/JAN-13"}, {84, u"MicroPDF417"},
        {97, u"Micro QR code"},     {55, u"PDF417"},      {58, u"QR code"},    {34, u"UPC-A"}};
    for (const Row& r : rows) {
        const SymbologyEntry* e = findSymbology(r.id);
        ASSERT_NE(e, nullptr) << r.id;
        EXPECT_TRUE(isOffered(*e));
        EXPECT_EQ(displayName(*e), r.name);
    }
    // UPC-E is in the table but never offered; its name still reads without the tail.
    const SymbologyEntry* upce = findSymbology(37);
    ASSERT_NE(upce, nullptr);
    EXPECT_FALSE(isOffered(*upce));
    EXPECT_EQ(displayName(*upce), u"UPC-E");
    EXPECT_EQ(displayName(*findSymbology(92)), u"Atzec code");
    EXPECT_EQ(findSymbology(12345), nullptr);
}

struct DecodeCase
{
    const char* name;
    int symbology;
    int inputMode;
    const char* content;
    const char* decoded;
    double boxW, boxH;
};

// The kinds a reader must read back from the printed dots.
const DecodeCase kDecodeCases[] = {
    {"Code 128", 20, 0, "Code128-Abc", "Code128-Abc", 50, 20},
    {"EAN-13", 13, 0, "590123412345", "5901234123457", 50, 25},
    {"UPC-A", 34, 0, "01234567890", "012345678905", 50, 25},
    {"Code 39", 8, 0, "CODE39-123", "CODE39-123", 60, 20},
    {"ITF-14", 89, 0, "0950110153000", "09501101530003", 70, 25},
    {"GS1-128", 16, 2, "(01)09501101530003(10)AB12",
     "0109501101530003"
     "10AB12",
     70, 20},
    {"QR code", 58, 0, "QR code 0123456789", "QR code 0123456789", 25, 25},
    {"Data Matrix", 71, 0, "Data Matrix 123", "Data Matrix 123", 25, 25},
    {"PDF417", 55, 0, "PDF417 sample 0123", "PDF417 sample 0123", 60, 25},
    {"Aztec", 92, 0, "Aztec 0123456789", "Aztec 0123456789", 25, 25},
};

TEST(BarcodePrint, DecodesAtPrinterResolutionsAndRightAngles)
{
    for (const DecodeCase& c : kDecodeCases)
        for (int dots : {8, 12})
            for (double degrees : {0.0, 90.0}) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dots) + " dots/mm, " +
                             std::to_string(int(degrees)) + " degrees");
                const BarcodeAttributeRecord rec = record(c.symbology, c.inputMode);
                int rc = -1;
                const QImage img =
                    printLabel(rec, u16(c.content), dots, c.boxW, c.boxH, degrees * kPi / 180, &rc);
                EXPECT_LT(rc, ZINT_ERROR);
                EXPECT_TRUE(onlyBlackAndWhite(img));
                EXPECT_EQ(decodeBarcode(img), c.decoded);
            }
}

TEST(BarcodePrint, ModulesAreWholeDotsAndFitTheBox)
{
    const BarcodeAttributeRecord rec = record(20, 0, 0);
    for (int dots : {8, 12}) {
        const BarcodePlan plan = planBarcode(rec, u"ABC123", 40 * dots, 15 * dots, dots, true);
        ASSERT_TRUE(plan.ok());
        // Code 128 "ABC123" is 101 modules without quiet zones.
        EXPECT_EQ(plan.moduleDots, 40 * dots / 101);
        EXPECT_EQ(plan.symbolDots.width(), 101 * plan.moduleDots);
        EXPECT_EQ(plan.symbolDots.height(), 15 * dots); // no text: the bars fill the box
        EXPECT_LE(plan.symbolDots.right(), 40 * dots);
    }
    // A matrix symbol keeps square modules and fits both ways.
    const BarcodePlan qr = planBarcode(record(58), u"Hello", 200, 120, 8, true);
    ASSERT_TRUE(qr.ok());
    EXPECT_EQ(qr.symbolDots.width(), qr.symbolDots.height());
    EXPECT_LE(qr.symbolDots.height(), 120);
    EXPECT_EQ(qr.symbolDots.width() % 21, 0);
}

TEST(BarcodePrint, HugeBoxesStayWithinTheDotBudget)
{
    // A box of more than ten metres from a damaged record: the symbol is made
    // of at most 32 Mi dots, linear or matrix.
    for (int symbology : {20, 58}) {
        const BarcodePlan plan = planBarcode(record(symbology), u"ABC123", 90000, 90000, 8, true);
        ASSERT_TRUE(plan.ok()) << symbology << " " << plan.message.toStdString();
        EXPECT_LE(double(plan.symbolDots.width()) * plan.symbolDots.height(), 32.0 * 1024 * 1024);
        EXPECT_GE(plan.moduleDots, 1);
        EXPECT_LE(plan.moduleDots, 200);
    }
}

TEST(BarcodePrint, HumanReadableTextNoneFullPartial)
{
    // EAN-13 full text carries the check digit; partial is the content as given.
    const BarcodePlan none = planBarcode(record(13, 0, 0), u"590123412345", 400, 200, 8, true);
    const BarcodePlan full = planBarcode(record(13, 0, 1), u"590123412345", 400, 200, 8, true);
    const BarcodePlan part = planBarcode(record(13, 0, 2), u"590123412345", 400, 200, 8, true);
    EXPECT_TRUE(none.text.empty());
    EXPECT_EQ(full.text, u"5901234123457");
    EXPECT_EQ(part.text, u"590123412345");
    EXPECT_LT(full.symbolDots.height(), none.symbolDots.height());
    // Code 39 full text shows the start and stop characters.
    EXPECT_EQ(planBarcode(record(8, 0, 1), u"AB1", 400, 200, 8, true).text, u"*AB1*");
    // Matrix symbols have none.
    EXPECT_TRUE(planBarcode(record(58, 0, 1), u"AB1", 400, 200, 8, true).text.empty());

    // The text is printed under the bars, inside the box.
    QRect box;
    const QImage with = printLabel(record(13, 0, 1), u"590123412345", 8, 50, 25, 0, nullptr, &box);
    const QImage without = printLabel(record(13, 0, 0), u"590123412345", 8, 50, 25, 0);
    EXPECT_NE(with, without);
    for (int x = 0; x < with.width(); ++x)
        for (int y = box.bottom() + 1; y < with.height(); ++y)
            ASSERT_EQ(with.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

TEST(BarcodePrint, HumanReadableTextTallerThanAnIntIsLeftOut)
{
    // At a dot grid read from a damaged file, a 100 point line is taller than
    // any int counts, and so taller than any box: the bars take the box.
    BarcodeAttributeRecord rec = record(20, 0, 1);
    LogFontW f = rec.getRecord<LogFontW>(BarcodeAttributeRecord::LogFont);
    f.set(LogFontW::Height, 100);
    rec.setRecord(BarcodeAttributeRecord::LogFont, f);
    const int hugeDots = 84546601;
    const int boxH = 2000000000;
    const BarcodePlan huge = planBarcode(rec, u"12345678", 400, boxH, hugeDots, false);
    ASSERT_TRUE(huge.ok()) << huge.message.toStdString();
    EXPECT_TRUE(huge.text.empty());
    EXPECT_TRUE(huge.textDots.isEmpty());
    EXPECT_GT(huge.symbolDots.height(), 0);
    // The same record at a usual dot grid keeps its text under the bars.
    const BarcodePlan usual = planBarcode(rec, u"12345678", 4000, 4000, 8, false);
    ASSERT_TRUE(usual.ok());
    EXPECT_EQ(usual.text, u"12345678");
    EXPECT_GT(usual.textDots.height(), 0);
}

TEST(BarcodeEncode, InputModes)
{
    struct Case
    {
        int recordMode, symbology;
        const char16_t* content;
        int expected;
    } cases[] = {
        {0, 20, u"A", DATA_MODE},
        {1, 58, u"A", UNICODE_MODE},
        {2, 71, u"[01]09501101530003", GS1_MODE},
        {2, 71, u"(01)09501101530003", GS1_MODE | GS1PARENS_MODE},
        {3, 58, u"A", UNICODE_MODE}, // Kanji: the library's Unicode mode does it
        {4, 58, u"A", UNICODE_MODE}, // Shift JIS: likewise
        {0, 16, u"(01)09501101530003", GS1_MODE | GS1PARENS_MODE}, // GS1 whatever the mode
        {99, 20, u"A", DATA_MODE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zintInputMode(c.recordMode, c.symbology, c.content), c.expected)
            << c.recordMode << " " << c.symbology;

    // Chinese in Unicode mode reads back as the same text.
    const std::u16string chinese = u"条码 标签";
    const QImage img = printLabel(record(58, 1), chinese, 8, 25, 25, 0);
    EXPECT_EQ(decodeBarcode(img), QString::fromStdU16String(chinese).toStdString());
    // A record in Kanji mode still makes a QR code of its Kanji.
    const std::u16string kanji = u"漢字";
    EXPECT_EQ(decodeBarcode(printLabel(record(58, 3), kanji, 8, 25, 25, 0)),
              QString::fromStdU16String(kanji).toStdString());
}

TEST(BarcodeEncode, ErrorsDrawAPlaceholderWithTheReason)
{
    struct Case
    {
        int symbology;
        const char16_t* content;
    } cases[] = {
        {13, u"12345678901234567"}, // too long for EAN
        {13, u"ABC"},               // not digits
        {20, u""},                  // nothing to encode
        {4242, u"123"},             // a symbology the library does not know
        {131, u"no bar"},           // composite without its two parts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbology);
        int code = 0;
        const QString msg = encodeMessage(record(c.symbology), c.content, &code);
        EXPECT_GE(code, ZINT_ERROR);
        EXPECT_FALSE(msg.isEmpty());
        int rc = 0;
        QRect box;
        const QImage img = printLabel(record(c.symbology), c.content, 8, 40, 20, 0, &rc, &box);
        EXPECT_GE(rc, ZINT_ERROR);
        // The frame's corners are ink.
        EXPECT_EQ(img.pixel(box.topLeft()) & 0xFFFFFF, 0u);
        EXPECT_EQ(img.pixel(box.bottomRight()) & 0xFFFFFF, 0u);
    }
    EXPECT_TRUE(encodeMessage(record(20), u"OK").isEmpty());
}

TEST(BarcodeEncode, OutputOptionsCannotRedirectOutput)
{
    BarcodeAttributeRecord rec = record(20);
    rec.set(BarcodeAttributeRecord::output_options, BARCODE_STDOUT | OUT_BUFFER_INTERMEDIATE);
    EncodeResult r = encode(rec, u"ABC");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.symbol->output_options & (BARCODE_STDOUT | OUT_BUFFER_INTERMEDIATE), 0);
    // A damaged colour falls back to black on white instead of failing.
    rec.set(BarcodeAttributeRecord::fgcolour, "zz");
    EXPECT_EQ(decodeBarcode(printLabel(rec, u"ABC", 8, 40, 15, 0)), "ABC");
}

TEST(BarcodeScreen, VectorOutputFollowsThePrintedModules)
{
    // On screen at 4 pixels per mm, a symbol laid out for 8 dots per mm shows
    // at half the printed size in pixels, and is readable.
    const BarcodeAttributeRecord rec = record(58);
    QImage screen(200, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter p(&screen);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box(20, 20, 25 * 4, 25 * 4);
    EXPECT_LT(drawBarcode(p, rec, u"screen", box, 0, BarcodeDevice{4, 4, false, 8}), ZINT_ERROR);
    p.end();
    EXPECT_EQ(decodeBarcode(screen), "screen");
}

} // namespace
