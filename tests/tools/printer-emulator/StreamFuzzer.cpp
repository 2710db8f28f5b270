// Any bytes at all, in any split, fed to the test printer: it must neither
// crash nor run past its limits, and a split must not change what it decides.

#include "tools/printer-emulator/lib/EmulatedPrinter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tk::emu;
    EngineOptions o;
    o.downloadBufferBytes = 7;
    o.maxCanvasDots = 512;
    o.limits.maxFileBytes = 1 << 16;

    EmulatedPrinter whole(o);
    whole.feed(Bytes(data, size));
    whole.endOfStream();

    // The first byte picks a cut; the stream is fed in two pieces there.
    const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
    EmulatedPrinter split(o);
    split.feed(Bytes(data, cut));
    split.feed(Bytes(data + cut, size - cut));
    split.endOfStream();

    if (!(whole.session() == split.session()) || whole.takeReplies() != split.takeReplies())
        std::abort();
    return 0;
}
