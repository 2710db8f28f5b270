#pragma once
// Where a picture component's image comes from: the block stored whole in
// binary component records after the picture's attribute record.
//
// The original layout held two pointers here, to the image bytes and to a
// database binding; they are written as 0 and ignored on reading. The picture
// manager keeps the image bytes and the database record beside the block.

#include "platform/core/ByteRecord.h"

#include <cstdint>

namespace tk {

// Source kinds: 0 the image travels with the label (its bytes follow the block
// in binary records); other values name a linked file or a database field.
// clang-format off
#define TK_PICTURE_SOURCE_BLOCK_FIELDS(X)          \
    X(I32, SourceKind, 0)                          \
    X(Text16, FilePath, 4, 256)                    \
    X(U32, ImageByteCount, 516)                    \
    X(Pointer, ImageBytesSlot, 520)                \
    X(Pointer, DatabaseRecordSlot, 524)
// clang-format on

class PictureSourceBlock : public ByteRecord<528>
{
public:
    TK_RECORD_FIELDS(PictureSourceBlock, 528, TK_PICTURE_SOURCE_BLOCK_FIELDS)

    static constexpr std::int32_t kImageWithLabel = 0;

    void clearSlots()
    {
        clear(ImageBytesSlot);
        clear(DatabaseRecordSlot);
    }
};

} // namespace tk
