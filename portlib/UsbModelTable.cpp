#include "portlib/UsbModelTable.h"

#include <charconv>

namespace prentiq {

extern const char* const kUsbModelsTsv; // generated from UsbModels.tsv

namespace {

std::vector<std::string_view> split(std::string_view line, char sep)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = line.find(sep, start);
        out.push_back(line.substr(start, p == std::string_view::npos ? p : p - start));
        if (p == std::string_view::npos)
            return out;
        start = p + 1;
    }
}

bool parseInt(std::string_view s, int base, int& v)
{
    if (s.empty())
        return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

UsbModelTable UsbModelTable::parse(std::string_view text)
{
    UsbModelTable t;
    for (std::string_view line : split(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        const auto f = split(line, '\t');
        if (f.size() != 6 || f[0].empty())
            continue;
        UsbModel m;
        m.model = std::string(f[0]);
        m.manufacturer = std::string(f[1]);
        if ((f[2] != "-" && !parseInt(f[2], 16, m.vendorId)) ||
            (f[3] != "-" && !parseInt(f[3], 16, m.productId)) || !parseInt(f[4], 10, m.dpi) ||
            !parseInt(f[5], 10, m.paperWidthMm) || m.dpi <= 0 || m.paperWidthMm < 0)
            continue;
        t.rows_.push_back(std::move(m));
    }
    return t;
}

const UsbModelTable& UsbModelTable::builtIn()
{
    static const UsbModelTable table = parse(kUsbModelsTsv);
    return table;
}

const UsbModel* UsbModelTable::findIds(int vendorId, int productId) const
{
    for (const UsbModel& m : rows_)
        if (m.vendorId >= 0 && m.vendorId == vendorId && m.productId == productId)
            return &m;
    return nullptr;
}

const UsbModel* UsbModelTable::find(int vendorId, int productId, std::string_view model) const
{
    if (const UsbModel* m = findIds(vendorId, productId))
        return m;
    if (model.empty())
        return nullptr;
    for (const UsbModel& m : rows_)
        if (m.vendorId < 0 && m.model == model)
            return &m;
    return nullptr;
}

} // namespace prentiq
