/*
 * Turns an Excel workbook kept as a zip archive of XML parts into tables. Opening one, from a path
 * or a buffer, wraps the zip handle in a backend whose load() reads the sheet list, the shared
 * strings and the cell styles once. Those lists then stay in memory, while a sheet's own part is
 * unpacked and parsed anew on each readTable(). Cells refer to strings and styles by position, so
 * load() must have succeeded before a table is read. The collected cells go to sheetToTable(),
 * which shapes them into fields and rows.
 */
#include "platform/database/XlsxReader.h"

#include "platform/database/DbText.h"
#include "platform/database/SheetTable.h"

#include <pugixml.hpp>
#include <zip.h>

#include <charconv>
#include <cstring>
#include <map>

namespace tk::db {

namespace {

// The local name of an element or attribute: generators differ in the
// namespace prefixes they write.
std::string_view localName(const char* name)
{
    // With no colon the whole name is returned, so "x:sheet" and "sheet" both give "sheet". The
    // view points into the caller's string and lasts only as long as that does.
    std::string_view n(name);
    const std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// First child element with this local name, or a null node. A null node has no children and empty
// attributes, so calls can be nested without checks: a missing parent just gives an empty loop
// further on.
pugi::xml_node child(pugi::xml_node node, std::string_view name)
{
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element && localName(c.name()) == name)
            return c;
    return {};
}

// The text of every "t" below the node, leaving out phonetic runs. Walked
// without recursion: a damaged part may nest elements without end.
void collectText(pugi::xml_node node, std::string& out)
{
    pugi::xml_node c = node.first_child();
    while (c) {
        bool descend = false;
        if (c.type() == pugi::node_element) {
            const std::string_view n = localName(c.name());
            if (n == "t")
                out += c.text().get();
            else if (n != "rPh")
                descend = bool(c.first_child());
        }
        // Only elements other than "t" and "rPh" are entered, so a "t" is taken once and phonetic
        // text is passed over whole. Two runs holding "ab" and "cd" give "abcd", in document
        // order.
        if (descend) {
            c = c.first_child();
            continue;
        }
        // Climbs until some ancestor has a next sibling. Reaching the start node means the subtree
        // is done; the test against it keeps the walk from running on into the siblings of that
        // node.
        while (c != node && !c.next_sibling())
            c = c.parent();
        if (c == node)
            break;
        c = c.next_sibling();
    }
}

// True only when the whole text is one number that fits a double. from_chars ignores the locale,
// so "." is the decimal point everywhere; it skips no leading blanks itself, hence the loop before
// it.
bool parseNumber(const char* text, double& out)
{
    const char* end = text + std::strlen(text);
    while (text < end && *text == ' ')
        ++text;
    const auto r = std::from_chars(text, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// "B3" to row 2, column 1; false when it is not a cell reference in range.
bool parseCellRef(std::string_view ref, std::uint32_t& row, std::uint32_t& col)
{
    std::size_t i = 0;
    std::uint32_t c = 0;
    // Letters are base 26 with A as 1, not 0: "AA" is 1 * 26 + 1 = 27, column index 26. The caps
    // of three letters and seven digits keep both sums far from overflow; a longer run leaves
    // characters over and fails the length test below.
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3)
        c = c * 26 + std::uint32_t(ref[i++] - 'A' + 1);
    std::uint32_t r = 0;
    std::size_t digits = 0;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && digits < 7) {
        r = r * 10 + std::uint32_t(ref[i++] - '0');
        ++digits;
    }
    // The limits are those of an .xlsx sheet, whose last cell is "XFD1048576". row and col are
    // written only on success, so a refused reference leaves the caller's values alone.
    if (i != ref.size() || c == 0 || r == 0 || c > 16384 || r > 1048576)
        return false;
    row = r - 1;
    col = c - 1;
    return true;
}

// Owns the zip handle from construction on and discards it at the end, as nothing is ever written
// back. Copying is disabled because two owners would discard the same handle.
class XlsxBackend final : public Backend
{
public:
    XlsxBackend(zip_t* zip, ReadLimits limits) : zip_(zip), limits_(limits) {}
    ~XlsxBackend() override { zip_discard(zip_); }
    XlsxBackend(const XlsxBackend&) = delete;
    XlsxBackend& operator=(const XlsxBackend&) = delete;

