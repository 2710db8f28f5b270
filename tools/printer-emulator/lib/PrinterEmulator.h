#pragma once
// The test printer on a loopback TCP port or a pseudo-terminal: one I/O
// thread reads what the program sends, runs it through an EmulatedPrinter and
// writes the reply frames back, with faults injected on request.

#include "tools/printer-emulator/lib/EmulatedPrinter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tk::emu {

struct FaultOptions
{
    std::size_t closeAfterBytes = 0; // 0: never; else close once a connection sent this many
    std::optional<std::size_t>
        stallAfterBytes;                  // stop reading after this many bytes of a connection
    std::size_t readChunkBytes = 0;       // 0: as much as is there
    int readPauseMs = 0;                  // pause after each read
    int replyDelayMs = 0;                 // each frame goes out this much later
    std::size_t garbageBeforeReplies = 0; // junk bytes (never "{") before each frame
    bool garbageReplies = false;          // each frame replaced by junk of its length
    bool silent = false;                  // no replies at all
    bool splitReplies = false;            // frames written one byte per write
    bool coalesceReplies = false;         // all frames due written in one write
    int receiveBufferBytes = 0;           // SO_RCVBUF for connections (0: the system's)
};

struct EmulatorOptions
{
    EngineOptions engine;
    FaultOptions faults;
    std::string outDir; // when set: label-NNNN.png and label-NNNN.json per printed label
    // How many printed labels the session keeps, the last ones: the older ones
    // are on disk only (when outDir is set), so a long run holds no more than
    // this many pictures. Not set: every label is kept.
    std::optional<std::size_t> keepLabels;
    double runSeconds = 60; // the printer stops by itself after this; 0: only stop() ends it
    // Told of each thing received (labels, errors, commands), for a person watching.
    // Called on the I/O thread with the printer locked: it must not call back into it.
    std::function<void(const std::string&)> log;
};

class PrinterEmulator
{
public:
    explicit PrinterEmulator(EmulatorOptions options = {});
    ~PrinterEmulator();
    PrinterEmulator(const PrinterEmulator&) = delete;
    PrinterEmulator& operator=(const PrinterEmulator&) = delete;

    // Listens on 127.0.0.1 only; port 0 picks a free port (see port()).
    bool startTcp(uint16_t port, std::string* error = nullptr);
    // A pseudo-terminal in raw mode; the program opens ptyPath() as its serial port.
    bool startPty(std::string* error = nullptr);
    void stop();
    bool running() const { return running_; }

    uint16_t port() const { return port_; }
    std::string ptyPath() const { return ptyPath_; }

    Session session() const;
    bool waitFor(const std::function<bool(const Session&)>& done,
                 std::chrono::milliseconds timeout);
    bool waitForLabels(std::size_t n, std::chrono::milliseconds timeout);

    void setStatus(uint32_t status);
    void setFaults(const FaultOptions& faults);
    void resumeReading();
    void setReport(int code, std::string payload);

private:
    struct Outgoing
    {
        std::string bytes;
        std::chrono::steady_clock::time_point due;
    };

    void run();
    void wake();
    void takeRepliesLocked();
    void closeClientLocked();
    void afterInputLocked();
    enum class ReadResult { More, PeerDone, Cut };
    ReadResult readClient();
    bool writeClient();

    EmulatorOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    EmulatedPrinter printer_;
    std::deque<Outgoing> out_;
    std::size_t outOffset_ = 0; // bytes of out_.front() already written

    int listenFd_ = -1;
    int clientFd_ = -1;
    int ptyMaster_ = -1;
    int ptySlave_ = -1;
    bool pty_ = false;
    int wakeFds_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::string ptyPath_;
    std::size_t connBytes_ = 0;
    bool stalled_ = false;
    bool draining_ = false; // the peer has finished sending: write what is left, then close
    std::chrono::steady_clock::time_point nextReadAt_{};

    // How much of the session has been written out and logged.
    std::size_t labelsDone_ = 0, errorsDone_ = 0, unknownDone_ = 0, paramsDone_ = 0;
    std::size_t filesDone_ = 0, templatesDone_ = 0, deletionsDone_ = 0;

    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

} // namespace tk::emu
