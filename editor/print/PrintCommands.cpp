#include "editor/print/PrintCommands.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TK_PACK_AVX2 1
#endif

namespace tk::print {

namespace {

// A length in millimetres cut to a whole number as the printer reads it; a
// value that is not a number counts as 0, and one beyond int as its bound.
int cutToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

void appendInt(std::string& s, long long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

void appendInt(std::vector<std::uint8_t>& s, long long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.insert(s.end(), reinterpret_cast<const std::uint8_t*>(buf),
             reinterpret_cast<const std::uint8_t*>(r.ptr));
}

void appendText(std::vector<std::uint8_t>& s, std::string_view t)
{
    s.insert(s.end(), reinterpret_cast<const std::uint8_t*>(t.data()),
             reinterpret_cast<const std::uint8_t*>(t.data() + t.size()));
}

// "NAME 0,0,a,b,c," as one band's header.
void appendBandHeader(std::vector<std::uint8_t>& s, std::string_view name, long long a, long long b,
                      long long c)
{
    appendText(s, name);
    appendText(s, " 0,0,");
    appendInt(s, a);
    s.push_back(',');
    appendInt(s, b);
    s.push_back(',');
    appendInt(s, c);
    s.push_back(',');
}

constexpr std::size_t kBandHeaderRoom = 64; // name, five numbers, commas, CR LF

} // namespace

std::string BuildSetupCommands(const PageRecord& page, int dotsPerMm, int* batchCut)
{
    const int gapKind = page.get(PageRecord::GapKind);
    std::string_view gapWord = "GAP";
    int gapValue = 0;
    if (gapKind == 1) {
        gapValue = page.get(PageRecord::GapSize);
    } else if (gapKind == 2) {
        gapWord = "BLINE";
        gapValue = page.get(PageRecord::GapSize);
    }

    int width = cutToInt(page.get(PageRecord::PageWidth));
    int height = cutToInt(page.get(PageRecord::PageHeight));
    if (page.get(PageRecord::PrintDirection) % 2 != 0)
        std::swap(width, height);

    const double dpm = double(dotsPerMm);
    const int refX = cutToInt(
        (double(page.get(PageRecord::MarginLeft)) + double(page.get(PageRecord::ReferenceX))) *
        dpm);
    const int refY = cutToInt(
        (double(page.get(PageRecord::MarginTop)) + double(page.get(PageRecord::ReferenceY))) * dpm);

    std::string s;
    s.reserve(512);
    s += "SIZE ";
    appendInt(s, width);
    s += " mm,";
    appendInt(s, height);
    s += " mm\r\n";
    s += gapWord;
    s += ' ';
    appendInt(s, gapValue);
    s += " mm,0 mm\r\nREFERENCE ";
    appendInt(s, refX);
    s += ',';
    appendInt(s, refY);
    s += "\r\nSPEED ";
    appendInt(s, page.get(PageRecord::Speed));
    s += "\r\nDENSITY ";
    appendInt(s, page.get(PageRecord::Density));
    s += "\r\nDIRECTION 0,0\r\nSET TEAR ON\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\nSET TEAR OFF\r\n"
         "DIRECTION 0,0\r\nOFFSET ";
    appendInt(s, page.get(PageRecord::Offset));
    s += " mm\r\nSET RETSTATUS 1\r\nCODEPAGE 936\r\n";

    int flag = page.get(PageRecord::TwoPart);

    const int ribbon = page.get(PageRecord::Ribbon);
    if (ribbon == 0)
        s += "SET RIBBON ON\r\n";
    else if (ribbon == 1)
        s += "SET RIBBON OFF\r\n";

    switch (page.get(PageRecord::CutterMode)) {
    case 1:
        s += "SET CUTTER 1\r\n";
        break;
    case 2:
        if (flag == 0) {
            s += "SET CUTTER BATCH\r\n";
            flag = 1;
        } else {
            s += "SET CUTTER OFF\r\n";
        }
        break;
    default:
        s += "SET CUTTER OFF\r\n";
        break;
    }
    s += "CLS\r\n";
    if (batchCut)
        *batchCut = flag;
    return s;
}

std::string PrintCommandText(const PrintSettingsBlock& settings)
{
    std::string s = "PRINT 1,";
    appendInt(s, settings.get(PrintSettingsBlock::CommandForm) == 0
                     ? settings.get(PrintSettingsBlock::SameLabelCopies)
                     : 1);
    s += "\r\n";
    return s;
}

namespace {

// Ink flags of one image row, one byte per pixel (1 ink, 0 white), in the
// image's order or mirrored.
void inkRow(const QImage& image, int y, bool mirrored, std::uint8_t* ink)
{
    const int w = image.width();
    const uchar* p = image.constScanLine(y);
    if (image.depth() == 32) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(p);
        if (!mirrored) {
            for (int x = 0; x < w; ++x)
                ink[x] = (px[x] & 0x00FFFFFFu) != 0x00FFFFFFu;
        } else {
            for (int x = 0; x < w; ++x)
                ink[x] = (px[w - 1 - x] & 0x00FFFFFFu) != 0x00FFFFFFu;
        }
    } else { // RGB888
        for (int x = 0; x < w; ++x) {
            const uchar* q = p + 3 * (mirrored ? w - 1 - x : x);
            ink[x] = (q[0] & q[1] & q[2]) != 0xFF;
        }
    }
}

// Eight ink flags (bytes of 0 or 1) as one byte, the first flag in bit 7.
inline std::uint8_t packEight(const std::uint8_t* flags)
{
    std::uint64_t v;
    std::memcpy(&v, flags, 8);
    if constexpr (std::endian::native == std::endian::little) {
        // Every flag lands on its own bit of the top byte; the other products
        // fall below it or beyond the word without carrying into it.
        return std::uint8_t((v * 0x8040201008040201ull) >> 56);
    } else {
        std::uint8_t b = 0;
        for (int k = 0; k < 8; ++k)
            b = std::uint8_t(b | flags[k] << (7 - k));
        return b;
    }
}

// An 8 x 8 block of bits turned over its diagonal: byte k of the input is
// row k (bit 7 first); byte t of the output holds column t, row 0 in bit 7.
inline void transpose8(const std::uint8_t in[8], std::uint8_t out[8])
{
    std::uint64_t x = 0;
    for (int k = 0; k < 8; ++k)
        x |= std::uint64_t(in[k]) << (56 - 8 * k);
    std::uint64_t t;
    t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    x = x ^ t ^ (t << 28);
    for (int k = 0; k < 8; ++k)
        out[k] = std::uint8_t(x >> (56 - 8 * k));
}

// Bit order turned round: bit 0 to bit 7 and so on.
constexpr std::array<std::uint8_t, 256> kReversedBits = [] {
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) {
        int r = 0;
        for (int b = 0; b < 8; ++b)
            r |= ((v >> b) & 1) << (7 - b);
        t[std::size_t(v)] = std::uint8_t(r);
    }
    return t;
}();

#if defined(TK_PACK_AVX2)
// packRow32 eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) void packRow32Avx2(const std::uint32_t* px, int w, bool mirrored,
                                                   int nBytes, std::uint8_t* out,
                                                   std::size_t stride)
{
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i white = _mm256_set1_epi32(-1);
    for (int j = 0; j < nBytes; ++j) {
        const std::uint32_t* p = mirrored ? px + (w - 8 - 8 * j) : px + 8 * j;
        const __m256i v =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), alpha);
        // Bit i: the i-th pixel from p is ink.
        const int inkBits =
            ~_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(v, white))) & 0xFF;
        out[std::size_t(j) * stride] =
            mirrored ? std::uint8_t(inkBits) : kReversedBits[std::size_t(inkBits)];
    }
}