    bool load(std::u16string& error)
    {
        pugi::xml_document workbook, rels;
        if (!readXml("xl/workbook.xml", workbook, error) ||
            !readXml("xl/_rels/workbook.xml.rels", rels, error))
            return false;
        // Relationship id to part name. Targets are relative to "xl/" unless they start with a
        // slash, while archive entries have no leading slash: "worksheets/sheet1.xml" and
        // "/xl/worksheets/sheet1.xml" both become "xl/worksheets/sheet1.xml".
        std::map<std::string, std::string> targets;
        for (pugi::xml_node r : child(rels, "Relationships").children()) {
            if (r.type() != pugi::node_element || localName(r.name()) != "Relationship")
                continue;
            std::string target = r.attribute("Target").value();
            if (!target.empty() && target[0] == '/')
                target = target.substr(1);
            else
                target = "xl/" + target;
            targets[r.attribute("Id").value()] = target;
        }
        pugi::xml_node wb = child(workbook, "workbook");
        const std::string_view date1904 = child(wb, "workbookPr").attribute("date1904").value();
        system1904_ = date1904 == "1" || date1904 == "true";
        for (pugi::xml_node s : child(wb, "sheets").children()) {
            if (s.type() != pugi::node_element || localName(s.name()) != "sheet")
                continue;
            // The relationship id is usually written "r:id", but the prefix may differ, so it is
            // found by local name. A sheet whose id has no relationship is left out of the list.
            std::string id;
            for (pugi::xml_attribute a : s.attributes())
                if (localName(a.name()) == "id" && std::string_view(a.name()) != "sheetId")
                    id = a.value();
            const auto t = targets.find(id);
            if (t == targets.end())
                continue;
            sheets_.push_back(tk::Utf8ToUtf16(s.attribute("name").value()));
            parts_.push_back(t->second);
        }
        return loadStrings(error) && loadStyles(error);
    }

    std::vector<TableInfo> tables() override { return sheetTables(sheets_); }

    bool readTable(const std::u16string& name, TableData& out, std::u16string& error) override
    {
        std::size_t index = 0;
        if (!selectSheet(sheets_, name, index, error))
            return false;
        pugi::xml_document doc;
        if (!readXml(parts_[index].c_str(), doc, error))
            return false;
        std::vector<SheetCell> cells;
        pugi::xml_node data = child(child(doc, "worksheet"), "sheetData");
        // The "r" attribute is optional on rows and cells; without it an element follows the one
        // before. After "B3" a cell with no reference lands in column index 2, that is C.
        std::uint32_t nextRow = 0;
        for (pugi::xml_node row : data.children()) {
            if (row.type() != pugi::node_element || localName(row.name()) != "row")
                continue;
            std::uint32_t r = nextRow;
            if (pugi::xml_attribute ra = row.attribute("r")) {
                const unsigned long long v = ra.as_ullong();
                if (v < 1 || v > 1048576)
                    continue;
                r = std::uint32_t(v - 1);
            }
            nextRow = r + 1;
            std::uint32_t nextCol = 0;
            for (pugi::xml_node c : row.children()) {
                if (c.type() != pugi::node_element || localName(c.name()) != "c")
                    continue;
                // A cell's own reference overrides the row it is nested in. A malformed one skips
                // the cell and leaves nextCol as it was.
                std::uint32_t cr = r, cc = nextCol;
                if (pugi::xml_attribute ref = c.attribute("r"))
                    if (!parseCellRef(ref.value(), cr, cc))
                        continue;
                if (cc >= 16384)
                    continue;
                // Advanced before the empty-value test, so that an empty cell still takes up its
                // column.
                nextCol = cc + 1;
                std::u16string value = cellValue(c);
                if (value.empty())
                    continue;
                // Tested before the push, so exactly maxCells cells with a value are allowed.
                // Empty cells do not count.
                if (cells.size() >= limits_.maxCells) {
                    error = u"工作表太大，无法读取：" + name;
                    return false;
                }
                cells.push_back({cr, cc, std::move(value)});
            }
        }
        return sheetToTable(cells, limits_.maxCells, out, error);
    }

private:
    // The cell as text, chosen by its "t" attribute; no type, or one not handled here, is tried as
    // a number. An empty result means the caller stores no cell.
    std::u16string cellValue(pugi::xml_node c) const
    {
        const std::string_view type = c.attribute("t").value();
        const char* v = child(c, "v").text().get();
        if (type == "s") {
            // The value is an index into the shared strings. A missing one defaults to the largest
            // integer, which fails the range test like any other index past the end and gives an
            // empty value.
            const unsigned long long i = child(c, "v").text().as_ullong(~0ull);
            return i < strings_.size() ? strings_[i] : std::u16string();
        }
        if (type == "inlineStr") {
            std::string text;
            collectText(child(c, "is"), text);
            return tk::Utf8ToUtf16(text);
        }
        if (type == "str" || type == "e" || type == "d")
            return tk::Utf8ToUtf16(v);
        if (type == "b")
            return std::string_view(v) == "1" ? u"1" : u"0";
        double number;
        // Text that is not wholly a number is kept as it stands rather than dropped.
        if (!*v || !parseNumber(v, number))
            return tk::Utf8ToUtf16(v);
        // A cell without a style uses style 0. If the number cannot be shown as a date, it falls
        // through to the plain number.
        const unsigned long long style = c.attribute("s").as_ullong(0);
        if (style < dateStyles_.size() && dateStyles_[style]) {
            std::u16string date = formatExcelDate(number, system1904_);
            if (!date.empty())
                return date;
        }
        return formatNumber(number);
    }

