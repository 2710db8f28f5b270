#pragma once
// The binary component record: one component as binary label files, undo
// entries and the internal clipboard store it. All integers are 32-bit
// little-endian:
//
//   kind, attribute-record length L, the L-byte attribute record;
//   texts and barcodes: the number of sources N, then per source 10300, the
//     DataSourceRecord, and for kinds 7, 8, 9, 10, 11, 13 and 14 the typed
//     record's length and the typed record (kinds 12 and 15 store none);
//   pictures: 528, the PictureSourceBlock, and when its source kind is 0 the
//     image byte count and that many PNG bytes.
//
// RFID components have no binary record.
//
// Writers return the whole record. Pointer slots are written as 0, and a
// source whose typed record is missing gets a zeroed one of its size so that
// the stream stays readable.
//
// Readers start after the kind word and read through a bounded cursor. A
// length that is not the expected one, a count larger than the bytes left or
// a record cut short fails the whole record: the target manager is unchanged
// and the cursor is back where the record started. Text fields are terminated
// within their fields; live handles from another run (a source's database
// connection, an object source's link) are cleared; sources of kinds 12 and
// 15, whose typed records are not stored, get fresh ones so that a keyboard
// source read back still asks for its input.

#include "model/components/BoxManager.h"
#include "model/components/ByteCursor.h"
#include "model/components/CodebarManager.h"
#include "model/components/EllipseManager.h"
#include "model/components/LineManager.h"
#include "model/components/PictureManager.h"
#include "model/components/TextManager.h"

#include <cstdint>
#include <vector>

namespace tk {

// The word that precedes each DataSourceRecord and the block of a picture.
constexpr std::uint32_t kDataSourceRecordLength = 10300;
constexpr std::uint32_t kPictureSourceBlockLength = 528;

// True for the source kinds whose typed record the binary record stores.
bool storesTypedSourceRecord(std::int32_t kind);

// Texts and barcodes pull from the engine first; the other kinds take the
// engine's record as it is. A manager without an engine component (a detached
// copy) writes its own record and sources.
std::vector<std::uint8_t> WriteTextRecord(CTextManager& m);
std::vector<std::uint8_t> WriteBarcodeRecord(CCodebarManager& m);
std::vector<std::uint8_t> WriteLineRecord(CLineManager& m);
std::vector<std::uint8_t> WriteBoxRecord(CBoxManager& m);
std::vector<std::uint8_t> WriteEllipseRecord(CEllipseManager& m);
std::vector<std::uint8_t> WritePictureRecord(CPictureManager& m);
// The record of any kind that has one; empty for RFID and unknown kinds.
std::vector<std::uint8_t> WriteComponentRecord(CComponentManager& m);

// The text reader leaves the push to its caller; every other reader pushes
// the target.
bool ReadTextRecord(ByteCursor& in, CTextManager& target);
bool ReadBarcodeRecord(ByteCursor& in, CCodebarManager& target);
bool ReadLineRecord(ByteCursor& in, CLineManager& target);
bool ReadBoxRecord(ByteCursor& in, CBoxManager& target);
bool ReadEllipseRecord(ByteCursor& in, CEllipseManager& target);
bool ReadPictureRecord(ByteCursor& in, CPictureManager& target);

} // namespace tk
