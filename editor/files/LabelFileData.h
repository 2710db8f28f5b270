#pragma once
// A label file as plain data: what the binary and the XML label files hold
// for each label view, decoded completely before any view is touched.
//
// Reading a label file is done in two steps. The file's bytes are decoded
// into a LabelFileData, with every count, length and offset checked against
// the bytes that are left; only when that succeeded is the data applied to
// the label views. A damaged file therefore leaves the open label as it was.
// Writing goes the other way: the views are collected into a LabelFileData,
// which is encoded into the bytes of the file in one piece and then saved.

#include "model/Page.h"
#include "model/components/ComponentBinaryRecord.h"
#include "model/components/ComponentData.h"
#include "platform/component/ComponentKind.h"
#include "platform/records/DataSourceRecords.h"
#include "platform/records/DbConnectionRecord.h"
#include "platform/records/PictureSourceBlock.h"
#include "platform/records/PrintSettingsBlock.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tk::files {

// The preview image in front of both forms: a JPEG stream and its size in
// pixels. An empty stream is allowed (the preview could not be made).
struct PreviewData
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> jpeg;

    friend bool operator==(const PreviewData&, const PreviewData&) = default;
};

// One component as plain data (the model's in-memory copy of a component).
using tk::ComponentData;

// One label view: its page with the decoration pictures, its print settings,
// its components in drawing order and its database connections.
struct LabelViewData
{
    CPage page;
    // The binary form stores the print settings; the XML form does not, and
    // a view read from it keeps its own.
    std::optional<PrintSettingsBlock> printSettings;
    std::vector<ComponentData> components;
    std::vector<DbConnectionRecord> connections;

    friend bool operator==(const LabelViewData&, const LabelViewData&) = default;
};

struct LabelFileData
{
    PreviewData preview;
    std::vector<LabelViewData> views;
    // Set by a reader that found more labels than a work area holds and read
    // only the first ones.
    bool extraLabelsDropped = false;

    friend bool operator==(const LabelFileData&, const LabelFileData&) = default;
};

// Limits a reader holds a file to. The program never makes more than two
// label views; the other limits lie far beyond any label a user makes and
// keep a damaged count from asking for gigabytes. The limits of one
// component record (its sources, its image) are the record's own.
inline constexpr std::size_t kMaxLabelViews = 2;
inline constexpr std::size_t kMaxComponentsPerView = 10000;
inline constexpr std::size_t kMaxConnectionsPerView = 100;
using tk::kMaxImageBytes;
using tk::kMaxSourcesPerComponent;

// The kinds label files store (RFID fields have no record) and the kinds
// whose records carry data sources, as the binary component record has them.
using tk::AttributeRecordSize;
using tk::KindHasDataSources;

// The reasons a reader gives up. The message says what was wrong in plain
// words, for the user and for the log.
struct FileError
{
    std::string message;
};

} // namespace tk::files
