#pragma once
// The binary label file (ZRF; a template, ZRT, has the same form).
//
//   "JPEG", n, preview width, preview height, n bytes of JPEG
//   then one tagged stream per label view:
//     0x20001, 1672, the page record
//     per decoration present (background 0, left lace 1, right lace 2):
//       the kind, the byte count c, c bytes of the image
//     144726, 3376, the print settings block
//     one binary component record per component, in drawing order
//     79225, the number of database connections, the connection records
//
// All integers are 32-bit little-endian. Pointer slots and live handles are
// written as 0. RFID components have no binary record and are not written.
//
// The reader takes a file apart into plain data, checking every size word
// against the size its item must have and every count against the bytes
// left, and gives up at the first item that does not fit: a damaged file
// never yields half a label. Words between items that name no item are
// passed over one by one, as files have always allowed.

#include "editor/files/LabelFileData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tk {
class ByteCursor;
class ByteWriter;
} // namespace tk

namespace tk::files {

inline constexpr std::uint32_t kPageRecordTag = 0x20001;
inline constexpr std::uint32_t kPrintSettingsTag = 144726;
inline constexpr std::uint32_t kDbConnectionsTag = 79225;
inline constexpr std::uint32_t kPreviewTag = 0x4745504A; // "JPEG" as read little-endian

// Each component is its binary component record (AppendComponentRecord and
// ReadComponentRecord of the model), the one coding of that record.
using tk::AppendComponentRecord;
using tk::ReadComponentRecord;

// One label view's stream, built in memory (WriteBinaryLabel, and
// SaveBinaryFile for a view on its own).
std::vector<std::uint8_t> EncodeBinaryLabel(const LabelViewData& view);
// The preview block, then the stream of every view in order.
std::vector<std::uint8_t> EncodeBinaryLabelFile(const LabelFileData& file);

// Reads one label stream from the cursor. anotherFollows is set when the
// stream ended at the page record of a next view; the cursor then stands on
// that record's tag.
bool DecodeBinaryLabel(ByteCursor& in, LabelViewData& view, bool& anotherFollows,
                       FileError* error = nullptr);
// A whole file: the preview block when the file starts with "JPEG" (else the
// first stream starts at the first byte), then every stream. False, `out`
// unchanged, when anything does not fit.
bool DecodeBinaryLabelFile(std::span<const std::uint8_t> bytes, LabelFileData& out,
                           FileError* error = nullptr);

} // namespace tk::files
