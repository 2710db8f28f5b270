/*
 * Acts as a label printer on a byte stream: it draws, stores and answers, and keeps a session
 * record of what happened. feed hands bytes to the parser, which calls back with lines, bands,
 * file headers and file data; lines go on to runLine, and the answers queue up until takeReplies.
 * The current setup, picture, bands, commands and variables live in state_, which DOWNLOAD saves
 * and EOP restores, so that a template's lines run without changing the state outside it. While a
 * template is open, its bytes, labels and content go to the last entry of session_.templates.
 */
#include "tools/printer-emulator/lib/EmulatedPrinter.h"

#include "platform/core/Units.h"
#include "tools/printer-emulator/lib/ContentCommands.h"
#include "tools/printer-emulator/lib/ReplyFrames.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tk::emu {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Numbers in commands: an optional minus and digits, nothing else.
bool parseInt(std::string_view s, int& out)
{
    // A lone minus is refused, and from_chars below refuses a value that does not fit an int.
    std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    if (i == s.size())
        return false;
    for (std::size_t k = i; k < s.size(); ++k)
        if (!isDigit(s[k]))
            return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// An integer or a decimal with a point, whatever the locale says.
bool parseNumber(std::string_view s, double& out)
{
    // A point needs a digit on both sides: 2.5 and -0.5 pass, while .5, 5. and 1e3 do not.
    std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    bool digits = false, point = false;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (isDigit(s[k]))
            digits = true;
        else if (s[k] == '.' && !point && digits)
            point = true;
        else
            return false;
    }
    if (!digits || s.back() == '.')
        return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool parseMm(std::string_view s, double& out)
{
    constexpr std::string_view unit = " mm";
    // The length test keeps the subtraction from wrapping and leaves at least one byte for the
    // number. The unit includes one space, so 40 mm is read and 40mm is refused.
    if (s.size() <= unit.size() || s.substr(s.size() - unit.size()) != unit)
        return false;
    return parseNumber(s.substr(0, s.size() - unit.size()), out);
}

bool splitOnce(std::string_view s, char sep, std::string_view& a, std::string_view& b)
{
    const std::size_t k = s.find(sep);
    if (k == std::string_view::npos)
        return false;
    a = s.substr(0, k);
    b = s.substr(k + 1);
    return true;
}

bool splitPair(std::string_view s, std::string_view& a, std::string_view& b)
{
    // Exactly one comma is allowed. Spaces are not trimmed, so in "40 mm, 30 mm" the second half
    // starts with a space and parseMm refuses it.
    return splitOnce(s, ',', a, b) && b.find(',') == std::string_view::npos;
}

std::string number(double v)
{
    char buf[32];
    // to_chars writes the shortest text that reads back as the same value, with no locale: 30.0
    // becomes 30 and 2.5 stays 2.5.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

bool isKeywordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '_' || c == '$' ||
           c == '~' || c == '!' || c == '@';
}

std::string unquote(std::string_view s)
{
    // Quotes come off as a pair or not at all; a text with one quote is returned unchanged, which
    // KILL relies on to spot a bad name.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

std::string shown(std::string_view s)
{
    std::string out;
    // Error messages quote at most 60 bytes of the stream, with control bytes as dots, so that a
    // binary line cannot break up or flood the report.
    for (char c : s.substr(0, 60)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '.' : c;
    }
    if (s.size() > 60)
        out += "...";
    return out;
}

} // namespace

// The limits are read from options_, because options has been moved from by then. This needs
// options_ to be declared before parser_, as members are built in the order of declaration.
EmulatedPrinter::EmulatedPrinter(EngineOptions options)
    : options_(std::move(options)), parser_(*this, options_.limits)
{
}

void EmulatedPrinter::feed(Bytes bytes)
{
    session_.bytesReceived += bytes.size();
    parser_.feed(bytes);
}

void EmulatedPrinter::endOfStream()
{
    // The parser finishes first, so that whatever it still calls back with meets the file or
    // template that is open.
    parser_.finish();
    if (inFile_) {
        inFile_ = false;
    }
    if (inTemplate_) {
        error(parser_.offset(), "the stream ends inside the template \"" +
                                    session_.templates.back().name + "\" (no EOP)");
        // The template is left as EOP would leave it, with the outer state back in place, but it
        // is not marked complete, so file lists pass it over.
        inTemplate_ = false;
        state_ = savedState_;
    }
}

std::vector<std::string> EmulatedPrinter::takeReplies()
{
    // The swap empties the queue, so each reply is handed out once.
    std::vector<std::string> out;
    out.swap(replies_);
    return out;
}

void EmulatedPrinter::setStatus(uint32_t status)
{
    status_ = status;
    // The frame is sent on each call, even if the status is the same as before.
    pushStatusFrame();
}

void EmulatedPrinter::pushStatusFrame()
{
    reply(statusFrame(status_));
}

void EmulatedPrinter::forgetLabels(std::size_t keep)
{
    // The newest labels stay: with 5 labels and keep 2 the first 3 go. The test is needed because
    // end() minus a larger keep would point before the beginning. labelsPrinted is not lowered.
    auto& labels = session_.labels;
    if (labels.size() > keep)
        labels.erase(labels.begin(), labels.end() - static_cast<std::ptrdiff_t>(keep));
}

int EmulatedPrinter::dotsPerMm() const
{
    return tk::dotsPerMm(options_.model.dpi);
}

// Each callback that consumes bytes passes them here, so an open template's raw text holds its
// separators, skipped bytes, lines, bands and files in the order they came. Outside a template
// nothing is kept.
void EmulatedPrinter::capture(Bytes raw)
{
    if (inTemplate_ && !session_.templates.empty())
        session_.templates.back().raw.append(reinterpret_cast<const char*>(raw.data()), raw.size());
}

void EmulatedPrinter::error(std::size_t offset, std::string message)
{
    session_.errors.push_back({offset, std::move(message)});
}

void EmulatedPrinter::onSeparators(Bytes raw)
{
    capture(raw);
}

void EmulatedPrinter::onSkipped(Bytes raw)
{
    capture(raw);
}

void EmulatedPrinter::onError(std::size_t offset, std::string message)
{
    error(offset, std::move(message));
}

void EmulatedPrinter::onLine(std::string_view text, std::size_t offset, Bytes raw)
{
    // The line that opens or closes a template belongs to its raw text. EOP must be captured
    // before it runs, since it closes the template, and DOWNLOAD after it has run, since there is
    // nothing to append to earlier. The remembered flag keeps either from being taken twice.
    const bool wasInTemplate = inTemplate_;
    if (wasInTemplate)
        capture(raw);
    // Without a space the whole line is the keyword and rest stays empty.
    std::string_view keyword = text, rest;
    if (const std::size_t sp = text.find(' '); sp != std::string_view::npos) {
        keyword = text.substr(0, sp);
        rest = text.substr(sp + 1);
    }
    // Variable lines are tested first, because the cut at the first space is wrong for them:
    // NAME="a b" would give the keyword NAME="a and be told as unreadable.
    if (isAssignmentLine(text))
        runAssignment(text, offset);
    else if (keyword.empty() || !std::all_of(keyword.begin(), keyword.end(), isKeywordChar))
        error(offset, "unreadable bytes where a command should start: " + shown(text));
    else
        runLine(keyword, rest, text, offset);
    if (!wasInTemplate && inTemplate_)
        capture(raw);
}

void EmulatedPrinter::runLine(std::string_view kw, std::string_view rest, std::string_view text,
                              std::size_t offset)
{
    SetupState& s = state_.setup;
    // Values are read into locals before the state is touched, so a malformed line is recorded as
    // an error and changes nothing.
    auto bad = [&] { error(offset, "malformed " + std::string(kw) + ": " + shown(text)); };
    std::string_view a, b;

    if (kw == "SIZE") {
        double w = 0, h = 0;
        if (!splitPair(rest, a, b) || !parseMm(a, w) || !parseMm(b, h) || w < 0 || h < 0)
            return bad();
        s.sizeSet = true;
        s.widthMm = w;
        s.heightMm = h;
        // A new label size gives a new, blank picture.
        state_.canvasValid = false;
        // The new picture is not made here; ensureCanvas builds it in the new size at the next
        // band or PRINT.
        state_.canvas = MonoImage();
        state_.commands.clear();
    } else if (kw == "GAP" || kw == "BLINE") {
        double g = 0, o = 0;
        if (!splitPair(rest, a, b) || !parseMm(a, g) || !parseMm(b, o))
            return bad();
        // GAP and BLINE share these three fields, so the later of the two replaces the earlier.
        s.media = std::string(kw);
        s.gapMm = g;
        s.gapOffsetMm = o;
    } else if (kw == "REFERENCE") {
        int x = 0, y = 0;
        if (!splitPair(rest, a, b) || !parseInt(a, x) || !parseInt(b, y))
            return bad();
        s.referenceX = x;
        s.referenceY = y;
    } else if (kw == "SPEED" || kw == "DENSITY" || kw == "CODEPAGE") {
        int v = 0;
        if (!parseInt(rest, v))
            return bad();
        (kw == "SPEED" ? s.speed : kw == "DENSITY" ? s.density : s.codepage) = v;
    } else if (kw == "DIRECTION") {
        int d = 0, m = 0;
        // With one number the mirror goes back to 0: DIRECTION 1 after DIRECTION 0,1 leaves
        // direction 1, mirror 0. Two commas fail splitPair and then parseInt, so they end as
        // malformed.
        if (splitPair(rest, a, b)) {
            if (!parseInt(a, d) || !parseInt(b, m))
                return bad();
        } else if (!parseInt(rest, d)) {
            return bad();
        }
        s.direction = d;
        s.mirror = m;
    } else if (kw == "OFFSET") {
        double o = 0;
        if (!parseMm(rest, o))
            return bad();
        s.offsetMm = o;
    } else if (kw == "SET") {
        // The cut is at the first space, so the value may hold more spaces.
        if (!splitOnce(rest, ' ', a, b) || a.empty() || b.empty())
            return bad();
        s.settings[std::string(a)] = std::string(b);
        // This flag decides whether print sends a tick. It is kept outside state_, so unlike the
        // setting recorded above it is not put back at EOP.
        if (a == "RETSTATUS")
            retStatus_ = b != "0";
    } else if (kw == "CLS") {
        if (!rest.empty())
            return bad();
        // A picture that is not valid needs no clearing, as ensureCanvas starts with a new one.
        if (state_.canvasValid)
            state_.canvas.clear();
        state_.cursor = 0;
        state_.bands.clear();
        state_.commands.clear();
    } else if (kw == "PRINT") {
        // PRINT 2 means 2 sets of 1 copy; PRINT 2,3 means 2 sets of 3.
        int sets = 0, copies = 1;
        if (splitPair(rest, a, b)) {
            if (!parseInt(a, sets) || !parseInt(b, copies))
                return bad();
        } else if (!parseInt(rest, sets)) {
            return bad();
        }
        if (sets < 1 || copies < 1)
            return bad();
        print(sets, copies, offset);
    } else if (kw == "DOWNLOAD") {
        // Three bytes are the least that hold two quotes and a name of one character, so an empty
        // name is refused.
        if (rest.size() < 3 || rest.front() != '"' || rest.back() != '"' ||
            rest.substr(1, rest.size() - 2).find('"') != std::string_view::npos)
            return bad();
        // Only one state can be saved, so a nested DOWNLOAD would overwrite savedState_. Refusing
        // it also keeps the open template the last in the list, which the back() calls rely on.
        if (inTemplate_) {
            error(offset,
                  "DOWNLOAD inside the template \"" + session_.templates.back().name + "\"");
            return;
        }
        TemplateDownload t;
        t.name = unquote(rest);
        session_.templates.push_back(std::move(t));
        // The template starts from a copy of the current setup, picture and variables and works on
        // state_ from here on.
        savedState_ = state_;
        inTemplate_ = true;
    } else if (kw == "EOP") {
        if (!rest.empty())
            return bad();
        if (!inTemplate_) {
            error(offset, "EOP without DOWNLOAD");
            return;
        }
        // complete is what makes the template show up in file lists and lets KILL remove it.
        session_.templates.back().complete = true;
        inTemplate_ = false;
        state_ = savedState_;
        if (options_.templateAnswer == Answer::Ok)
            reply(binaryFrame(kDataFrameCode, "OK"));
        else if (options_.templateAnswer == Answer::Error)
            reply(binaryFrame(kDataFrameCode, "ERR"));
    } else if (kw == "KILL") {
        // The name is taken from "X", from F,"X" or from E,"X". A bare X leaves the name empty and
        // "X without its end keeps the quote, so both are malformed.
        std::string name;
        if (rest.size() >= 2 && rest.front() == '"')
            name = unquote(rest);
        else if (rest.size() > 2 && (rest.substr(0, 2) == "F," || rest.substr(0, 2) == "E,"))
            name = unquote(rest.substr(2));
        if (name.empty() || name.find('"') != std::string::npos)
            return bad();
        // The command is recorded and answered OK whether or not a stored name matched.
        session_.deletions.emplace_back(text);
        auto& files = session_.fileDownloads;
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [&](const FileDownload& f) { return f.name == name; }),
                    files.end());
        auto& tpl = session_.templates;
        // A template that is still open is kept even if the name matches; it must stay in the list
        // until EOP.
        tpl.erase(
            std::remove_if(tpl.begin(), tpl.end(),
                           [&](const TemplateDownload& t) { return t.complete && t.name == name; }),
            tpl.end());
        reply(binaryFrame(133, "OK"));
    } else if (isContentKeyword(kw)) {
        runContent(kw, rest, text, offset);
    } else if (kw == "DIAGNOSTIC") {
        runDiagnostic(rest, text, offset);
    } else if (kw == "OUT" && rest == "_SERIAL$") {
        session_.parameters.push_back({"OUT", 6, "_SERIAL$", "", std::string(text)});
        reply(binaryFrame(6, options_.model.serial));
    } else {
        // A readable keyword that is not handled is no error; it is listed apart, so that a test
        // can tell unknown commands from malformed ones.
        session_.unknownCommands.emplace_back(text);
    }
}

