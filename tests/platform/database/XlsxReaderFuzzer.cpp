// Workbooks whose parts are any bytes: the input, split at its zero bytes,
// gives the workbook, its relationships, the first sheet, the shared strings
// and the styles, in that order; they are packed into a valid zip archive,
// so that the XML parts and the cells are reached and not the archive's
// checksums. Parts the input does not reach are left out of the archive.

#include "platform/database/XlsxReader.h"
#include "tests/platform/database/FuzzSupport.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kParts[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                  "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                  "xl/styles.xml"};

// The archive of the parts, stored without compression.
bool packParts(const std::vector<std::string_view>& parts, std::vector<std::uint8_t>& out)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* sink = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_error_fini(&ze);
    if (!sink)
        return false;
    zip_t* zip = zip_open_from_source(sink, ZIP_TRUNCATE, nullptr);
    if (!zip) {
        zip_source_free(sink);
        return false;
    }
    zip_source_keep(sink);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        zip_source_t* src = zip_source_buffer(zip, parts[i].data(), parts[i].size(), 0);
        const zip_int64_t index = src ? zip_file_add(zip, kParts[i], src, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            zip_source_free(src);
            zip_discard(zip);
            zip_source_free(sink);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    bool ok = zip_close(zip) == 0;
    if (!ok)
        zip_discard(zip);
    zip_stat_t st;
    if (ok && zip_source_stat(sink, &st) == 0 && zip_source_open(sink) == 0) {
        out.resize(std::size_t(st.size));
        ok = zip_source_read(sink, out.data(), st.size) == zip_int64_t(st.size);
        zip_source_close(sink);
    } else {
        ok = false;
    }
    zip_source_free(sink);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; parts.size() < std::size(kParts);) {
        const std::size_t end = input.find('\0', start);
        parts.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::vector<std::uint8_t> archive;
    if (!packParts(parts, archive))
        std::abort(); // the packing, not the reader, failed
    std::u16string error;
    tk::test::readEveryTable(
        tk::db::openXlsxBuffer(archive.data(), archive.size(), tk::test::fuzzLimits(), error)
            .get());
    return 0;
}
