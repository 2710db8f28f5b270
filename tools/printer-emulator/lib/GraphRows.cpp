/*
 * Decodes the compressed rows of one band into plain rows, and gives an upper bound for their
 * compressed size. The decoder walks each row from its header byte through group and block masks
 * to the marked bytes, gathers these in a delta row and XORs that onto the row before. It stops at
 * the first byte that is lacking or marked outside the row; the result then still holds the rows
 * finished so far. Input left over after the last row is no error: the caller finds where it
 * starts in the consumed count.
 */
#include "tools/printer-emulator/lib/GraphRows.h"

#include <algorithm>

namespace tk::emu {

// Negative widths and empty bands need no bytes.
std::size_t graphWorstCaseBytes(int bytesPerRow, int rows)
{
    if (bytesPerRow < 0 || rows <= 0)
        return 0;
    const std::size_t bpr = static_cast<std::size_t>(bytesPerRow);
    // One header byte, one block mask per started 64 bytes, one byte mask per started 8 bytes, and
    // every delta byte. A row of 13 bytes takes at most 1 + 1 + 2 + 13 = 17.
    const std::size_t perRow = 1 + (bpr + 63) / 64 + (bpr + 7) / 8 + bpr;
    return perRow * static_cast<std::size_t>(rows);
}

GraphDecodeResult decodeGraphRows(int bytesPerRow, int rows, const uint8_t* data, std::size_t size)
{
    GraphDecodeResult res;
    if (bytesPerRow < 0 || rows < 0) {
        res.status = GraphDecodeResult::Status::BeyondRow;
        res.message = "negative band size";
        return res;
    }
    const std::size_t bpr = static_cast<std::size_t>(bytesPerRow);
    // Rows are added as they decode, so a band that claims many rows and
    // sends few bytes costs no more memory than its bytes are worth.
    res.rows.reserve(std::min<std::size_t>(bpr * static_cast<std::size_t>(rows), size * 64 + bpr));
    std::vector<uint8_t> delta(bpr);
    std::size_t pos = 0;

    // The only place that moves the position, so it can never pass the end of the data.
    auto next = [&](uint8_t& out) {
        if (pos >= size)
            return false;
        out = data[pos++];
        return true;
    };
    // The consumed count includes mask bytes already read in the row that failed, but that row is
    // not added to the decoded ones.
    auto fail = [&](GraphDecodeResult::Status st, std::string msg) {
        res.status = st;
        res.message = std::move(msg);
        res.consumed = pos;
        return res;
    };
    auto noteOnce = [&](const std::string& what) {
        if (std::find(res.nonCanonical.begin(), res.nonCanonical.end(), what) ==
            res.nonCanonical.end())
            res.nonCanonical.push_back(what);
    };

    for (int r = 0; r < rows; ++r) {
        // Bytes that no mask marks must mean "unchanged". Without this reset the previous row's
        // delta would be applied a second time.
        std::fill(delta.begin(), delta.end(), 0);
        const auto endsInRow = [&] {
            return fail(GraphDecodeResult::Status::OutOfData,
                        "data ends inside row " + std::to_string(r));
        };
        const auto marksBeyond = [&](const std::string& what) {
            return fail(GraphDecodeResult::Status::BeyondRow,
                        "row " + std::to_string(r) + " marks " + what + " beyond a row of " +
                            std::to_string(bpr) + " bytes");
        };
        uint8_t hdr = 0;
        if (!next(hdr))
            return fail(GraphDecodeResult::Status::OutOfData,
                        "data ends before row " + std::to_string(r));
        for (int g = 0; g < 8; ++g) {
            if (!(hdr & (0x80u >> g)))
                continue;
            // Checked before the mask is read: with 13 bytes per row only group 0 exists, as group
            // 1 would start at byte 64.
            if (static_cast<std::size_t>(g) * 64 >= bpr)
                return marksBeyond("group " + std::to_string(g));
            uint8_t bm = 0;
            if (!next(bm))
                return endsInRow();
            if (bm == 0)
                noteOnce("a group marked in a row header holds no block");
            for (int b = 0; b < 8; ++b) {
                if (!(bm & (0x80u >> b)))
                    continue;
                // Header 0x80, block mask 0x40 and byte mask 0x01 lead to group 0, block 1, byte
                // 7: index 0 + 8 + 7 = 15.
                const std::size_t blockStart = static_cast<std::size_t>(g) * 64 + b * 8;
                if (blockStart >= bpr)
                    return marksBeyond("a block at byte " + std::to_string(blockStart));
                uint8_t m = 0;
                if (!next(m))
                    return endsInRow();
                if (m == 0)
                    noteOnce("a marked block holds no byte");
                for (int j = 0; j < 8; ++j) {
                    if (!(m & (0x80u >> j)))
                        continue;
                    // The last block may be cut short by the row's width. This check keeps the
                    // write to the delta row in range.
                    const std::size_t idx = blockStart + j;
                    if (idx >= bpr)
                        return marksBeyond("byte " + std::to_string(idx));
                    uint8_t v = 0;
                    if (!next(v))
                        return endsInRow();
                    if (v == 0)
                        noteOnce("a zero delta byte is sent");
                    delta[idx] = v;
                }
            }
        }
        // Grow first and take the pointers afterwards, since growing may move the storage.
        res.rows.resize(res.rows.size() + bpr);
        uint8_t* row = res.rows.data() + static_cast<std::size_t>(r) * bpr;
        if (r == 0) {
            std::copy(delta.begin(), delta.end(), row);
        } else {
            const uint8_t* prev = row - bpr;
            for (std::size_t i = 0; i < bpr; ++i)
                row[i] = static_cast<uint8_t>(prev[i] ^ delta[i]);
        }
        res.rowsDecoded = r + 1;
    }
    res.consumed = pos;
    return res;
}

} // namespace tk::emu
