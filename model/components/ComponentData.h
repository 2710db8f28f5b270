#pragma once
// One component as plain data: everything its manager holds, with no engine
// component, no data-source manager and no links.
//
// It is the in-memory copy of a component for copying, pasting and undoing,
// and the form the label files decode into and encode from. It keeps every
// field: the kind, the whole attribute record (with the name in its common
// block), every data source with its typed record (keyboard sources
// included, whose sample text and prompt the file forms cannot store), the
// picture's source block, image bytes and database binding. Making a manager
// from it and taking the copy again gives the same data.

#include "platform/component/ComponentKind.h"
#include "platform/records/DataSourceRecords.h"
#include "platform/records/PictureSourceBlock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class CComponentManager;

struct ComponentData
{
    ComponentKind kind = ComponentKind::None;
    // The attribute record of the kind, exactly its size.
    std::vector<std::uint8_t> attributes;
    // Texts, barcodes and RFID fields: the variable-data sources in list
    // order, each with its typed record.
    DataSourceList sources;
    // Pictures: where the image comes from, the image bytes (PNG) and the
    // database binding of a picture taken from a database field.
    PictureSourceBlock pictureSource;
    std::vector<std::uint8_t> pictureBytes;
    std::optional<DatabaseSourceRecord> pictureDatabase;
    // The content as the engine shows it, filled in by the label files: the
    // XML form writes it for other readers and never reads it back.
    std::u16string content;

    friend bool operator==(const ComponentData&, const ComponentData&) = default;
};

// The size of the attribute record of a kind that has a manager; 0 for an
// unknown kind.
std::size_t ManagerRecordSize(ComponentKind kind);

// The copy of a manager. Texts, barcodes and RFID fields with an engine
// component pull first, so that the copy holds the engine's record and the
// data-source library's list; shapes and pictures take the engine's record
// as it is. A detached manager gives its own record and sources. Live
// handles are kept as they are (slot fields of the records are cleared).
ComponentData SnapshotComponent(CComponentManager& m);

// The data into an existing manager of its kind: the record and the data
// sources (texts, barcodes, RFID fields), or the record and the picture
// source. Text fields are terminated within their fields, as data from a
// file need not be. When `push` is set the target's data-source count is
// set and it pushes its attributes. False, the target unchanged, when the
// kind or the record size does not fit.
bool ApplyComponentData(const ComponentData& data, CComponentManager& target, bool push);

// A detached manager (no engine component) holding the data as
// ApplyComponentData gives it, ready for InstantiateComponent. Null for an
// unknown kind or a record of another size than the kind's.
std::unique_ptr<CComponentManager> MakeDetachedComponent(const ComponentData& data);

} // namespace tk
