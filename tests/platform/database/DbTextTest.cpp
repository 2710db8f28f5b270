// Values as text: dates and numbers, the same for every kind of database.

#include "platform/database/DbText.h"
#include "platform/database/XlsxReader.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using tk::db::formatExcelDate;
using tk::db::formatNumber;
using tk::db::formatSerialDate;

TEST(DbText, SerialDates)
{
    struct Case
    {
        double serial;
        std::u16string text;
    };
    // Whole days count from 1899-12-30 and the fraction is the time of day: .5729166667 of 24
    // hours is 13.75, or 13:45. A whole number gives the date alone, and 0.75, with no day, the
    // time alone. In the case just below midnight, .99999999 of a day is 86399.999 seconds, which
    // rounds up to the next date.
    const std::vector<Case> cases = {
        {0, u"1899-12-30"},
        {1, u"1899-12-31"},
        {44532, u"2021-12-02"},
        {45351.5729166666667, u"2024-02-29 13:45:00"},
        {0.75, u"18:00:00"},
        {-1.25, u"1899-12-29 06:00:00"}, // days back, time forward
        {45351.99999999, u"2024-03-01"}, // rounds to the next midnight
        {2958465, u"9999-12-31"},
        {2958466, u""}, // past the last day of 9999
        {-657434, u"0100-01-01"},
        {-657435, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSerialDate(c.serial), c.text) << c.serial;
}

TEST(DbText, ExcelDatesCountTheirOwnLeapDay)
{
    // Up to serial 59 these dates are one day ahead of formatSerialDate, which gives 1899-12-31
    // for 1. Serial 60 is the leap day 1900 never had, and from 61 on both agree. The flag selects
    // the 1904 calendar, whose day 0 is 1 January 1904.
    EXPECT_EQ(formatExcelDate(1, false), u"1900-01-01");
    EXPECT_EQ(formatExcelDate(59, false), u"1900-02-28");
    EXPECT_EQ(formatExcelDate(60, false), u"1900-02-29");
    EXPECT_EQ(formatExcelDate(61, false), u"1900-03-01");
    EXPECT_EQ(formatExcelDate(45351, false), u"2024-02-29");
    EXPECT_EQ(formatExcelDate(0, true), u"1904-01-01");
}

TEST(DbText, NumbersIgnoreTheLocale)
{
    // German writes a decimal comma, which must not reach the text.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(formatNumber(1.5), u"1.5");
    EXPECT_EQ(formatNumber(12.0), u"12");
    EXPECT_EQ(formatNumber(0.1 + 0.2), u"0.3");
    EXPECT_EQ(formatNumber(-0.0), u"0");
    EXPECT_EQ(formatNumber(1e20), u"1e+20");
    EXPECT_EQ(formatNumber(static_cast<long long>(-42)), u"-42");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(tk::db::trimDecimalZeros("1995.5000"), "1995.5");
    EXPECT_EQ(tk::db::trimDecimalZeros("2560.0000"), "2560");
    EXPECT_EQ(tk::db::trimDecimalZeros("-0.000"), "0");
    EXPECT_EQ(tk::db::trimDecimalZeros("100"), "100");
}

TEST(DbText, ExcelDateFormats)
{
    struct Case
    {
        int id;
        std::u16string code;
        bool date;
    };
    // Built-in ids carry no code and are judged by number, while from 164 on the code decides.
    // Letters in quotes or in a colour such as [Red] don't make a date, but [h], elapsed hours,
    // does.
    const std::vector<Case> cases = {
        {14, u"", true},
        {22, u"", true},
        {0, u"", false},
        {2, u"", false},
        {164, u"yyyy-mm-dd", true},
        {164, u"0.00", false},
        {165, u"\"day\" 0", false},
        {166, u"[Red]0.00", false},
        {167, u"[h]:mm", true},
        {168, u"0.0E+00", false},
        {169, u"General", false},
        {170, u"0;[Red]-0;\"-\"", false},
        {171, u"yyyy\"年\"m\"月\"d\"日\"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tk::db::isDateFormat(c.id, c.code), c.date) << c.id << " " << c.code.size();
}

} // namespace