// One byte column of 64 packed rows turned: cols[t][jj] gets the dots of
// column t in rows 8 jj to 8 jj + 7, the first of them in bit 7.
__attribute__((target("avx2"))) void turnColumnAvx2(const std::uint8_t* column,
                                                    std::uint8_t cols[8][8])
{
    // Each group of eight rows in reverse, so that the mask of a group has
    // its first row in bit 7.
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    for (int q = 0; q < 2; ++q) {
        const __m256i v = _mm256_shuffle_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + 32 * q)), reverse);
        for (int t = 0; t < 8; ++t) {
            // Byte k: column t in the rows of group 4 q + k.
            const std::uint32_t m = std::uint32_t(_mm256_movemask_epi8(_mm256_slli_epi64(v, t)));
            std::memcpy(&cols[t][4 * q], &m, 4);
        }
    }
}

std::atomic<bool> avx2Allowed{true};

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init(); // may run before the library's own start-up
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has && avx2Allowed.load(std::memory_order_relaxed);
}
#endif

// The ink of a row of a 32-bit image as bits, first dot in bit 7: the whole
// bytes of the row (nBytes of them, counted from its left end, or from its
// right end when mirrored, in which case the row is read right to left).
// Byte j goes to out[j * stride].
void packRow32(const QImage& image, int y, bool mirrored, int nBytes, std::uint8_t* out,
               std::size_t stride = 1)
{
    const int w = image.width();
    const auto* px = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
#if defined(TK_PACK_AVX2)
    if (hasAvx2()) {
        packRow32Avx2(px, w, mirrored, nBytes, out, stride);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i white = _mm_set1_epi32(-1);
    for (int j = 0; j < nBytes; ++j) {
        const std::uint32_t* p = mirrored ? px + (w - 8 - 8 * j) : px + 8 * j;
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), alpha);
        const __m128i b =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), alpha);
        const int wa = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, white)));
        const int wb = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(b, white)));
        // Bit i: the i-th pixel from p is ink.
        const int inkBits = ~(wa | wb << 4) & 0xFF;
        out[std::size_t(j) * stride] =
            mirrored ? std::uint8_t(inkBits) : kReversedBits[std::size_t(inkBits)];
    }
