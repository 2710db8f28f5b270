/*
 * Cuts a byte stream that arrives in pieces of any size into command lines, bands of image rows,
 * file downloads and binary tails, and reports them to a StreamSink. feed() appends to one buffer
 * and runs step() until it returns false, which means that more bytes are needed. step() looks at
 * inBand_ first and then at state_ to choose how the bytes at pos_ are read. Bytes are handed to
 * the sink as a raw view, in order and once, and consume() then moves pos_ past them. pause() and
 * finish() supply what the bytes cannot show: that the sender has stopped, or that the stream has
 * ended.
 */
#include "tools/printer-emulator/lib/StreamParser.h"

#include "tools/printer-emulator/lib/GraphRows.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace tk::emu {

namespace {

// Counted from the first byte of the keyword. Without it a run of leading zeros, whose value stays
// small, could keep a header unfinished forever.
constexpr std::size_t kMaxBandHeader = 96;

bool isSeparator(uint8_t c)
{
    return c == '\r' || c == '\n' || c == 0 || c == ' ';
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The caller must have checked the character with isHex(): anything else falls through to the last
// line and gives a meaningless number.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return c - 'a' + 10;
}

// "[SYSTEM |FONT 1 |FONT 2 |IMAGE ]<8 hex digits> <name>"
bool parseDownloadHeader(std::string_view text, FileDownloadHeader& out)
{
    // Each kind carries its trailing blank, so a kind matches as a whole word and the size starts
    // right after it. The blank is cut off again for out.kind.
    static constexpr std::string_view kinds[] = {"SYSTEM ", "FONT 1 ", "FONT 2 ", "IMAGE "};
    std::string_view rest = text;
    out.kind.clear();
    for (std::string_view k : kinds) {
        if (rest.substr(0, k.size()) == k) {
            out.kind = std::string(k.substr(0, k.size() - 1));
            rest.remove_prefix(k.size());
            break;
        }
    }
    // Eight digits and a blank are the least that can follow, so this check also keeps the
    // indexing below in range. "0000010A LOGO" gives size 266 and name "LOGO"; an empty name is
    // accepted.
    if (rest.size() < 9 || rest[8] != ' ')
        return false;
    uint32_t size = 0;
    for (int i = 0; i < 8; ++i) {
        if (!isHex(rest[i]))
            return false;
        size = (size << 4) | static_cast<uint32_t>(hexValue(rest[i]));
    }
    out.size = size;
    out.name = std::string(rest.substr(9));
    return true;
}

// NeedMore means that the bytes so far fit but run out before the answer is known, so the caller
// has to wait and ask again from the same position.
enum class Match { No, NeedMore, Yes };

constexpr std::string_view kBinaryTailItems[] = {"SHAKE", "USBPARA"};

// The header of a binary tail, "DIAGNOSTIC SET <code> <item> ": any byte after
// it, CR, LF and NUL included, belongs to the tail. On a match `len` is the
// length of the header, blank included.
Match binaryTailHeader(const uint8_t* p, std::size_t n, std::size_t& len)
{
    constexpr std::string_view prefix = "DIAGNOSTIC SET ";
    auto matchText = [&](std::size_t at, std::string_view text) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (at + k >= n)
                return Match::NeedMore;
            if (p[at + k] != static_cast<uint8_t>(text[k]))
                return Match::No;
        }
        return Match::Yes;
    };
    if (const Match m = matchText(0, prefix); m != Match::Yes)
        return m;
    std::size_t j = prefix.size();
    // At most six digits are taken; a seventh then stands where the blank must be and makes the
    // match fail.
    while (j < n && p[j] >= '0' && p[j] <= '9' && j - prefix.size() < 6)
        ++j;
    if (j >= n)
        return Match::NeedMore;
    if (j == prefix.size() || p[j] != ' ')
        return Match::No;
    ++j;
    bool more = false;
    // An item still undecided must not hide a match of the other one, so NeedMore is remembered
    // and returned after both were tried. For "DIAGNOSTIC SET 12 SHAKE " the length is 15 + 2 + 1
    // + 5 + 1 = 24.
    for (std::string_view item : kBinaryTailItems) {
        Match m = matchText(j, item);
        if (m == Match::Yes)
            m = matchText(j + item.size(), " ");
        if (m == Match::Yes) {
            len = j + item.size() + 1;
            return Match::Yes;
        }
        more = more || m == Match::NeedMore;
    }
    return more ? Match::NeedMore : Match::No;
}

} // namespace

