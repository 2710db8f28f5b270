// The print settings block at work: defaults from the settings store, the
// port kind from the print way, and what OK in the print dialog keeps.
#include "editor/print/PrintSettings.h"

#include "model/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tk::print {
namespace {

// Runs the print settings block against a settings file in a temporary directory. The open
// settings file and the current print way outlive a single test, so the fixture resets both
// afterwards. Values travel from the store into a new block, through PreparePrintSettings for the
// port kind, and back to the store with StorePrintSettings; ApplyPrintChoice carries the block's
// choices into a page record instead.
class PrintSettingsTest : public testing::Test
{
protected:
    // A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        // Closed here because dir, a member, deletes the directory only when the fixture is
        // destroyed, after TearDown.
        CloseSettingsFile();
        ForgetCurrentPrintWay();
    }
    // GoogleTest builds a new fixture for each test, so the file does not exist until a test has
    // written it.
    std::string path() const { return dir.filePath("Kestrove.xml").toStdString(); }
    QTemporaryDir dir;
};

TEST_F(PrintSettingsTest, NewBlockHasTheDefaults)
{
    ASSERT_EQ(OpenSettingsFile(path()), SettingsOpenResult::Missing);
    const PrintSettingsBlock b = NewPrintSettings();
    EXPECT_EQ(b.get(PrintSettingsBlock::SameLabelCopies), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::SerialLabelCount), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::Compress), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::OutPaperSensor), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::CommandForm), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::NetworkPort), 9001);
    EXPECT_EQ(b.get(PrintSettingsBlock::SerialPort), 1);
    EXPECT_EQ(b.get(PrintSettingsBlock::BaudRate), 19200);
    EXPECT_EQ(b.parity(), u'N');
    EXPECT_TRUE(b.get(PrintSettingsBlock::UsbDevicePath).empty());

    // The setters work although the file was missing on opening. The next new block picks up the
    // stored 3 and 0 in place of the defaults 1 and 1.
    ASSERT_TRUE(SetSettingSameNumber(3));
    ASSERT_TRUE(SetSettingCompress(0));
    const PrintSettingsBlock c = NewPrintSettings();
    EXPECT_EQ(c.get(PrintSettingsBlock::SameLabelCopies), 3);
    EXPECT_EQ(c.get(PrintSettingsBlock::Compress), 0);
}

TEST_F(PrintSettingsTest, PrintWayGivesThePortKind)
{
    EXPECT_EQ(PortKindOfPrintWay("SerialPort"), PortSerial);
    EXPECT_EQ(PortKindOfPrintWay("Net"), PortNetwork);
    EXPECT_EQ(PortKindOfPrintWay("Usb"), PortUsb);
    EXPECT_EQ(PortKindOfPrintWay(""), PortUsb);
    // The match is case-sensitive: "net" is not "Net" and falls back to USB, as the empty string
    // does.
    EXPECT_EQ(PortKindOfPrintWay("net"), PortUsb);
}

TEST_F(PrintSettingsTest, SerialPrintWayOpensSerialAndIsStoredAsUsb)
{
    {
        ASSERT_EQ(OpenSettingsFile(path()), SettingsOpenResult::Missing);
        ASSERT_TRUE(SetSettingPrintWay("SerialPort"));
        ASSERT_TRUE(SetSettingNetPort(9100));
        // Closing and opening again makes the values below come from the file, hence Loaded rather
        // than Missing.
        CloseSettingsFile();
    }
    ASSERT_EQ(OpenSettingsFile(path()), SettingsOpenResult::Loaded);
    PrintSettingsBlock b = NewPrintSettings();
    PreparePrintSettings(b);
    EXPECT_EQ(b.get(PrintSettingsBlock::PortKind), PortSerial);
    EXPECT_EQ(b.get(PrintSettingsBlock::NetworkPort), 9100);

    PageRecord page;
    page.set(PageRecord::GapSize, 3);
    page.set(PageRecord::GapKind, 2);
    page.set(PageRecord::Speed, 5);
    page.set(PageRecord::Density, 9);
    // The shifts are stored as whole numbers cut toward zero: 2.7 gives 2 and -1.5 gives -1, where
    // rounding down would give -2.
    page.set(PageRecord::ReferenceX, 2.7f);
    page.set(PageRecord::ReferenceY, -1.5f);
    page.set(PageRecord::Offset, -2);
    b.set(PrintSettingsBlock::SameLabelCopies, 4);
    // The block still holds PortSerial here, yet the print way is written as "Usb", both in the
    // store and as the current one.
    StorePrintSettings(b, page);
    std::string way;
    ASSERT_TRUE(GetSettingPrintWay(way));
    EXPECT_EQ(way, "Usb");
    EXPECT_EQ(CurrentPrintWay(), "Usb");
    EXPECT_EQ(GetSettingGap(), 3);
    EXPECT_EQ(GetSettingPageType(), 2);
    EXPECT_EQ(GetSettingSpeed(), 5);
    EXPECT_EQ(GetSettingDensity(), 9);
    EXPECT_EQ(GetSettingPrintShiftX(), 2);
    EXPECT_EQ(GetSettingPrintShiftY(), -1);
    EXPECT_EQ(GetSettingPrintOffset(), -2);
    EXPECT_EQ(GetSettingSameNumber(), 4);

    b.set(PrintSettingsBlock::PortKind, PortNetwork);
    b.set(PrintSettingsBlock::NetworkPort, 9200);
    StorePrintSettings(b, page);
    ASSERT_TRUE(GetSettingPrintWay(way));
    EXPECT_EQ(way, "Net");
    EXPECT_EQ(GetSettingNetPort(), 9200);
    // A fresh block shows that the network choice, unlike the serial one, survives being stored.
    PrintSettingsBlock again = NewPrintSettings();
    PreparePrintSettings(again);
    EXPECT_EQ(again.get(PrintSettingsBlock::PortKind), PortNetwork);
}

TEST_F(PrintSettingsTest, ChoiceGoesIntoThePageRecord)
{
    PrintSettingsBlock b = PrintSettingsBlock::withDefaults();
    b.set(PrintSettingsBlock::PrintDirection, 5);
    b.set(PrintSettingsBlock::CommandForm, 0);
    PageRecord page;
    // Starts at the opposite of the block's 0, so the check below passes only if the value is
    // really copied.
    page.set(PageRecord::BitmapCommandForm, 1);
    ApplyPrintChoice(b, page);
    EXPECT_EQ(page.get(PageRecord::PrintDirection), 5);
    EXPECT_EQ(page.get(PageRecord::BitmapCommandForm), 0);
}

} // namespace
} // namespace tk::print
