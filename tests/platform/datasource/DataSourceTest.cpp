// The data-source managers: lists, content, editing, stepping, hooks and bounds.

#include "tests/platform/datasource/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

using namespace tk;
using namespace tk::test;

using DataSourceManager = DataSourceFixture;

TEST_F(DataSourceManager, NewManagerHoldsOneScreenSource)
{
    const Handle h = DS_CreateDataSourceManager(u"样本文本本\n\r");
    handles_.push_back(h);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(DS_GetDataSourceCount(h), 1);
    EXPECT_EQ(DS_GetObjectContent(h), u"样本文本本\n\r");
    DataSourceList list;
    ASSERT_TRUE(DS_GetTextDataSourceList(h, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind(), kSourceScreen);
    ASSERT_NE(list[0].typedAs<ScreenSourceRecord>(), nullptr);
    EXPECT_EQ(list[0].typedAs<ScreenSourceRecord>()->get(ScreenSourceRecord::Text),
              u"样本文本本\n\r");
    EXPECT_EQ(update(h), u"样本文本本\n\r");
}

TEST_F(DataSourceManager, BadHandlesFailHarmlessly)
{
    const Handle stale = DS_CreateDataSourceManager(u"x");
    ASSERT_TRUE(DS_ReleaseDataSourceManager(stale));
    for (Handle h : {Handle(0), stale, Handle(0xFFFFFFFF)}) {
        SCOPED_TRACE(h);
        DataSourceList list{screenSource(u"keep")};
        EXPECT_FALSE(DS_SetDataSourceList(h, list));
        EXPECT_FALSE(DS_GetTextDataSourceList(h, list));
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(DS_GetDataSourceCount(h), 0);
        EXPECT_FALSE(DS_UpdateContent(h));
        EXPECT_FALSE(DS_SetContent(h, 0, u"x"));
        EXPECT_FALSE(DS_ParameterIncrease(h));
        EXPECT_FALSE(DS_ReleaseDataSourceManager(h));
        char16_t buffer[8] = {u'z', u'z'};
        EXPECT_EQ(DS_GetObjectContent(h, buffer, 8), -1);
        EXPECT_EQ(buffer[0], 0);
        EXPECT_EQ(DS_GetObjectContent(h), u"");
    }
}

TEST_F(DataSourceManager, ListsAreCopiedBothWays)
{
    DataSourceList mine{counterSource(u"0001")};
    // A pointer slot as a 32-bit writer left it: it carries nothing.
    std::fill(mine[0].rec.data() + 8732, mine[0].rec.data() + 8736, std::uint8_t(0x5A));
    const Handle h = manager(mine);
    mine[0].typedAs<SerialSourceRecord>()->set(SerialSourceRecord::CurrentValue, u"0500");
    EXPECT_EQ(update(h), u"0001");

    DataSourceList pulled{screenSource(u"already there")};
    ASSERT_TRUE(DS_GetTextDataSourceList(h, pulled));
    ASSERT_EQ(pulled.size(), 2u); // appended
    EXPECT_EQ(pulled[1].rec.get(DataSourceRecord::SerialSlot), 0u);
    pulled[1].typedAs<SerialSourceRecord>()->set(SerialSourceRecord::CurrentValue, u"0900");
    EXPECT_EQ(update(h), u"0001");
    DS_ClearTextDataSourceList(pulled);
    EXPECT_TRUE(pulled.empty());
}

TEST_F(DataSourceManager, ContentJoinsTheSourcesInListOrder)
{
    DataSource counter = counterSource(u"0001");
    const Handle h = manager({screenSource(u"No."), counter, makeSource(kSourceAiCode),
                              keyboardSource(u"A7"), makeSource(kSourceCopied)});
    EXPECT_EQ(update(h), u"No.0001(10)A7");
    EXPECT_EQ(DS_GetDataSourceCount(h), 5);

    // A source without its typed record, or of an unknown kind, gives nothing.
    DataSource bare;
    bare.rec.set(DataSourceRecord::Kind, kSourceScreen);
    DataSource unknown;
    unknown.rec.set(DataSourceRecord::Kind, 3);
    ASSERT_TRUE(DS_SetDataSourceList(h, {bare, screenSource(u"A"), unknown}));
    EXPECT_EQ(update(h), u"A");

    // Without sources the content stays as last computed.
    ASSERT_TRUE(DS_SetDataSourceList(h, {}));
    EXPECT_EQ(update(h), u"A");
}

TEST_F(DataSourceManager, SetContentGoesIntoTheScreenSource)
{
    DataSource screen = screenSource(u"old");
    screen.rec.set(DataSourceRecord::Prefix, u"[");
    const Handle h = manager({counterSource(u"0001"), screen});
    ASSERT_TRUE(DS_SetContent(h, 0, u"new"));
    EXPECT_EQ(DS_GetObjectContent(h), u"0001[new");
    EXPECT_EQ(update(h), u"0001[new");       // the next update keeps the edit
    EXPECT_FALSE(DS_SetContent(h, 1, u"x")); // there is no second screen source
    EXPECT_FALSE(DS_SetContent(h, -1, u"x"));
    EXPECT_EQ(update(h), u"0001[new");

    ASSERT_TRUE(DS_SetDataSourceList(h, {counterSource(u"0001")}));
    EXPECT_FALSE(DS_SetContent(h, 0, u"x")); // no screen source at all

    ASSERT_TRUE(DS_SetDataSourceList(h, {}));
    ASSERT_TRUE(DS_SetContent(h, 0, u"free"));
    EXPECT_EQ(update(h), u"free");
}

TEST_F(DataSourceManager, OnlyCountersStep)
{
    DataSource date = makeSource(kSourceDate);
    date.typedAs<DateSourceRecord>()->set(DateSourceRecord::Format, u"|yyyy-mm-dd");
    const Handle h = manager({screenSource(u"A"), counterSource(u"0001"), date,
                              keyboardSource(u"k"), makeSource(kSourceAiCode)});
    ASSERT_TRUE(DS_ParameterIncrease(h));
    EXPECT_EQ(update(h), u"A00022024-03-05k(10)");
    DS_SetClock([] { return ds::DateTime{2025, 1, 2, 0, 0, 0}; });
    EXPECT_EQ(update(h), u"A00022025-01-02k(10)"); // dates are read at every update
}

// A text whose sources are [counter, keyboard input], printed three times. Each
// page the keyboard answer goes into the caller's copy of the list, which is
// pushed; after the label is printed the library steps the counter and the
// caller pulls its copy again. Pushing a copy that was not pulled would reset
// the counter every page.
TEST_F(DataSourceManager, CounterKeepsStepping_WhenKeyboardAnswersArePushed)
{
    const Handle h = manager({counterSource(u"0001"), keyboardSource(u"sample", u"Batch?")});
    DataSourceList mirror;
    ASSERT_TRUE(DS_GetTextDataSourceList(h, mirror));

    const std::u16string answers[] = {u"A", u"B", u"C"};
    std::vector<std::u16string> printed;
    for (const std::u16string& answer : answers) {
        mirror[1].typedAs<KeyboardSourceRecord>()->set(KeyboardSourceRecord::Text, answer);
        ASSERT_TRUE(DS_SetDataSourceList(h, mirror));
        printed.push_back(update(h));
        ASSERT_TRUE(DS_ParameterIncrease(h));
        DS_ClearTextDataSourceList(mirror);
        ASSERT_TRUE(DS_GetTextDataSourceList(h, mirror));
    }
    EXPECT_EQ(printed, (std::vector<std::u16string>{u"0001A", u"0002B", u"0003C"}));
    EXPECT_EQ(mirror[1].typedAs<KeyboardSourceRecord>()->get(KeyboardSourceRecord::Prompt),
              u"Batch?");

    // The fault that the pull prevents: a copy kept from before the job.
    const Handle stale = manager({counterSource(u"0001"), keyboardSource(u"sample")});
    DataSourceList kept;
    ASSERT_TRUE(DS_GetTextDataSourceList(stale, kept));
    printed.clear();
    for (const std::u16string& answer : answers) {
        kept[1].typedAs<KeyboardSourceRecord>()->set(KeyboardSourceRecord::Text, answer);
        ASSERT_TRUE(DS_SetDataSourceList(stale, kept));
        printed.push_back(update(stale));
        ASSERT_TRUE(DS_ParameterIncrease(stale));
    }
    EXPECT_EQ(printed, (std::vector<std::u16string>{u"0001A", u"0001B", u"0001C"}));
}

TEST_F(DataSourceManager, LongTextsAreCutWithoutOverrun)
{
    // 5000 characters from two screen sources of 2500.
    const std::u16string half(2500, u'x');
    const Handle h = manager({screenSource(half), screenSource(half)});
    const std::u16string content = update(h);
    EXPECT_EQ(content.size(), 2047u);

    std::vector<char16_t> buffer(2048 + 4, u'#');
    EXPECT_EQ(DS_GetObjectContent(h, buffer.data(), 2048), 2047);
    EXPECT_EQ(buffer[2047], 0);
    EXPECT_EQ(buffer[2048], u'#'); // nothing written past the capacity
    char16_t small[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(DS_GetObjectContent(h, small, 3), 2);
    EXPECT_EQ(small[2], 0);
    EXPECT_EQ(small[3], u'#');
    EXPECT_EQ(DS_GetObjectContent(h, nullptr, 0), 0);

    // A surrogate pair across the limit is dropped whole.
    std::u16string pairs(2046, u'y');
    pairs += u"😀😀";
    ASSERT_TRUE(DS_SetDataSourceList(h, {screenSource(pairs)}));
    EXPECT_EQ(update(h), std::u16string(2046, u'y'));

    // A database value of 100000 characters, and a minimum length far beyond the content.
    DS_SetDatabaseFieldReader([](std::int32_t, std::u16string_view, std::u16string& out) {
        out.assign(100000, u'd');
        return true;
    });
    DataSource db = makeSource(kSourceDatabase);
    db.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::Connection, 3);
    DataSource padded = screenSource(u"1");
    padded.rec.set(DataSourceRecord::MinLengthOn, 1);
    padded.rec.set(DataSourceRecord::MinLength, 0x7FFFFFFF);
    ASSERT_TRUE(DS_SetDataSourceList(h, {padded}));
    EXPECT_EQ(update(h).size(), 2047u);
    ASSERT_TRUE(DS_SetDataSourceList(h, {db}));
    EXPECT_EQ(update(h), std::u16string(2047, u'd'));

    // A keyboard answer of 3000 characters keeps 1023 and leaves the prompt alone.
    DataSource keyboard = keyboardSource(u"", u"Lot?");
    keyboard.typedAs<KeyboardSourceRecord>()->set(KeyboardSourceRecord::Text,
                                                  std::u16string(3000, u'k'));
    EXPECT_EQ(keyboard.typedAs<KeyboardSourceRecord>()->get(KeyboardSourceRecord::Text).size(),
              1023u);
    EXPECT_EQ(keyboard.typedAs<KeyboardSourceRecord>()->get(KeyboardSourceRecord::Prompt), u"Lot?");
    ASSERT_TRUE(DS_SetDataSourceList(h, {keyboard}));
    EXPECT_EQ(update(h), std::u16string(1023, u'k'));

    // An initial content of 5000 characters.
    const Handle big = DS_CreateDataSourceManager(std::u16string(5000, u'b'));
    handles_.push_back(big);
    EXPECT_EQ(DS_GetObjectContent(big).size(), 2047u);
    EXPECT_EQ(update(big).size(), 2047u);
}

TEST_F(DataSourceManager, DatabaseFieldsComeThroughTheReader)
{
    std::vector<std::pair<std::int32_t, std::u16string>> asked;
    DS_SetDatabaseFieldReader(
        [&](std::int32_t connection, std::u16string_view field, std::u16string& out) {
            asked.emplace_back(connection, std::u16string(field));
            if (field != u"名称")
                return false;
            out = u"螺丝";
            return true;
        });
    DataSource db = makeSource(kSourceDatabase);
    auto* r = db.typedAs<DatabaseSourceRecord>();
    r->set(DatabaseSourceRecord::Connection, 7);
    r->set(DatabaseSourceRecord::FieldName, u"名称");
    DataSource unknownField = db;
    unknownField.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::FieldName,
                                                      u"x'; DROP TABLE t;--");
    DataSource noConnection = db;
    noConnection.typedAs<DatabaseSourceRecord>()->set(DatabaseSourceRecord::Connection, 0);

    const Handle h = manager({db, screenSource(u"|"), unknownField, noConnection});
    EXPECT_EQ(update(h), u"螺丝|");
    ASSERT_EQ(asked.size(), 2u); // connection 0 is never asked
    EXPECT_EQ(asked[0], std::make_pair(std::int32_t(7), std::u16string(u"名称")));
    EXPECT_EQ(asked[1].second, u"x'; DROP TABLE t;--"); // handed on as a name, nothing more

    DS_SetDatabaseFieldReader({});
    EXPECT_EQ(update(h), u"|");
}

