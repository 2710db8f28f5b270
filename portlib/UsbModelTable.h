#pragma once
// Known printer models: resolution and paper width by USB ids or model name.
// The table is a data file (UsbModels.tsv) compiled into the library.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prentiq {

struct UsbModel
{
    std::string model;
    std::string manufacturer;
    int vendorId = -1; // -1: any
    int productId = -1;
    int dpi = 203;
    int paperWidthMm = 0;
};

class UsbModelTable
{
public:
    static constexpr int kDefaultDpi = 203;

    // Rows of the tab-separated text; lines that do not parse are skipped.
    static UsbModelTable parse(std::string_view text);
    static const UsbModelTable& builtIn();

    const UsbModel* find(int vendorId, int productId, std::string_view model) const;
    const UsbModel* findIds(int vendorId, int productId) const;
    const std::vector<UsbModel>& rows() const { return rows_; }

private:
    std::vector<UsbModel> rows_;
};

} // namespace prentiq
