// The connection calls: handles, kinds, stepping per label and reading values.

#include "tests/platform/database/DbTestSupport.h"

#include <thread>

namespace {

using tk::DbConnectionRecord;
using tk::test::Connection;
using tk::test::makeRecord;
using tk::test::TempDir;

// A text file of records r0 .. r4 in the field "v".
std::string fiveRecords(const TempDir& dir)
{
    // The first line names the field, so r0 is record 0 and r4, the last, is record 4.
    return dir.write("five.csv", "v\nr0\nr1\nr2\nr3\nr4\n");
}

struct SteppingCase
{
    const char* why;
    // The rows of the table fill these by position, so a change of order here must be made there
    // too.
    int current, direction, step, frequency, autoReset, limit, resetValue;
    std::u16string expected; // the record printed on each of eight labels; "-" outside the table
};

TEST(Stepping, FollowsTheConnectionsSteppingFields)
{
    // With automatic reset the limit itself is still printed: forward with limit 2 gives 0, 1, 2,
    // and the step to 3 goes to the reset value 0. Backward from 4 it gives 4, 3, 2, and the step
    // to 1 goes back to 4. Without reset the number runs on past the table, and from -2 it takes
    // two labels to reach record 0.
    const std::vector<SteppingCase> cases = {
        {"defaults: one record per label, then past the end", 0, 1, 1, 1, 0, 100000, 0,
         u"01234---"},
        {"two labels per record", 0, 1, 1, 2, 0, 100000, 0, u"00112233"},
        {"every second record", 0, 1, 2, 1, 0, 100000, 0, u"024-----"},
        {"backward from the last", 4, -1, 1, 1, 0, 100000, 0, u"43210---"},
        {"forward with automatic reset past the limit", 0, 1, 1, 1, 1, 2, 0, u"01201201"},
        {"backward with automatic reset below the limit", 4, -1, 1, 1, 1, 2, 4, u"43243243"},
        {"the reset limit is kept but unused without automatic reset", 0, 1, 1, 1, 0, 2, 0,
         u"01234---"},
        {"a step of 0 stays on its record", 3, 1, 0, 1, 0, 100000, 0, u"33333333"},
        {"frequency 0 and direction 0 (a struct without defaults) step forward", 0, 0, 1, 0, 0,
         100000, 0, u"01234---"},
        {"a negative step does not step", 1, 1, -3, 1, 0, 100000, 0, u"11111111"},
        {"a record number before the table", -2, 1, 1, 1, 0, 100000, 0, u"--01234-"},
    };
    TempDir dir;
    const std::string path = fiveRecords(dir);
    for (const SteppingCase& c : cases) {
        DbConnectionRecord r = makeRecord(tk::DbKindText, path, u",");
        r.set(DbConnectionRecord::CurrentRecord, c.current);
        r.set(DbConnectionRecord::Direction, c.direction);
        r.set(DbConnectionRecord::Step, c.step);
        r.set(DbConnectionRecord::ChangeFrequency, c.frequency);
        r.set(DbConnectionRecord::AutoReset, c.autoReset);
        r.set(DbConnectionRecord::ResetLimit, c.limit);
        r.set(DbConnectionRecord::ResetValue, c.resetValue);
        Connection conn(r);
        ASSERT_EQ(conn.result(), 0) << c.why;
        std::u16string printed;
        for (int label = 0; label < 8; ++label) {
            // As the print job does: the values of this label, then one step.
            const int state = tk::Ado_UpdateRecord(conn.handle());
            const std::u16string v = tk::Ado_GetFieldValue(conn.handle(), u"v");
            // State 1 means that the current record lies outside the table. No record of the
            // fixture has an empty value, so an empty text and state 1 must come together.
            EXPECT_EQ(state, v.empty() ? 1 : 0) << c.why;
            // Each value is "r" and one digit, so the last character is the record number.
            printed += v.empty() ? u'-' : v.back();
            // The step comes after the reading, so the first label shows the starting record
            // itself.
            tk::Ado_IncreaseParameter(conn.handle());
        }
        EXPECT_EQ(printed, c.expected) << c.why;
    }
}

TEST(Stepping, SettingsAppliedAgainTakeEffectWithoutReading)
{
    TempDir dir;
    DbConnectionRecord r = makeRecord(tk::DbKindText, fiveRecords(dir), u",");
    Connection conn(r);
    ASSERT_EQ(conn.result(), 0);
    r.set(DbConnectionRecord::Handle, conn.handle());
    r.set(DbConnectionRecord::CurrentRecord, 3);
    // As after the settings dialog: the record again, then the current record.
    ASSERT_EQ(tk::DbRecordToAdo(r, conn.handle()), 0);
    ASSERT_EQ(tk::Ado_UpdateRecord(conn.handle()), 0);
    EXPECT_EQ(tk::Ado_GetFieldValue(conn.handle(), u"V"), u"r3") << "field names ignore ASCII case";
    // An unknown field gives an empty text, just as a record outside the table does; only the
    // state from Ado_UpdateRecord tells the two apart.
    EXPECT_EQ(tk::Ado_GetFieldValue(conn.handle(), u"w"), u"");
}

TEST(Connections, HandlesAreCheckedAndKindsKept)
{
    const std::int32_t h = tk::Ado_CreateInstance();
    ASSERT_NE(h, 0);
    EXPECT_EQ(tk::Ado_GetDbType(h), 0);
    EXPECT_EQ(tk::Ado_SetDbType(h, tk::DbKindExcel), 0);
    EXPECT_EQ(tk::Ado_GetDbType(h), tk::DbKindExcel);
    EXPECT_EQ(tk::Ado_ReleaseInstance(h), 0);
    std::vector<tk::DbTableEntry> tables;
    std::vector<tk::DbFieldEntry> fields;
    // A released handle, zero, a negative number and a number not given out here. Each call must
    // answer -1, or an empty text, and leave the lists empty.
    for (std::int32_t stale : {h, 0, -1, 0x7FFF0001}) {
        EXPECT_EQ(tk::Ado_GetDbType(stale), -1);
        EXPECT_EQ(tk::Ado_SetDbType(stale, 100), -1);
        EXPECT_EQ(tk::Ado_SetDbSource(stale, u"x"), -1);
        EXPECT_EQ(tk::Ado_Connect(stale), -1);
        EXPECT_EQ(tk::Ado_Open(stale, 0), -1);
        EXPECT_EQ(tk::Ado_IncreaseParameter(stale), -1);
        EXPECT_EQ(tk::Ado_UpdateRecord(stale), -1);
        EXPECT_EQ(tk::Ado_GetDbTablesList(stale, tables), -1);
        EXPECT_EQ(tk::Ado_GetDbFieldList(stale, fields), -1);
        EXPECT_EQ(tk::Ado_GetFieldValue(stale, u"v"), u"");
        EXPECT_EQ(tk::Ado_ReleaseInstance(stale), -1);
    }
    EXPECT_TRUE(tables.empty());
}

TEST(Connections, KindsWithoutAReaderAreKeptAndRefusedWhenConnected)
{
    // Setting such a kind succeeds and it can be read back; the refusal comes with an error text
    // when the record is connected.
    for (std::int32_t kind : {102, 103, 104, 105, 0, 99, 108}) {
        DbConnectionRecord r = makeRecord(kind, "Server=db;Database=labels", u"T;");
        Connection c(r);
        EXPECT_NE(c.result(), 0) << kind;
        EXPECT_FALSE(c.error().empty()) << kind;
        EXPECT_EQ(tk::Ado_GetDbType(c.handle()), kind);
    }
    Connection sqlServer(makeRecord(102, "x", u"T;"));
    EXPECT_NE(sqlServer.error().find(u"SQL Server"), std::u16string::npos);
}

TEST(Connections, WizardSequenceWithoutARecord)
{
    // As the wizard drives a workbook connection: kind, source, close, connect, tables.
    TempDir dir;
    const std::string csv = dir.write("t.csv", "a,b\n1,2\n");
    const std::int32_t h = tk::Ado_CreateInstance();
    tk::Ado_SetDbType(h, tk::DbKindText);
    tk::Ado_SetDbSource(h, tk::test::u16(csv));
    tk::Ado_Close(h);
    ASSERT_EQ(tk::Ado_Connect(h), 0);
    // Starts with one entry to show that the call returns the number of tables added, 1, and not
    // the size of the list, 2.
    std::vector<tk::DbTableEntry> tables(1);
    EXPECT_EQ(tk::Ado_GetDbTablesList(h, tables), 1);
    ASSERT_EQ(tables.size(), 2u) << "the list is appended to";
    EXPECT_EQ(tables[1].get(tk::DbTableEntry::TableName), "t.csv");
    // No delimiter given yet: fixed width, which cannot be read.
    std::vector<tk::DbFieldEntry> fields;
    EXPECT_EQ(tk::Ado_GetDbFieldList(h, fields), -1);
    // A changed delimiter is taken at the next read.
    tk::DbStructRecord s;
    s.set(tk::DbStructRecord::Kind, tk::DbKindText);
    s.set(tk::DbStructRecord::Path, tk::test::u16(csv));
    // For a text file this field holds the delimiter instead of table names.
    s.set(tk::DbStructRecord::TableList, u",");
    s.set(tk::DbStructRecord::HeaderFlag, 1);
    ASSERT_EQ(tk::Ado_SetDbStruct(h, s), 0);
    EXPECT_EQ(tk::Ado_GetDbFieldList(h, fields), 2);
    // Without a header the line "a,b" counts as a record as well, so there are two.
    s.set(tk::DbStructRecord::HeaderFlag, 0);
    tk::Ado_SetDbStruct(h, s);
    EXPECT_EQ(tk::Ado_GetRecordCount(h), 2);
    tk::Ado_ReleaseInstance(h);
}

TEST(Connections, LongTableNamesAreCutBetweenCharacters)
{
    TempDir dir;
    // In UTF-8 the name takes 150 + 30 * 3 + 4 = 244 bytes, which stays below the usual limit of
    // 255 for a file name. In the code page it is still too long for the table entry.
    std::string name(150, 'a');
    for (int i = 0; i < 30; ++i)
        name += "中";
    name += ".csv";
    Connection c(makeRecord(tk::DbKindText, dir.write(name, "x\n1\n"), u","));
    ASSERT_EQ(c.result(), 0);
    std::vector<tk::DbTableEntry> tables;
    ASSERT_EQ(tk::Ado_GetDbTablesList(c.handle(), tables), 1);
    const std::string ansi = tables[0].get(tk::DbTableEntry::TableName);
    // After the 150 letters 49 bytes are left. 24 characters take 48 of them, and the last byte
    // stays unused because it would hold only half of the next character.
    EXPECT_EQ(ansi.size(), 198u) << "150 letters and 24 two-byte characters fit in 199 bytes";
    EXPECT_EQ(tk::AnsiToWide(ansi),
              tk::test::u16(std::string(150, 'a')) + std::u16string(24, u'中'));
}

// Two threads use one handle at the same time: one steps and updates as a print job does, the
// other keeps reading the value.
TEST(Connections, PrintThreadStepsWhileTheInterfaceReads)
{
    TempDir dir;
    std::string csv = "v\n";
    for (int i = 0; i < 200; ++i)
        csv += "r" + std::to_string(i) + "\n";
    Connection c(makeRecord(tk::DbKindText, dir.write("many.csv", csv), u","));
    ASSERT_EQ(c.result(), 0);
    std::thread job([&] {
        for (int i = 0; i < 199; ++i) {
            tk::Ado_IncreaseParameter(c.handle());
            tk::Ado_UpdateRecord(c.handle());
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const std::u16string v = tk::Ado_GetFieldValue(c.handle(), u"v");
        // The thread may be between its step and its update at this moment, yet the value must be
        // a whole one: "r" and at least one digit, not empty.
        ASSERT_TRUE(v.size() >= 2 && v[0] == u'r') << i;
    }
    job.join();
    // Once the thread has been joined, its 199 steps from record 0 have led to record 199, the
    // last of the 200.
    EXPECT_EQ(tk::Ado_GetFieldValue(c.handle(), u"v"), u"r199");
}

} // namespace
