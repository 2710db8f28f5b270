// Excel 97-2003 workbooks of any bytes: the compound file, the workbook
// stream and the cells of every sheet.

#include "platform/database/DbBackend.h"
#include "tests/platform/database/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // freexl reads the file by its path.
    static tk::test::FuzzInputFile file(".xls");
    std::u16string error;
    tk::test::readEveryTable(
        tk::db::openXls(file.write(data, size), tk::test::fuzzLimits(), error).get());
    return 0;
}
