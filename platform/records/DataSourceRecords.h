#pragma once
// Variable-data sources: the 10300-byte DataSourceRecord of every source of a
// text, barcode or RFID component, and the typed record of each source kind.
//
// Both are stored whole in label files, so every offset below is part of the
// file format. The original 32-bit layout kept a pointer to the typed record
// in one of nine slots of the main record; here a source is a value that holds
// the main record and its typed record side by side (DataSource), the slots
// stay 0, and copying a source copies both.

#include "platform/core/ByteRecord.h"

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tk {

// Stored as the 32-bit kind at offset 0 of DataSourceRecord.
enum DataSourceKind : std::int32_t {
    kSourceScreen = 7,   // fixed text typed on the screen
    kSourceDatabase = 8, // a field of the current database record
    kSourceDate = 9,
    kSourceTime = 10,
    kSourceObject = 11,   // the content of another component
    kSourceCopied = 12,   // kept and copied, produces nothing
    kSourceSerial = 13,   // counter
    kSourceAiCode = 14,   // application identifier
    kSourceKeyboard = 15, // asked at print time
};

// clang-format off
#define TK_DATA_SOURCE_RECORD_FIELDS(X)            \
    X(I32, Kind, 0)                                \
    X(I32, FieldId, 4)                             \
    X(Text16, SharedComponentName, 8, 80)          \
    X(Text16, ObjContent, 168, 4096)               \
    X(I32, TrimLeftSpaces, 8360)                   \
    X(I32, TrimRightSpaces, 8364)                  \
    X(I32, CutLeft, 8368)                          \
    X(I32, CutLeftCount, 8372)                     \
    X(I32, CutRight, 8376)                         \
    X(I32, CutRightCount, 8380)                    \
    X(I32, KeepLeft, 8384)                         \
    X(I32, KeepLeftCount, 8388)                    \
    X(I32, KeepRight, 8392)                        \
    X(I32, KeepRightCount, 8396)                   \
    X(I32, UpperCase, 8400)                        \
    X(I32, LowerCase, 8404)                        \
    X(I32, MinLengthOn, 8408)                      \
    X(I32, AlarmWhenMin, 8412)                     \
    X(I32, MinLength, 8416)                        \
    X(I32, MaxLengthOn, 8420)                      \
    X(I32, AlarmWhenMax, 8424)                     \
    X(I32, MaxLength, 8428)                        \
    X(I32, MaxKeepSide, 8432)                      \
    X(I32, MinFillSide, 8436)                      \
    X(Text16, FillText, 8440, 10)                  \
    X(Text16, Prefix, 8472, 16)                    \
    X(Text16, Suffix, 8504, 16)                    \
    X(Pointer, SerialSlot, 8732)                   \
    X(Pointer, DatabaseSlot, 8736)                 \
    X(Pointer, DateSlot, 8740)                     \
    X(Pointer, TimeSlot, 8744)                     \
    X(Pointer, ObjectSlot, 8748)                   \
    X(Pointer, ScreenSlot, 8752)                   \
    X(Pointer, CopiedSlot, 8756)                   \
    X(Pointer, AiCodeSlot, 8760)                   \
    X(Pointer, KeyboardSlot, 8764)
// clang-format on

// The bytes not named here belong to the data-source library and are copied
// unchanged.
class DataSourceRecord : public ByteRecord<10300>
{
public:
    TK_RECORD_FIELDS(DataSourceRecord, 10300, TK_DATA_SOURCE_RECORD_FIELDS)

    // The nine typed-record slots, all written as 0.
    void clearSlots()
    {
        for (PointerField f : {SerialSlot, DatabaseSlot, DateSlot, TimeSlot, ObjectSlot, ScreenSlot,
                               CopiedSlot, AiCodeSlot, KeyboardSlot})
            clear(f);
    }
};

// Kind 7: the text as typed, control characters included.
#define TK_SCREEN_SOURCE_RECORD_FIELDS(X) X(Text16, Text, 0, 2836)
class ScreenSourceRecord : public ByteRecord<5672>
{
public:
    TK_RECORD_FIELDS(ScreenSourceRecord, 5672, TK_SCREEN_SOURCE_RECORD_FIELDS)
};

// Kind 8: the binding of a source to a field of a database connection. The
// connection handle is live only while the program runs (0 when read from a
// file); the rest mirrors the connection's settings.
// clang-format off
#define TK_DATABASE_SOURCE_RECORD_FIELDS(X)        \
    X(I32, Connection, 0)                          \
    X(Text16, ConnectionName, 4, 128)              \
    X(I32, DbType, 260)                            \
    X(Text16, Source, 264, 512)                    \
    X(Text16, DbName, 1288, 128)                   \
    X(Text16, UsedTables, 1544, 256)               \
    X(Text16, Condition, 2056, 256)                \
    X(Text16, SqlString, 2568, 512)                \
    X(Text16, FieldName, 3592, 128)                \
    X(I32, Header, 3848)                           \
    X(I32, CurrentRecord, 3852)                    \
    X(I32, Direction, 3856)                        \
    X(I32, ResetLimit, 3860)                       \
    X(I32, ResetValue, 3864)                       \
    X(I32, Step, 3868)                             \
    X(I32, ChangeFrequency, 3872)                  \
    X(I32, ChangeCount, 3876)                      \
    X(I32, AutoReset, 3880)
// clang-format on
class DatabaseSourceRecord : public ByteRecord<5460>
{
public:
    TK_RECORD_FIELDS(DatabaseSourceRecord, 5460, TK_DATABASE_SOURCE_RECORD_FIELDS)
};

// Kinds 9 and 10. The format is one whole entry of the page's format table,
// "(description)|format". Shift units: date 0 year, 1 month, 2 day; time 0
// hour, 1 minute, 2 second.
// clang-format off
#define TK_DATE_TIME_SOURCE_RECORD_FIELDS(X)       \
    X(Text16, Format, 0, 64)                       \
    X(I32, ShiftOn, 128)                           \
    X(I32, Shift, 132)                             \
    X(I32, ShiftUnit, 136)
// clang-format on
class DateSourceRecord : public ByteRecord<1716>
{
public:
    TK_RECORD_FIELDS(DateSourceRecord, 1716, TK_DATE_TIME_SOURCE_RECORD_FIELDS)
};
class TimeSourceRecord : public ByteRecord<1716>
{
public:
    TK_RECORD_FIELDS(TimeSourceRecord, 1716, TK_DATE_TIME_SOURCE_RECORD_FIELDS)
};

// Kind 11: the content of the component of that name. The link holds the
// data-source handle of that component while the program runs (0 when read
// from a file). The stepping integers are kept and have no effect.
// clang-format off
#define TK_OBJECT_SOURCE_RECORD_FIELDS(X)          \
    X(Text16, ObjectName, 0, 128)                  \
    X(U32, Link, 256)                              \
    X(I32, IncreaseDir, 260)                       \
    X(I32, IncreaseStep, 264)                      \
    X(I32, IsAutoReset, 268)                       \
    X(I32, ResetTh, 272)                           \
    X(I32, ResetOrginVal, 276)                     \
    X(I32, ChangeFreq, 280)
// clang-format on
class ObjectSourceRecord : public ByteRecord<1860>
{
public:
    TK_RECORD_FIELDS(ObjectSourceRecord, 1860, TK_OBJECT_SOURCE_RECORD_FIELDS)
};

// Kind 12: bytes that are only copied.
#define TK_COPIED_SOURCE_RECORD_FIELDS(X) X(Bytes, Opaque, 0, 1860)
class CopiedSourceRecord : public ByteRecord<1860>
{
public:
    TK_RECORD_FIELDS(CopiedSourceRecord, 1860, TK_COPIED_SOURCE_RECORD_FIELDS)
};

// Kind 13: a counter whose value is text. The page edits the text forms of the
// reset limit and reset value; the integer forms are used when a text is empty.
// clang-format off
#define TK_SERIAL_SOURCE_RECORD_FIELDS(X)          \
    X(Text16, CurrentValue, 0, 128)                \
    X(Text16, ResetLimitText, 256, 128)            \
    X(Text16, ResetValueText, 512, 128)            \
    X(I32, Direction, 768)                         \
    X(I32, Step, 772)                              \
    X(I32, AutoReset, 776)                         \
    X(I32, ResetLimit, 780)                        \
    X(I32, ResetValue, 784)                        \
    X(I32, ChangeFrequency, 788)                   \
    X(I32, ChangeCount, 792)                       \
    X(I32, KeepLength, 796)
// clang-format on
class SerialSourceRecord : public ByteRecord<2372>
{
public:
    TK_RECORD_FIELDS(SerialSourceRecord, 2372, TK_SERIAL_SOURCE_RECORD_FIELDS)

    // Direction values: 1 counts up (the first entry of the page's list).
    static constexpr std::int32_t kUp = 1;
    static constexpr std::int32_t kDown = 0;

    // A new counter: "0001", counting up by 1 on every label, reset above 1000
    // to 0 when automatic reset is on.
    void setDefaults()
    {
        set(CurrentValue, u"0001");
        set(Direction, kUp);
        set(Step, 1);
        set(AutoReset, 0);
        set(ResetLimit, 1000);
        set(ResetValue, 0);
        set(ChangeFrequency, 1);
        set(ChangeCount, 1);
    }
};

// Kind 14: one entry of the application-identifier table, copied whole.
// clang-format off
#define TK_AI_CODE_SOURCE_RECORD_FIELDS(X)         \
    X(Text16, Code, 0, 10)                         \
    X(Text16, Description, 20, 100)                \
    X(Text16, Sample, 220, 50)
// clang-format on
class AiCodeSourceRecord : public ByteRecord<320>
{
public:
    TK_RECORD_FIELDS(AiCodeSourceRecord, 320, TK_AI_CODE_SOURCE_RECORD_FIELDS)
};

// Kind 15: the sample text, replaced by the answer typed at print time, and
// the prompt shown with it. The text holds at most 1023 units: the print-time
// dialog offers 2048, which the record has no room for.
// clang-format off
#define TK_KEYBOARD_SOURCE_RECORD_FIELDS(X)        \
    X(Text16, Text, 0, 1024)                       \
    X(Text16, Prompt, 2048, 128)
// clang-format on
class KeyboardSourceRecord : public ByteRecord<2304>
{
public:
    TK_RECORD_FIELDS(KeyboardSourceRecord, 2304, TK_KEYBOARD_SOURCE_RECORD_FIELDS)
};

// The typed record of a source: none, or the one of the source's kind.
using TypedSourceRecord =
    std::variant<std::monostate, ScreenSourceRecord, DatabaseSourceRecord, DateSourceRecord,
                 TimeSourceRecord, ObjectSourceRecord, CopiedSourceRecord, SerialSourceRecord,
                 AiCodeSourceRecord, KeyboardSourceRecord>;

// One source: its main record and its typed record. A value: copies are deep.
struct DataSource
{
    DataSourceRecord rec;
    TypedSourceRecord typed;

    std::int32_t kind() const { return rec.get(DataSourceRecord::Kind); }

    // The typed record when it is of type R, else null.
    template <class R> R* typedAs() { return std::get_if<R>(&typed); }
    template <class R> const R* typedAs() const { return std::get_if<R>(&typed); }

    friend bool operator==(const DataSource&, const DataSource&) = default;
};

using DataSourceList = std::vector<DataSource>;

// Size of the typed record of a kind as label files store it; 0 for a kind
// that has none.
constexpr std::size_t typedSourceRecordSize(std::int32_t kind)
{
    switch (kind) {
    case kSourceScreen:
        return ScreenSourceRecord::kSize;
    case kSourceDatabase:
        return DatabaseSourceRecord::kSize;
    case kSourceDate:
        return DateSourceRecord::kSize;
    case kSourceTime:
        return TimeSourceRecord::kSize;
    case kSourceObject:
        return ObjectSourceRecord::kSize;
    case kSourceCopied:
        return CopiedSourceRecord::kSize;
    case kSourceSerial:
        return SerialSourceRecord::kSize;
    case kSourceAiCode:
        return AiCodeSourceRecord::kSize;
    case kSourceKeyboard:
        return KeyboardSourceRecord::kSize;
    default:
        return 0;
    }
}

// A zeroed typed record of the kind (none for an unknown kind).
inline TypedSourceRecord makeZeroedTypedSourceRecord(std::int32_t kind)
{
    switch (kind) {
    case kSourceScreen:
        return ScreenSourceRecord{};
    case kSourceDatabase:
        return DatabaseSourceRecord{};
    case kSourceDate:
        return DateSourceRecord{};
    case kSourceTime:
        return TimeSourceRecord{};
    case kSourceObject:
        return ObjectSourceRecord{};
    case kSourceCopied:
        return CopiedSourceRecord{};
    case kSourceSerial:
        return SerialSourceRecord{};
    case kSourceAiCode:
        return AiCodeSourceRecord{};
    case kSourceKeyboard:
        return KeyboardSourceRecord{};
    default:
        return std::monostate{};
    }
}

// The bytes of the typed record, empty when there is none (for writers).
inline std::span<const std::uint8_t> typedSourceBytes(const DataSource& src)
{
    return std::visit(
        [](const auto& r) -> std::span<const std::uint8_t> {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                return {};
            else
                return r.bytes();
        },
        src.typed);
}

// Replaces the typed record with the given bytes as the typed record of the
// source's kind (for readers). False, and the source unchanged, when the kind
// has no typed record or the byte count is not its size.
inline bool assignTypedSourceBytes(DataSource& src, std::span<const std::uint8_t> bytes)
{
    TypedSourceRecord typed = makeZeroedTypedSourceRecord(src.kind());
    const bool ok = std::visit(
        [&](auto& r) {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                return false;
            else
                return r.assign(bytes);
        },
        typed);
    if (ok)
        src.typed = std::move(typed);
    return ok;
}

} // namespace tk