void EmulatedPrinter::runAssignment(std::string_view text, std::size_t offset)
{
    VariableAssignment a;
    std::string why;
    if (!parseAssignment(text, a, why)) {
        error(offset, "malformed variable line (" + why + "): " + shown(text));
        return;
    }
    a.offset = offset;
    // The value is copied before the record is moved away below. As variables are part of state_,
    // a value given inside a template is gone after EOP.
    state_.variables[a.name] = a.value;
    auto& list = inTemplate_ ? session_.templates.back().assignments : session_.assignments;
    list.push_back(std::move(a));
}

void EmulatedPrinter::runContent(std::string_view kw, std::string_view rest, std::string_view text,
                                 std::size_t offset)
{
    ContentCommand c;
    std::string why;
    if (!parseContentCommand(kw, rest, c, why)) {
        error(offset, "malformed " + std::string(kw) + " (" + why + "): " + shown(text));
        return;
    }
    c.offset = offset;
    c.text = std::string(text);
    if (!c.variable.empty()) {
        // A variable without a value is not a fault of the line: the host may
        // give it one before the label is printed.
        const auto it = state_.variables.find(c.variable);
        // The value is looked up once, when the line runs. With NAME="A" before the command its
        // content is A, and a later NAME="B" does not change it.
        c.resolved = it != state_.variables.end();
        if (c.resolved)
            c.content = it->second;
    }
    // Two lists are kept: the one in state_ is what the next label carries and is emptied by CLS
    // and SIZE, while the session's or template's list keeps the record. The copy has to come
    // before the move.
    state_.commands.push_back(c);
    auto& list = inTemplate_ ? session_.templates.back().commands : session_.commands;
    list.push_back(std::move(c));
}