#else
    std::uint8_t flags[8];
    for (int j = 0; j < nBytes; ++j) {
        for (int k = 0; k < 8; ++k) {
            const int x = mirrored ? w - 1 - (8 * j + k) : 8 * j + k;
            flags[k] = (px[x] & 0x00FFFFFFu) != 0x00FFFFFFu;
        }
        out[std::size_t(j) * stride] = packEight(flags);
    }
#endif
}

} // namespace

bool ImageToMonochrome(const QImage& source, int direction, bool invert, MonoBitmap& out)
{
    if (source.isNull() || direction < 0 || direction > 7)
        return false;
    QImage converted;
    const QImage* img = &source;
    const auto fmt = source.format();
    if (fmt != QImage::Format_RGB32 && fmt != QImage::Format_ARGB32 &&
        fmt != QImage::Format_ARGB32_Premultiplied && fmt != QImage::Format_RGB888) {
        converted = source.convertToFormat(QImage::Format_RGB32);
        img = &converted;
    }
    const int W = img->width();
    const int H = img->height();
    const bool odd = direction % 2 != 0;
    out.widthDots = odd ? H : W;
    out.rows = odd ? W : H;
    out.bytesPerRow = out.widthDots / 8;
    const int bpr = out.bytesPerRow;
    out.bits.assign(std::size_t(bpr) * std::size_t(out.rows), 0);
    const std::uint8_t fill = invert ? 0xFF : 0x00;
    if (bpr == 0)
        return true;

    // Flags of a row, padded to whole bytes with white.
    const int padded = (W + 7) / 8 * 8;
    std::vector<std::uint8_t> ink(std::size_t(padded), 0);
    if (!odd) {
        // Rows of the image are rows of the output.
        const bool bottomUp = direction == 2 || direction == 6;
        const bool rightToLeft = direction == 2 || direction == 4;
        for (int r = 0; r < H; ++r) {
            const int y = bottomUp ? H - 1 - r : r;
            std::uint8_t* o = out.bits.data() + std::size_t(r) * bpr;
            if (img->depth() == 32) {
                packRow32(*img, y, rightToLeft, bpr, o);
            } else {
                inkRow(*img, y, rightToLeft, ink.data());
                for (int j = 0; j < bpr; ++j)
                    o[j] = packEight(ink.data() + 8 * j);
            }
            if (fill)
                for (int j = 0; j < bpr; ++j)
                    o[j] = std::uint8_t(~o[j]);
        }
        return true;
    }

    // Columns of the image are rows of the output. Eight image rows, packed
    // to bits and turned in blocks of 8 x 8, give one byte column of the
    // output, so the image is read row after row.
    const bool bottomToTop = direction == 1 || direction == 5; // dots within a row
    const bool rightToLeft = direction == 3 || direction == 5; // order of the rows
    // Eight byte columns at a time (64 image rows), so that each output row
    // is written eight bytes at once. The packed bits are kept by byte
    // column: the 64 rows' bytes of one column lie together.
    const int xBytes = padded / 8;
    const int wholeBytes = W / 8;
    std::vector<std::uint8_t> packed(std::size_t(xBytes) * 64);
    for (int jb = 0; jb * 8 < bpr; ++jb) {
        const int jn = std::min(8, bpr - 8 * jb);
        // Within a block the image's rows are read from the top down, the
        // order they lie in memory, also when the dots run upwards.
        for (int i = 0; i < 8 * jn; ++i) {
            const int k = bottomToTop ? 8 * jn - 1 - i : i;
            const int c = 64 * jb + k;
            const int y = bottomToTop ? H - 1 - c : c;
            if (img->depth() == 32 && wholeBytes == xBytes) {
                packRow32(*img, y, false, xBytes, packed.data() + k, 64);
            } else {
                inkRow(*img, y, false, ink.data());
                for (int xb = 0; xb < xBytes; ++xb)
                    packed[std::size_t(xb) * 64 + std::size_t(k)] = packEight(ink.data() + 8 * xb);
            }
        }
        for (int k = 8 * jn; k < 64; ++k) // rows past the last dot group
            for (int xb = 0; xb < xBytes; ++xb)
                packed[std::size_t(xb) * 64 + std::size_t(k)] = 0;
        for (int xb = 0; xb < xBytes; ++xb) {
            // cols[t][jj]: the dots of column 8 xb + t in dot group 8 jb + jj.
            std::uint8_t cols[8][8];
            const std::uint8_t* column = packed.data() + std::size_t(xb) * 64;
#if defined(TK_PACK_AVX2)
            if (hasAvx2())
                turnColumnAvx2(column, cols);
            else
#endif
#if defined(__SSE2__)
                for (int q = 0; q < 4; ++q) {
                    const __m128i v =
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + 16 * q));
                    for (int t = 0; t < 8; ++t) {
                        // Bit i: dot of column t in row 16 q + i.
                        const int m = _mm_movemask_epi8(_mm_slli_epi64(v, t));
                        cols[t][2 * q] = kReversedBits[std::size_t(m & 0xFF)];
                        cols[t][2 * q + 1] = kReversedBits[std::size_t((m >> 8) & 0xFF)];
                    }
                }
#else
            for (int jj = 0; jj < 8; ++jj) {
                std::uint8_t block[8], turned[8];
                for (int k = 0; k < 8; ++k)
                    block[k] = column[8 * jj + k];
                transpose8(block, turned);
                for (int t = 0; t < 8; ++t)
                    cols[t][jj] = turned[t];
            }
#endif
            const int n = std::min(8, W - 8 * xb);
            for (int t = 0; t < n; ++t) {
                const int x = 8 * xb + t;
                const int r = rightToLeft ? W - 1 - x : x;
                std::uint8_t* dest = out.bits.data() + std::size_t(r) * bpr + 8 * jb;
                if (jn == 8) {
                    std::uint64_t word;
                    std::memcpy(&word, cols[t], 8);
                    word ^= fill ? ~std::uint64_t(0) : 0;
                    std::memcpy(dest, &word, 8);
                    continue;
                }
                for (int jj = 0; jj < jn; ++jj)
                    dest[jj] = cols[t][jj] ^ fill;
            }
        }
    }
    return true;
}

