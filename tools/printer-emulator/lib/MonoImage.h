#pragma once
// A 1-bit picture of printed dots: rows of bytes, the first dot of a row in
// bit 7 of its first byte, and a 1 bit is ink (whatever the wire form said).

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

namespace tk::emu {

class MonoImage
{
public:
    MonoImage() = default;
    MonoImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerRow() const { return bytesPerRow_; }
    bool isNull() const { return width_ == 0 || height_ == 0; }

    bool dot(int x, int y) const;
    void setDot(int x, int y, bool ink);
    void clear();

    // Copies rows of packed dots (1 = ink) to (x, y); dots outside the picture
    // are dropped. Returns false when any inked or blank dot fell outside.
    bool blit(int x, int y, int widthDots, int rows, int srcBytesPerRow, const uint8_t* src);

    // A copy grown (never shrunk) to at least width x height, content kept at the origin.
    MonoImage grownTo(int width, int height) const;

    std::size_t inkCount() const;
    const std::vector<uint8_t>& bits() const { return bits_; }

    // Ink is black, paper white, as a person expects to see the label.
    QImage toQImage() const;

    bool operator==(const MonoImage& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    int bytesPerRow_ = 0;
    std::vector<uint8_t> bits_;
};

} // namespace tk::emu
