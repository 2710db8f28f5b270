/*
 * Checks the settings store through its free functions, on real files in a scratch folder. The
 * store's open file is shared state: OpenSettingsFile selects it and answers Missing, Loaded or
 * Damaged, the getters and setters then work on it, and TearDown closes it. Loops over kIntKeys
 * check the defaults, the writing and the rereading of the settings listed there. Some tests go
 * round the setters and put raw text into SettingsTree() with xml_write, to show how getters parse
 * it. Reopening the same path proves that a setter reached the disk.
 */
#include "model/SettingsStore.h"

#include "platform/xml/xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Ties one integer setting's stored path to its default and its accessors, so that a row added to
// the table is covered by each loop over it.
struct IntKey
{
    const char* path; // written out in full, independent of the store's own table
    // What the getter must return when no file is open, the file is missing or it was refused as
    // damaged.
    int fallback;
    int (*get)();
    bool (*set)(int);
};

// Row order matters within a test: the write loop and the reread loop both count up from 1000
// along this table. CutterNum is not a row, because a row needs a getter and the tests use its
// setter alone.
const IntKey kIntKeys[] = {
    {"<Kestrove><User><Jqx><Print><NetPort>", 10001, GetSettingNetPort, SetSettingNetPort},
    {"<Kestrove><User><Jqx><PrintShiftX>", 0, GetSettingPrintShiftX, SetSettingPrintShiftX},
    {"<Kestrove><User><Jqx><PrintShiftY>", 0, GetSettingPrintShiftY, SetSettingPrintShiftY},
    {"<Kestrove><User><Jqx><Speed>", 2, GetSettingSpeed, SetSettingSpeed},
    {"<Kestrove><User><Jqx><Density>", 4, GetSettingDensity, SetSettingDensity},
    {"<Kestrove><User><Jqx><Gap>", 0, GetSettingGap, SetSettingGap},
    {"<Kestrove><User><Jqx><PageType>", 1, GetSettingPageType, SetSettingPageType},
    {"<Kestrove><User><Jqx><PrintMode1>", 1, GetSettingPrintMode1, SetSettingPrintMode1},
    {"<Kestrove><User><Jqx><PageSize><Width>", 72, GetSettingPageWidth, SetSettingPageWidth},
    {"<Kestrove><User><Jqx><PageSize><Height>", 76, GetSettingPageHeight, SetSettingPageHeight},
    {"<Kestrove><User><Jqx><PageSize><WidthPI>", 72, GetSettingPageWidthPI, SetSettingPageWidthPI},
    {"<Kestrove><User><Jqx><PageSize><HeightPI>", 76, GetSettingPageHeightPI,
     SetSettingPageHeightPI},
    {"<Kestrove><User><Jqx><DPI>", 203, GetSettingDpi, SetSettingDpi},
    {"<Kestrove><User><Jqx><PagePI>", 1, GetSettingPagePI, SetSettingPagePI},
    {"<Kestrove><User><Jqx><Print><Compress>", 1, GetSettingCompress, SetSettingCompress},
    {"<Kestrove><User><Jqx><Print><SerialNumber>", 1, GetSettingSerialNumber,
     SetSettingSerialNumber},
    {"<Kestrove><User><Jqx><Print><SameNumber>", 1, GetSettingSameNumber, SetSettingSameNumber},
    {"<Kestrove><User><Jqx><Print><Offset>", 1, GetSettingPrintOffset, SetSettingPrintOffset},
    {"<Kestrove><User><Jqx><Print><OutPaperSensor>", 1, GetSettingOutPaperSensor,
     SetSettingOutPaperSensor},
    {"<Kestrove><User><Jqx><CutterMode>", 0, GetSettingCutterMode, SetSettingCutterMode},
};

// Binary mode keeps line ends and control bytes as they are, so the result can be compared byte
// for byte. A file that cannot be opened gives an empty string, which then fails the comparison.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the folder, so two tests of this fixture never share a
        // settings file.
        dir_ = fs::path(TK_TEST_BINARY_DIR) / "settings-scratch" / info->name();
        // Leftovers of an earlier run would turn the expected Missing into Loaded.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Only the name is made here. The file itself appears when a test writes it or a setter
        // saves.
        file_ = dir_ / "Kestrove.xml";
    }
    // The open file would otherwise stay selected when the next test starts.
    void TearDown() override { CloseSettingsFile(); }

    // Used for a missing file, a closed store and a damaged file, which must look the same to a
    // reader.
    void expectAllDefaults()
    {
        for (const IntKey& k : kIntKeys)
            EXPECT_EQ(k.get(), k.fallback) << k.path;
        EXPECT_TRUE(GetSettingPrinterKind().empty());
        // A failing GetSettingPrintWay must not touch its argument, so the marker text has to
        // survive the call. SettingsPrintWay has no way to report failure and gives an empty text
        // instead.
        std::string way = "kept";
        EXPECT_FALSE(GetSettingPrintWay(way));
        EXPECT_EQ(way, "kept");
        EXPECT_EQ(SettingsPrintWay(), "");
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(Settings, MissingFileGivesEveryDefault)
{
    // Missing still leaves the store open on that path: other tests go on to call setters after
    // this result and expect them to succeed.
    EXPECT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Missing);
    expectAllDefaults();
    EXPECT_FALSE(fs::exists(file_)); // reading never creates the file
}

