// The bytes the print path sends for a table of labels, held against values
// recorded from a known good build: texts of several sizes and angles,
// barcodes of several kinds with and without their text line, boxes, an
// ellipse, a line and pictures, in every print direction at 203 and 300 dpi,
// one label per page and four on a page, with counters stepping over several
// labels. Any change to drawing, dots, bands or compression shows here as a
// changed checksum.
#include "editor/print/PrintCommands.h"
#include "editor/print/PrintJob.h"
#include "platform/core/Units.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tk::print {
namespace {

// Every byte the face's pages sent, in order (each thread its own).
thread_local std::string* gSent = nullptr;

std::int32_t captureSend(std::int32_t, std::uintptr_t, const void* data, std::int32_t n)
{
    gSent->append(static_cast<const char*>(data), std::size_t(n));
    return n;
}

std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::uint8_t> pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// A picture of grey steps and a colour ramp, so that near-white pixels and
// colours meet the ink rule.
QImage rampPicture()
{
    QImage image(48, 32, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = 255 - (x * 255 / 47);
            image.setPixel(x, y, y < 16 ? qRgb(v, v, v) : qRgba(255, v, 255 - y * 4, 200));
        }
    return image;
}

// A label of texts, barcodes, shapes and pictures; the counter parts show
// the label number.
class TableFace : public PrintFace
{
public:
    TableFace(int dpi, int direction, bool fourUp)
    {
        const float w = 60.f, h = 40.f;
        page_.set(PageRecord::LabelWidth, w);
        page_.set(PageRecord::LabelHeight, h);
        page_.set(PageRecord::PageWidth, fourUp ? 2 * w + 3 : w);
        page_.set(PageRecord::PageHeight, fourUp ? 2 * h + 2 : h);
        page_.set(PageRecord::Rows, fourUp ? 2 : 1);
        page_.set(PageRecord::Columns, fourUp ? 2 : 1);
        page_.set(PageRecord::ColumnGap, 3.f);
        page_.set(PageRecord::RowGap, 2.f);
        page_.set(PageRecord::Dpi, dpi);
        page_.set(PageRecord::GapKind, 1);
        page_.set(PageRecord::GapSize, 2);
        page_.set(PageRecord::Speed, 4);
        page_.set(PageRecord::Density, 8);
        page_.set(PageRecord::PrintDirection, direction);
        settings_ = PrintSettingsBlock::withDefaults();
        dpm_ = tk::dotsPerMm(dpi);

        text(1, 1, u"TARNWICK 203/300", 14, 0);
        text(1, 7, u"Ship to: Harbour Road 12, 4410 Kestrove", 7, 0);
        counter(text(1, 11, u"N 0000", 12, 0));
        text(55, 6, u"turned", 9, 1.5707964f);
        counter(text(30, 30, u"ANGLE 0000", 8, 0.5f));
        counter(barcode(20, 1, 18, 28, 10, u"TK0000", 1));                    // Code 128, full text
        counter(barcode(58, 36, 12, 14, 14, u"https://example.org/0000", 0)); // QR
        barcode(13, 1, 30, 26, 9, u"590123412345", 2);      // EAN-13, text as given
        counter(barcode(71, 44, 28, 10, 10, u"DM0000", 0)); // Data Matrix
        barcode(55, 30, 18, 13, 8, u"PDF417 TABLE", 0);     // PDF417
        barcode(8, 30, 1, 22, 6, u"C39", 1);                // Code 39
        const JqxHandle box = sized(JQX_AddBox(nullptr, 0.5f, 0.5f), 59, 39);
        JQX_GetBoxAttrib(box)->set(BoxAttributeRecord::Thickness, 0.3f);
        const JqxHandle round = sized(JQX_AddBox(nullptr, 45, 18), 8, 6);
        JQX_GetBoxAttrib(round)->set(BoxAttributeRecord::Thickness, 0.5f);
        JQX_GetBoxAttrib(round)->set(BoxAttributeRecord::Radius, 1.5f);
        const JqxHandle ellipse = sized(JQX_AddEllipse(nullptr, 54, 18), 5, 9);
        JQX_GetEllipseAttrib(ellipse)->set(EllipseAttributeRecord::Thickness, 0.4f);
        sized(JQX_AddLine(nullptr, 1, 17), 50, 3);
        const std::vector<std::uint8_t> png = pngOf(rampPicture());
        const JqxPicture bytes{std::uint32_t(png.size()), png.data()};
        for (int colour = 0; colour < 2; ++colour) {
            const JqxHandle pic =
                sized(JQX_AddPicture(nullptr, 44, 1 + 8.5f * float(colour)), 10, 7);
            JQX_SetPicture(pic, &bytes);
            JQX_GetPictureAttrib(pic)->set(PictureAttributeRecord::ShowColor, colour);
        }
        refreshContent();
    }
    ~TableFace() override
    {
        for (JqxHandle h : parts_)
            JQX_ReleaseComponent(h);
    }

