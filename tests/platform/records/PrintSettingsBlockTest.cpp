/*
 * Checks the print settings block through its named fields and through its raw bytes. The defaults
 * are compared at every offset, so a value that lands in the wrong place or an unexpected extra
 * one shows up. The other tests replace defaults with stored settings and write to fields whose
 * neighbours must stay unchanged.
 */
#include "platform/records/PrintSettingsBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using tk::PrintSettingsBlock;

TEST(PrintSettingsBlock, NewLabelDefaults)
{
    const PrintSettingsBlock b = PrintSettingsBlock::withDefaults();
    EXPECT_EQ(b.get(PrintSettingsBlock::PortKind), tk::PortUsb);
    EXPECT_EQ(b.get(PrintSettingsBlock::SerialLabelCount), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::SameLabelCopies), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::Compress), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::CommandForm), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::OutPaperSensor), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::NetworkAddress), 0u);
    EXPECT_EQ(b.get(PrintSettingsBlock::NetworkPort), 9001);
    EXPECT_EQ(b.get(PrintSettingsBlock::SerialPort), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::BaudRate), 19200);
    EXPECT_EQ(b.parity(), u'N');
    EXPECT_TRUE(b.get(PrintSettingsBlock::UsbDevicePath).empty());

    // Byte by byte: only the defaults are set, everything else is zero.
    const std::map<std::size_t, std::uint8_t> nonZero{
        {4, 1},         {8, 1},         {24, 1},        {28, 1},  {36, 1},
        {3360, 0x29},   {3361, 0x23},   {3364, 1},      {3368, 0x00}, {3369, 0x4B},
        {3372, 'N'},
    };
    for (std::size_t i = 0; i < PrintSettingsBlock::size(); ++i) {
        const auto it = nonZero.find(i);
        EXPECT_EQ(b.data()[i], it == nonZero.end() ? 0 : it->second) << "offset " << i;
    }
}

TEST(PrintSettingsBlock, TakesTheStoredSettings)
{
    tk::PrintSettingsDefaults stored;
    stored.serialLabelCount = 5;
    stored.sameLabelCopies = 3;
    stored.compress = 0;
    stored.outPaperSensor = 2;
    const PrintSettingsBlock b = PrintSettingsBlock::withDefaults(stored);
    EXPECT_EQ(b.get(PrintSettingsBlock::SerialLabelCount), 5);
    EXPECT_EQ(b.get(PrintSettingsBlock::SameLabelCopies), 3);
    EXPECT_EQ(b.get(PrintSettingsBlock::Compress), 0);
    EXPECT_EQ(b.get(PrintSettingsBlock::OutPaperSensor), 2);
    // Not among the settings changed above, so it keeps its default.
    EXPECT_EQ(b.get(PrintSettingsBlock::CommandForm), 1);
}

TEST(PrintSettingsBlock, DevicePathAndParityKeepToTheirFields)
{
    PrintSettingsBlock b = PrintSettingsBlock::withDefaults();
    // A path longer than the field is cut to 1024 units and terminated.
    const std::u16string longPath(3000, u'x');
    b.set(PrintSettingsBlock::UsbDevicePath, longPath);
    EXPECT_EQ(b.get(PrintSettingsBlock::UsbDevicePath), std::u16string(1024, u'x'));
    // The field starts at 1306, and 1024 units of two bytes end at 3354, where the terminating
    // zero unit stands.
    EXPECT_EQ(b.data()[1306 + 2048], 0);
    EXPECT_EQ(b.data()[1306 + 2049], 0);
    // Still zero, so the overlong path did not spill into the address.
    EXPECT_EQ(b.get(PrintSettingsBlock::NetworkAddress), 0u);

    b.setParity(u'E');
    EXPECT_EQ(b.parity(), u'E');
    EXPECT_EQ(b.data()[3372], 'E');
    // Parity is one two-byte unit; the byte after it must stay zero too.
    EXPECT_EQ(b.data()[3373], 0);
    EXPECT_EQ(b.data()[3374], 0);
    EXPECT_EQ(b.get(PrintSettingsBlock::BaudRate), 19200);
}
