// Barcodes through the engine's flat calls: content, encode, print at printer
// resolution (decoded by an independent reader), errors and printer commands.
#include "platform/component/barcode/BarcodeJqx.h"
#include "platform/component/Jqx.h"

#include <gtest/gtest.h>

#include "tests/platform/component/ComponentTestSupport.h"

#include "tests/support/BarcodeReader.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tk::test;

using namespace tk;

constexpr double kPi = 3.14159265358979323846;

QImage print(JqxHandle h, int dots, int sideMm)
{
    QImage img = makePrintImage(sideMm * dots, sideMm * dots, dots);
    QPainter painter(&img);
    JqxDevice dc{&painter};
    EXPECT_EQ(JQX_Print(h, &dc, float(dots), float(dots)), JqxOk);
    painter.end();
    return img;
}

JqxHandle barcode(int symbology, int inputMode, std::u16string_view content, float w, float h)
{
    // Placed so that the box turned about its centre stays on a 90 mm label.
    const JqxHandle b = JQX_AddCodebar(nullptr, 45 - w / 2, 45 - h / 2);
    BarcodeAttributeRecord* r = JQX_GetCodebarAttrib(b);
    r->set(BarcodeAttributeRecord::symbology, symbology);
    r->set(BarcodeAttributeRecord::input_mode, inputMode);
    JQX_SetWidth(b, w);
    JQX_SetHeight(b, h);
    JQX_SetContent(b, content);
    return b;
}

struct Case
{
    const char* name;
    int symbology, inputMode;
    const char16_t* content;
    const char* decoded;
    float w, h;
};

const Case kCases[] = {
    {"Code 128", 20, 0, u"Code128-Abc", "Code128-Abc", 50, 20},
    {"EAN-13", 13, 0, u"590123412345", "5901234123457", 50, 25},
    {"UPC-A", 34, 0, u"01234567890", "012345678905", 50, 25},
    {"Code 39", 8, 0, u"CODE39-123", "CODE39-123", 60, 20},
    {"ITF-14", 89, 0, u"0950110153000", "09501101530003", 70, 25},
    {"GS1-128", 16, 0, u"(01)09501101530003(10)AB12",
     "0109501101530003"
     "10AB12",
     70, 20},
    {"QR code", 58, 1, u"QR 标签 0123", "QR 标签 0123", 25, 25},
    {"Data Matrix", 71, 0, u"Data Matrix 123", "Data Matrix 123", 25, 25},
    {"PDF417", 55, 0, u"PDF417 sample 0123", "PDF417 sample 0123", 60, 25},
    {"Aztec", 92, 0, u"Aztec 0123456789", "Aztec 0123456789", 25, 25},
};

TEST(BarcodeJqx, PrintedSymbolsDecodeAtBothResolutionsAndRightAngles)
{
    for (const Case& c : kCases) {
        Released b(barcode(c.symbology, c.inputMode, c.content, c.w, c.h));
        ASSERT_EQ(JQX_Encode(b), JqxOk) << c.name;
        for (int dots : {8, 12})
            for (float degrees : {0.0f, 90.0f}) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(dots) + " dots/mm " +
                             std::to_string(int(degrees)));
                JQX_SetComponentAngle(b, float(degrees * kPi / 180));
                const QImage img = print(b, dots, 90);
                if (qEnvironmentVariableIsSet("TK_DUMP"))
                    img.save(QString::fromLatin1("/tmp/tbviz/%1-%2-%3.png")
                                 .arg(c.symbology)
                                 .arg(dots)
                                 .arg(int(degrees)));
                EXPECT_EQ(decodeBarcode(img), c.decoded);
            }
    }
}

