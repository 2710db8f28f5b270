#pragma once
// Where a picture's image comes from: the source block as stored in files,
// with the image bytes (PNG) and the database binding held beside it. A value:
// copying it copies the bytes and the binding, so two pictures never share a
// buffer.

#include "platform/records/DataSourceRecords.h"
#include "platform/records/PictureSourceBlock.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tk {

struct PictureSource
{
    PictureSourceBlock block;
    std::vector<std::uint8_t> image;
    std::optional<DatabaseSourceRecord> database;

    // Replaces the image bytes and keeps the block's byte count in step.
    void setImage(std::vector<std::uint8_t> bytes)
    {
        image = std::move(bytes);
        block.set(PictureSourceBlock::ImageByteCount, std::uint32_t(image.size()));
    }

    friend bool operator==(const PictureSource&, const PictureSource&) = default;
};

} // namespace tk
