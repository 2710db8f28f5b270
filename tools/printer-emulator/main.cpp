// printer-emulator: the test printer as a program, to run beside Tarnwick by hand.
//   printer-emulator --port N --out DIR [--pty] [--dpi D] [--seconds S] [fault options]
// Writes one PNG and one JSON file per printed label into DIR and tells what it
// receives on standard output.

#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace {

// Turns the command line into emulator options, starts one emulated printer on a TCP port or a
// pseudo-terminal, and waits until a signal arrives or the printer stops running. Options are
// parsed and checked first, then the output directory is made and the signal handlers are set, and
// only then does the printer start. The handlers share nothing with the main loop but two atomic
// flags, which the loop polls. Exit code 2 means a bad command line, 1 a failure to set up or
// start, and 0 a normal end or a call for help.
std::atomic<bool> g_quit{false};
std::atomic<bool> g_resume{false};

// Only sets a flag, since little else is allowed inside a signal handler. The loop in main() does
// the actual stopping.
void onSignal(int)
{
    g_quit = true;
}

// SIGUSR1 ends a stall (--stall-after): the printer reads on.
void onResume(int)
{
    g_resume = true;
}

void usage()
{
    std::fputs(
        "usage: printer-emulator [--port N] [--out DIR] [--pty] [--dpi D] [--paper-width MM]\n"
        "                        [--seconds S] [--absolute] [--status WORD] [--close-after N]\n"
        "                        [--stall-after N] [--slow-read BYTES,MS] [--reply-delay MS]\n"
        "                        [--garbage N] [--garbage-replies] [--silent] [--split-replies]\n"
        "                        [--download-buffer N] [--no-ticks]\n"
        "  --port N     TCP port on 127.0.0.1 (0, the default, picks a free one)\n"
        "  --pty        a pseudo-terminal instead of TCP, for serial tests\n"
        "  --seconds S  stop after S seconds (default: until interrupted)\n"
        "  --stall-after N  stop reading after N bytes of a connection, until the\n"
        "               signal SIGUSR1 (kill -USR1 PID) resumes reading for good\n",
        stderr);
}