void EmulatedPrinter::runDiagnostic(std::string_view rest, std::string_view text,
                                    std::size_t offset)
{
    std::string_view verb, tail, codeText, args;
    int code = 0;
    // "REPORT 5 DPI" gives verb REPORT, code 5 and args DPI. If a part is absent, the views stay
    // empty and the test below refuses the line.
    if (!splitOnce(rest, ' ', verb, tail))
        tail = {};
    if (!splitOnce(tail, ' ', codeText, args)) {
        codeText = tail;
        args = {};
    }
    // Answers carry the code as 16 bits, so the range is tested here, before the casts to
    // uint16_t.
    if (!(verb == "REPORT" || verb == "SET" || verb == "INTERFACE" || verb == "BTCMD") ||
        !parseInt(codeText, code) || code < 0 || code > 0xFFFF || args.empty()) {
        error(offset, "malformed DIAGNOSTIC: " + shown(text));
        return;
    }
    ParameterCommand p;
    p.verb = std::string(verb);
    p.code = code;
    p.text = std::string(text);
    std::string_view item = args, value;
    // SET and BTCMD have an item and a value, cut at the first space; for REPORT and INTERFACE
    // everything after the code is the item.
    if (verb == "SET" || verb == "BTCMD")
        if (!splitOnce(args, ' ', item, value))
            value = {};
    p.item = std::string(item);
    // A binary tail is the parameter's bytes as sent; other values lose their quotes.
    p.value = verb == "SET" && isBinaryTailItem(p.item) ? std::string(value) : unquote(value);
    session_.parameters.push_back(p);

    if (verb == "REPORT") {
        answerReport(code, p.item);
        return;
    }
    if (verb == "INTERFACE")
        return; // an announcement of the link kind; nothing is answered
    // This line switches the ticks only. It returns before the value would be stored for later
    // queries or acknowledged.
    if (verb == "SET" && item == "SET") {
        // The second line of a link announcement: "DIAGNOSTIC SET n SET RETSTATUS 1".
        std::string_view k, v;
        if (splitOnce(value, ' ', k, v) && k == "RETSTATUS")
            retStatus_ = v != "0";
        return;
    }
    // From here on a RUNSTATUS query answers Boot instead of App.
    if (item == "UPDATER")
        bootState_ = true;
    else if (!p.value.empty())
        stored_[p.item] = p.value; // read back by a query of the same item
    // SET and BTCMD get here, and the answer carries the code of the command, so the host can
    // match the two.
    if (options_.acknowledgeSettings)
        reply(binaryFrame(static_cast<uint16_t>(code), "OK"));
}

