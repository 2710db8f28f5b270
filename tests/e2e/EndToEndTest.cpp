// The program end to end under the offscreen platform: the path of
// EndToEndPath.h, walked through the windows as a person walks it.

#include "tests/e2e/EndToEndPath.h"

extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}

namespace tk::test {
namespace {

using EndToEnd = EndToEndPath;

TEST_F(EndToEnd, ALabelIsMadeBoundToACounterAndADatabaseSavedReopenedAndPrintsFiveLabels)
{
    walk();
}

} // namespace
} // namespace tk::test
