// Access databases of any bytes: the catalog, the table definitions and the
// rows of every table, with the text in the code page the file records.

#include "platform/database/DbBackend.h"
#include "tests/platform/database/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // libmdb reads the file by its path.
    static tk::test::FuzzInputFile file(".mdb");
    std::u16string error;
    tk::test::readEveryTable(
        tk::db::openAccess(file.write(data, size), tk::test::fuzzLimits(), error).get());
    return 0;
}
