// Runs the example tables of docs/variable-data.md: every row of a table
// marked <!-- examples: NAME --> is one case, so the document and the library
// cannot drift apart.

#include "tests/platform/datasource/TestSupport.h"
#include "tests/support/DocExampleTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace tk;
using namespace tk::test;

namespace {
// Checks the library against tables read from the documentation. Each test of the fixture walks
// the rows of one table, checks the cell count before indexing, sets up a source from the middle
// cells and compares what a manager's update gives with an expected cell. Where a row names a
// time, setClock must run before anything is formatted, because dates and times are read from the
// clock hook at each update. The hook stays in place for the rest of the row, and the base
// fixture's TearDown removes it and releases the managers that the rows made.
class DocExamples : public DataSourceFixture
{
protected:
    void setClock(const std::string& clock)
    {
        const ds::DateTime t = parseClock(clock);
        // The hook outlives this call, so it holds its own copy of the parsed time; a reference to
        // the local would dangle.
        DS_SetClock([t] { return t; });
    }
};

} // namespace

// The entries of the date and time pages' format lists: each must have its
// example in the document.
TEST(DocExampleCoverage, EveryFormatOfThePagesHasAnExample)
{
    // These strings must equal the table cell byte for byte, including the bracket left open in
    // the year年month月day日 entries. The check runs one way: a format listed here without a row
    // fails, while an extra row in the document passes.
    const char* dates[] = {"(month/day/year)|mm/dd/yyyy",
                           "(month/day/year)|mm/dd/yy",
                           "(month/day/year)|m/d/yy",
                           "(month/day/year)|m/d/yyyy",
                           "(month-day-year)|mm-dd-yyyy",
                           "(month-day-year)|mm-dd-yy",
                           "(month-day-year)|m-d-yy",
                           "(month-day-year)|m-d-yyyy",
                           "(year/month/day)|yyyy/mm/dd",
                           "(year/month/day)|yyyy/m/d",
                           "(year/month/day)|yy/mm/dd",
                           "(year/month/day)|yy/m/d",
                           "(year-month-day)|yyyy-mm-dd",
                           "(year-month-day)|yyyy-m-d",
                           "(year-month-day)|yy-mm-dd",
                           "(year-month-day)|yy-m-d",
                           "(year年month月day日|yyyy年mm月dd日",
                           "(year年month月day日|yy年mm月dd日",
                           "(year年month月day日|yyyy年m月d日",
                           "(year年month月day日|yy年m月d日"};
    const char* times[] = {"(12 hour format)|h:m 12 PM",      "(12 hour format)|h:m 12",
                           "(12 hour format)|h:m:s 12",       "(12 hour format)|hh:mm:ss 12",
                           "(12 hour format)|hh:mm:ss 12 PM", "(24 hour format)|h:m 24 PM",
                           "(24 hour format)|h:m:s 24 PM",    "(24 hour format)|hh:mm:ss 24 PM",
                           "(24 hour format)|h:m 24"};
    // Collects the format cells of a table. The set folds repeated formats, so one format may have
    // several rows with different clocks. Rows too short to have a format cell are skipped here to
    // keep the index in range; the cell count itself is asserted by the DateFormats and
    // TimeFormats tests.
    auto entries = [](const std::string& table) {
        std::set<std::string> out;
        for (const Row& row : exampleTable(table))
            if (row.cells.size() > 2)
                out.insert(row.cells[2]);
        return out;
    };
    const std::set<std::string> dateRows = entries("date");
    const std::set<std::string> timeRows = entries("time");
    for (const char* e : dates)
        EXPECT_TRUE(dateRows.count(e)) << "no example for " << e;
    for (const char* e : times)
        EXPECT_TRUE(timeRows.count(e)) << "no example for " << e;
}

// Every date format the date page offers, through DS_GetDate (the page's
// sample) and through a date source of a component.
TEST_F(DocExamples, DateFormats)
{
    for (const Row& row : exampleTable("date")) {
        // A fatal check, since the cells are indexed right below: a malformed row ends the whole
        // test, whereas a wrong result further down is recorded and the next row still runs. The
        // row's place is streamed by hand because the trace is not set yet.
        ASSERT_EQ(row.cells.size(), 4u) << where(row);
        SCOPED_TRACE(where(row));
        setClock(row.cells[1]);
        const std::u16string entry = text(row.cells[2]);
        EXPECT_EQ(u8(DS_GetDate(entry)), row.cells[3]);
        DataSource date = makeSource(kSourceDate);
        date.typedAs<DateSourceRecord>()->set(DateSourceRecord::Format, entry);
        // The same expected cell serves both routes, so the direct call and a date source cannot
        // differ unnoticed.
        EXPECT_EQ(u8(update(manager({date}))), row.cells[3]);
    }
}