std::size_t GraphRowsWorstCase(int bytesPerRow, int rows)
{
    if (bytesPerRow <= 0 || rows <= 0)
        return std::size_t(std::max(rows, 0));
    const std::size_t bpr = std::size_t(bytesPerRow);
    const std::size_t perRow = 1 + (bpr + 63) / 64 + (bpr + 7) / 8 + bpr;
    return perRow * std::size_t(rows);
}

bool CompressGraphRows(int bytesPerRow, int rows, const std::uint8_t* data,
                       std::vector<std::uint8_t>& out)
{
    if (bytesPerRow < 0 || bytesPerRow > kGraphMaxBytesPerRow || rows < 0)
        return false;
    if (rows == 0)
        return true;
    const std::size_t bpr = std::size_t(bytesPerRow);
    const std::size_t start = out.size();
    out.resize(start + GraphRowsWorstCase(bytesPerRow, rows));
    std::uint8_t* o = out.data() + start;
    // A block of eight bytes of the row's XOR with the row before (the row
    // itself for the first), the short last block padded with zeros.
    const auto block = [bpr](const std::uint8_t* row, const std::uint8_t* prev, std::size_t at,
                             std::uint8_t* blk) {
        const std::size_t n = std::min<std::size_t>(8, bpr - at);
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, row + at, n);
        if (prev)
            std::memcpy(&b, prev + at, n);
        const std::uint64_t word = a ^ b;
        std::memcpy(blk, &word, 8);
        return word != 0;
    };

    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* row = data + std::size_t(r) * bpr;
        const std::uint8_t* prev = r == 0 ? nullptr : row - bpr;
        std::uint8_t* header = o++;
        *header = 0;
        // A row like the one before is its header alone.
        if (prev && std::memcmp(row, prev, bpr) == 0)
            continue;
        for (std::size_t g = 0; g * 64 < bpr; ++g) {
            std::uint8_t* blockMask = nullptr;
            const std::size_t groupEnd = std::min(bpr, g * 64 + 64);
            for (std::size_t b = 0; g * 64 + b * 8 < groupEnd; ++b) {
                std::uint8_t blk[8];
                if (!block(row, prev, g * 64 + b * 8, blk))
                    continue;
                if (!blockMask) {
                    *header |= std::uint8_t(0x80u >> g);
                    blockMask = o++;
                    *blockMask = 0;
                }
                *blockMask |= std::uint8_t(0x80u >> b);
                std::uint8_t* byteMask = o++;
                std::uint8_t m = 0;
                for (int jj = 0; jj < 8; ++jj) {
                    if (blk[jj]) {
                        m |= std::uint8_t(0x80u >> jj);
                        *o++ = blk[jj];
                    }
                }
                *byteMask = m;
            }
        }
    }
    out.resize(std::size_t(o - out.data()));
    return true;
}

