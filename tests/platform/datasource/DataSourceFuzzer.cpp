// Sources as a damaged or crafted label file may hold them: any kind, any
// processing settings, any typed-record bytes (formats, counter texts and
// names included). Updating and stepping must stay within every bound.
//
// Input: one byte of kind, then the processing block of the main record (from
// offset 8360), then the start of the typed record; missing bytes are zero.

#include "platform/datasource/DataSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace tk;

namespace {

constexpr std::size_t kProcessingStart = 8360;
constexpr std::size_t kProcessingBytes = 8536 - kProcessingStart;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const bool once = [] {
        DS_SetClock([] { return ds::DateTime{2024, 2, 29, 23, 59, 59}; });
        DS_SetDatabaseFieldReader([](std::int32_t, std::u16string_view field, std::u16string& out) {
            out = std::u16string(field) + std::u16string(field);
            return true;
        });
        return true;
    }();
    (void)once;

    DataSource src;
    src.rec.set(DataSourceRecord::Kind, 7 + data[0] % 10); // 16 is no kind at all
    const std::size_t processing = std::min(size - 1, kProcessingBytes);
    std::memcpy(src.rec.data() + kProcessingStart, data + 1, processing);
    AllocTypedSourceRecord(src);
    const std::size_t rest = size - 1 - processing;
    std::visit(
        [&](auto& r) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                std::memcpy(r.data(), data + 1 + processing, std::min(rest, r.size()));
        },
        src.typed);

    const Handle h = DS_CreateDataSourceManager(u"");
    DataSourceList list{src, src};
    DataSource object;
    object.rec.set(DataSourceRecord::Kind, kSourceObject);
    AllocTypedSourceRecord(object);
    object.typedAs<ObjectSourceRecord>()->set(ObjectSourceRecord::Link, h); // itself
    list.push_back(object);
    DS_SetDataSourceList(h, list);

    char16_t content[2048 + 1];
    content[2048] = u'#';
    for (int step = 0; step < 4; ++step) {
        DS_UpdateContent(h);
        const int n = DS_GetObjectContent(h, content, 2048);
        if (n < 0 || n > 2047 || content[n] != 0 || content[2048] != u'#')
            std::abort();
        DS_ParameterIncrease(h);
    }
    DataSourceList pulled;
    DS_GetTextDataSourceList(h, pulled);
    if (pulled.size() != list.size())
        std::abort();
    DS_ReleaseDataSourceManager(h);

    // The typed bytes read as a format entry.
    std::u16string entry;
    for (std::size_t i = 1; i + 1 < size && entry.size() < 200; i += 2)
        entry.push_back(char16_t(data[i] | data[i + 1] << 8));
    char16_t out[64];
    if (DS_GetDate(entry, out, 64) > 63 || DS_GetTime(entry, out, 64) > 63)
        std::abort();
    return 0;
}
