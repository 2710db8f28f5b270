#pragma once
// The text tables compiled into the program, and how one is read.
//
// A table is UTF-8 text, one text per line:
//     <id> TAB <English> TAB <Chinese>
// Lines that are empty or start with '#' are comments. In a text, "\n", "\t"
// and "\\" stand for a line break, a tab and a backslash.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tk::lang {

struct EmbeddedTable {
  const char* name;
  std::string_view text;
};

// Every table under platform/language/texts, in file-name order.
std::span<const EmbeddedTable> EmbeddedTables();

struct TextPair {
  std::u16string english;
  std::u16string chinese;
};

struct ParsedTables {
  std::map<int, TextPair> texts;
  // "<table>:<line>: <what is wrong>" for every line that was not taken;
  // a duplicate id keeps the first text.
  std::vector<std::string> problems;
};

ParsedTables ParseTables(std::span<const EmbeddedTable> tables);

} // namespace tk::lang
