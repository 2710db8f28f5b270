/*
 * Holds a picture as packed bits and reads, writes, enlarges, counts and exports them. Everything
 * rests on one layout: rows start on a byte boundary, and unused bits at the end of a row stay 0.
 * Counting ink and comparing two pictures both depend on that.
 */
#include "tools/printer-emulator/lib/MonoImage.h"

#include <QImage>

#include <algorithm>
#include <bit>
#include <cstring>

namespace tk::emu {

// Negative sizes become 0. The row size is rounded up to whole bytes, so 13 dots take 2 bytes.
MonoImage::MonoImage(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), bytesPerRow_((width_ + 7) / 8),
      bits_(static_cast<std::size_t>(bytesPerRow_) * static_cast<std::size_t>(height_), 0)
{
}

bool MonoImage::dot(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    // For x = 10 this takes byte 1 of the row and shifts by 7 - 2 = 5, which is the bit of dot 2
    // in that byte.
    return (bits_[static_cast<std::size_t>(y) * bytesPerRow_ + x / 8] >> (7 - x % 8)) & 1;
}

void MonoImage::setDot(int x, int y, bool ink)
{
    // Dropping dots past the width also keeps the unused bits of the last byte at 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t& b = bits_[static_cast<std::size_t>(y) * bytesPerRow_ + x / 8];
    const uint8_t m = static_cast<uint8_t>(0x80u >> (x % 8));
    b = ink ? static_cast<uint8_t>(b | m) : static_cast<uint8_t>(b & ~m);
}

void MonoImage::clear()
{
    std::fill(bits_.begin(), bits_.end(), 0);
}

bool MonoImage::blit(int x, int y, int widthDots, int rows, int srcBytesPerRow, const uint8_t* src)
{
    // The sums are made in 64 bits, so a position near the int limit cannot wrap and pass as
    // inside.
    bool inside = x >= 0 && y >= 0 && static_cast<long long>(x) + widthDots <= width_ &&
                  static_cast<long long>(y) + rows <= height_;
    if (inside && x % 8 == 0 && widthDots % 8 == 0) {
        // Whole bytes on byte boundaries: the usual case of a band at x = 0.
        for (int r = 0; r < rows; ++r)
            std::memcpy(&bits_[static_cast<std::size_t>(y + r) * bytesPerRow_ + x / 8],
                        src + static_cast<std::size_t>(r) * srcBytesPerRow,
                        static_cast<std::size_t>(widthDots / 8));
        return true;
    }
    // The slow way, dot by dot, clips each dot on its own. As in the fast way, blank source dots
    // overwrite ink.
    for (int r = 0; r < rows; ++r) {
        const long long ty = static_cast<long long>(y) + r;
        if (ty < 0 || ty >= height_)
            continue;
        const uint8_t* row = src + static_cast<std::size_t>(r) * srcBytesPerRow;
        for (int c = 0; c < widthDots; ++c) {
            const long long tx = static_cast<long long>(x) + c;
            if (tx < 0 || tx >= width_)
                continue;
            setDot(static_cast<int>(tx), static_cast<int>(ty), (row[c / 8] >> (7 - c % 8)) & 1);
        }
    }
    return inside;
}

MonoImage MonoImage::grownTo(int width, int height) const
{
    if (width <= width_ && height <= height_)
        return *this;
    // Each side grows separately: 100 x 50 grown to 80 x 60 gives 100 x 60.
    MonoImage out(std::max(width, width_), std::max(height, height_));
    // Copied row by row, because a wider picture can have more bytes per row.
    for (int r = 0; r < height_; ++r)
        std::memcpy(&out.bits_[static_cast<std::size_t>(r) * out.bytesPerRow_],
                    &bits_[static_cast<std::size_t>(r) * bytesPerRow_], bytesPerRow_);
    return out;
}

std::size_t MonoImage::inkCount() const
{
    // Dots past the width in a row's last byte are never set, so a plain count is right.
    std::size_t n = 0;
    for (uint8_t b : bits_)
        n += static_cast<std::size_t>(std::popcount(b));
    return n;
}

QImage MonoImage::toQImage() const
{
    // An empty picture still yields an image of at least one dot per side, as a QImage of size 0
    // is null and cannot be saved.
    QImage img(std::max(1, width_), std::max(1, height_), QImage::Format_Mono);
    // Index 0 is paper, index 1 is ink, so the bits copy over unchanged.
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    img.fill(0);
    // QImage pads its rows to 32 bits, so the rows cannot be copied as one block.
    for (int y = 0; y < height_; ++y)
        std::memcpy(img.scanLine(y), &bits_[static_cast<std::size_t>(y) * bytesPerRow_],
                    bytesPerRow_);
    return img;
}

} // namespace tk::emu
