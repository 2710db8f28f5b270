/*
 * Turns marked Markdown tables into rows of cell text and parses what single cells hold.
 * exampleTable reads the document afresh on each call and does the splitting; text, settings,
 * words and parseClock can then work on the cells it returns. The line number kept with a row lets
 * where name the failing example. Problems are reported with EXPECT, so a test goes on with
 * whatever could be read.
 */
#pragma once
// Reads the example tables of docs/variable-data.md: every row of a table
// marked <!-- examples: NAME --> is one case. The suite that includes this
// defines TK_DOCS_DIR, the folder of the document.

#include "platform/core/Utf8.h"
#include "platform/datasource/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tk::test {

struct Row
{
    int line = 0;
    std::vector<std::string> cells; // UTF-8, code marks removed, "\|" made "|"
};

inline std::string trim(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The search resumes after the inserted text, so a "to" that contains "from" is not replaced
// again. "from" must not be empty: an empty string is found at every position and the loop would
// not end.
inline std::string replaceAll(std::string s, const std::string& from, const std::string& to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// "␣" stands for a space in the document.
inline std::u16string text(const std::string& cell)
{
    return Utf8ToUtf16(replaceAll(cell, "\u2423", " "));
}

inline std::vector<Row> exampleTable(const std::string& name)
{
    const std::string path = std::string(TK_DOCS_DIR) + "/variable-data.md";
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    const std::string marker = "<!-- examples: " + name + " -->";
    std::vector<Row> rows;
    std::string line;
    int number = 0;
    bool inTable = false;
    int tableLine = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!inTable) {
            inTable = line == marker;
            continue;
        }
        // Lines between the marker and the table are skipped; once the table has begun, the first
        // line without a leading bar ends it.
        if (line.empty() || line[0] != '|') {
            if (tableLine > 0)
                break;
            continue;
        }
        if (++tableLine <= 2) // header and separator
            continue;
        Row row;
        row.line = number;
        std::string cell;
        // Starts past the leading bar and closes a cell at each unescaped bar: | a | b\|c | gives
        // "a" and "b|c". Text after the last bar makes no cell.
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
                cell += '|';
                ++i;
            } else if (line[i] == '|') {
                cell = trim(cell);
                if (cell == "``")
                    cell.clear();
                else if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`')
                    cell = cell.substr(1, cell.size() - 2);
                row.cells.push_back(cell);
                cell.clear();
            } else {
                cell += line[i];
            }
        }
        rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << "no examples for " << name;
    return rows;
}

// "key=value key2" -> {key: value, key2: ""}
inline std::map<std::string, std::string> settings(const std::string& cell)
{
    // The first '=' splits a word, so a=b=c gives key a with value b=c. A repeated key keeps its
    // last value.
    std::map<std::string, std::string> out;
    std::istringstream words(cell);
    std::string word;
    while (words >> word) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos)
            out[word] = "";
        else
            out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return out;
}

inline std::vector<std::string> words(const std::string& cell)
{
    std::vector<std::string> out;
    std::istringstream in(cell);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

inline ds::DateTime parseClock(const std::string& s)
{
    // Fewer than six numbers fail the running test and leave the other fields of t as constructed;
    // ranges are not checked.
    ds::DateTime t;
    EXPECT_EQ(std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour,
                          &t.minute, &t.second),
              6)
        << s;
    return t;
}

inline std::string where(const Row& row)
{
    std::string s = "docs/variable-data.md:" + std::to_string(row.line);
    for (const std::string& c : row.cells)
        s += " | " + c;
    return s;
}

} // namespace tk::test