bool isBinaryTailItem(std::string_view item)
{
    return std::find(std::begin(kBinaryTailItems), std::end(kBinaryTailItems), item) !=
           std::end(kBinaryTailItems);
}

std::string hexBytes(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because a negative char would index before the digit table.
    // The bytes 01 and AB give "01 AB".
    for (const unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

StreamParser::StreamParser(StreamSink& sink, ParserLimits limits) : sink_(sink), limits_(limits) {}

Bytes StreamParser::view(std::size_t from, std::size_t n) const
{
    return Bytes(buf_.data() + from, n);
}

// Moves the read position without touching the buffer, so indices into it stay valid during a
// step. scanned_ and space_ describe the line that started at the old position and have to start
// afresh with it.
void StreamParser::consume(std::size_t n)
{
    pos_ += n;
    scanned_ = pos_;
    space_ = npos;
}

void StreamParser::feed(Bytes bytes)
{
    // Consumed bytes are dropped here, once per call, rather than after each command. Every index
    // into the buffer shifts by the same amount, and base_ grows by it so that reported offsets
    // still count from the start of the stream. Text passed to onLine() points into this buffer,
    // so a sink that keeps it must copy it.
    if (pos_ > 0) {
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
        base_ += pos_;
        if (inBand_)
            dataStart_ -= pos_;
        scanned_ -= pos_;
        if (space_ != npos)
            space_ -= pos_;
        pos_ = 0;
    }
    buf_.insert(buf_.end(), bytes.begin(), bytes.end());
    while (step()) {
    }
}

bool StreamParser::step()
{
    // Comes before the test for an empty buffer and before state_, which stays Idle while a band's
    // data is awaited.
    if (inBand_)
        return band_.compressed ? stepGraphPayload() : stepBitmapPayload();
    if (pos_ >= buf_.size())
        return false;
    switch (state_) {
    case State::SkipLine: {
        auto it = std::find(buf_.begin() + static_cast<std::ptrdiff_t>(pos_), buf_.end(), '\n');
        std::size_t end =
            it == buf_.end() ? buf_.size() : static_cast<std::size_t>(it - buf_.begin()) + 1;
        sink_.onSkipped(view(pos_, end - pos_));
        consume(end - pos_);
        if (it != buf_.end())
            state_ = State::Idle;
        return true;
    }
    case State::FileData: {
        // File data is passed on as it arrives, so a large download is not collected in the
        // buffer. The minimum keeps commands that follow in the same piece out of the file.
        const std::size_t n = std::min<std::size_t>(fileLeft_, buf_.size() - pos_);
        sink_.onFileData(view(pos_, n));
        consume(n);
        fileLeft_ -= static_cast<uint32_t>(n);
        if (fileLeft_ == 0)
            state_ = State::Idle;
        return true;
    }
    case State::Tail:
        return stepTail();
    case State::SkipTail:
        sink_.onSkipped(view(pos_, buf_.size() - pos_));
        consume(buf_.size() - pos_);
        return false;
    case State::Idle:
        return stepIdle();
    }
    return false;
}

bool StreamParser::stepIdle()
{
    std::size_t i = pos_;
    while (i < buf_.size() && isSeparator(buf_[i]))
        ++i;
    if (i > pos_) {
        sink_.onSeparators(view(pos_, i - pos_));
        consume(i - pos_);
        return true;
    }

    std::size_t tailHeader = 0;
    // Has to run before the search for a line end, since a tail may contain LF or NUL. Nothing is
    // consumed on a match: the header stays in the buffer and goes out together with its tail.
    switch (binaryTailHeader(buf_.data() + pos_, buf_.size() - pos_, tailHeader)) {
    case Match::Yes:
        state_ = State::Tail;
        tailHeader_ = tailHeader;
        return true;
    case Match::NeedMore:
        return false;
    case Match::No:
        break;
    }

    // Look for the line end (LF, or the NUL that ends a download header) and
    // the first blank, which ends the keyword; a band keyword switches to
    // binary reading before any line end is seen.
    const std::size_t lim = std::min(buf_.size(), pos_ + limits_.maxLine + 1);
    std::size_t term = npos;
    // Resumes where the last call stopped, so a long line arriving in small pieces is not searched
    // from its start each time.
    std::size_t j = std::max(scanned_, pos_);
    for (; j < lim; ++j) {
        const uint8_t c = buf_[j];
        if (c == '\n' || c == 0) {
            term = j;
            break;
        }
        if (c == ' ' && space_ == npos)
            space_ = j;
    }
    scanned_ = term == npos ? j : term;

    // The keyword is known even when no line end is, and must be tested first: an LF or NUL inside
    // band data would otherwise be taken as the end of a line.
    if (space_ != npos) {
        const std::string keyword(buf_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  buf_.begin() + static_cast<std::ptrdiff_t>(space_));
        if (keyword == "GRAPH" || keyword == "GRAPHEX" || keyword == "BITMAP" ||
            keyword == "BITMAPEX")
            return stepBandHeader(space_, keyword);
    }

    if (term == npos) {
        // The search covers one byte more than maxLine, so with a limit of 10, ten bytes and their
        // LF pass, while eleven bytes without an end are reported. The first maxLine bytes go out
        // here and SkipLine drops the rest up to the next LF.
        if (buf_.size() - pos_ > limits_.maxLine) {
            sink_.onError(abs(pos_), "a command line longer than " +
                                         std::to_string(limits_.maxLine) + " bytes");
            sink_.onSkipped(view(pos_, limits_.maxLine));
            consume(limits_.maxLine);
            state_ = State::SkipLine;
            return true;
        }
        return false;
    }

    std::string_view text(reinterpret_cast<const char*>(buf_.data() + pos_), term - pos_);
    const std::size_t start = pos_;
    const std::size_t rawLen = term - pos_ + 1;
    // A NUL ends an ordinary line too: when the text does not parse as a download header, it goes
    // on to onLine() below.
    if (buf_[term] == 0) {
        FileDownloadHeader hdr;
        if (parseDownloadHeader(text, hdr)) {
            hdr.offset = abs(start);
            hdr.accepted = hdr.size <= limits_.maxFileBytes;
            if (!hdr.accepted)
                sink_.onError(abs(start), "a file download of " + std::to_string(hdr.size) +
                                              " bytes is larger than this printer takes");
            sink_.onFileDownload(hdr, view(start, rawLen));
            consume(rawLen);
            if (hdr.accepted && hdr.size > 0) {
                state_ = State::FileData;
                fileLeft_ = hdr.size;
            }
            return true;
        }
    }
    // Drops the CR of a CR LF ending from the text; the raw view keeps it.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    sink_.onLine(text, abs(start), view(start, rawLen));
    consume(rawLen);
    return true;
}

// Reads five numbers, each followed by a comma, after which the data begins at once. It returns
// false without saving progress when the header is incomplete, and the next call reads it again
// from the keyword. In "BITMAP 0,10,8,20,1," the third number is 8 bytes per row and the fourth 20
// rows; for the GRAPH forms the third is a width in dots.
bool StreamParser::stepBandHeader(std::size_t kwEnd, const std::string& keyword)
{
    long long vals[5] = {};
    std::size_t j = kwEnd + 1;
    // Reports the fault and drops the header up to the offending byte, which is not consumed;
    // reading goes on from there as commands.
    auto malformed = [&](std::size_t at, const std::string& why) {
        sink_.onError(abs(at), keyword + " header " + why);
        sink_.onSkipped(view(pos_, at - pos_));
        consume(at - pos_);
        return true;
    };
    for (int k = 0; k < 5; ++k) {
        bool neg = false;
        if (j < buf_.size() && buf_[j] == '-') {
            neg = true;
            ++j;
        }
        const std::size_t digitsStart = j;
        long long v = 0;
        bool tooLarge = false;
        while (j < buf_.size() && buf_[j] >= '0' && buf_[j] <= '9') {
            if (j - pos_ > kMaxBandHeader)
                return malformed(j, "is too long");
            v = v * 10 + (buf_[j] - '0');
            // Holding the value at the 32-bit maximum keeps the next multiplication by ten from
            // overflowing, however many digits follow.
            if (v > std::numeric_limits<int32_t>::max()) {
                tooLarge = true;
                v = std::numeric_limits<int32_t>::max();
            }
            ++j;
        }
        // The number may go on in the next piece, so it is not judged until the byte after it is
        // there.
        if (j >= buf_.size())
            return false;
        if (j == digitsStart)
            return malformed(j, "has no number " + std::to_string(k + 1));
        if (tooLarge)
            return malformed(j, "has a number out of range");
        if (buf_[j] != ',')
            return malformed(j, k == 4 ? "ends without its comma"
                                       : "has no comma after number " + std::to_string(k + 1));
        vals[k] = neg ? -v : v;
        ++j;
    }

    BandCommand b;
    b.keyword = keyword;
    b.compressed = keyword == "GRAPH" || keyword == "GRAPHEX";
    b.x = vals[0];
    b.y = vals[1];
    b.third = vals[2];
    b.fifth = vals[4];
    b.offset = abs(pos_);
    if (vals[3] < 0 || vals[3] > limits_.maxBandRows)
        return malformed(j, "has a row count out of range");
    b.rows = static_cast<int>(vals[3]);
    const long long bpr = b.compressed ? b.third / 8 : b.third;
    // The sign is tested on the number itself because a small negative width is lost in the
    // division: -7 / 8 is 0. Both factors are now known to be in range, so the product below is
    // taken from non-negative values.
    if (b.third < 0 || bpr > limits_.maxBytesPerRow)
        return malformed(j, "has a row length out of range");
    if (static_cast<std::size_t>(bpr) * static_cast<std::size_t>(b.rows) > limits_.maxBandBytes)
        return malformed(j, "describes a band larger than this printer takes");
    if (b.compressed) {
        if (b.fifth < 0)
            return malformed(j, "has a negative byte count");
        b.bytesPerRow = static_cast<int>(b.third / 8);
        b.widthDots = b.bytesPerRow * 8;
        // This is a report and no refusal; the band is still read and decoded.
        if (b.bytesPerRow > kMaxGraphBytesPerRow)
            sink_.onError(abs(pos_), keyword + " rows of " + std::to_string(b.bytesPerRow) +
                                         " bytes need more than 8 groups (4096 dots)");
        // The sender's byte count is capped, so a count that is far too large does not leave the
        // parser waiting for bytes that will not come.
        needed_ = std::min<std::size_t>(static_cast<std::size_t>(b.fifth),
                                        graphWorstCaseBytes(b.bytesPerRow, b.rows));
    } else {
        b.bytesPerRow = static_cast<int>(b.third);
        b.widthDots = b.bytesPerRow * 8;
        // The two extra bytes are the CR LF after the data: 8 bytes by 20 rows wait for 162.
        needed_ = static_cast<std::size_t>(b.bytesPerRow) * static_cast<std::size_t>(b.rows) + 2;
    }
    // pos_ stays at the keyword, so that header and data later reach the sink as one raw view.
    band_ = std::move(b);
    dataStart_ = j;
    inBand_ = true;
    return true;
}

// Waits for needed_ bytes, then decodes them in one go. On success just the bytes the rows took
// are consumed, not the count sent: with a count of 100 and rows taking 80, the other 20 are read
// as commands. When decoding fails, all needed_ bytes are skipped.
bool StreamParser::stepGraphPayload()
{
    if (buf_.size() - dataStart_ < needed_)
        return false;
    inBand_ = false;
    GraphDecodeResult res =
        decodeGraphRows(band_.bytesPerRow, band_.rows, buf_.data() + dataStart_, needed_);
    if (res.status != GraphDecodeResult::Status::Ok) {
        if (res.status == GraphDecodeResult::Status::OutOfData)
            sink_.onError(abs(dataStart_ + res.consumed),
                          band_.keyword + " byte count " + std::to_string(band_.fifth) +
                              " is smaller than its rows need: " + res.message);
        else
            sink_.onError(abs(dataStart_ + res.consumed), band_.keyword + ": " + res.message);
        const std::size_t end = dataStart_ + needed_;
        sink_.onSkipped(view(pos_, end - pos_));
        consume(end - pos_);
        return true;
    }
    for (const std::string& what : res.nonCanonical)
        sink_.onError(band_.offset, band_.keyword + " uses a needless form: " + what);
    if (res.consumed < static_cast<std::size_t>(band_.fifth))
        sink_.onError(abs(dataStart_ + res.consumed),
                      band_.keyword + " byte count " + std::to_string(band_.fifth) +
                          " is larger than the " + std::to_string(res.consumed) +
                          " bytes its rows take; what follows is read as commands");
    band_.data = std::move(res.rows);
    const std::size_t end = dataStart_ + res.consumed;
    sink_.onBand(band_, view(pos_, end - pos_));
    consume(end - pos_);
    return true;
}

bool StreamParser::stepBitmapPayload()
{
    const std::size_t dataLen = needed_ - 2;
    const std::size_t avail = buf_.size() - dataStart_;
    // At the end of the stream a bitmap is accepted without its CR LF, as long as its data is
    // complete.
    if (avail < needed_ && !(finishing_ && avail >= dataLen))
        return false;
    inBand_ = false;
    band_.data.assign(buf_.begin() + static_cast<std::ptrdiff_t>(dataStart_),
                      buf_.begin() + static_cast<std::ptrdiff_t>(dataStart_ + dataLen));
    // Plain bitmaps are sent with ink as a 0 bit.
    for (uint8_t& v : band_.data)
        v = static_cast<uint8_t>(~v);
    std::size_t end = dataStart_ + dataLen;
    // The length test comes first, since while finishing the two bytes may not be there. When they
    // are something else, they stay unconsumed and are read as commands.
    if (avail >= needed_ && buf_[end] == '\r' && buf_[end + 1] == '\n')
        end += 2;
    else
        sink_.onError(abs(end), band_.keyword + " data is not followed by CR LF");
    sink_.onBand(band_, view(pos_, end - pos_));
    consume(end - pos_);
    return true;
}

bool StreamParser::stepTail()
{
    // The tail is held until the sender stops (pause()) or the stream ends.
    if (buf_.size() - pos_ - tailHeader_ <= limits_.maxLine)
        return false;
    // Too long: reported, and the rest of it is dropped up to where it ends.
    sink_.onError(abs(pos_),
                  "a binary tail longer than " + std::to_string(limits_.maxLine) + " bytes");
    state_ = State::SkipTail;
    return true;
}

// Delivers header and tail as one line. Unlike an ordinary line, nothing is stripped from the end,
// as a CR or LF there is part of the tail.
void StreamParser::endTail()
{
    const std::size_t n = buf_.size() - pos_;
    state_ = State::Idle;
    if (n == tailHeader_)
        return; // no byte of the tail yet
    const std::string_view text(reinterpret_cast<const char*>(buf_.data() + pos_), n);
    sink_.onLine(text, abs(pos_), view(pos_, n));
    consume(n);
}

// To be called when the sender has gone quiet, which is what ends a binary tail. Half a command
// line, a band or a file is left waiting, and so is a tail header with no byte after it.
void StreamParser::pause()
{
    if (state_ == State::SkipTail) {
        state_ = State::Idle;
        return;
    }
    if (state_ != State::Tail || buf_.size() - pos_ == tailHeader_)
        return;
    endTail();
    while (step()) {
    }
}

// Ends the stream: handles what is complete, reports what was cut short and passes the remaining
// bytes on as skipped. The parser is then back in its starting state and can be fed again, with
// offsets counting on from the old stream.
void StreamParser::finish()
{
    finishing_ = true;
    while (step()) {
    }
    finishing_ = false;
    if (state_ == State::Tail)
        endTail(); // the end of the stream ends the tail; a header alone is reported below
    else if (state_ == State::SkipTail)
        state_ = State::Idle;
    if (inBand_) {
        sink_.onError(abs(buf_.size()),
                      "the stream ends inside the data of " + band_.keyword + " (" +
                          std::to_string(buf_.size() - dataStart_) + " of " +
                          std::to_string(band_.compressed ? band_.fifth
                                                          : static_cast<long long>(needed_ - 2)) +
                          " bytes)");
        inBand_ = false;
    } else if (state_ == State::FileData && fileLeft_ > 0) {
        sink_.onError(abs(buf_.size()), "the stream ends inside a file download (" +
                                            std::to_string(fileLeft_) + " bytes missing)");
    } else if (state_ == State::Idle && pos_ < buf_.size()) {
        // The message quotes at most 40 bytes, with unprintable ones shown as dots.
        const std::size_t n = std::min<std::size_t>(buf_.size() - pos_, 40);
        std::string head(buf_.begin() + static_cast<std::ptrdiff_t>(pos_),
                         buf_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        for (char& c : head)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                c = '.';
        sink_.onError(abs(pos_), "the stream ends inside a command: " + head);
    }
    if (pos_ < buf_.size())
        sink_.onSkipped(view(pos_, buf_.size() - pos_));
    // Adds the whole buffer, consumed part included, because base_ is the stream offset of its
    // first byte and still lacks what was consumed since the last feed().
    base_ += buf_.size();
    buf_.clear();
    pos_ = 0;
    scanned_ = 0;
    space_ = npos;
    state_ = State::Idle;
    fileLeft_ = 0;
}

} // namespace tk::emu