void EmulatedPrinter::answerReport(int code, const std::string& item)
{
    const auto c = static_cast<uint16_t>(code);
    // Answers are looked for in a fixed order: a report configured for the code, then a value
    // stored by DIAGNOSTIC SET or BTCMD, then the live state. So after DIAGNOSTIC SET 5 DENSITY 8
    // a DENSITY query answers 8, even if a DENSITY 10 line follows.
    if (auto it = options_.reports.find(code); it != options_.reports.end()) {
        reply(binaryFrame(c, it->second));
        return;
    }
    if (auto it = stored_.find(item); it != stored_.end()) {
        reply(binaryFrame(c, it->second));
        return;
    }
    const SetupState& s = state_.setup;
    const PrinterModel& m = options_.model;
    std::string payload;
    if (item == "DPI")
        payload = std::to_string(m.dpi);
    else if (item == "VERSION")
        payload = m.version;
    else if (item == "PAPERWIDTH")
        payload = std::to_string(m.paperWidthMm);
    else if (item == "PAPERHEIGHT")
        payload = number(s.heightMm);
    else if (item == "SPEED")
        payload = std::to_string(s.speed);
    else if (item == "DENSITY")
        payload = std::to_string(s.density);
    else if (item == "GAPSIZE")
        payload = number(s.gapMm);
    else if (item == "REFERENCEX")
        payload = std::to_string(s.referenceX);
    else if (item == "REFERENCEY")
        payload = std::to_string(s.referenceY);
    else if (item == "DIRCTION")
        payload = std::to_string(s.direction);
    else if (item == "OFFSET")
        payload = number(s.offsetMm);
    else if (item == "CODEPAGE")
        payload = std::to_string(s.codepage);
    else if (item == "SERNUM")
        payload = m.serial;
    else if (item == "ERRSTATUS")
        payload = bigEndian32(status_);
    else if (item == "RUNSTATUS")
        payload = bootState_ ? "Boot" : "App";
    else if (item == "FIRMWARE") {
        // 100 bytes: maker at 0, model at 20, version at 80 to 95, zeros elsewhere.
        payload.assign(100, '\0');
        // The count taken out equals the count put in, so the payload stays 100 bytes and the
        // later offsets hold. At most 19 bytes go in, which leaves a zero before the model at 20.
        payload.replace(0, std::min<std::size_t>(m.vendor.size(), 19), m.vendor, 0, 19);
        payload.replace(20, std::min<std::size_t>(m.name.size(), 39), m.name, 0, 39);
        payload.replace(80, std::min<std::size_t>(m.version.size(), 16), m.version, 0, 16);
    } else if (item == "DFILELIST" || item == "FFILELIST" || item == "CFILELIST") {
        // One frame per stored file, then an empty frame that ends the list.
        for (const FileDownload& f : session_.fileDownloads)
            if (f.complete)
                reply(binaryFrame(c, f.name));
        // Completed templates are listed after the files, and all three list queries get the same
        // answer.
        for (const TemplateDownload& t : session_.templates)
            if (t.complete)
                reply(binaryFrame(c, t.name));
        reply(binaryFrame(c, ""));
        return;
    } else {
        // An item that is not known gets no reply at all; the query is recorded so that a test can
        // see what the host waited for.
        session_.unansweredQueries.push_back("DIAGNOSTIC REPORT " + std::to_string(code) + " " +
                                             item);
        return;
    }
    reply(binaryFrame(c, payload));
}