TEST(BarcodeJqx, AnAngleOfManyTurnsPrintsAsAQuarterTurn)
{
    // An angle of many turns is still a right angle: its count of turns lies
    // far beyond an int, and the dots are turned losslessly by the quarter it
    // comes to, exactly as one of the four right angles prints.
    Released b(barcode(20, 0, u"12345678", 40, 15));
    ASSERT_EQ(JQX_Encode(b), JqxOk);
    std::vector<QImage> quarters;
    for (int quarter = 0; quarter < 4; ++quarter) {
        ASSERT_EQ(JQX_SetComponentAngle(b, float(quarter * kPi / 2)), JqxOk);
        quarters.push_back(print(b, 8, 90));
    }
    ASSERT_EQ(JQX_SetComponentAngle(b, 1e20f), JqxOk);
    const QImage turned = print(b, 8, 90);
    EXPECT_TRUE(onlyBlackAndWhite(turned));
    EXPECT_EQ(decodeBarcode(turned), "12345678");
    EXPECT_TRUE(std::find(quarters.begin(), quarters.end(), turned) != quarters.end())
        << "prints unlike every right angle";
}

TEST(BarcodeJqx, EncodeWritesTheModuleBack)
{
    Released b(barcode(20, 0, u"ABC123", 40, 15));
    JQX_SetDpi(b, 8);
    ASSERT_EQ(JQX_Encode(b), JqxOk);
    const BarcodeAttributeRecord* r = JQX_GetCodebarAttrib(b);
    // 101 modules in 320 dots: 3 dots a module.
    EXPECT_FLOAT_EQ(r->get(BarcodeAttributeRecord::UintWidth), 3.0f / 8.0f);
    EXPECT_EQ(r->get(BarcodeAttributeRecord::BarWidth), 101);
    EXPECT_EQ(r->get(BarcodeAttributeRecord::BarHeight), 1);
}

TEST(BarcodeJqx, ErrorsGiveNonZeroEncodeAndTheReason)
{
    Released b(barcode(13, 0, u"NOT DIGITS", 40, 20));
    const int rc = JQX_Encode(b);
    EXPECT_GT(rc, 0);
    QString text;
    int code = 0;
    ASSERT_EQ(JQX_GetEncodeError(b, &text, &code), JqxOk);
    EXPECT_GE(code, 5);
    EXPECT_FALSE(text.isEmpty());
    // The placeholder is visible in print: the box's frame is ink.
    const QImage img = print(b, 8, 60);
    EXPECT_EQ(img.pixel(25 * 8, 35 * 8) & 0xFFFFFF, 0u);
    EXPECT_EQ(img.pixel(25 * 8 + 20, 35 * 8) & 0xFFFFFF, 0u);

    JQX_SetContent(b, u"590123412345");
    EXPECT_EQ(JQX_Encode(b), JqxOk);
    ASSERT_EQ(JQX_GetEncodeError(b, &text, &code), JqxOk);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(code, 0);

    Released box(JQX_AddBox(nullptr, 0, 0));
    EXPECT_EQ(JQX_GetEncodeError(box, &text), JqxErrWrongKind);
    EXPECT_EQ(JQX_GetEncodeError(0, &text), JqxErrBadHandle);
}