    bool loadStrings(std::u16string& error)
    {
        // The part is optional: a workbook without shared strings loads with an empty list.
        if (zip_name_locate(zip_, "xl/sharedStrings.xml", 0) < 0)
            return true;
        pugi::xml_document doc;
        if (!readXml("xl/sharedStrings.xml", doc, error))
            return false;
        for (pugi::xml_node si : child(doc, "sst").children()) {
            if (si.type() != pugi::node_element || localName(si.name()) != "si")
                continue;
            std::string text;
            collectText(si, text);
            // Pushed even when the text is empty, since cells count every "si" by position.
            strings_.push_back(tk::Utf8ToUtf16(text));
        }
        return true;
    }

    bool loadStyles(std::u16string& error)
    {
        if (zip_name_locate(zip_, "xl/styles.xml", 0) < 0)
            return true;
        pugi::xml_document doc;
        if (!readXml("xl/styles.xml", doc, error))
            return false;
        pugi::xml_node styles = child(doc, "styleSheet");
        // Custom format codes by id, gathered first because the "xf" entries below refer to them.
        std::map<int, std::u16string> codes;
        for (pugi::xml_node f : child(styles, "numFmts").children())
            if (f.type() == pugi::node_element && localName(f.name()) == "numFmt")
                codes[f.attribute("numFmtId").as_int(-1)] =
                    tk::Utf8ToUtf16(f.attribute("formatCode").value());
        for (pugi::xml_node xf : child(styles, "cellXfs").children()) {
            if (xf.type() != pugi::node_element || localName(xf.name()) != "xf")
                continue;
            const int id = xf.attribute("numFmtId").as_int(0);
            const auto code = codes.find(id);
            // One entry per "xf", date or not, so that a cell's "s" attribute indexes it directly.
            // If the third "xf" names format 164 with code "yyyy-mm-dd", dateStyles_[2] is true
            // and cells with s="2" are shown as dates.
            dateStyles_.push_back(
                isDateFormat(id, code == codes.end() ? std::u16string() : code->second));
        }
        return true;
    }

    // Reads one part of the archive, refusing parts beyond the text limit
    // whatever size the archive claims for them.
    bool readXml(const char* name, pugi::xml_document& doc, std::u16string& error)
    {
        const zip_int64_t index = zip_name_locate(zip_, name, 0);
        if (index < 0) {
            error = u"Excel 工作簿已损坏：缺少 " + ascii(name);
            return false;
        }
        zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!f) {
            error = u"Excel 工作簿已损坏：无法读取 " + ascii(name);
            return false;
        }
        std::string bytes;
        char buf[65536];
        bool ok = true;
        for (;;) {
            const zip_int64_t got = zip_fread(f, buf, sizeof buf);
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            // Counts unpacked bytes before they are appended, so a small entry that inflates
            // enormously is stopped at the limit. The limit applies to each part by itself.
            if (bytes.size() + std::size_t(got) > limits_.maxTextBytes) {
                zip_fclose(f);
                error = u"Excel 工作簿太大，无法读取";
                return false;
            }
            bytes.append(buf, std::size_t(got));
        }
        zip_fclose(f);
        // pugixml expands no document type declarations or outside entities.
        if (!ok || !doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default,
                                    pugi::encoding_auto)) {
            error = u"Excel 工作簿已损坏：无法读取 " + ascii(name);
            return false;
        }
        return true;
    }

