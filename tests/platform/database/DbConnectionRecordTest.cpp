// The connection record: stored whole, handed to the library by DbRecordToAdo,
// and restored after reading a label file.

#include "tests/platform/database/DbTestSupport.h"

#include <cstring>
#include <numeric>

namespace {

using tk::DbConnectionRecord;
using tk::DbStructRecord;
using tk::test::Connection;
using tk::test::makeRecord;
using tk::test::TempDir;

// Multiplying by 7, an odd number, gives 256 different bytes before the sequence repeats: byte 0
// is 3, byte 36 is 255, byte 37 wraps to 6. A field copied from a slightly wrong offset therefore
// doesn't match its source, which a record full of zeros would hide.
DbConnectionRecord patterned()
{
    DbConnectionRecord r;
    auto bytes = r.bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i * 7 + 3);
    return r;
}

TEST(DbConnectionRecord, WrittenAndReadBackIsByteIdentical)
{
    DbConnectionRecord original = patterned();
    // The texts are set over the pattern, so the comparison below covers text fields as well as
    // the patterned bytes between them.
    original.set(DbConnectionRecord::Name, u"连接一");
    original.set(DbConnectionRecord::QueryText, u"Select * from [Sheet1$],[B$]");
    std::vector<std::uint8_t> file(original.data(), original.data() + original.size());
    DbConnectionRecord read;
    ASSERT_TRUE(read.assign(file));
    EXPECT_EQ(read, original);
    // The record already equals the original here, so the comparison after the refusal would
    // notice a target that had been cleared on failure.
    EXPECT_FALSE(read.assign(std::span(file).first(5463))) << "a short record is refused whole";
    EXPECT_EQ(read, original);
}

TEST(DbConnectionRecord, NewRecordsGetTheSteppingDefaults)
{
    // The values are written out as numbers, so a changed default fails here even if the code that
    // uses it changes along with it.
    DbConnectionRecord r;
    r.setSteppingDefaults();
    EXPECT_EQ(r.get(DbConnectionRecord::CurrentRecord), 0);
    EXPECT_EQ(r.get(DbConnectionRecord::Direction), 1);
    EXPECT_EQ(r.get(DbConnectionRecord::ResetLimit), 100000);
    EXPECT_EQ(r.get(DbConnectionRecord::ResetValue), 0);
    EXPECT_EQ(r.get(DbConnectionRecord::Step), 1);
    EXPECT_EQ(r.get(DbConnectionRecord::ChangeFrequency), 1);
    EXPECT_EQ(r.get(DbConnectionRecord::ChangeCount), 0);
    EXPECT_EQ(r.get(DbConnectionRecord::AutoReset), 0);
}

TEST(DbRecordToAdo, FillsAZeroedStructFieldByField)
{
    // Source offset in the record, destination offset in the struct, width.
    struct Move
    {
        std::size_t from, to, width;
    };
    // Most moves shift by a constant, but not all by the same one: 264 to 4 is 260 back, 1544 to
    // 1540 is 4 back, 5388 to 3848 is 1540 back, and the field at 8 goes forward to 1284. Struct
    // bytes 2564 to 3587 are named by no move and must stay zero.
    const std::vector<Move> moves = {
        {4, 0, 4},         {264, 4, 1024},    {1288, 1028, 256}, {8, 1284, 256},
        {1544, 1540, 512}, {2056, 2052, 512}, {3592, 3588, 256}, {3848, 3844, 4},
        {5388, 3848, 4},   {5392, 3852, 4},   {5396, 3856, 4},   {5400, 3860, 4},
        {5404, 3864, 4},   {5408, 3868, 4},   {5412, 3872, 4},   {5416, 3876, 4},
    };
    // Text fields whose bytes are all text and terminator; integers as they are.
    DbConnectionRecord r = patterned();
    // Longer than the widest text field, which holds 512 UTF-16 units, so each field is filled to
    // its end. No patterned byte is then left behind a terminator, and memcmp can compare the full
    // width.
    const std::u16string longText(600, u'文');
    for (auto f : {DbConnectionRecord::Name, DbConnectionRecord::Path, DbConnectionRecord::TextA,
                   DbConnectionRecord::TableList, DbConnectionRecord::TextB,
                   DbConnectionRecord::QueryText, DbConnectionRecord::TextC})
        r.set(f, longText);
    const DbStructRecord s = tk::DbStructFromRecord(r);
    // One flag for each struct byte; what no move has marked is checked for zero afterwards.
    std::vector<bool> covered(DbStructRecord::size(), false);
    for (const Move& m : moves) {
        EXPECT_EQ(std::memcmp(r.data() + m.from, s.data() + m.to, m.width), 0)
            << "record +" << m.from << " to struct +" << m.to;
        std::fill(covered.begin() + std::ptrdiff_t(m.to),
                  covered.begin() + std::ptrdiff_t(m.to + m.width), true);
    }
    for (std::size_t i = 0; i < covered.size(); ++i) {
        if (!covered[i]) {
            // ASSERT stops at the first stray byte, where EXPECT could report over a thousand.
            ASSERT_EQ(s.data()[i], 0) << "struct byte " << i << " should be zero";
        }
    }
    // The query text (record +2568) has no place in the struct: its bytes
    // would have landed in the zero range checked above.
    // Texts are cut to their field less the terminator.
    EXPECT_EQ(s.get(DbStructRecord::Name).size(), 127u);
    // The path's 1024 bytes are 512 units, so 600 characters are cut to 511 and a terminator; the
    // name's 256 bytes give 127 in the same way.
    EXPECT_EQ(s.get(DbStructRecord::Path).size(), 511u);
}