    std::unique_lock<std::mutex> lock() override { return std::unique_lock<std::mutex>(mutex_); }
    PageRecord& pageRecord() override { return page_; }
    PrintSettingsBlock& printSettings() override { return settings_; }
    int dotsPerMm() const override { return dpm_; }
    std::vector<JqxHandle> decorationHandles() override { return {}; }
    std::vector<JqxHandle> componentHandles() override { return parts_; }
    void increaseSerialData() override { ++number_; }
    void refreshContent() override
    {
        std::u16string n = u"0000";
        for (int i = 3, v = number_; i >= 0; --i, v /= 10)
            n[std::size_t(i)] = char16_t(u'0' + v % 10);
        for (const Counter& c : counters_) {
            JQX_SetContent(c.handle, c.prefix + n);
            JQX_Encode(c.handle);
        }
    }
    int promptKeyboardData() override { return 0; }

private:
    struct Counter
    {
        JqxHandle handle;
        std::u16string prefix;
    };

    JqxHandle add(JqxHandle h)
    {
        parts_.push_back(h);
        return h;
    }
    // Added, with its box's size.
    JqxHandle sized(JqxHandle h, float w, float height)
    {
        add(h);
        JQX_SetWidth(h, w);
        JQX_SetHeight(h, height);
        return h;
    }
    JqxHandle text(float x, float y, std::u16string_view content, int size, float angle)
    {
        const JqxHandle h = add(JQX_AddText(nullptr, x, y));
        JQX_SetFontSize(h, size);
        JQX_SetContent(h, content);
        JQX_SetComponentAngle(h, angle);
        JQX_Encode(h);
        return h;
    }
    JqxHandle barcode(int symbology, float x, float y, float w, float h,
                      std::u16string_view content, int showText)
    {
        const JqxHandle c = add(JQX_AddCodebar(nullptr, x, y));
        JQX_GetCodebarAttrib(c)->set(BarcodeAttributeRecord::symbology, symbology);
        JQX_GetCodebarAttrib(c)->set(BarcodeAttributeRecord::show_hrt, showText);
        JQX_SetWidth(c, w);
        JQX_SetHeight(c, h);
        JQX_SetContent(c, content);
        EXPECT_EQ(JQX_Encode(c), 0) << symbology;
        return c;
    }
    // The counter's prefix is the content up to its last four characters.
    void counter(JqxHandle h)
    {
        std::u16string content;
        JQX_GetContent(h, &content);
        counters_.push_back({h, content.substr(0, content.size() - 4)});
    }

