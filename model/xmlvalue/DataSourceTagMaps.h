#pragma once
// The data-source groups of the XML label file: which field of the
// variable-data record and of each typed record the rows of the data-source
// table carry.
//
// A source is written at the base path of its kind's node: the rows of its
// typed record first, then the rows of the main record (68 to 94). Reading
// takes the typed rows, the processing rows (trimming, cutting, keeping, case,
// minimum and maximum lengths, fill) and the prefix and suffix back. The kind,
// field id, shared name and retyped content (91 to 94) are written for other
// readers only: a reader knows the kind from the node, and the rest is
// rebuilt when the label is opened.

#include "model/xmlvalue/TagFields.h"
#include "platform/records/DataSourceRecords.h"

namespace tk {

namespace detail {

inline constexpr TagBinding kDataSourceTagBindings[] = {
    {68, DataSourceRecord::TrimLeftSpaces},
    {69, DataSourceRecord::TrimRightSpaces},
    {70, DataSourceRecord::CutLeft},
    {71, DataSourceRecord::CutLeftCount},
    {72, DataSourceRecord::CutRight},
    {73, DataSourceRecord::CutRightCount},
    {74, DataSourceRecord::KeepLeft},
    {75, DataSourceRecord::KeepLeftCount},
    {76, DataSourceRecord::KeepRight},
    {77, DataSourceRecord::KeepRightCount},
    {78, DataSourceRecord::UpperCase},
    {79, DataSourceRecord::LowerCase},
    {80, DataSourceRecord::MinLengthOn},
    {81, DataSourceRecord::AlarmWhenMin},
    {82, DataSourceRecord::MinLength},
    {83, DataSourceRecord::MaxLengthOn},
    {84, DataSourceRecord::AlarmWhenMax},
    {85, DataSourceRecord::MaxLength},
    {86, DataSourceRecord::MaxKeepSide},
    {87, DataSourceRecord::MinFillSide},
    {88, DataSourceRecord::FillText},
    {89, DataSourceRecord::Prefix},
    {90, DataSourceRecord::Suffix},
    {91, DataSourceRecord::Kind, TagAccess::WriteOnly},
    {93, DataSourceRecord::SharedComponentName, TagAccess::WriteOnly},
    {92, DataSourceRecord::FieldId, TagAccess::WriteOnly},
    {94, DataSourceRecord::ObjContent, TagAccess::WriteOnly}, // its ANSI bytes
};

inline constexpr TagBinding kScreenSourceTagBindings[] = {
    {112, ScreenSourceRecord::Text},
};

// The live connection handle at +0 is not stored.
inline constexpr TagBinding kDatabaseSourceTagBindings[] = {
    {95, DatabaseSourceRecord::ConnectionName},   {96, DatabaseSourceRecord::DbType},
    {97, DatabaseSourceRecord::Source},           {98, DatabaseSourceRecord::DbName},
    {99, DatabaseSourceRecord::UsedTables},       {100, DatabaseSourceRecord::Condition},
    {101, DatabaseSourceRecord::SqlString},       {102, DatabaseSourceRecord::FieldName},
    {103, DatabaseSourceRecord::Header},          {104, DatabaseSourceRecord::CurrentRecord},
    {105, DatabaseSourceRecord::Direction},       {106, DatabaseSourceRecord::ResetLimit},
    {107, DatabaseSourceRecord::ResetValue},      {108, DatabaseSourceRecord::Step},
    {109, DatabaseSourceRecord::ChangeFrequency}, {110, DatabaseSourceRecord::ChangeCount},
    {111, DatabaseSourceRecord::AutoReset},
};

inline constexpr TagBinding kDateSourceTagBindings[] = {
    {113, DateSourceRecord::Format},
    {114, DateSourceRecord::ShiftOn},
    {115, DateSourceRecord::Shift},
    {116, DateSourceRecord::ShiftUnit},
};

inline constexpr TagBinding kTimeSourceTagBindings[] = {
    {117, TimeSourceRecord::Format},
    {118, TimeSourceRecord::ShiftOn},
    {119, TimeSourceRecord::Shift},
    {120, TimeSourceRecord::ShiftUnit},
};

inline constexpr TagBinding kAiCodeSourceTagBindings[] = {
    {121, AiCodeSourceRecord::Code},
    {122, AiCodeSourceRecord::Description},
    {123, AiCodeSourceRecord::Sample},
};

// The link to the named component (+256) lives only while the program runs.
inline constexpr TagBinding kObjectSourceTagBindings[] = {
    {124, ObjectSourceRecord::ObjectName},   {125, ObjectSourceRecord::IncreaseDir},
    {126, ObjectSourceRecord::IncreaseStep}, {127, ObjectSourceRecord::IsAutoReset},
    {128, ObjectSourceRecord::ResetTh},      {129, ObjectSourceRecord::ResetOrginVal},
    {130, ObjectSourceRecord::ChangeFreq},
};

inline constexpr TagBinding kSerialSourceTagBindings[] = {
    {131, SerialSourceRecord::CurrentValue},
    {132, SerialSourceRecord::ResetLimitText},
    {133, SerialSourceRecord::ResetValueText},
    {134, SerialSourceRecord::Direction},
    {135, SerialSourceRecord::Step},
    {136, SerialSourceRecord::AutoReset},
    {137, SerialSourceRecord::ResetLimit},
    {138, SerialSourceRecord::ResetValue},
    {139, SerialSourceRecord::ChangeFrequency},
    {140, SerialSourceRecord::ChangeCount},
    {141, SerialSourceRecord::KeepLength},
};

static_assert(bindingsFit(kDataSourceTagBindings, DataSourceRecord::kSize));
static_assert(bindingsFit(kScreenSourceTagBindings, ScreenSourceRecord::kSize));
static_assert(bindingsFit(kDatabaseSourceTagBindings, DatabaseSourceRecord::kSize));
static_assert(bindingsFit(kDateSourceTagBindings, DateSourceRecord::kSize));
static_assert(bindingsFit(kTimeSourceTagBindings, TimeSourceRecord::kSize));
static_assert(bindingsFit(kAiCodeSourceTagBindings, AiCodeSourceRecord::kSize));
static_assert(bindingsFit(kObjectSourceTagBindings, ObjectSourceRecord::kSize));
static_assert(bindingsFit(kSerialSourceTagBindings, SerialSourceRecord::kSize));

} // namespace detail

inline constexpr TagMap<DataSourceRecord> kDataSourceTagMap{TagGroup::DataSource,
                                                            detail::kDataSourceTagBindings};
inline constexpr TagMap<ScreenSourceRecord> kScreenSourceTagMap{TagGroup::DataSource,
                                                                detail::kScreenSourceTagBindings};
inline constexpr TagMap<DatabaseSourceRecord> kDatabaseSourceTagMap{
    TagGroup::DataSource, detail::kDatabaseSourceTagBindings};
inline constexpr TagMap<DateSourceRecord> kDateSourceTagMap{TagGroup::DataSource,
                                                            detail::kDateSourceTagBindings};
inline constexpr TagMap<TimeSourceRecord> kTimeSourceTagMap{TagGroup::DataSource,
                                                            detail::kTimeSourceTagBindings};
inline constexpr TagMap<AiCodeSourceRecord> kAiCodeSourceTagMap{TagGroup::DataSource,
                                                                detail::kAiCodeSourceTagBindings};
inline constexpr TagMap<ObjectSourceRecord> kObjectSourceTagMap{TagGroup::DataSource,
                                                                detail::kObjectSourceTagBindings};
inline constexpr TagMap<SerialSourceRecord> kSerialSourceTagMap{TagGroup::DataSource,
                                                                detail::kSerialSourceTagBindings};

// The typed rows of the source (none for the kinds without a node, 12 and
// 15), then the rows of its main record. False when the current scope is not
// a data-source scope, when the source has no typed record that the file can
// hold, or when a write failed.
bool WriteDataSourceGroup(XmlTree tree, const DataSource& source);

// Reads the typed record that the source holds, then the main record's
// processing rows, prefix and suffix. The caller makes the source for the
// kind of the node (GetNodeKind, DataSourceKindOfNode): the kind set in the
// main record and the typed record from makeZeroedTypedSourceRecord; the
// file's own "<DsKind>" is not read. Fields whose values are missing keep
// what they held. False as WriteDataSourceGroup.
bool ReadDataSourceGroup(XmlTree tree, DataSource& source);

} // namespace tk
