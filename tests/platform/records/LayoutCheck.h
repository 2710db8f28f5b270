#pragma once
// Compares record classes with a layout table under tests/data/records.
//
// Each line of a table is   Record <TAB> Field <TAB> Offset <TAB> Width
// and the line whose field is "(size)" gives the record's size in its width
// column. Lines starting with '#' and empty lines are skipped. Every field of
// the table must exist in the class with that offset and width, and every
// field of the class must be in the table.

#include "platform/core/ByteRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tk::test {

struct LayoutRow {
    std::string record;
    std::string field;
    std::size_t offset = 0;
    std::size_t width = 0;
    int line = 0;
};

inline std::vector<LayoutRow> readLayoutTable(const std::string& name)
{
    const std::string path = std::string(TK_TEST_DATA_DIR) + "/records/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<LayoutRow> rows;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream fields(text);
        LayoutRow row;
        std::string offset, width;
        if (!std::getline(fields, row.record, '\t') || !std::getline(fields, row.field, '\t') ||
            !std::getline(fields, offset, '\t') || !std::getline(fields, width, '\t')) {
            ADD_FAILURE() << name << ":" << line << ": expected four tab-separated columns";
            continue;
        }
        row.offset = std::stoul(offset);
        row.width = std::stoul(width);
        row.line = line;
        rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << path << " holds no rows";
    return rows;
}

template <class R>
void expectRecordMatches(const std::vector<LayoutRow>& rows, const std::string& table)
{
    const std::string recordName(R::kName);
    std::set<std::string> seen;
    bool sizeSeen = false;
    for (const LayoutRow& row : rows) {
        if (row.record != recordName)
            continue;
        const std::string where = table + ":" + std::to_string(row.line) + " " + recordName +
                                  "." + row.field;
        if (row.field == "(size)") {
            EXPECT_EQ(R::size(), row.width) << where;
            sizeSeen = true;
            continue;
        }
        bool found = false;
        for (const FieldInfo& f : R::fields()) {
            if (f.name == row.field) {
                found = true;
                EXPECT_EQ(f.offset, row.offset) << where << ": offset";
                EXPECT_EQ(f.width, row.width) << where << ": width";
            }
        }
        EXPECT_TRUE(found) << where << ": no such field in the code";
        seen.insert(row.field);
    }
    EXPECT_TRUE(sizeSeen) << table << ": no (size) line for " << recordName;
    for (const FieldInfo& f : R::fields())
        EXPECT_TRUE(seen.count(std::string(f.name)))
            << recordName << "." << f.name << " is in the code but not in " << table;
}

// expectLayouts<A, B, C>("table.tsv"): every record of the table must be one of
// the listed classes, and each listed class must match its rows.
template <class... R>
void expectLayouts(const std::string& table)
{
    const std::vector<LayoutRow> rows = readLayoutTable(table);
    const std::set<std::string> known{std::string(R::kName)...};
    for (const LayoutRow& row : rows)
        EXPECT_TRUE(known.count(row.record))
            << table << ":" << row.line << ": record " << row.record << " is not checked";
    (expectRecordMatches<R>(rows, table), ...);
}

} // namespace tk::test
