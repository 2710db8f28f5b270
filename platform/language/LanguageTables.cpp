/*
 * Parses the embedded text tables into one map from id to text pair. Each line is checked in turn
 * for its tabs, id, encoding, missing texts and duplicates; the first failed check records a
 * problem and skips just that line, so one bad line does not cost the rest of the table.
 */
#include "platform/language/LanguageTables.h"

#include <charconv>

#include "platform/core/Utf8.h"

namespace tk::lang {

namespace {

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      // Both characters are consumed together, so the second of two backslashes cannot start
      // another escape. An unknown escape or a backslash at the very end is kept as written.
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void ParseTable(const EmbeddedTable& table, ParsedTables& into) {
  std::string_view rest = table.text;
  int lineNumber = 0;
  // The line number is captured by reference, so each message names the line being read at that
  // moment.
  auto problem = [&](const std::string& what) {
    into.problems.push_back(std::string(table.name) + ":" + std::to_string(lineNumber) + ": " +
                            what);
  };
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the numbers match the table's text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
      continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    // Exactly two tabs are accepted; a tab inside a text has to be written as an escape.
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
      problem("a text line needs an id, an English and a Chinese text, separated by tabs");
      continue;
    }
    const std::string_view idText = line.substr(0, tab1);
    int id = 0;
    const auto [at, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // from_chars stops at the first character that is no digit, so the end is compared too: "12a"
    // is refused, as are an empty id and one too large for an int.
    if (ec != std::errc() || at != idText.data() + idText.size() || id < 0) {
      problem("the id \"" + std::string(idText) + "\" is not a number");
      continue;
    }
    const std::string_view english = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view chinese = line.substr(tab2 + 1);
    if (!IsValidUtf8(english) || !IsValidUtf8(chinese)) {
      problem("the texts of id " + std::to_string(id) + " are not UTF-8");
      continue;
    }
    if (english.empty() || chinese.empty()) {
      problem("id " + std::to_string(id) + " lacks a text in one language");
      continue;
    }
    // The map is shared by all tables of a run, so an id repeated in a later table is caught too.
    if (into.texts.contains(id)) {
      problem("id " + std::to_string(id) + " is given twice");
      continue;
    }
    // Escapes are resolved only now, after the line has been split, so an escaped tab cannot be
    // taken for a separator.
    into.texts.emplace(id, TextPair{Utf8ToUtf16(Unescape(english)), Utf8ToUtf16(Unescape(chinese))});
  }
}

} // namespace

ParsedTables ParseTables(std::span<const EmbeddedTable> tables) {
  ParsedTables parsed;
  for (const EmbeddedTable& table : tables)
    ParseTable(table, parsed);
  return parsed;
}

} // namespace tk::lang