    zip_t* zip_;
    ReadLimits limits_;
    bool system1904_ = false;
    // sheets_ and parts_ run in parallel: the index selectSheet() finds by name picks the part to
    // read, so both must be filled together.
    std::vector<std::u16string> sheets_;
    std::vector<std::string> parts_;
    std::vector<std::u16string> strings_;
    std::vector<bool> dateStyles_;
};

std::unique_ptr<Backend> finish(zip_t* zip, const ReadLimits& limits, std::u16string& error)
{
    // The backend takes over the handle before load() runs, so a failed load closes the archive as
    // the backend is destroyed.
    auto backend = std::make_unique<XlsxBackend>(zip, limits);
    if (!backend->load(error))
        return nullptr;
    return backend;
}

} // namespace

bool isDateFormat(int id, const std::u16string& code)
{
    // Built-in formats: 14 to 22 and 45 to 47 everywhere, and the East Asian
    // date formats 27 to 36 and 50 to 58.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) ||
        (id >= 50 && id <= 58))
        return true;
    if (code.empty())
        return false;
    // A format of its own shows a date when a date or time letter stands
    // outside quoted text, escapes and bracketed colours or conditions
    // ("[h]:mm" counts: elapsed time is a time).
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char16_t ch = code[i];
        if (quoted) {
            if (ch == u'"')
                quoted = false;
            continue;
        }
        switch (ch) {
        case u'"':
            quoted = true;
            break;
        case u'\\':
        case u'_':
        case u'*':
            // These three characters each act on the one after them (escape, space of its width,
            // fill), so that character is skipped and a "d" there is no day.
            ++i;
            break;
        case u'[': {
            const std::size_t end = code.find(u']', i);
            if (end == std::u16string::npos)
                return false;
            const std::u16string inner = code.substr(i + 1, end - i - 1);
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" ||
                inner == u"s" || inner == u"ss")
                return true;
            // Resumes after the bracket: in "[Red]0.00" the "d" of the colour is never looked at.
            i = end;
            break;
        }
        case u';':
            // Only the first section decides.
            return false;
        default: {
            const char16_t lower = (ch >= u'A' && ch <= u'Z') ? char16_t(ch + 32) : ch;
            if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's')
                return true;
            if (lower == u'e' || lower == u'g' || lower == u'b') {
                // "General" holds none of the letters above; "e" alone is a year
                // in East Asian formats, but also the exponent of "0.0E+00".
                continue;
            }
        }
        }
    }
    return false;
}

std::unique_ptr<Backend> openXlsx(const std::string& path, const ReadLimits& limits,
                                  std::u16string& error)
{
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        error = u"无法打开 Excel 工作簿";
        return nullptr;
    }
    return finish(zip, limits, error);
}

// The zero passed to libzip leaves the buffer with the caller, uncopied. Sheets are unpacked only
// when read, so data must stay valid and unchanged for as long as the returned backend lives.
std::unique_ptr<Backend> openXlsxBuffer(const void* data, std::size_t size,
                                        const ReadLimits& limits, std::u16string& error)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &ze);
    if (!src) {
        zip_error_fini(&ze);
        error = u"无法打开 Excel 工作簿";
        return nullptr;
    }
    zip_t* zip = zip_open_from_source(src, ZIP_RDONLY, &ze);
    zip_error_fini(&ze);
    if (!zip) {
        // A successful open takes over the source; only after a failed one is it still ours to
        // free.
        zip_source_free(src);
        error = u"无法打开 Excel 工作簿";
        return nullptr;
    }
    return finish(zip, limits, error);
}

} // namespace tk::db
