/*
 * Reads one line of the printer language into a record, or gives a reason in words why it cannot.
 * A content command is first cut into arguments at the commas outside quotes, then each argument
 * is held against a letter of the command's form, and the record is filled last. Both parsers
 * build their result aside and write it out on success, so a refused line leaves the caller's
 * record as it was. Variable lines and content commands share the same reader for quoted text, so
 * escapes and two-byte characters mean the same in both.
 */
#include "tools/printer-emulator/lib/ContentCommands.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace tk::emu {

namespace {

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

bool within(uint8_t c, uint8_t lo, uint8_t hi)
{
    return c >= lo && c <= hi;
}

// Reads the quoted text that starts at s[i] (the opening quote); i ends past
// the closing quote.
bool readQuoted(std::string_view s, std::size_t& i, std::string& out, std::string& why)
{
    // The caller has already seen the opening quote at s[i]; it is stepped over without a check.
    ++i;
    while (i < s.size()) {
        const auto c = static_cast<uint8_t>(s[i]);
        if (c == '"') {
            ++i;
            return true;
        }
        // An escape is four bytes long, so the length is tested before s[i + 3] is read. With any
        // other letter, as in \[X], nothing is replaced and the backslash is kept as plain text.
        if (c == '\\' && i + 4 <= s.size() && s[i + 1] == '[' && s[i + 3] == ']') {
            const char e = s[i + 2];
            if (e == '"' || e == 'R' || e == 'L') {
                out += e == '"' ? '"' : e == 'R' ? '\r' : '\n';
                i += 4;
                continue;
            }
        }
        // This comes after the escapes, so a CR or LF can enter a value as \[R] or \[L] but not as
        // a raw byte.
        if (c < 0x20 || c == 0x7F) {
            why = "a control byte inside a quoted text";
            return false;
        }
        // A GB18030 character is taken whole: its trail bytes may be "\".
        if (within(c, 0x81, 0xFE) && i + 1 < s.size()) {
            // With the bytes 0x81 0x5C the pair is copied here and the 0x5C is not looked at
            // again, so a following ["] is no escape and its quote closes the text.
            const auto t = static_cast<uint8_t>(s[i + 1]);
            if (within(t, 0x40, 0x7E) || within(t, 0x80, 0xFE)) {
                out.append(s.substr(i, 2));
                i += 2;
                continue;
            }
            // A digit as second byte can only begin the four-byte form; all four bytes must be
            // there and in range.
            if (within(t, 0x30, 0x39) && i + 3 < s.size() &&
                within(static_cast<uint8_t>(s[i + 2]), 0x81, 0xFE) &&
                within(static_cast<uint8_t>(s[i + 3]), 0x30, 0x39)) {
                out.append(s.substr(i, 4));
                i += 4;
                continue;
            }
        }
        // Plain ASCII ends up here, and so does a high byte that starts no full character: it is
        // kept alone rather than refused.
        out += static_cast<char>(c);
        ++i;
    }
    why = "an unterminated quote";
    return false;
}

struct Arg
{
    bool quoted = false;
    std::string value;
};

// The arguments, cut at the commas outside quotes.
bool splitArgs(std::string_view s, std::vector<Arg>& out, std::string& why)
{
    std::size_t i = 0;
    for (;;) {
        // Each round gives one argument, which may be empty: an empty string yields one empty
        // argument, and "1," yields "1" and an empty one. The count check in parseContentCommand
        // therefore sees a trailing comma.
        Arg a;
        if (i < s.size() && s[i] == '"') {
            if (!readQuoted(s, i, a.value, why))
                return false;
            a.quoted = true;
            // After a closing quote only a comma or the end may follow, so "A"B is refused instead
            // of being joined.
            if (i < s.size() && s[i] != ',') {
                why = "text after the quote of argument " + std::to_string(out.size() + 1);
                return false;
            }
        } else {
            std::size_t j = i;
            while (j < s.size() && s[j] != ',') {
                if (s[j] == '"') {
                    why = "a quote inside argument " + std::to_string(out.size() + 1);
                    return false;
                }
                ++j;
            }
            a.value = std::string(s.substr(i, j - i));
            i = j;
        }
        out.push_back(std::move(a));
        if (i >= s.size())
            return true;
        ++i; // the comma
    }
}

// An optional minus and digits, nothing else.
bool readInt(std::string_view s, int& out)
{
    const std::size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
    if (from == s.size())
        return false;
    for (std::size_t k = from; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9')
            return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars reports a number too large for int, so 99999999999 is refused, not wrapped.
    // Leading zeros pass: 007 is 7.
    return ec == std::errc() && p == s.data() + s.size();
}

// The forms, one letter per argument:
//   I a whole number, P one of 1 and above, R a rotation (0, 90, 180, 270),
//   H the readable-text mode 0 to 3, Q a quoted text that is not empty,
//   E a QR error correction level, M a QR input mode, X "x" and a module size,
//   C the content: a quoted text or a variable name.
struct Form
{
    std::string_view keyword;
    std::string_view args;
};

// Each form starts with II and ends with C; parseContentCommand relies on that when it takes the
// first two arguments as the position and the last as the content. BARCODE reads as x, y, type,
// height, readable, rotation, narrow, wide, content.
constexpr Form kForms[] = {
    {"TEXT", "IIQRPPC"},   {"BARCODE", "IIQPHRPPC"}, {"QRCODE", "IIEPMRC"},
    {"DMATRIX", "IIPPXC"}, {"PDF417", "IIPPRC"},
};

const Form* formOf(std::string_view keyword)
{
    for (const Form& f : kForms)
        if (f.keyword == keyword)
            return &f;
    return nullptr;
}

const char* wanted(char kind)
{
    switch (kind) {
    case 'I':
        return "a whole number";
    case 'P':
        return "a number of 1 or more";
    case 'R':
        return "a rotation of 0, 90, 180 or 270";
    case 'H':
        return "a readable-text mode of 0 to 3";
    case 'Q':
        return "a quoted text";
    case 'E':
        return "an error correction level L, M, Q or H";
    case 'M':
        return "an input mode A or M";
    case 'X':
        return "x and a module size";
    default:
        return "a quoted text or a variable name";
    }
}

bool argFits(char kind, const Arg& a)
{
    int v = 0;
    switch (kind) {
    case 'I':
        return !a.quoted && readInt(a.value, v);
    case 'P':
        return !a.quoted && readInt(a.value, v) && v >= 1;
    case 'R':
        return !a.quoted && readInt(a.value, v) && (v == 0 || v == 90 || v == 180 || v == 270);
    case 'H':
        return !a.quoted && readInt(a.value, v) && v >= 0 && v <= 3;
    case 'Q':
        return a.quoted && !a.value.empty();
    case 'E':
        return !a.quoted && (a.value == "L" || a.value == "M" || a.value == "Q" || a.value == "H");
    case 'M':
        return !a.quoted && (a.value == "A" || a.value == "M");
    case 'X':
        // x6 passes as module size 6; a bare x, x0 and x-1 do not.
        return !a.quoted && a.value.size() > 1 && a.value[0] == 'x' &&
               readInt(std::string_view(a.value).substr(1), v) && v >= 1;
    default:
        // Quoted content may be empty, unlike a Q argument. Unquoted digits count as a name, so
        // 123 here names a variable.
        return a.quoted || isVariableName(a.value);
    }
}

} // namespace

bool isVariableName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

bool isAssignmentLine(std::string_view line)
{
    std::size_t k = 0;
    // The scan stops at the first byte that cannot be in a name, and that byte must be "=". TEXT
    // 1,2 stops at the space and is no variable line, while SIZE=3 is one, whatever the command
    // names are.
    while (k < line.size() && isNameChar(line[k]))
        ++k;
    return k > 0 && k < line.size() && line[k] == '=';
}

bool parseAssignment(std::string_view line, VariableAssignment& out, std::string& why)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !isVariableName(line.substr(0, eq))) {
        why = "no variable name before \"=\"";
        return false;
    }
    std::string_view rest = line.substr(eq + 1);
    if (rest.empty() || rest[0] != '"') {
        why = "the value is not a quoted text";
        return false;
    }
    std::size_t i = 0;
    std::string value;
    if (!readQuoted(rest, i, value, why))
        return false;
    // readQuoted leaves i just past the closing quote, so anything but the end of the line there
    // is surplus text.
    if (i != rest.size()) {
        why = "text after the value's closing quote";
        return false;
    }
    out.name = std::string(line.substr(0, eq));
    out.value = std::move(value);
    return true;
}

