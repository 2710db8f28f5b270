#include "platform/database/TextFileReader.h"

#include "platform/core/TextCodec.h"
#include "platform/database/DbBackend.h"
#include "platform/database/DbText.h"
#include "platform/database/FileAccess.h"

#include <algorithm>

namespace tk::db {

TextFormat textFormatFromDelimiter(std::u16string_view stored)
{
    TextFormat f;
    if (stored == u",\"" || stored == u"\",") {
        f.delimiter = u",";
        f.quoted = true;
    } else if (stored == u",") {
        f.delimiter = u",";
        f.quoted = false;
    } else {
        f.delimiter = std::u16string(stored);
        // A delimiter that holds the quote itself leaves no room for quoting.
        f.quoted = stored.find(u'"') == std::u16string_view::npos;
    }
    return f;
}

namespace {

bool isGb18030Lead(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool isGb18030Digit(unsigned char c)
{
    return c >= 0x30 && c <= 0x39;
}

// Whether the bytes are whole GB18030 characters: ASCII, a lead and a trail
// (0x40-0x7E, 0x80-0xFE), or a lead, a digit, a lead and a digit.
bool isWholeGb18030(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (!isGb18030Lead(c) || i + 1 >= bytes.size())
            return false;
        const auto t = static_cast<unsigned char>(bytes[i + 1]);
        if ((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFE)) {
            i += 2;
        } else if (isGb18030Digit(t) && i + 3 < bytes.size() &&
                   isGb18030Lead(static_cast<unsigned char>(bytes[i + 2])) &&
                   isGb18030Digit(static_cast<unsigned char>(bytes[i + 3]))) {
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

// Valid UTF-8 without a mark that is read in the ANSI code page: it holds
// characters beyond ASCII, and each of its multi-byte sequences is whole
// GB18030 characters. Chinese text in UTF-8 is made of three-byte sequences,
// which no GB18030 text spells alike (its characters take two or four bytes);
// a GB18030 character with a lead of 0xC2-0xDF and a trail of 0x80-0xBF
// ("什么", "一些") is also a two-byte UTF-8 sequence, and for our files
// GB18030 is the likelier reading of it.
bool readsAsGb18030(std::string_view utf8)
{
    bool beyondAscii = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (len > 1) {
            if (!isWholeGb18030(utf8.substr(i, len)))
                return false;
            beyondAscii = true;
        }
        i += len;
    }
    return beyondAscii;
}

} // namespace

std::u16string decodeTextBytes(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return tk::Utf8ToUtf16(bytes.substr(3));
    if (bytes.size() >= 2 &&
        (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        std::u16string out;
        out.reserve(bytes.size() / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            out.push_back(little ? char16_t(a | b << 8) : char16_t(a << 8 | b));
        }
        return out;
    }
    if (tk::IsValidUtf8(bytes) && !readsAsGb18030(bytes))
        return tk::Utf8ToUtf16(bytes);
    return AnsiToWide(bytes);
}

bool parseDelimited(std::u16string_view s, const TextFormat& format, std::size_t maxCells,
                    std::vector<std::vector<std::u16string>>& out)
{
    const std::u16string& d = format.delimiter;
    std::size_t cells = 0;
    std::size_t i = 0;
    const std::size_t n = s.size();
    std::vector<std::u16string> record;
    std::u16string field;
    // Whether the record's only field so far was written in quotes: "" alone
    // on a line is a record with one empty field, not a blank line.
    bool quotedField = false;
    auto atDelimiter = [&](std::size_t k) { return !d.empty() && s.compare(k, d.size(), d) == 0; };
    auto endRecord = [&]() {
        record.push_back(std::move(field));
        field.clear();
        // A blank line is no record.
        if (!(record.size() == 1 && record[0].empty() && !quotedField))
            out.push_back(std::move(record));
        record.clear();
    };
    while (i < n) {
        // At the start of a field.
        quotedField = format.quoted && s[i] == u'"';
        if (quotedField) {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    if (i + 1 < n && s[i + 1] == u'"') {
                        field.push_back(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(s[i++]);
            }
            // Text after the closing quote belongs to the field, as spreadsheet
            // programs read it.
        }
        bool delimited = false;
        while (i < n) {
            if (atDelimiter(i)) {
                i += d.size();
                delimited = true;
                break;
            }
            if (s[i] == u'\r' || s[i] == u'\n') {
                i += (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') ? 2 : 1;
                break;
            }
            field.push_back(s[i++]);
        }
        if (++cells > maxCells)
            return false;
        if (delimited) {
            record.push_back(std::move(field));
            field.clear();
        } else {
            endRecord();
        }
    }
    // Text that ends right after a delimiter: the record's last field is empty.
    if (!record.empty())
        endRecord();
    return true;
}

namespace {

class TextFileBackend final : public Backend
{
public:
    TextFileBackend(std::string path, TextFormat format, bool header, ReadLimits limits)
        : path_(std::move(path)), format_(std::move(format)), header_(header), limits_(limits)
    {
    }

    std::vector<TableInfo> tables() override
    {
        const std::size_t slash = path_.find_last_of('/');
        return {
            TableInfo{tk::Utf8ToUtf16(slash == std::string::npos ? path_ : path_.substr(slash + 1)),
                      u"TEXT"}};
    }

    bool readTable(const std::u16string&, TableData& out, std::u16string& error) override
    {
        if (format_.delimiter.empty()) {
            error = u"不支持固定宽度的文本文件，请选择分隔符";
            return false;
        }
        std::string bytes;
        if (!readRegularFile(path_, limits_.maxTextBytes, bytes, error))
            return false;
        std::vector<std::vector<std::u16string>> records;
        if (!parseDelimited(decodeTextBytes(bytes), format_, limits_.maxCells, records)) {
            error = u"文本文件太大，无法读取";
            return false;
        }
        out = TableData{};
        std::size_t width = 0;
        for (const auto& r : records)
            width = std::max(width, r.size());
        // Every record is padded to the widest one, so the cells held are
        // records x width, not the fields the file spells out.
        if (width > 0 && records.size() > limits_.maxCells / width) {
            error = u"文本文件太大，无法读取";
            return false;
        }
        std::size_t first = 0;
        if (header_ && !records.empty()) {
            out.fields = records[0];
            first = 1;
        }
        out.fields.resize(width);
        nameFields(out.fields);
        for (std::size_t k = first; k < records.size(); ++k) {
            records[k].resize(width);
            out.rows.push_back(std::move(records[k]));
        }
        return true;
    }

private:
    std::string path_;
    TextFormat format_;
    bool header_;
    ReadLimits limits_;
};

} // namespace

std::unique_ptr<Backend> openTextFile(const std::string& path, std::u16string delimiter,
                                      bool header, const ReadLimits& limits, std::u16string& error)
{
    if (!checkRegularFile(path, limits.maxTextBytes, error))
        return nullptr;
    return std::make_unique<TextFileBackend>(path, textFormatFromDelimiter(delimiter), header,
                                             limits);
}

} // namespace tk::db