void EmulatedPrinter::ensureCanvas()
{
    // The picture is built when it is first needed, by a band or a PRINT, and is then reused until
    // SIZE makes it invalid.
    if (state_.canvasValid)
        return;
    const SetupState& s = state_.setup;
    if (s.sizeSet) {
        const int dpm = dotsPerMm();
        auto dots = [&](double mm) {
            const double d = std::round(mm * dpm);
            // The clamp comes before the cast, since a double beyond the range of int must not be
            // converted. At 8 dots per mm a width of 40 mm gives 320 dots, and a huge one gives
            // maxCanvasDots.
            return static_cast<int>(
                std::clamp(d, 0.0, static_cast<double>(options_.maxCanvasDots)));
        };
        state_.canvas = MonoImage(dots(s.widthMm), dots(s.heightMm));
    } else {
        state_.canvas = MonoImage(); // no SIZE yet: the picture grows with its bands
    }
    state_.canvasValid = true;
}

void EmulatedPrinter::onBand(const BandCommand& band, Bytes raw)
{
    capture(raw);
    ensureCanvas();
    const long long px = band.x;
    // Stacked placement adds the rows of the bands since the last CLS or PRINT: two bands with y
    // 0, the first 100 rows high, land at 0 and 100. Otherwise the band's own y counts.
    const long long py = options_.placement == Placement::Stacked ? band.y + state_.cursor : band.y;
    BandRecord rec;
    rec.keyword = band.keyword;
    rec.x = band.x;
    rec.y = band.y;
    rec.placedY = py;
    rec.widthDots = band.widthDots;
    rec.rows = band.rows;
    rec.count = band.fifth;
    rec.offset = band.offset;
    // The record is made before the band is checked, so empty bands and bands off the label are
    // listed too, and their rows move the cursor.
    state_.bands.push_back(rec);
    state_.cursor += band.rows;

    // For an uncompressed band the fifth number is a mode; for a compressed one it is not tested
    // here.
    if (!band.compressed && band.fifth != 0)
        error(band.offset, band.keyword + " mode " + std::to_string(band.fifth) +
                               " is not 0; the band is drawn over what is there");
    if (band.rows == 0 || band.widthDots == 0)
        return;
    // Without SIZE the picture grows to the band's right and lower edges, unless the band starts
    // at a negative position or would pass the limit. The limit keeps a far-off band from claiming
    // a huge picture.
    const long long limit = options_.maxCanvasDots;
    MonoImage& canvas = state_.canvas;
    if (!state_.setup.sizeSet && px >= 0 && py >= 0 && px + band.widthDots <= limit &&
        py + band.rows <= limit)
        canvas =
            canvas.grownTo(static_cast<int>(px + band.widthDots), static_cast<int>(py + band.rows));
    // A position out of range is never cast to int and counts as outside. A band that is not
    // inside is told as an error but stays in the record.
    bool inside = false;
    if (px > -limit && px < limit && py > -limit && py < limit)
        inside = canvas.blit(static_cast<int>(px), static_cast<int>(py), band.widthDots, band.rows,
                             band.bytesPerRow, band.data.data());
    if (!inside)
        error(band.offset, band.keyword + " band of " + std::to_string(band.widthDots) + " x " +
                               std::to_string(band.rows) + " dots at " + std::to_string(px) + "," +
                               std::to_string(py) + " lies outside the label of " +
                               std::to_string(canvas.width()) + " x " +
                               std::to_string(canvas.height()) + " dots");
}