TEST(DbRestoreConnection, KeepsEveryFieldButTheHandle)
{
    TempDir dir;
    const std::string csv = dir.write("a.csv", "code\nA\nB\n");
    DbConnectionRecord stored = makeRecord(tk::DbKindText, csv, u",\"");
    // Stands for a handle saved by an earlier run: restoring must replace it, not use it.
    stored.set(DbConnectionRecord::Handle, 0x12345678);
    stored.set(DbConnectionRecord::QueryText, u"Select * from a");
    // Records count from 0, so 1 is the second data line, B; the header line isn't counted.
    stored.set(DbConnectionRecord::CurrentRecord, 1);
    DbConnectionRecord restored = stored;
    ASSERT_EQ(tk::DbRestoreConnection(restored), 0);
    const std::int32_t handle = restored.get(DbConnectionRecord::Handle);
    EXPECT_NE(handle, 0);
    EXPECT_NE(handle, 0x12345678);
    EXPECT_EQ(tk::Ado_GetDbType(handle), tk::DbKindText);
    EXPECT_EQ(tk::Ado_GetFieldValue(handle, u"code"), u"B") << "restored at its current record";
    // With the old handle put back, comparing the whole record shows that restoring changed
    // nothing else.
    restored.set(DbConnectionRecord::Handle, 0x12345678);
    EXPECT_EQ(restored, stored);
    // No Connection owns this handle, so it is released by hand. The checks after the restore are
    // EXPECTs, which don't leave the test early.
    tk::Ado_ReleaseInstance(handle);
}

TEST(DbRestoreConnection, MissingFileGivesTheMessageAndNoConnection)
{
    TempDir dir;
    // The same missing file is tried as each kind, and the message must be the same: the absence
    // is reported ahead of any complaint about format, table or delimiter.
    for (std::int32_t kind : {tk::DbKindAccess, tk::DbKindExcel, tk::DbKindText}) {
        Connection c(makeRecord(kind, dir.file("gone.mdb"), u"T;"));
        EXPECT_NE(c.result(), 0);
        EXPECT_EQ(c.error(), u"连接数据库文件不存在，请核对！");
        EXPECT_NE(c.handle(), 0) << "the handle is kept, so the connection can be re-pointed";
        // Connecting again with the path unchanged fails too, and the handle still answers with
        // its error.
        EXPECT_EQ(tk::Ado_Connect(c.handle()), -1);
        EXPECT_EQ(tk::Ado_GetRecordCount(c.handle()), -1);
        EXPECT_EQ(tk::Ado_GetLastError(c.handle()), u"连接数据库文件不存在，请核对！");
    }
}

TEST(DbRestoreConnection, WindowsPathsFindTheSameFile)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/a.csv", "x\n1\n");
    // The path mixes both separators, as the temporary folder's own part has forward slashes. On
    // POSIX a backslash is an ordinary character in a file name, so the file is found only if the
    // path is translated first.
    Connection c(makeRecord(tk::DbKindText, dir.path() + "\\sub\\a.csv", u","));
    ASSERT_EQ(c.result(), 0);
    EXPECT_EQ(tk::Ado_GetFieldValue(c.handle(), u"x"), u"1");
}

} // namespace