// Object sources through the resolver that the component layer installs: it
// finds the component by name, updates its manager and hands its content.
class ObjectSources : public DataSourceFixture
{
protected:
    void SetUp() override
    {
        DataSourceFixture::SetUp();
        DS_SetObjectResolver(
            [this](Handle, std::u16string_view name) -> std::optional<std::u16string> {
                ++calls;
                const auto it = byName.find(std::u16string(name));
                if (it == byName.end())
                    return std::nullopt;
                DS_UpdateContent(it->second);
                return DS_GetObjectContent(it->second);
            });
    }
    std::map<std::u16string, Handle> byName;
    std::atomic<int> calls = 0;
};

TEST_F(ObjectSources, FollowTheNamedComponent)
{
    const Handle a = manager({screenSource(u"A")});
    const Handle b = manager({objectSource(u"A"), screenSource(u"b")});
    const Handle c = manager({screenSource(u"<"), objectSource(u"B"), screenSource(u">")});
    byName = {{u"A", a}, {u"B", b}, {u"C", c}};
    EXPECT_EQ(update(c), u"<Ab>");
    ASSERT_TRUE(DS_SetContent(a, 0, u"Z"));
    EXPECT_EQ(update(c), u"<Zb>"); // the live content, through the chain
    byName.erase(u"A");
    EXPECT_EQ(update(c), u"<b>"); // no component of that name
}