void EmulatedPrinter::print(int sets, int copies, std::size_t offset)
{
    // A printer that is not ready refuses the label, counts it and reports its status; picture,
    // bands and cursor stay for a later PRINT. Inside a template the status does not matter, since
    // the label is only recorded with the template.
    if (!inTemplate_ && status_ != status::Ready) {
        ++session_.refusedPrints;
        pushStatusFrame();
        return;
    }
    // A PRINT without any band still needs a picture: a blank one in the label's size.
    ensureCanvas();
    PrintedLabel label;
    label.setup = state_.setup;
    label.dpi = options_.model.dpi;
    label.sets = sets;
    label.copies = copies;
    label.image = state_.canvas;
    // Bands belong to one label and are moved out, while picture and commands are copied because
    // they last until CLS. A second PRINT right after gives the same picture and commands with no
    // bands. The clear below is needed because a moved-from vector has no promised content.
    label.bands = std::move(state_.bands);
    label.commands = state_.commands; // drawn until CLS, as the picture is
    label.offset = offset;
    state_.bands.clear();
    // The picture stays until CLS; the next band starts again at the top.
    state_.cursor = 0;
    if (inTemplate_) {
        session_.templates.back().labels.push_back(std::move(label));
        return;
    }
    session_.labels.push_back(std::move(label));
    // One PRINT counts as one whatever its sets and copies: PRINT 2,3 adds 1.
    ++session_.labelsPrinted;
    // The empty tick frame goes out once per PRINT, not per copy.
    if (retStatus_ && options_.ticks)
        reply(binaryFrame(kTickFrameCode, ""));
}