// Succeeds only if the whole text is one number that fits T: "12" passes, while "", "12x", "+5"
// and " 5" fail, as does "-1" for an unsigned T. On failure, callers must not rely on `out` having
// been set.
template <typename T> bool number(const char* text, T& out)
{
    const std::string_view s(text);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

int main(int argc, char** argv)
{
    tk::emu::EmulatorOptions opt;
    opt.runSeconds = 0;
    // Nothing here reads a label once it is written out and logged, so none
    // is held in memory: a long run stays as small as a short one.
    opt.keepLabels = 0;
    unsigned port = 0;
    bool pty = false;
    uint32_t status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        // Reads the argument after the current option and steps past it. `i` moves only on
        // success, so the error message still names the option itself.
        auto value = [&](auto& out) {
            if (i + 1 >= argc || !number(argv[i + 1], out)) {
                std::fprintf(stderr, "printer-emulator: %s needs a number\n", argv[i]);
                std::exit(2);
            }
            ++i;
        };
        if (a == "--port") {
            value(port);
            // Checked while the value is still wide: the later cast to uint16_t would turn 70000
            // into 4464 without a word.
            if (port > 65535) {
                std::fputs("printer-emulator: --port must be 0 to 65535\n", stderr);
                return 2;
            }
        } else if (a == "--out" && i + 1 < argc) {
            // The bounds test is part of the condition, so a trailing --out with no directory
            // falls through to the unknown option branch.
            opt.outDir = argv[++i];
        } else if (a == "--pty") {
            pty = true;
        } else if (a == "--dpi") {
            value(opt.engine.model.dpi);
        } else if (a == "--paper-width") {
            value(opt.engine.model.paperWidthMm);
        } else if (a == "--seconds") {
            value(opt.runSeconds);
        } else if (a == "--absolute") {
            opt.engine.placement = tk::emu::Placement::Absolute;
        } else if (a == "--status") {
            value(status);
        } else if (a == "--close-after") {
            value(opt.faults.closeAfterBytes);
        } else if (a == "--stall-after") {
            // Parsed into a plain number first because the target can also be unset. An explicit 0
            // therefore still counts as a given limit.
            std::size_t n = 0;
            value(n);
            opt.faults.stallAfterBytes = n;
        } else if (a == "--slow-read" && i + 1 < argc) {
            // "512,20" gives chunks of 512 bytes and a pause of 20 ms. The split is at the first
            // comma, so "512,20,5" fails on its second half, "20,5".
            const std::string v(argv[++i]);
            const auto comma = v.find(',');
            if (comma == std::string::npos ||
                !number(v.substr(0, comma).c_str(), opt.faults.readChunkBytes) ||
                !number(v.substr(comma + 1).c_str(), opt.faults.readPauseMs)) {
                std::fputs("printer-emulator: --slow-read needs BYTES,MS\n", stderr);
                return 2;
            }
        } else if (a == "--reply-delay") {
            value(opt.faults.replyDelayMs);
        } else if (a == "--garbage") {
            value(opt.faults.garbageBeforeReplies);
        } else if (a == "--garbage-replies") {
            opt.faults.garbageReplies = true;
        } else if (a == "--silent") {
            opt.faults.silent = true;
        } else if (a == "--split-replies") {
            opt.faults.splitReplies = true;
        } else if (a == "--download-buffer") {
            value(opt.engine.downloadBufferBytes);
        } else if (a == "--no-ticks") {
            opt.engine.ticks = false;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "printer-emulator: unknown option %s\n", argv[i]);
            usage();
            return 2;
        }
    }
    if (opt.engine.model.dpi <= 0 || opt.runSeconds < 0) {
        std::fputs("printer-emulator: --dpi and --seconds must be positive\n", stderr);
        return 2;
    }
    // A directory that already exists is no error here. The error_code overload reports failure
    // through `ec` instead of throwing.
    if (!opt.outDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.outDir, ec);
        if (ec) {
            std::fprintf(stderr, "printer-emulator: cannot create %s: %s\n", opt.outDir.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    // Flushed per line, because standard output is usually block-buffered when it goes to a pipe
    // or file, and a script waiting for a line would not see it in time.
    opt.log = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };

    // Before the printer is up, so that no signal sent once it is can find
    // the default action, which would end the program.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGUSR1, onResume);

    tk::emu::PrinterEmulator emu(opt);
    std::string err;
    const bool ok = pty ? emu.startPty(&err) : emu.startTcp(static_cast<uint16_t>(port), &err);
    if (!ok) {
        std::fprintf(stderr, "printer-emulator: %s\n", err.c_str());
        return 1;
    }
    // Without --status, or with 0, the printer keeps the status it started with.
    if (status != 0)
        emu.setStatus(status);
    // Prints the port the emulator reports, not the one asked for: with --port 0 this line is how
    // the caller learns where to connect.
    if (pty)
        std::printf("pty %s\n", emu.ptyPath().c_str());
    else
        std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(emu.port()));
    if (opt.faults.stallAfterBytes)
        std::printf("reading stalls after %zu byte(s); kill -USR1 %ld resumes it\n",
                    *opt.faults.stallAfterBytes, static_cast<long>(::getpid()));
    std::fflush(stdout);

    // A signal flag is noticed within about 100 ms, the length of one sleep.
    while (!g_quit && emu.running()) {
        // exchange() reads and clears the flag in one step, so a signal landing in between is not
        // lost. Several signals within one round count as one.
        if (g_resume.exchange(false)) {
            emu.resumeReading();
            std::printf("reading resumed\n");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    emu.stop();
    const tk::emu::Session s = emu.session();
    std::printf("%zu label(s), %zu protocol error(s), %zu byte(s) received\n", s.labelsPrinted,
                s.errors.size(), s.bytesReceived);
    return 0;
}