TEST(BarcodeJqx, ScreenDrawingShowsTheSymbol)
{
    Released b(barcode(58, 0, u"on screen", 25, 25));
    JQX_SetScale(b, 6, 6);
    QImage screen(600, 600, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter p(&screen);
    JqxDevice dc{&p};
    EXPECT_EQ(JQX_Draw(b, &dc, 0, -1), JqxOk);
    p.end();
    EXPECT_EQ(decodeBarcode(screen), "on screen");
}

struct Guarded
{
    std::vector<char> bytes;
    std::size_t cap;
    explicit Guarded(std::size_t c) : bytes(c + 64, '#'), cap(c) {}
    bool guardIntact() const
    {
        for (std::size_t i = cap; i < bytes.size(); ++i)
            if (bytes[i] != '#')
                return false;
        return true;
    }
    std::string text() const { return std::string(bytes.data(), strnlen(bytes.data(), cap)); }
};

TEST(BarcodeJqx, PrinterCommands)
{
    Released code128(barcode(20, 0, u"ABC123", 40, 15));
    JQX_SetDpi(code128, 8);
    Guarded buf(1024);
    ASSERT_EQ(JQX_GeneratePrintInstruct(code128, buf.bytes.data(), buf.cap, 1, "V%d"), JqxOk);
    // At (25, 37.5) mm: 200, 300 dots; 3 dots a module; the bars' height is
    // what the box leaves above the human-readable line.
    const std::string head = "V1=\"ABC123\"\r\nBARCODE 200,300,\"128\",";
    const std::string tail = ",2,0,3,3,V1\r\n";
    const std::string got = buf.text();
    ASSERT_GT(got.size(), head.size() + tail.size());
    EXPECT_EQ(got.substr(0, head.size()), head);
    EXPECT_EQ(got.substr(got.size() - tail.size()), tail);
    const int barsHeight = std::stoi(got.substr(head.size()));
    EXPECT_GT(barsHeight, 60);
    EXPECT_LT(barsHeight, 120);
    // Turned a quarter counter-clockwise: the box's top-left corner is now at
    // its bottom-left, and the printer turns clockwise by 270.
    JQX_SetComponentAngle(code128, float(kPi / 2));
    ASSERT_EQ(JQX_GeneratePrintInstruct(code128, buf.bytes.data(), buf.cap, 1, "V%d"), JqxOk);
    EXPECT_NE(buf.text().find("BARCODE 300,520,\"128\","), std::string::npos) << buf.text();
    EXPECT_NE(buf.text().find(",2,270,3,3,V1"), std::string::npos) << buf.text();
    JQX_SetComponentAngle(code128, 0);

    Released qr(barcode(58, 0, u"Q\"R", 25, 25));
    JQX_SetDpi(qr, 8);
    ASSERT_EQ(JQX_GeneratePrintInstruct(qr, buf.bytes.data(), buf.cap, 7, "V%d"), JqxOk);
    EXPECT_EQ(buf.text().substr(0, 13), "V7=\"Q\\[\"]R\"\r\n");
    EXPECT_EQ(buf.text().substr(13, 17), "QRCODE 260,260,M,");

    // A symbology the printer has no command for gives none.
    Released aztec(barcode(92, 0, u"x", 20, 20));
    EXPECT_EQ(JQX_GeneratePrintInstruct(aztec, buf.bytes.data(), buf.cap, 1, "V%d"),
              JqxErrWrongKind);
    EXPECT_EQ(buf.text(), "");

    // Too long for the buffer: failure, an empty text and nothing written past it.
    Released longOne(barcode(20, 0, std::u16string(1500, u'A'), 400, 15));
    Guarded small(1024);
    EXPECT_LT(JQX_GeneratePrintInstruct(longOne, small.bytes.data(), small.cap, 1, "V%d"), 0);
    EXPECT_EQ(small.text(), "");
    EXPECT_TRUE(small.guardIntact());
    // One byte short of the exact length fails; the exact length fits.
    Guarded probe(4096);
    ASSERT_EQ(JQX_GeneratePrintInstruct(code128, probe.bytes.data(), probe.cap, 1, "V%d"), JqxOk);
    const std::size_t need = probe.text().size() + 1;
    Guarded exact(need), shorter(need - 1);
    EXPECT_EQ(JQX_GeneratePrintInstruct(code128, exact.bytes.data(), exact.cap, 1, "V%d"), JqxOk);
    EXPECT_LT(JQX_GeneratePrintInstruct(code128, shorter.bytes.data(), shorter.cap, 1, "V%d"), 0);
    EXPECT_TRUE(exact.guardIntact());
    EXPECT_TRUE(shorter.guardIntact());
    EXPECT_EQ(shorter.text(), "");
    // A name that would break the command line is refused.
    EXPECT_LT(JQX_GeneratePrintInstruct(code128, buf.bytes.data(), buf.cap, 1, "V%d\r\nCLS"), 0);
}

} // namespace