TEST_F(ObjectSources, CyclesOfNamesEnd)
{
    const Handle a = manager({screenSource(u"a"), objectSource(u"B")});
    const Handle b = manager({screenSource(u"b"), objectSource(u"A")});
    const Handle self = manager({screenSource(u"s"), objectSource(u"S")});
    byName = {{u"A", a}, {u"B", b}, {u"S", self}};
    EXPECT_EQ(update(b), u"ba");
    EXPECT_EQ(update(a), u"ab");
    EXPECT_EQ(update(self), u"s");
    EXPECT_EQ(update(self), u"s"); // stable: a cycle never feeds on itself
    EXPECT_LT(calls, 10);
}

// Thirty components, each naming the next twice: every manager is computed
// once per update, not once per path (2^30 paths).
TEST_F(ObjectSources, SharedSourcesAreComputedOnce)
{
    std::vector<Handle> chain;
    for (int i = 0; i < 30; ++i) {
        const std::u16string next = u"N" + test::u16(std::to_string(i + 1));
        chain.push_back(i == 29 ? manager({screenSource(u"x")})
                                : manager({objectSource(next), objectSource(next)}));
        byName[u"N" + test::u16(std::to_string(i))] = chain.back();
    }
    EXPECT_EQ(update(chain[0]), std::u16string(2047, u'x'));
    EXPECT_EQ(calls, 2 * 29);
}