    std::mutex mutex_;
    PageRecord page_;
    PrintSettingsBlock settings_;
    int dpm_ = 8;
    int number_ = 1;
    std::vector<JqxHandle> parts_;
    std::vector<Counter> counters_;
};

struct Case
{
    int dpi;
    int direction;
    bool fourUp;
    int compress; // the settings' Compress: GRAPH bands or plain BITMAP bands
    std::uint64_t sum;
};

// Three pages of one face as the job sends them, the data stepping after
// each page as the job does once the printer has it.
std::string printPages(const Case& c)
{
    TableFace face(c.dpi, c.direction, c.fourUp);
    face.printSettings().set(PrintSettingsBlock::Compress, c.compress);
    face.printSettings().set(PrintSettingsBlock::CommandForm, 1);
    std::string sent;
    gSent = &sent;
    PortFunctions port;
    port.sendBuffer = &captureSend;
    int labelsOfRecord = 0;
    for (int page = 0; page < 3; ++page) {
        FacePageSent info;
        const int r =
            PrintViewPage(face, labelsOfRecord, 1, port, c.fourUp ? 4 : -1, 1, nullptr, info);
        EXPECT_EQ(r, 0);
        if (info.stepAfter) {
            auto held = face.lock();
            face.increaseSerialData();
            face.refreshContent();
        }
    }
    gSent = nullptr;
    return sent;
}

TEST(PrintedDots, TableOfLabelsSendsTheRecordedBytes)
{
    const Case cases[] = {
        {203, 0, false, 1, 0xb4aa892f20089692ull}, {203, 1, false, 1, 0xbddf19034ee44626ull},
        {203, 2, false, 1, 0x2679bc4a132c55d8ull}, {203, 3, false, 1, 0xb2aff7097d0dbc07ull},
        {300, 0, false, 1, 0xa23c6c61ea458bf5ull}, {300, 1, false, 1, 0x2523f2d460754b92ull},
        {300, 2, false, 1, 0x965dc193c601f40eull}, {300, 3, false, 1, 0x6e7363ceef6c5c44ull},
        {203, 0, true, 1, 0xba68874e52132c8cull},  {203, 1, true, 1, 0x1ade8e6ad76d91b7ull},
        {300, 2, true, 1, 0x7ff8646ba5eda2e4ull},  {300, 3, true, 1, 0xd64ca897281c8f9cull},
        {203, 0, false, 0, 0xbf696c48b466299eull}, {300, 1, false, 0, 0x039b3d213cc75564ull},
        {203, 4, false, 1, 0xb2a3392fdfc1bc0full}, {300, 5, false, 1, 0x38b84f5919c4855cull},
    };
    // The processor's wide instructions and the plain path give the same bytes.
    for (const bool avx2 : {true, false}) {
        SCOPED_TRACE(avx2 ? "AVX2 where the processor has it" : "without AVX2");
        AllowAvx2Dots(avx2);
        for (const Case& c : cases) {
            const std::string bytes = printPages(c);
            const std::uint64_t sum = fnv1a(bytes);
            char shown[24];
            std::snprintf(shown, sizeof shown, "0x%016llxull", (unsigned long long)sum);
            EXPECT_EQ(sum, c.sum) << c.dpi << " dpi, direction " << c.direction
                                  << (c.fourUp ? ", four up" : "") << ", compress " << c.compress
                                  << ": " << shown << ", " << bytes.size() << " bytes";
        }
    }
    AllowAvx2Dots(true);
}

// Two jobs of two labels print at once (as two printers' jobs do): each sends
// what it sends alone.
TEST(PrintedDots, TwoLabelsPrintedAtOnceSendWhatEachSendsAlone)
{
    const Case a{203, 0, false, 1, 0}, b{300, 3, true, 1, 0};
    const std::string aloneA = printPages(a), aloneB = printPages(b);
    std::string atOnceA, atOnceB;
    std::thread other([&] { atOnceB = printPages(b); });
    atOnceA = printPages(a);
    other.join();
    EXPECT_EQ(fnv1a(atOnceA), fnv1a(aloneA));
    EXPECT_EQ(fnv1a(atOnceB), fnv1a(aloneB));
}

} // namespace
} // namespace tk::print
