// Printed labels on disk: the PNG and JSON files, and how many labels a
// printer holds in memory beside them.

#include "tools/printer-emulator/lib/LabelFiles.h"
#include "tests/tools/printer-emulator/LinkHelpers.h"
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>

namespace tk::emu::test {
namespace {

using namespace std::chrono_literals;

QString labelFile(const QTemporaryDir& dir, int index, const char* ext)
{
    char name[32];
    std::snprintf(name, sizeof name, "label-%04d.%s", index, ext);
    return dir.filePath(QString::fromLatin1(name));
}

// The PNG carries the resolution in dots per metre, which must stay a
// positive int however large the resolution the printer was started with.
TEST(LabelFiles, PictureResolutionStaysPositiveForAnyDpi)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        int dpi;
        int dotsPerMeter;
    };
    const Case cases[] = {{203, 8000}, {300, 12000}, {100000000, INT_MAX}, {INT_MAX, INT_MAX}};
    int index = 1;
    for (const Case& c : cases) {
        PrintedLabel label;
        label.dpi = c.dpi;
        label.image = MonoImage(16, 8);
        std::string error;
        ASSERT_TRUE(writeLabelFiles(dir.path().toStdString(), index, label, &error)) << error;
        const QImage read(labelFile(dir, index, "png"));
        ASSERT_FALSE(read.isNull()) << c.dpi;
        EXPECT_EQ(read.dotsPerMeterX(), c.dotsPerMeter) << c.dpi;
        EXPECT_EQ(read.dotsPerMeterY(), c.dotsPerMeter) << c.dpi;
        ++index;
    }
}

// A printer told to keep its last few labels holds only those, however many
// it prints; every label is still on disk, and the count covers them all.
TEST(LabelFiles, OnlyTheLastLabelsAreKeptTheRestAreOnDisk)
{
    constexpr int kLabels = 40;
    std::string job;
    for (int i = 1; i <= kLabels; ++i)
        job += "SIZE 2 mm,1 mm\r\nCLS\r\nBITMAP 0,0,1,1,0,\x7F\r\nPRINT 1," + std::to_string(i) +
               "\r\n";
    struct Case
    {
        const char* name;
        std::size_t keep;
        bool toDisk;
    };
    for (const Case c : {Case{"the last three, files written", 3, true},
                         Case{"none, files written", 0, true}, Case{"none, no files", 0, false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        EmulatorOptions o;
        o.runSeconds = 30;
        o.keepLabels = c.keep;
        if (c.toDisk)
            o.outDir = dir.path().toStdString();
        PrinterEmulator emu(o);
        ASSERT_TRUE(emu.startTcp(0));
        Fd client(connectTo(emu.port()));
        ASSERT_GE(client.get(), 0);
        ASSERT_TRUE(writeAll(client.get(), job));
        ASSERT_TRUE(emu.waitForLabels(kLabels, 10s));

        const Session s = emu.session();
        EXPECT_EQ(s.labelsPrinted, std::size_t{kLabels});
        ASSERT_EQ(s.labels.size(), c.keep);
        for (std::size_t i = 0; i < c.keep; ++i)
            EXPECT_EQ(s.labels[i].copies,
                      kLabels - static_cast<int>(c.keep) + 1 + static_cast<int>(i));
        for (int i = 1; i <= kLabels; ++i) {
            EXPECT_EQ(QImage(labelFile(dir, i, "png")).isNull(), !c.toDisk) << i;
            EXPECT_EQ(QFile::exists(labelFile(dir, i, "json")), c.toDisk) << i;
        }
    }
}

} // namespace
} // namespace tk::emu::test
