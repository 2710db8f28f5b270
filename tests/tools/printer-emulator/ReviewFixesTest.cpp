// Label files and run times of the test printer at values near the limits.
#include "tools/printer-emulator/lib/LabelFiles.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace {

TEST(ReviewFixes, LabelPictureResolutionStaysPositiveForAnyDpi)
{
    // mkdtemp writes the unique name over the six X's in place, so the string must be modifiable;
    // afterwards it holds the real directory.
    std::string templ = (std::filesystem::temp_directory_path() / "tkemuXXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    struct Case
    {
        int dpi;
        int dotsPerMeter;
    };
    // Expected values are whole dots per millimetre times 1000: 203 / 25.4 rounds to 8, giving
    // 8000. For 100000000 the product is about 3.9 billion, above INT_MAX, so the result is capped
    // there.
    const Case cases[] = {{203, 8000}, {300, 12000}, {100000000, INT_MAX}, {INT_MAX, INT_MAX}};
    int index = 1;
    for (const Case& c : cases) {
        tk::emu::PrintedLabel label;
        label.dpi = c.dpi;
        label.image = tk::emu::MonoImage(16, 8);
        std::string error;
        ASSERT_TRUE(tk::emu::writeLabelFiles(templ, index, label, &error)) << error;
        char stem[32];
        // Must match the name writeLabelFiles builds from the index, such as label-0001.png.
        std::snprintf(stem, sizeof stem, "/label-%04d.png", index);
        const QImage read(QString::fromStdString(templ + stem));
        ASSERT_FALSE(read.isNull()) << c.dpi;
        EXPECT_EQ(read.dotsPerMeterX(), c.dotsPerMeter) << c.dpi;
        EXPECT_EQ(read.dotsPerMeterY(), c.dotsPerMeter) << c.dpi;
        ++index;
    }
    // With an error code remove_all reports failure without throwing, so a failed cleanup does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(templ, ec);
}

} // namespace

namespace {

// A run time beyond any clock (or not a number) means running until stopped.
TEST(ReviewFixes, RunTimesBeyondTheClockRunUntilStopped)
{
    // 1e300 is finite but too large for a clock's tick count; NaN compares false with everything,
    // so a plain upper-limit check would miss it.
    for (const double seconds : {1e300, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()}) {
        tk::emu::EmulatorOptions options;
        options.runSeconds = seconds;
        tk::emu::PrinterEmulator printer(options);
        std::string error;
        // Port 0 lets the system pick a free port.
        ASSERT_TRUE(printer.startTcp(0, &error)) << error;
        EXPECT_TRUE(printer.running());
        printer.stop();
    }
}

} // namespace
