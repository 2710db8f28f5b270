#pragma once
// Cuts the byte stream that a printer receives into commands. It keeps no
// state of the printer itself and accepts the stream in any split, down to
// one byte at a time: a command is only handed on once all of its bytes are
// here, so the same stream always gives the same commands.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tk::emu {

using Bytes = std::span<const uint8_t>;

// One bitmap band. `rows` is always ink = 1, whichever form it came in.
struct BandCommand
{
    std::string keyword; // GRAPH, GRAPHEX, BITMAP, BITMAPEX
    bool compressed = false;
    long long x = 0, y = 0;
    long long third = 0; // GRAPH: width in dots; BITMAP: bytes per row
    int rows = 0;
    long long fifth = 0; // GRAPH: compressed byte count; BITMAP: mode
    int bytesPerRow = 0;
    int widthDots = 0;
    std::vector<uint8_t> data;
    std::size_t offset = 0;
};

// A file download header: "[SYSTEM |FONT 1 |FONT 2 |IMAGE ]<8 hex digits> <name>" and a NUL.
struct FileDownloadHeader
{
    std::string kind; // "SYSTEM", "FONT 1", "FONT 2", "IMAGE" or empty
    std::string name;
    uint32_t size = 0;
    bool accepted = true; // false: larger than this printer takes; no data follows
    std::size_t offset = 0;
};

// Settings whose parameter is raw bytes after the item and its blank, with no
// line end and no length: "DIAGNOSTIC SET <code> SHAKE " and "... USBPARA ".
// Such a tail ends where the sender stops to wait (StreamParser::pause()) or
// where the stream ends.
bool isBinaryTailItem(std::string_view item);

// Bytes as hexadecimal pairs with blanks between, "1B 40 0A", for showing raw
// bytes to a person.
std::string hexBytes(std::string_view bytes);

class StreamSink
{
public:
    virtual ~StreamSink() = default;
    // Every consumed byte reaches exactly one of the calls below, in stream order.
    virtual void onSeparators(Bytes raw) = 0;
    virtual void onLine(std::string_view text, std::size_t offset, Bytes raw) = 0;
    virtual void onBand(const BandCommand& band, Bytes raw) = 0;
    virtual void onFileDownload(const FileDownloadHeader& header, Bytes raw) = 0;
    virtual void onFileData(Bytes data) = 0;
    virtual void onSkipped(Bytes raw) = 0;
    // Errors come before the bytes they concern are handed on.
    virtual void onError(std::size_t offset, std::string message) = 0;
};

struct ParserLimits
{
    std::size_t maxLine = 4096;
    int maxBandRows = 65535;
    long long maxBytesPerRow = 4096;      // 32768 dots
    std::size_t maxBandBytes = 32u << 20; // rows x bytes per row of one band
    uint32_t maxFileBytes = 16u << 20;
};

class StreamParser
{
public:
    explicit StreamParser(StreamSink& sink, ParserLimits limits = {});

    void feed(Bytes bytes);
    // The peer is done: whatever is left unfinished is reported and dropped.
    void finish();
    // The sender has stopped and waits: a binary tail ends here.
    void pause();
    // Bytes received so far.
    std::size_t offset() const { return base_ + buf_.size(); }

private:
    enum class State { Idle, SkipLine, FileData, Tail, SkipTail };
    bool step(); // false: more bytes are needed
    bool stepIdle();
    bool stepBandHeader(std::size_t kwEnd, const std::string& keyword);
    bool stepGraphPayload();
    bool stepBitmapPayload();
    bool stepTail();
    void endTail();
    void consume(std::size_t n);
    Bytes view(std::size_t from, std::size_t n) const;
    std::size_t abs(std::size_t i) const { return base_ + i; }

    StreamSink& sink_;
    ParserLimits limits_;
    std::vector<uint8_t> buf_;
    std::size_t pos_ = 0;  // first unconsumed byte in buf_
    std::size_t base_ = 0; // stream offset of buf_[0]
    State state_ = State::Idle;
    uint32_t fileLeft_ = 0;
    // A binary tail being received: its header stays unconsumed (pos_ points
    // at DIAGNOSTIC) until the tail ends.
    std::size_t tailHeader_ = 0;

    // A band whose header is read and whose data is awaited.
    // The header stays unconsumed (pos_ points at its keyword) until the data is here.
    bool inBand_ = false;
    BandCommand band_;
    std::size_t dataStart_ = 0; // index in buf_ of the first data byte
    std::size_t needed_ = 0;    // data bytes to wait for
    bool finishing_ = false;

    // How far the current line has been scanned, so a line that comes in one
    // byte at a time is not scanned again from its start.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t scanned_ = 0;
    std::size_t space_ = npos;
};

} // namespace tk::emu