// A resolver that releases the manager asking for a name: the update ends
// without a content to store, and the handle is gone.
TEST(DataSourceHooks, ManagerReleasedByItsResolverEndsItsUpdate)
{
    const Handle h = DS_CreateDataSourceManager(u"");
    ASSERT_TRUE(DS_SetDataSourceList(h, DataSourceList{objectSource(u"X")}));
    DS_SetObjectResolver([](Handle asking, std::u16string_view) -> std::optional<std::u16string> {
        DS_ReleaseDataSourceManager(asking);
        return u"x";
    });
    EXPECT_FALSE(DS_UpdateContent(h));
    DS_SetObjectResolver({});
    EXPECT_EQ(DS_GetDataSourceCount(h), 0);
    EXPECT_FALSE(DS_ReleaseDataSourceManager(h));
}

// One thread steps a counter while another updates a component that names
// the counter's component twice: within one update the name reads the same
// both times, as computed by that update, whatever the other thread
// computes meanwhile.
TEST_F(ObjectSources, AnUpdateReadsItsOwnComputedNamesWhileAnotherThreadSteps)
{
    const Handle counter = manager({counterSource(u"0000")});
    const Handle twice = manager({objectSource(u"N"), screenSource(u"|"), objectSource(u"N")});
    byName = {{u"N", counter}};
    constexpr int kRounds = 400;
    std::thread stepper([counter] {
        for (int i = 0; i < kRounds; ++i) {
            DS_ParameterIncrease(counter);
            DS_UpdateContent(counter);
        }
    });
    int uneven = 0;
    for (int i = 0; i < kRounds; ++i) {
        const std::u16string got = update(twice);
        const auto bar = got.find(u'|');
        if (bar == std::u16string::npos || got.substr(0, bar) != got.substr(bar + 1))
            ++uneven;
    }
    stepper.join();
    EXPECT_EQ(uneven, 0);
    EXPECT_EQ(update(counter), u"0400");
}