TEST_F(Settings, NoOpenFileGivesEveryDefaultAndSettersFail)
{
    // Nothing has been opened in this test, so closing must also be accepted without an open file.
    // TearDown then does it once more.
    CloseSettingsFile();
    expectAllDefaults();
    EXPECT_FALSE(SetSettingSpeed(3));
    EXPECT_FALSE(SetSettingPrintWay("Net"));
}

TEST_F(Settings, EveryKeyIsWrittenAtItsPathAndSurvivesReopening)
{
    ASSERT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Missing);
    // The values run from 1001 for the first row to 1020 for the last. All differ from each other
    // and from the defaults, so two settings sharing one path, or a getter falling back to its
    // default, would show up.
    int value = 1000;
    for (const IntKey& k : kIntKeys) {
        EXPECT_TRUE(k.set(++value)) << k.path;
        // Values are stored as items in angle brackets: 1001 is kept as the text "<1001>".
        EXPECT_EQ(xml_readtext(SettingsTree(), k.path), "<" + std::to_string(value) + ">");
    }
    EXPECT_TRUE(SetSettingCutterNum(-7));
    EXPECT_EQ(xml_readtext(SettingsTree(), "<Kestrove><User><Jqx><CutterNum>"), "<-7>");
    EXPECT_TRUE(SetSettingPrintWay("Net"));
    EXPECT_EQ(xml_readtext(SettingsTree(), "<Kestrove><User><Jqx><Print><PrintWay>"), "<Net>");

    // No save call comes before this. Loaded, and the values read below, mean that the setters
    // themselves wrote the file.
    ASSERT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Loaded);
    // Restarting the count gives each row the number it was written with.
    value = 1000;
    for (const IntKey& k : kIntKeys)
        EXPECT_EQ(k.get(), ++value) << k.path;
    EXPECT_EQ(SettingsPrintWay(), "Net");
    std::string way;
    EXPECT_TRUE(GetSettingPrintWay(way));
    EXPECT_EQ(way, "Net");
}

TEST_F(Settings, ValuesAreReadByTheirItems)
{
    ASSERT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Missing);
    // Writing through this handle changes the tree that the getters read, so no reopening is
    // needed between the cases.
    const XmlTree t = SettingsTree();
    const std::string speed = "<Kestrove><User><Jqx><Speed>";
    // The first complete item counts: "<12><34>" gives 12. Number parsing skips leading spaces and
    // stops at the first character that does not fit, so "<-3x>" gives -3 and "<>" gives 0. Text
    // without a closed item, such as "<9", gives the default 2 and not 9.
    const struct
    {
        const char* stored;
        int expected;
    } cases[] = {
        {"<12><34>", 12},  {"<>", 0},      {"< 7>", 7}, {"<-3x>", -3},
        {"<1.000000>", 1}, {"no item", 2}, {"", 2},     {"<9", 2},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(xml_write(t, speed, c.stored), 1);
        EXPECT_EQ(GetSettingSpeed(), c.expected) << c.stored;
    }

    ASSERT_EQ(xml_write(t, "<Kestrove><User><Jqx><PrinterKind>", "<TP-200><\xB1\xEA\xC7\xA9><X3>"),
              1);
    const std::vector<std::u16string> kinds = GetSettingPrinterKind();
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], u"TP-200");
    // The four bytes stored for this item are GB18030, two for each character.
    EXPECT_EQ(kinds[1], u"标签");
    EXPECT_EQ(kinds[2], u"X3");

    // A print way stored as two items gives the first.
    ASSERT_EQ(xml_write(t, "<Kestrove><User><Jqx><Print><PrintWay>", "<SerialPort><Net>"), 1);
    std::string way;
    EXPECT_TRUE(GetSettingPrintWay(way));
    EXPECT_EQ(way, "SerialPort");
}

TEST_F(Settings, TextsReadBackAsTheyWereWritten)
{
    // Each text strains the stored form: brackets would be taken for item borders, "&lt;" must
    // come back as four characters and not as "<", and XML parsers turn a plain carriage return
    // into a line feed on loading.
    const std::string texts[] = {
        "<",
        ">",
        "a<b>c",
        "<SerialPort><Net>",
        "&",
        "&lt;&gt;&amp;",
        "R&D <lab>",
        "\"double\" 'single'",
        "[USB] {1} (2)",
        "line\r\nnext\nlast\r",
        "\ttab  and spaces ",
        "\xB1\xEA\xC7\xA9 \xE5\x90\x8D", // GB18030 and UTF-8 bytes
        "",
    };
    ASSERT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Missing);
    for (const std::string& text : texts) {
        ASSERT_TRUE(SetSettingPrintWay(text)) << text;
        // For the empty text this tells a value that was read from an argument left alone: the
        // getter must return true and clear it.
        std::string way = "unset";
        EXPECT_TRUE(GetSettingPrintWay(way)) << text;
        EXPECT_EQ(way, text);
        // And from the saved file.
        ASSERT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Loaded);
        EXPECT_EQ(SettingsPrintWay(), text);
    }

    // Values stored as plain text keep reading as they always did.
    const XmlTree t = SettingsTree();
    ASSERT_EQ(xml_write(t, "<Kestrove><User><Jqx><Print><PrintWay>", "<R&D>"), 1);
    std::string way;
    EXPECT_TRUE(GetSettingPrintWay(way));
    EXPECT_EQ(way, "R&D");
    // Items are split before entities are decoded. Decoded first, this would hold "<A<B>>" and the
    // item borders would be lost.
    ASSERT_EQ(xml_write(t, "<Kestrove><User><Jqx><PrinterKind>", "<A&lt;B&gt;><C&D>"), 1);
    EXPECT_EQ(GetSettingPrinterKind(), (std::vector<std::u16string>{u"A<B>", u"C&D"}));
}

