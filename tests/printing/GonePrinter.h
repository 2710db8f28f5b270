#pragma once
// A loopback port where a test printer listened a moment ago and none
// listens now: what a network printer that was switched off leaves.
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tk::test {

inline void portOfAGonePrinter(std::uint16_t& port)
{
    emu::PrinterEmulator gone;
    ASSERT_TRUE(gone.startTcp(0));
    port = gone.port();
    gone.stop();
}

} // namespace tk::test