void EmulatedPrinter::onFileDownload(const FileDownloadHeader& header, Bytes raw)
{
    capture(raw);
    FileDownload f;
    f.kind = header.kind;
    f.name = header.name;
    f.declaredSize = header.size;
    const Answer answer = options_.fileDownloadAnswer;
    // A refused header is still recorded, but inFile_ is not set here, so no data is awaited for
    // it.
    if (!header.accepted) {
        session_.fileDownloads.push_back(std::move(f));
        if (answer != Answer::Silent)
            reply(textFrame("error"));
        return;
    }
    // A stored file of the same name is replaced.
    auto& files = session_.fileDownloads;
    // The old file goes as soon as the header arrives, before any data, and stays gone even if the
    // new one never completes. This runs before f is moved into the list, as the comparison needs
    // its name.
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [&](const FileDownload& o) { return o.complete && o.name == f.name; }),
        files.end());
    files.push_back(std::move(f));
    if (header.size == 0) {
        // An empty file is finished at once: with no data to come, onFileData would have nothing
        // to complete it with.
        files.back().complete = answer != Answer::Error;
        if (answer != Answer::Silent)
            reply(textFrame(answer == Answer::Ok ? "OK" : "error"));
        return;
    }
    inFile_ = true;
    fileBuffered_ = 0;
    if (answer != Answer::Silent)
        reply(textFrame("NEXT"));
}