TEST_F(DataSourceManager, ObjectSourceWithoutResolverFollowsItsLink)
{
    const Handle a = manager({screenSource(u"A")});
    const Handle b = manager({objectSource(u"A", a), screenSource(u"b")});
    EXPECT_EQ(update(a), u"A");
    EXPECT_EQ(update(b), u"Ab");
    ASSERT_TRUE(DS_ReleaseDataSourceManager(a));
    EXPECT_EQ(update(b), u"b"); // a stale link gives nothing
}

TEST_F(DataSourceManager, DatesUseTheClockAndTheBufferForms)
{
    char16_t out[16];
    EXPECT_EQ(DS_GetDate(u"(year-month-day)|yyyy-mm-dd", out, 16), 10);
    EXPECT_EQ(std::u16string(out), u"2024-03-05");
    EXPECT_EQ(DS_GetTime(u"(24 hour format)|hh:mm:ss 24 PM", out, 6), 5);
    EXPECT_EQ(std::u16string(out), u"14:05");
    DS_SetClock({});
    const std::u16string year = DS_GetDate(u"|yyyy");
    ASSERT_EQ(year.size(), 4u);
    EXPECT_GE(year, u"2024");
}

TEST(DataSourceSizes, TypedRecordSizes)
{
    EXPECT_EQ(DS_GetScreenStructLen(), 5672);
    EXPECT_EQ(DS_GetDatabaseStructLen(), 5460);
    EXPECT_EQ(DS_GetDateStructLen(), 1716);
    EXPECT_EQ(DS_GetTimeStructLen(), 1716);
    EXPECT_EQ(DS_GetObjectStructLen(), 1860);
    EXPECT_EQ(DS_GetSerialStructLen(), 2372);
    EXPECT_EQ(DS_GetAiCodeStructLen(), 320);
}

// The print job's thread steps and updates while the user-interface thread
// reads the content and the list: every step is kept, no read sees a torn text.
TEST_F(DataSourceManager, ConcurrentStepsAndReadsAreKept)
{
    const Handle h = manager({screenSource(u"N"), counterSource(u"0000")});
    constexpr int kSteps = 500;
    std::thread job([h] {
        for (int i = 0; i < kSteps; ++i) {
            DS_ParameterIncrease(h);
            DS_UpdateContent(h);
        }
    });
    int torn = 0;
    for (int i = 0; i < kSteps; ++i) {
        char16_t buffer[2048];
        const int n = DS_GetObjectContent(h, buffer, 2048);
        if (n != 0 && (n != 5 || buffer[0] != u'N'))
            ++torn;
        DataSourceList copy;
        DS_GetTextDataSourceList(h, copy);
        if (copy.size() != 2)
            ++torn;
    }
    job.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(update(h), u"N0500");
}