TEST_F(DocExamples, TimeFormats)
{
    for (const Row& row : exampleTable("time")) {
        ASSERT_EQ(row.cells.size(), 4u) << where(row);
        SCOPED_TRACE(where(row));
        setClock(row.cells[1]);
        const std::u16string entry = text(row.cells[2]);
        EXPECT_EQ(u8(DS_GetTime(entry)), row.cells[3]);
        DataSource time = makeSource(kSourceTime);
        time.typedAs<TimeSourceRecord>()->set(TimeSourceRecord::Format, entry);
        EXPECT_EQ(u8(update(manager({time}))), row.cells[3]);
    }
}

TEST_F(DocExamples, Shifts)
{
    // The unit word picks both the kind of source and the unit constant. A row with "3 day"
    // therefore builds a date source with shift 3 and kShiftDay, while "3 hour" builds a time
    // source.
    const std::map<std::string, std::pair<std::int32_t, std::int32_t>> units = {
        {"year", {kSourceDate, ds::kShiftYear}},     {"month", {kSourceDate, ds::kShiftMonth}},
        {"day", {kSourceDate, ds::kShiftDay}},       {"hour", {kSourceTime, ds::kShiftHour}},
        {"minute", {kSourceTime, ds::kShiftMinute}}, {"second", {kSourceTime, ds::kShiftSecond}},
    };
    for (const Row& row : exampleTable("shift")) {
        ASSERT_EQ(row.cells.size(), 6u) << where(row);
        SCOPED_TRACE(where(row));
        setClock(row.cells[1]);
        const std::vector<std::string> shift = words(row.cells[3]);
        ASSERT_EQ(shift.size(), 2u);
        // Guards the lookups below, where at() would throw on an unlisted unit.
        ASSERT_TRUE(units.count(shift[1]));
        const std::int32_t kind = units.at(shift[1]).first;
        const std::int32_t unit = units.at(shift[1]).second;
        const std::int32_t amount = std::stoi(shift[0]);
        // Date and time records share their layout.
        auto source = [&](std::int32_t on) {
            DataSource src = makeSource(kind);
            // The two record types are distinct although their fields match, so the lambda is
            // generic and takes the field names from whichever record type it is handed.
            auto fill = [&](auto* r) {
                using Rec = std::remove_pointer_t<decltype(r)>;
                r->set(Rec::Format, text(row.cells[2]));
                r->set(Rec::ShiftOn, on);
                r->set(Rec::Shift, amount);
                r->set(Rec::ShiftUnit, unit);
            };
            // The type asked for has to match the record that makeSource allocated for this kind.
            if (kind == kSourceDate)
                fill(src.typedAs<DateSourceRecord>());
            else
                fill(src.typedAs<TimeSourceRecord>());
            return src;
        };
        EXPECT_EQ(u8(update(manager({source(1)}))), row.cells[4]);
        // With the shift off the clock's own date or time is written.
        const ds::DateTime t = parseClock(row.cells[1]);
        // The table has no cell for the unshifted result, so it is computed from the row's clock.
        // The source under test still carries the amount and unit, which shows that ShiftOn alone
        // decides whether they count.
        const std::u16string plain = kind == kSourceDate ? ds::formatDate(text(row.cells[2]), t)
                                                         : ds::formatTime(text(row.cells[2]), t);
        EXPECT_EQ(update(manager({source(0)})), plain);
    }
}