bool isContentKeyword(std::string_view keyword)
{
    return formOf(keyword) != nullptr;
}

bool parseContentCommand(std::string_view keyword, std::string_view args, ContentCommand& out,
                         std::string& why)
{
    const Form* form = formOf(keyword);
    if (!form) {
        why = "not a content command";
        return false;
    }
    std::vector<Arg> list;
    if (!splitArgs(args, list, why))
        return false;
    const std::string_view kinds = form->args;
    // The count is settled before the arguments are looked at, which makes list[k] below valid for
    // each letter of the form.
    if (list.size() != kinds.size()) {
        why = std::to_string(list.size()) + " argument(s) where " + std::to_string(kinds.size()) +
              " belong";
        return false;
    }
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (!argFits(kinds[k], list[k])) {
            why = "argument " + std::to_string(k + 1) + " is not " + wanted(kinds[k]);
            return false;
        }
    ContentCommand c;
    c.kind = std::string(keyword);
    // The results can be ignored: argFits has already read these same values as whole numbers.
    readInt(list[0].value, c.x);
    readInt(list[1].value, c.y);
    // The arguments between position and content are kept as text, the rotation included. TEXT
    // 10,20,"F",90,1,1,"A" gives x 10, y 20, rotation 90 and args F, 90, 1, 1.
    for (std::size_t k = 2; k + 1 < kinds.size(); ++k) {
        if (kinds[k] == 'R')
            readInt(list[k].value, c.rotation);
        c.args.push_back(list[k].value);
    }
    // A non-empty variable marks content that runContent must still look up; for quoted text it
    // stays empty.
    const Arg& content = list.back();
    if (content.quoted)
        c.content = content.value;
    else
        c.variable = content.value;
    out = std::move(c);
    return true;
}

} // namespace tk::emu
