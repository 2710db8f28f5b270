#pragma once
// The binary component record: one component as binary label files store
// it. All integers are 32-bit little-endian:
//
//   kind, attribute-record length L, the L-byte attribute record;
//   texts and barcodes: the number of sources N, then per source 10300, the
//     DataSourceRecord, and for kinds 7, 8, 9, 10, 11, 13 and 14 the typed
//     record's length and the typed record (kinds 12 and 15 store none);
//   pictures: 528, the PictureSourceBlock, and when its source kind is 0 the
//     image byte count and that many PNG bytes.
//
// RFID components have no binary record. The record is our stored form and
// cannot grow: what it has no place for (a keyboard source's sample text and
// prompt) is lost in it, so copies kept in memory use ComponentData instead.
//
// The record is coded here once, to and from ComponentData; the managers'
// writers and readers go through it. The writer writes pointer slots and
// live handles (a database source's connection, an object source's link) as
// 0, and a source whose typed record is missing gets a zeroed one of its
// size so that the stream stays readable.
//
// The reader starts after the kind word and reads through a bounded cursor.
// A length that is not the expected one, a count larger than the bytes left
// or a record cut short fails the whole record: nothing is given out and the
// cursor is back where the record started. The data is given as it was
// stored, but for live handles from another run, which are cleared; sources
// of kinds 12 and 15, whose typed records are not stored, get zeroed ones so
// that a keyboard source read back still asks for its input.

#include "model/components/ComponentData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

class ByteCursor;
class ByteWriter;
class CBoxManager;
class CCodebarManager;
class CEllipseManager;
class CLineManager;
class CPictureManager;
class CTextManager;

// The word that precedes each DataSourceRecord and the block of a picture.
constexpr std::uint32_t kDataSourceRecordLength = 10300;
constexpr std::uint32_t kPictureSourceBlockLength = 528;

// Limits the reader holds a record to, far beyond any label a user makes,
// so that a damaged count never asks for gigabytes.
inline constexpr std::size_t kMaxSourcesPerComponent = 1000;
inline constexpr std::size_t kMaxImageBytes = 64u * 1024 * 1024;

// The attribute-record size of a kind that has a binary record; 0 for a
// kind that has none (RFID and anything unknown).
std::size_t AttributeRecordSize(ComponentKind kind);
// True for the kinds whose binary record carries data sources.
bool KindHasDataSources(ComponentKind kind);
// True for the source kinds whose typed record the binary record stores.
bool storesTypedSourceRecord(std::int32_t kind);

// The bytes the component's record takes; 0 for a kind without a record.
std::size_t ComponentRecordSize(const ComponentData& component);
// The record of the component (kind word first); false, nothing appended,
// for a kind that has no binary record.
bool AppendComponentRecord(const ComponentData& component, ByteWriter& out);
// The rest of a record after its kind word. False, the cursor back where it
// was and `why` saying what was wrong, when the record does not fit.
bool ReadComponentRecord(ByteCursor& in, ComponentKind kind, ComponentData& out,
                         std::string* why = nullptr);

// The managers' writers: the record of the manager as SnapshotComponent
// gives it (texts and barcodes pull from the engine first).
std::vector<std::uint8_t> WriteTextRecord(CTextManager& m);
std::vector<std::uint8_t> WriteBarcodeRecord(CCodebarManager& m);
std::vector<std::uint8_t> WriteLineRecord(CLineManager& m);
std::vector<std::uint8_t> WriteBoxRecord(CBoxManager& m);
std::vector<std::uint8_t> WriteEllipseRecord(CEllipseManager& m);
std::vector<std::uint8_t> WritePictureRecord(CPictureManager& m);
// The record of any kind that has one; empty for RFID and unknown kinds.
std::vector<std::uint8_t> WriteComponentRecord(CComponentManager& m);

// The managers' readers, into a manager of the kind (ApplyComponentData).
// The text reader leaves the push to its caller; every other reader pushes
// the target. False, the target unchanged, on a record that does not fit.
bool ReadTextRecord(ByteCursor& in, CTextManager& target);
bool ReadBarcodeRecord(ByteCursor& in, CCodebarManager& target);
bool ReadLineRecord(ByteCursor& in, CLineManager& target);
bool ReadBoxRecord(ByteCursor& in, CBoxManager& target);
bool ReadEllipseRecord(ByteCursor& in, CEllipseManager& target);
bool ReadPictureRecord(ByteCursor& in, CPictureManager& target);

} // namespace tk