TEST_F(DocExamples, Counters)
{
    for (const Row& row : exampleTable("counter")) {
        ASSERT_EQ(row.cells.size(), 5u) << where(row);
        SCOPED_TRACE(where(row));
        DataSource src = counterSource(text(row.cells[1]));
        auto* c = src.typedAs<SerialSourceRecord>();
        // Settings that a row leaves out keep the record's defaults. "keep" and "auto" act by
        // being present and their value is ignored, while "dir" accepts only "down": any other
        // value falls through to the failure at the end. The text and integer forms of limit and
        // reset fill separate fields.
        for (const auto& [key, value] : settings(row.cells[2])) {
            if (key == "step")
                c->set(SerialSourceRecord::Step, std::stoi(value));
            else if (key == "dir" && value == "down")
                c->set(SerialSourceRecord::Direction, SerialSourceRecord::kDown);
            else if (key == "freq")
                c->set(SerialSourceRecord::ChangeFrequency, std::stoi(value));
            else if (key == "count")
                c->set(SerialSourceRecord::ChangeCount, std::stoi(value));
            else if (key == "keep")
                c->set(SerialSourceRecord::KeepLength, 1);
            else if (key == "auto")
                c->set(SerialSourceRecord::AutoReset, 1);
            else if (key == "limit")
                c->set(SerialSourceRecord::ResetLimitText, text(value));
            else if (key == "reset")
                c->set(SerialSourceRecord::ResetValueText, text(value));
            else if (key == "limitInt")
                c->set(SerialSourceRecord::ResetLimit, std::stoi(value));
            else if (key == "resetInt")
                c->set(SerialSourceRecord::ResetValue, std::stoi(value));
            else
                ADD_FAILURE() << "unknown counter setting " << key;
        }
        // One manager serves the whole row, because the counter's state has to carry over from
        // step to step.
        const Handle h = manager({src});
        EXPECT_EQ(update(h), text(row.cells[1]));
        // The first update must show the start value unstepped; after that each expected word
        // stands for one increase. With start 0001 and words "0002 0003" the counter is stepped
        // twice and read after each step.
        for (const std::string& expected : words(row.cells[3])) {
            ASSERT_TRUE(DS_ParameterIncrease(h));
            EXPECT_EQ(u8(update(h)), expected);
        }
    }
}

TEST_F(DocExamples, Processing)
{
    using R = DataSourceRecord;
    // Each of these keys fills two fields, a switch and its number: "cutL" with 2 sets CutLeft to
    // 1 and CutLeftCount to 2.
    const std::map<std::string, std::pair<I32Field, I32Field>> counted = {
        {"cutL", {R::CutLeft, R::CutLeftCount}},    {"cutR", {R::CutRight, R::CutRightCount}},
        {"keepL", {R::KeepLeft, R::KeepLeftCount}}, {"keepR", {R::KeepRight, R::KeepRightCount}},
        {"max", {R::MaxLengthOn, R::MaxLength}},    {"min", {R::MinLengthOn, R::MinLength}},
    };
    // Switches without a number; the key alone turns them on.
    const std::map<std::string, I32Field> flags = {
        {"trimL", R::TrimLeftSpaces},
        {"trimR", R::TrimRightSpaces},
        {"upper", R::UpperCase},
        {"lower", R::LowerCase},
    };
    // Plain numbers with no switch of their own.
    const std::map<std::string, I32Field> values = {{"maxSide", R::MaxKeepSide},
                                                    {"fillSide", R::MinFillSide}};
    const std::map<std::string, Text16Field> texts = {
        {"fill", R::FillText}, {"prefix", R::Prefix}, {"suffix", R::Suffix}};

    for (const Row& row : exampleTable("processing")) {
        ASSERT_EQ(row.cells.size(), 5u) << where(row);
        SCOPED_TRACE(where(row));
        DataSource src = screenSource(text(row.cells[1]));
        for (const auto& [key, value] : settings(row.cells[2])) {
            if (counted.count(key)) {
                // These fields belong to the common record, not to the typed screen record that
                // holds the text.
                src.rec.set(counted.at(key).first, 1);
                src.rec.set(counted.at(key).second, std::stoi(value));
            } else if (flags.count(key)) {
                src.rec.set(flags.at(key), 1);
            } else if (values.count(key)) {
                src.rec.set(values.at(key), std::stoi(value));
            } else if (texts.count(key)) {
                src.rec.set(texts.at(key), text(value));
            } else {
                // A misspelt key must fail the row, otherwise the setting would be dropped and the
                // row could pass without testing it.
                ADD_FAILURE() << "unknown processing setting " << key;
            }
        }
        // The expected cell goes through text() like the input cell, so both are read by the same
        // rules; comparing as UTF-8 keeps a failure message readable.
        EXPECT_EQ(u8(update(manager({src}))), u8(text(row.cells[3])));
    }
}
