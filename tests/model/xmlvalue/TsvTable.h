/*
 * Turns a table of test cases into rows of cells, each carrying its line number in the file so
 * that a failing case can be traced. A file that cannot be read or a short row fails the running
 * test but does not stop it.
 */
#pragma once
// Reads the tab-separated tables under tests/data/tags. The first line names
// the columns and is skipped; so are empty lines.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tk::test {

struct TsvRow
{
    std::vector<std::string> cells;
    int line = 0;
};

inline std::vector<TsvRow> readTagTsv(const std::string& name, std::size_t columns)
{
    const std::string path = std::string(TK_TEST_DATA_DIR) + "/tags/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<TsvRow> rows;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (line == 1 || text.empty())
            continue;
        TsvRow row;
        row.line = line;
        std::istringstream cells(text);
        std::string cell;
        // A tab at the end of a line starts no further cell: "a<tab>b<tab>" gives two cells, not
        // three.
        while (std::getline(cells, cell, '\t'))
            row.cells.push_back(cell);
        if (row.cells.size() < columns) {
            ADD_FAILURE() << name << ":" << line << ": expected " << columns << " columns";
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace tk::test