std::vector<std::uint8_t> CompressGraphRows(int bytesPerRow, int rows, const std::uint8_t* data,
                                            std::size_t* outLength)
{
    std::vector<std::uint8_t> out;
    if (!CompressGraphRows(bytesPerRow, rows, data, out))
        out.clear();
    if (outLength)
        *outLength = out.size();
    return out;
}

BandReport AppendBands(const MonoBitmap& mono, const BandOptions& options, CommandBuffer& buffer)
{
    BandReport report;
    const int bpr = mono.bytesPerRow;
    // Rows wider than the compression can mark go as plain bands, which the
    // printer reads at any width; the dots have to be turned to the plain
    // sense (ink 0) on the way.
    const bool compress = options.compress && bpr <= kGraphMaxBytesPerRow;
    const bool flip = options.compress && !compress;
    report.sentPlain = flip;

    auto& out = buffer.bytes;
    const int bands = (mono.rows + kBandRows - 1) / kBandRows;
    // Room for every band at its largest, so the buffer is allocated once.
    std::size_t room = out.size();
    for (int b = 0; b < bands; ++b) {
        const int rows = std::min(kBandRows, mono.rows - b * kBandRows);
        room += kBandHeaderRoom +
                (compress ? GraphRowsWorstCase(bpr, rows) : std::size_t(rows) * std::size_t(bpr));
    }
    out.reserve(room);

    for (int b = 0; b < bands; ++b) {
        const int rows = std::min(kBandRows, mono.rows - b * kBandRows);
        const std::uint8_t* band = mono.bits.data() + std::size_t(b) * kBandRows * bpr;
        if (compress) {
            std::vector<std::uint8_t> packed;
            packed.reserve(GraphRowsWorstCase(bpr, rows));
            CompressGraphRows(bpr, rows, band, packed);
            appendBandHeader(out, options.extended ? "GRAPHEX" : "GRAPH", mono.widthDots, rows,
                             (long long)packed.size());
            out.insert(out.end(), packed.begin(), packed.end());
        } else {
            appendBandHeader(out, options.extended ? "BITMAPEX" : "BITMAP", bpr, rows, 0);
            const std::size_t n = std::size_t(rows) * std::size_t(bpr);
            const std::size_t at = out.size();
            out.insert(out.end(), band, band + n);
            if (flip) {
                for (std::size_t i = at; i < at + n; ++i)
                    out[i] = std::uint8_t(~out[i]);
            }
            out.push_back('\r');
            out.push_back('\n');
        }
        const std::uint32_t len = std::uint32_t(out.size() - 4);
        out[0] = std::uint8_t(len);
        out[1] = std::uint8_t(len >> 8);
        out[2] = std::uint8_t(len >> 16);
        out[3] = std::uint8_t(len >> 24);
        ++report.bands;
    }
    return report;
}

bool BitmapToPrinterCommands(const PageRecord& page, const PrintSettingsBlock& settings,
                             std::vector<CommandBuffer>& buffers, const QImage& image,
                             BandReport* report)
{
    BandOptions options;
    options.compress = settings.get(PrintSettingsBlock::Compress) != 0;
    options.extended = settings.get(PrintSettingsBlock::CommandForm) != 0;
    MonoBitmap mono;
    if (!ImageToMonochrome(image, page.get(PageRecord::PrintDirection), !options.compress, mono))
        return false;
    CommandBuffer buffer;
    const BandReport r = AppendBands(mono, options, buffer);
    if (report)
        *report = r;
    buffers.push_back(std::move(buffer));
    return true;
}

void AllowAvx2Dots([[maybe_unused]] bool allow)
{
#if defined(TK_PACK_AVX2)
    avx2Allowed.store(allow, std::memory_order_relaxed);
#endif
}

} // namespace tk::print