void EmulatedPrinter::onFileData(Bytes data)
{
    capture(data);
    // The bytes have already gone to an open template above; what follows is for a file that is
    // being received.
    if (!inFile_ || session_.fileDownloads.empty())
        return;
    FileDownload& f = session_.fileDownloads.back();
    const Answer answer = options_.fileDownloadAnswer;
    // A buffer of 0 is raised to 1, since a take of 0 bytes would keep the loop below from ending.
    const uint32_t buffer = std::max<uint32_t>(1, options_.downloadBufferBytes);
    // The data fills this printer's buffer; each time it is full the printer
    // asks for more, and once every declared byte is in the file is taken.
    std::size_t at = 0;
    while (at < data.size()) {
        // With a 7-byte buffer, a 10-byte file takes 7, answers NEXT, takes 3 and answers OK. The
        // fill level is kept between calls, so the answers do not depend on how the data is cut.
        const std::size_t take = std::min<std::size_t>(data.size() - at, buffer - fileBuffered_);
        f.data.append(reinterpret_cast<const char*>(data.data() + at), take);
        at += take;
        fileBuffered_ += static_cast<uint32_t>(take);
        // Completion is tested before the full buffer, so a 14-byte file with a 7-byte buffer ends
        // in OK and gets no further NEXT.
        if (f.data.size() >= f.declaredSize) {
            // A file the printer answered "error" to is not kept.
            f.complete = answer != Answer::Error;
            inFile_ = false;
            if (answer != Answer::Silent)
                reply(textFrame(answer == Answer::Ok ? "OK" : "error"));
            return;
        }
        if (fileBuffered_ == buffer) {
            fileBuffered_ = 0;
            if (answer != Answer::Silent)
                reply(textFrame("NEXT"));
        }
    }
}

void EmulatedPrinter::inputPaused()
{
    parser_.pause();
    // The sender has sent less than the buffer holds and waits: ask for more.
    if (inFile_ && fileBuffered_ > 0) {
        // With 3 of 7 bytes buffered at a pause, NEXT goes out and the count starts over. If the
        // buffer was just filled, the count is already 0 and NEXT is not sent a second time.
        fileBuffered_ = 0;
        if (options_.fileDownloadAnswer != Answer::Silent)
            reply(textFrame("NEXT"));
    }
}

} // namespace tk::emu
