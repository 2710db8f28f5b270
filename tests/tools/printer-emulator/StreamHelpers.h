/*
 * Runs recorded streams through a fresh printer so that a test can compare outcomes. runSplit
 * feeds the pieces, ends the stream and returns the session with its replies as one value that ==
 * compares; runWhole is the same run without cuts.
 */
#pragma once
// Small helpers shared by the test printer's tests.

#include "tools/printer-emulator/lib/EmulatedPrinter.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tk::emu::test {

inline std::string readStream(const std::string& name)
{
    std::ifstream in(std::string(TK_TEST_DATA_DIR) + "/emulator/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline Bytes bytesOf(const std::string& s, std::size_t from = 0, std::size_t n = std::string::npos)
{
    // from must not lie past the end, since the unsigned difference would wrap. The default n is
    // cut down to what follows from.
    n = std::min(n, s.size() - from);
    return Bytes(reinterpret_cast<const uint8_t*>(s.data()) + from, n);
}

struct Outcome
{
    Session session;
    std::vector<std::string> replies;
    bool operator==(const Outcome&) const = default;
};

// Feeds the stream cut at the given offsets (ascending), then ends it.
inline Outcome runSplit(const std::string& stream, const std::vector<std::size_t>& cuts,
                        EngineOptions options = {})
{
    EmulatedPrinter p(options);
    std::size_t at = 0;
    for (std::size_t c : cuts) {
        // With cuts {3, 5} a 9-byte stream goes in as bytes 0-2, 3-4 and 5-8; two equal cuts give
        // an empty piece between them.
        p.feed(bytesOf(stream, at, c - at));
        at = c;
    }
    p.feed(bytesOf(stream, at));
    p.endOfStream();
    return {p.session(), p.takeReplies()};
}

inline Outcome runWhole(const std::string& stream, EngineOptions options = {})
{
    return runSplit(stream, {}, std::move(options));
}

inline std::string errorsText(const Session& s)
{
    std::string out;
    for (const ProtocolError& e : s.errors)
        out += "  @" + std::to_string(e.offset) + ": " + e.message + "\n";
    return out;
}

inline std::string hex(const std::string& s)
{
    return hexBytes(s);
}

} // namespace tk::emu::test
