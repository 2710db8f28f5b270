#pragma once
// The printer command stream of one label page: the setup text, the label as
// one bit per dot in the print direction, cut into bands of bitmap commands
// (plain or with the row compression), and the print command.
//
// Everything here is pure: no link, no view, no thread. The print job builds
// a page with these functions and hands the bytes to the port library.

#include "platform/records/PageRecord.h"
#include "platform/records/PrintSettingsBlock.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tk::print {

// Rows of one bitmap band. Every band but the last of a page has this many.
inline constexpr int kBandRows = 832;
// The row compression marks its groups of 64 bytes in one header byte, so a
// compressed row holds at most 8 groups: 512 bytes, 4096 dots.
inline constexpr int kGraphGroupBytes = 64;
inline constexpr int kGraphMaxBytesPerRow = 8 * kGraphGroupBytes;
// Images larger than this many dots are refused: a damaged page record must
// not ask for gigabytes.
inline constexpr long long kMaxImageDots = 20000LL * 20000LL;

// The setup text sent before each page of a label (size, media, reference
// point, speed, density, the fixed lines, ribbon and cutter, then CLS).
// batchCut is the view's batch-cut flag: it takes the page record's two-part
// value and is set when the text asks for a batch cut.
std::string BuildSetupCommands(const PageRecord& page, int dotsPerMm, int* batchCut = nullptr);

// "PRINT 1,n\r\n": n is the same-label copies for command form 0, else 1.
std::string PrintCommandText(const PrintSettingsBlock& settings);
inline constexpr std::string_view kClsText = "CLS\r\n";

// One bit per dot in the print direction. Rows of bytesPerRow bytes, the
// first dot of a row in bit 7 of its first byte.
struct MonoBitmap
{
    int widthDots = 0; // the output width before dropping the last part byte
    int rows = 0;
    int bytesPerRow = 0; // widthDots / 8
    std::vector<std::uint8_t> bits;
};

// A dot is ink when its pixel is not pure white. With invert (plain bitmap
// commands) ink is a 0 bit, otherwise a 1 bit. Directions 0..7 as the print
// dialog offers them; any other direction, or a null image, gives false.
bool ImageToMonochrome(const QImage& image, int direction, bool invert, MonoBitmap& out);

// The largest number of bytes CompressGraphRows can give for a band.
std::size_t GraphRowsWorstCase(int bytesPerRow, int rows);

// Compresses one band: each row after the first as its XOR with the row before,
// each row a header byte of group bits, per group a block mask, per block a
// byte mask and the non-zero bytes. Appends to out. bytesPerRow above
// kGraphMaxBytesPerRow cannot be encoded: nothing is appended and false comes back.
bool CompressGraphRows(int bytesPerRow, int rows, const std::uint8_t* data,
                       std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> CompressGraphRows(int bytesPerRow, int rows, const std::uint8_t* data,
                                            std::size_t* outLength);

// One page's commands: a 4-byte little-endian count of the command bytes that
// follow, then the bands one after the other.
struct CommandBuffer
{
    std::vector<std::uint8_t> bytes{0, 0, 0, 0};
    // The commands without the count, as they go to the printer.
    std::span<const std::uint8_t> commands() const
    {
        return std::span<const std::uint8_t>(bytes).subspan(4);
    }
    std::uint32_t storedLength() const
    {
        return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
               std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    }
};

struct BandOptions
{
    bool compress = true; // GRAPH bands; false: BITMAP bands
    bool extended = true; // the EX command names
};

// What BitmapToPrinterCommands did with a page.
struct BandReport
{
    int bands = 0;
    // The page was asked for compressed but its rows are wider than the
    // compression can carry: it went as plain bands instead.
    bool sentPlain = false;
};

// The bands of an image already turned to dots (ink as 1 bits when
// options.compress, 0 bits otherwise). Appends to buffer.
BandReport AppendBands(const MonoBitmap& mono, const BandOptions& options, CommandBuffer& buffer);

// Turns the image to dots in the page record's print direction and appends
// one command buffer to the list. False for an image that cannot be turned
// (null, or a direction outside 0..7); the list is then unchanged.
bool BitmapToPrinterCommands(const PageRecord& page, const PrintSettingsBlock& settings,
                             std::vector<CommandBuffer>& buffers, const QImage& image,
                             BandReport* report = nullptr);

// Whether dots may be made with the processor's AVX2 instructions where it
// has them (the default). Off, the plain path is taken, which gives the same
// dots; the tests check both on a machine that has AVX2.
void AllowAvx2Dots(bool allow);

} // namespace tk::print
