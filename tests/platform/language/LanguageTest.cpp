/*
 * Checks the text tables built into the program, the parser that reads them, and the lookup of
 * texts by number. The parser tests work on values returned by ParseTables, while the switching
 * test goes through the loaded language, which is shared by the whole process and therefore put
 * back after the test. The last test reads the program's own sources from disk and looks up each
 * literal id it finds there.
 */
#include "platform/language/Language.h"
#include "platform/language/LanguageTables.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace {

using tk::lang::EmbeddedTable;
using tk::lang::ParseTables;

// The loaded language outlives a test, so a test that switches it uses this fixture.
class LanguageSwitch : public ::testing::Test {
protected:
  // Runs after a failed ASSERT too, so a test that stops while Chinese is loaded still leaves
  // English behind.
  void TearDown() override { Lang_LoadLanguage(u"English"); }
};

TEST(LanguageTables, TheCompiledTablesHaveNoProblems) {
  const auto parsed = ParseTables(tk::lang::EmbeddedTables());
  std::string all;
  for (const auto& p : parsed.problems)
    all += p + "\n";
  // The joined list makes one failure show all problems at once.
  EXPECT_TRUE(parsed.problems.empty()) << all;
  // An empty table would have no problems either, so the first check alone proves little.
  EXPECT_FALSE(parsed.texts.empty());
}

TEST(LanguageTables, LinesAreReadOrRefusedWithTheirPlace) {
  const std::string text = "# comment\n"
                           "\n"
                           "1\tOne\t一\r\n"
                           "2\tTwo\\nlines\\t\\\\\t二\n"
                           "x\tBad\t坏\n"
                           "3\tOnly English\n"
                           "4\t\t四\n"
                           "1\tAgain\t又\n"
                           "5\ta\tb\tc\n"
                           "6\t\xff\t六";
  const EmbeddedTable tables[] = {{"t.tsv", text}};
  const auto parsed = ParseTables(tables);
  // Only ids 1 and 2 survive; a refused line leaves no half-filled entry behind.
  ASSERT_EQ(parsed.texts.size(), 2u);
  // The later line that gives id 1 again does not replace the first text.
  EXPECT_EQ(parsed.texts.at(1).english, u"One");
  // The carriage return before the line break is not part of the text.
  EXPECT_EQ(parsed.texts.at(1).chinese, u"一");
  // The table holds backslash sequences, which the parser turns into a line break, a tab and a
  // single backslash.
  EXPECT_EQ(parsed.texts.at(2).english, u"Two\nlines\t\\");
  const std::vector<std::string> expected = {
      "t.tsv:5: the id \"x\" is not a number",
      "t.tsv:6: a text line needs an id, an English and a Chinese text, separated by tabs",
      "t.tsv:7: id 4 lacks a text in one language",
      "t.tsv:8: id 1 is given twice",
      "t.tsv:9: a text line needs an id, an English and a Chinese text, separated by tabs",
      "t.tsv:10: the texts of id 6 are not UTF-8",
  };
  EXPECT_EQ(parsed.problems, expected);
}

TEST_F(LanguageSwitch, TextsFollowTheLoadedLanguage) {
  EXPECT_EQ(tk::lang::CurrentName(), u"English");
  EXPECT_EQ(Lang_GetResContent(10012), u"Cancel");
  EXPECT_EQ(LangText(10010), QStringLiteral("OK"));
  ASSERT_TRUE(Lang_LoadLanguage(u"Chinese"));
  EXPECT_EQ(Lang_GetResContent(10012), u"取消");
  EXPECT_EQ(tk::lang::CurrentName(), u"Chinese");
  // An unknown name keeps the language.
  EXPECT_FALSE(Lang_LoadLanguage(u"French"));
  EXPECT_EQ(tk::lang::Current(), tk::lang::Language::Chinese);
  // Ids without a text give an empty string, whether negative or merely unknown.
  EXPECT_TRUE(Lang_GetResContent(-5).empty());
  EXPECT_TRUE(Lang_GetResContent(99999999).empty());
}

// Every id that the program's code asks for by number has a text in both
// languages: a missing one would show an empty label.
TEST(LanguageTables, EveryIdAskedForInTheCodeHasItsTexts) {
  namespace fs = std::filesystem;
  // Matches only calls whose sole argument is a literal number, such as LangText( 10010 ); an id
  // passed in a variable is not seen.
  const std::regex call(R"((?:LangText|Lang_GetResContent|lang::Text)\(\s*(\d+)\s*\))");
  // A set, so an id missing several times in one file is reported once.
  std::set<std::string> missing;
  int calls = 0;
  for (const char* dir : {"app", "editor", "model", "printing", "properties", "symbol", "fonts"}) {
    const fs::path root = fs::path(TK_SOURCE_DIR) / dir;
    // The iterator's constructor throws on a folder that does not exist.
    if (!fs::exists(root))
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
        continue;
      std::ifstream in(entry.path());
      std::stringstream buffer;
      buffer << in.rdbuf();
      // The match iterators point into this string, so it has to live as long as the loop below.
      const std::string source = buffer.str();
      for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
        ++calls;
        const int id = std::stoi((*it)[1].str());
        if (!tk::lang::Has(id))
          missing.insert(fs::relative(entry.path(), TK_SOURCE_DIR).string() + ": " +
                         std::to_string(id));
      }
    }
  }
  std::string all;
  for (const auto& m : missing)
    all += m + "\n";
  EXPECT_TRUE(missing.empty()) << all;
  // The count goes into the test report, where it shows how many calls the pattern matched.
  RecordProperty("calls", calls);
}

} // namespace