TEST_F(Settings, OverlongValueIsCutWithoutHarm)
{
    ASSERT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Missing);
    const XmlTree t = SettingsTree();
    // The value is longer than the getter reads, but its first item closes within the part that is
    // read.
    ASSERT_EQ(xml_write(t, "<Kestrove><User><Jqx><Speed>", "<5>" + std::string(2000, '7')), 1);
    EXPECT_EQ(GetSettingSpeed(), 5);
    // The closing ">" lies beyond what is read: no item, the text stays as it was.
    ASSERT_EQ(
        xml_write(t, "<Kestrove><User><Jqx><Print><PrintWay>", "<" + std::string(2000, 'w') + ">"),
        1);
    std::string way = "kept";
    EXPECT_FALSE(GetSettingPrintWay(way));
    EXPECT_EQ(way, "kept");
}

TEST_F(Settings, FileThatIsNotXmlGivesDefaultsAndIsKept)
{
    // A file nested far deeper than the settings are is refused as well: its
    // Speed 9 is not taken, and it is never printed back.
    std::string deep = "<Kestrove><User><Jqx><Speed>&lt;9&gt;</Speed>";
    // These 16000 tags take 56000 bytes and are well formed, so the depth alone is what gets the
    // file refused.
    for (int i = 0; i < 8000; ++i)
        deep += "<x>";
    for (int i = 0; i < 8000; ++i)
        deep += "</x>";
    deep += "</Jqx></User></Kestrove>";
    for (const std::string& junk : {std::string("PK\x03\x04 not a settings file <<<"), deep}) {
        // Without this the second pass could find the copy left by the first.
        fs::remove(dir_ / "Kestrove.xml.damaged");
        {
            // The temporary stream is closed at the end of this statement, so the bytes are on
            // disk before the store opens the file.
            std::ofstream(file_, std::ios::binary | std::ios::trunc) << junk;
        }
        EXPECT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Damaged);
        expectAllDefaults();
        // Opening a damaged file must not rewrite it. The old content moves aside only when the
        // first setter saves, as checked next.
        EXPECT_EQ(slurp(file_), junk);

        EXPECT_TRUE(SetSettingDpi(300));
        EXPECT_EQ(slurp(dir_ / "Kestrove.xml.damaged"), junk);
        // The new file holds no trace of the deep junk, which alone is far larger than this limit.
        EXPECT_LT(fs::file_size(file_), 200u);
        ASSERT_EQ(OpenSettingsFile(file_.string()), SettingsOpenResult::Loaded);
        EXPECT_EQ(GetSettingDpi(), 300);
        EXPECT_EQ(GetSettingSpeed(), 2);
    }
}

TEST_F(Settings, LocationBesideTheProgramOrInTheUserConfiguration)
{
    const fs::path program = dir_ / "program";
    const fs::path config = dir_ / "config";
    fs::create_directories(program);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // is used just to tell a variable that was set from one that was not.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    const std::string inConfig = (config / "kestrove" / "Kestrove.xml").string();
    EXPECT_EQ(ResolveSettingsPath(program.string()), inConfig); // no file beside the program
    EXPECT_EQ(ResolveSettingsPath(""), inConfig);
    {
        // The existence of this file is what switches the answer from the configuration folder to
        // the program's folder.
        std::ofstream(program / "Kestrove.xml") << "<Kestrove/>";
    }
    EXPECT_EQ(ResolveSettingsPath(program.string()), (program / "Kestrove.xml").string());

    // The configuration folder is made when the settings are first saved.
    ASSERT_EQ(OpenSettingsFile(inConfig), SettingsOpenResult::Missing);
    // Neither resolving the path nor opening it may create folders. The setter below has to make
    // two levels, "config" and "kestrove".
    EXPECT_FALSE(fs::exists(config));
    EXPECT_TRUE(SetSettingNetPort(9100));
    EXPECT_TRUE(fs::is_regular_file(inConfig));
    ASSERT_EQ(OpenSettingsFile(inConfig), SettingsOpenResult::Loaded);
    EXPECT_EQ(GetSettingNetPort(), 9100);

    // An unset variable has to be removed again, since setting it to an empty text is not the same
    // state.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
