/*
 * Runs the printer behind a loopback TCP port or a pseudo-terminal, on one I/O thread that polls,
 * reads, feeds the printer and sends its replies. Replies wait in a queue with a due time, where
 * the fault options can delay, garble, split or join them. Other threads look at the session or
 * change settings under the same mutex, then wake the I/O thread through a pipe when it has to
 * act. Methods whose names end in Locked, and the client read and write steps, expect that mutex
 * to be held. After each input the new labels, errors and downloads are written out and logged
 * once.
 */
#include "tools/printer-emulator/lib/PrinterEmulator.h"

#include "tools/printer-emulator/lib/LabelFiles.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tk::emu {

namespace {

using Clock = std::chrono::steady_clock;

// Reads errno, so it must run before any clean-up call that could change it.
std::string sysError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// Setting the descriptor to -1 makes a second call harmless, which the clean-up paths and the
// destructor rely on.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Secrets sent to the printer are not shown to whoever watches it.
bool isSecretItem(const std::string& item)
{
    return item == "WIFIKEY" || item == "BTKEY";
}

} // namespace

PrinterEmulator::PrinterEmulator(EmulatorOptions options)
    : options_(std::move(options)), printer_(options_.engine)
{
    if (!options_.outDir.empty())
        loadImageWriters();
}

PrinterEmulator::~PrinterEmulator()
{
    // The thread must have ended before its descriptors are closed. For a terminal, its last step
    // has also reset both members that hold the master descriptor, so that one is not closed
    // twice.
    stop();
    closeFd(listenFd_);
    closeFd(clientFd_);
    closeFd(ptyMaster_);
    closeFd(ptySlave_);
    closeFd(wakeFds_[0]);
    closeFd(wakeFds_[1]);
}

// Port 0 lets the system choose a free port. Once this returns true, the socket is listening and
// clients can connect, even if the thread has not yet run.
bool PrinterEmulator::startTcp(uint16_t port, std::string* error)
{
    // A thread that has ended by itself, for instance at its time limit, still counts as started
    // until it is joined.
    if (thread_.joinable()) {
        if (error)
            *error = "already started";
        return false;
    }
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) {
        if (error)
            *error = sysError("socket");
        return false;
    }
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Set before listen(), because accepted connections take their buffer size from the listening
    // socket.
    if (options_.faults.receiveBufferBytes > 0)
        ::setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &options_.faults.receiveBufferBytes,
                     sizeof(int));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // A test printer answers this machine only.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 4) != 0) {
        if (error)
            *error = sysError("bind/listen on 127.0.0.1");
        closeFd(listenFd_);
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    // Read back from the socket, so this is the real port even when 0 was asked for.
    port_ = ntohs(addr.sin_port);
    // Both ends are non-blocking: the I/O thread can drain the pipe until it is empty, and a waker
    // never hangs on a full one.
    if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error)
            *error = sysError("pipe");
        closeFd(listenFd_);
        return false;
    }
    // Set before the thread starts, so that it cannot overwrite the false the thread stores when
    // it ends.
    running_ = true;
    thread_ = std::thread(&PrinterEmulator::run, this);
    return true;
}

bool PrinterEmulator::startPty(std::string* error)
{
    if (thread_.joinable()) {
        if (error)
            *error = "already started";
        return false;
    }
    ptyMaster_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[256] = {};
    if (ptyMaster_ < 0 || ::grantpt(ptyMaster_) != 0 || ::unlockpt(ptyMaster_) != 0 ||
        ::ptsname_r(ptyMaster_, name, sizeof name) != 0) {
        if (error)
            *error = sysError("posix_openpt");
        closeFd(ptyMaster_);
        return false;
    }
    // The printer keeps the far end open itself, so the terminal survives the
    // program closing and reopening its port, and sets it raw: bitmap bytes
    // such as CR, LF, XON and XOFF must pass unchanged.
    ptySlave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (ptySlave_ < 0 || ::tcgetattr(ptySlave_, &tio) != 0) {
        if (error)
            *error = sysError("open pty");
        closeFd(ptySlave_);
        closeFd(ptyMaster_);
        return false;
    }
    ::cfmakeraw(&tio);
    ::tcsetattr(ptySlave_, TCSANOW, &tio);
    ::fcntl(ptyMaster_, F_SETFL, ::fcntl(ptyMaster_, F_GETFL) | O_NONBLOCK);
    if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error)
            *error = sysError("pipe");
        closeFd(ptySlave_);
        closeFd(ptyMaster_);
        return false;
    }
    ptyPath_ = name;
    pty_ = true;
    // The terminal counts as a client connected from the start, so nothing is ever accepted. Both
    // members now hold the same descriptor, which closeClientLocked() has to respect.
    clientFd_ = ptyMaster_;
    // The limit is optional, so 0 differs from unset: it means that not even the first byte is
    // read.
    stalled_ = options_.faults.stallAfterBytes && *options_.faults.stallAfterBytes == 0;
    {
        std::lock_guard lock(mutex_);
        printer_.countConnection();
    }
    running_ = true;
    thread_ = std::thread(&PrinterEmulator::run, this);
    return true;
}

void PrinterEmulator::stop()
{
    // The flag goes first, so that the thread sees it when the wake-up arrives. Without the
    // wake-up it could sit in poll() for up to a second.
    stop_ = true;
    wake();
    if (thread_.joinable())
        thread_.join();
}

void PrinterEmulator::wake()
{
    // Does nothing before a start has made the pipe. A failed write can be ignored: if the pipe is
    // full, a wake-up is already pending.
    if (wakeFds_[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] auto n = ::write(wakeFds_[1], &c, 1);
    }
}

// Returns a copy made under the lock, so the caller can study it while the printer goes on
// working.
Session PrinterEmulator::session() const
{
    std::lock_guard lock(mutex_);
    return printer_.session();
}

// The condition is tested before the first wait and again after each notification. It runs with
// the mutex held, so it should be short and use only the session passed to it. The result is false
// if it still does not hold at the timeout.
bool PrinterEmulator::waitFor(const std::function<bool(const Session&)>& done,
                              std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(printer_.session()); });
}

bool PrinterEmulator::waitForLabels(std::size_t n, std::chrono::milliseconds timeout)
{
    // Compares the running total, not the labels still kept, so forgotten labels count as well.
    return waitFor([n](const Session& s) { return s.labelsPrinted >= n; }, timeout);
}

void PrinterEmulator::setStatus(uint32_t status)
{
    {
        std::lock_guard lock(mutex_);
        printer_.setStatus(status);
        takeRepliesLocked();
    }
    // The thread may be in poll() without asking for writability. Waking it makes it notice the
    // status frame just queued.
    wake();
}

void PrinterEmulator::setFaults(const FaultOptions& faults)
{
    {
        std::lock_guard lock(mutex_);
        options_.faults = faults;
        // Worked out again from the bytes already read: after 500 bytes a new limit of 400 stops
        // reading at once, while 1000 lets 500 more in.
        stalled_ = faults.stallAfterBytes && connBytes_ >= *faults.stallAfterBytes;
    }
    wake();
}

void PrinterEmulator::resumeReading()
{
    {
        std::lock_guard lock(mutex_);
        // The limit has to go too, otherwise readClient() would still allow 0 bytes.
        options_.faults.stallAfterBytes.reset();
        stalled_ = false;
    }
    wake();
}

void PrinterEmulator::setReport(int code, std::string payload)
{
    std::lock_guard lock(mutex_);
    printer_.options().reports[code] = std::move(payload);
}

void PrinterEmulator::takeRepliesLocked()
{
    // Frames are taken from the printer even when they will not be sent. Those made while silent
    // or without a client are dropped, and do not turn up later on another connection.
    std::vector<std::string> frames = printer_.takeReplies();
    const FaultOptions& f = options_.faults;
    if (f.silent || clientFd_ < 0)
        return;
    const auto due = Clock::now() + std::chrono::milliseconds(f.replyDelayMs);
    for (std::string& frame : frames) {
        // The frame keeps its length and only its content is replaced; the second byte, for
        // example, becomes 0x30 + 7 = 0x37.
        if (f.garbageReplies)
            for (std::size_t i = 0; i < frame.size(); ++i)
                frame[i] = static_cast<char>(0x30 + (i * 7) % 40); // digits and letters, no '{'
        // Added after the garbling, so the junk itself stays as given: three bytes are 00 A5 00.
        if (f.garbageBeforeReplies > 0) {
            std::string junk;
            for (std::size_t i = 0; i < f.garbageBeforeReplies; ++i)
                junk += static_cast<char>(i % 2 ? 0xA5 : 0x00);
            frame = junk + frame;
        }
        out_.push_back({std::move(frame), due});
    }
    changed_.notify_all();
}

void PrinterEmulator::closeClientLocked()
{
    if (clientFd_ < 0)
        return;
    // While draining, the end of the stream has already been reported by readClient(), and must
    // not be reported twice.
    if (!draining_) {
        printer_.endOfStream();
        afterInputLocked();
    }
    draining_ = false;
    // Replies not yet sent belong to this connection and are dropped with it, along with the
    // offset into the first one.
    out_.clear();
    outOffset_ = 0;
    if (pty_) {
        // Closed through one member only. The other holds the same number, which the system may
        // hand out again, so it is just reset.
        closeFd(ptyMaster_);
        clientFd_ = -1;
    } else {
        closeFd(clientFd_);
    }
    connBytes_ = 0;
    stalled_ = false;
    changed_.notify_all();
}

// Each kind of record has a counter of entries already handled, which is why calling this after
// every read logs nothing twice.
void PrinterEmulator::afterInputLocked()
{
    takeRepliesLocked();
    const Session& s = printer_.session();
    auto say = [&](const std::string& line) {
        if (options_.log)
            options_.log(line);
    };
    // Labels still kept are the last ones printed; those not yet written out
    // are among them, because labels are only dropped once written.
    const std::size_t firstKept = s.labelsPrinted - s.labels.size();
    for (; labelsDone_ < s.labelsPrinted; ++labelsDone_) {
        // With 10 labels printed and 3 kept, the first kept one is number 7 counted from 0, so
        // label 8 is found at index 1.
        const PrintedLabel& l = s.labels[labelsDone_ - firstKept];
        std::string msg =
            "label " + std::to_string(labelsDone_ + 1) + ": " + std::to_string(l.image.width()) +
            " x " + std::to_string(l.image.height()) + " dots, " + std::to_string(l.bands.size()) +
            " band(s), PRINT " + std::to_string(l.sets) + "," + std::to_string(l.copies);
        if (!options_.outDir.empty()) {
            std::string err;
            if (writeLabelFiles(options_.outDir, static_cast<int>(labelsDone_ + 1), l, &err))
                msg += " -> written";
            else
                msg += " -> " + err;
        }
        say(msg);
    }
    // Must follow the loop above: a label dropped before its turn would be neither written nor
    // logged, and the index would be wrong.
    if (options_.keepLabels)
        printer_.forgetLabels(*options_.keepLabels);
    for (; errorsDone_ < s.errors.size(); ++errorsDone_)
        say("protocol error at byte " + std::to_string(s.errors[errorsDone_].offset) + ": " +
            s.errors[errorsDone_].message);
    for (; unknownDone_ < s.unknownCommands.size(); ++unknownDone_)
        say("unknown command: " + s.unknownCommands[unknownDone_].substr(0, 80));
    for (; paramsDone_ < s.parameters.size(); ++paramsDone_) {
        const ParameterCommand& p = s.parameters[paramsDone_];
        // Secrets are tested first, so their value is masked whatever its form. Binary values are
        // shown as hex to keep the log readable.
        const std::string value = isSecretItem(p.item)       ? std::string("***")
                                  : isBinaryTailItem(p.item) ? hexBytes(p.value)
                                                             : p.value;
        say(p.verb + " " + std::to_string(p.code) + " " + p.item +
            (p.value.empty() ? "" : " " + value));
    }
    for (; deletionsDone_ < s.deletions.size(); ++deletionsDone_)
        say(s.deletions[deletionsDone_]);
    // Downloads are logged once complete (or given up), by name and size.
    while (filesDone_ < s.fileDownloads.size() &&
           (s.fileDownloads[filesDone_].complete || filesDone_ + 1 < s.fileDownloads.size())) {
        // An unfinished download is logged as incomplete once another follows it; the last one
        // waits, as it may still be receiving data.
        const FileDownload& f = s.fileDownloads[filesDone_++];
        say("file download " + (f.kind.empty() ? std::string() : f.kind + " ") + f.name + ", " +
            std::to_string(f.data.size()) + " of " + std::to_string(f.declaredSize) + " bytes" +
            (f.complete ? "" : " (incomplete)"));
    }
    // The list can be shorter than at the last call. Without this, new templates would go unlogged
    // until it outgrew the old count.
    if (templatesDone_ > s.templates.size())
        templatesDone_ = s.templates.size();
    // Stops at the first unfinished template, which is looked at again on the next call.
    while (templatesDone_ < s.templates.size() && s.templates[templatesDone_].complete) {
        const TemplateDownload& t = s.templates[templatesDone_++];
        say("template " + t.name + ", " + std::to_string(t.raw.size()) + " bytes, " +
            std::to_string(t.labels.size()) + " label(s), " + std::to_string(t.commands.size()) +
            " content command(s)");
    }
    changed_.notify_all();
}

PrinterEmulator::ReadResult PrinterEmulator::readClient()
{
    // The smallest bound wins, so a cut or stall falls on the exact byte asked for, not at the end
    // of a large read.
    std::size_t limit = 65536;
    const FaultOptions& f = options_.faults;
    if (f.readChunkBytes > 0)
        limit = std::min(limit, f.readChunkBytes);
    // With a cut after 100 bytes and 70 read, 30 remain. The inner minimum keeps the unsigned
    // subtraction from wrapping when the count is already past the limit.
    if (f.closeAfterBytes > 0)
        limit = std::min(limit, f.closeAfterBytes - std::min(connBytes_, f.closeAfterBytes));
    if (f.stallAfterBytes)
        limit = std::min(limit, *f.stallAfterBytes - std::min(connBytes_, *f.stallAfterBytes));
    // A read of 0 bytes would return 0 and look like the end of the stream.
    if (limit == 0)
        return ReadResult::More;
    uint8_t buf[65536];
    const ssize_t n = ::read(clientFd_, buf, limit);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return ReadResult::More;
    if (n == 0) {
        // The peer has sent all it will; answers still due go out before closing.
        printer_.endOfStream();
        afterInputLocked();
        // From here on nothing more is read, and run() closes the connection once the reply queue
        // is empty.
        draining_ = true;
        return ReadResult::PeerDone;
    }
    if (n < 0)
        return ReadResult::Cut;
    connBytes_ += static_cast<std::size_t>(n);
    // The bytes are fed before the pause is reported, and the replies to both are collected
    // afterwards in one go.
    printer_.feed(Bytes(buf, static_cast<std::size_t>(n)));
    // Nothing more waiting to be read: the sender has stopped for now.
    int waiting = 0;
    if (::ioctl(clientFd_, FIONREAD, &waiting) == 0 && waiting == 0)
        printer_.inputPaused();
    afterInputLocked();
    if (f.readPauseMs > 0)
        nextReadAt_ = Clock::now() + std::chrono::milliseconds(f.readPauseMs);
    if (f.stallAfterBytes && connBytes_ >= *f.stallAfterBytes)
        stalled_ = true;
    // The bytes before the cut have been processed by now, but replies still queued are lost when
    // the caller closes the connection.
    if (f.closeAfterBytes > 0 && connBytes_ >= f.closeAfterBytes)
        return ReadResult::Cut;
    return ReadResult::More;
}

// False means the connection is broken. Frames that are not yet due stay queued, and run() sets
// its timeout by the first one.
bool PrinterEmulator::writeClient()
{
    const FaultOptions& f = options_.faults;
    const auto now = Clock::now();
    while (!out_.empty() && out_.front().due <= now) {
        std::string chunk;
        if (f.coalesceReplies) {
            // Only the first frame can be partly sent, so the offset applies to it alone and the
            // others are added whole.
            chunk = out_.front().bytes.substr(outOffset_);
            for (std::size_t i = 1; i < out_.size() && out_[i].due <= now; ++i)
                chunk += out_[i].bytes;
        } else {
            chunk = out_.front().bytes.substr(outOffset_);
        }
        if (f.splitReplies)
            chunk.resize(std::min<std::size_t>(chunk.size(), 1));
        // send() with MSG_NOSIGNAL keeps a vanished peer from killing the process with SIGPIPE. It
        // works on sockets only, so the terminal gets a plain write().
        const ssize_t n = pty_ ? ::write(clientFd_, chunk.data(), chunk.size())
                               : ::send(clientFd_, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n < 0)
            return errno == EAGAIN || errno == EINTR;
        std::size_t left = static_cast<std::size_t>(n);
        // Spreads the bytes sent over the queued frames. With frames of 5 and 8 bytes, 2 of them
        // sent before and 7 now, the first takes 3 and is removed, and the offset into the second
        // becomes 4.
        while (left > 0 && !out_.empty()) {
            const std::size_t rest = out_.front().bytes.size() - outOffset_;
            if (left >= rest) {
                left -= rest;
                out_.pop_front();
                outOffset_ = 0;
            } else {
                outOffset_ += left;
                left = 0;
            }
        }
        if (f.splitReplies || static_cast<std::size_t>(n) < chunk.size())
            return true; // one write per wake-up: the reader sees the pieces apart
    }
    return true;
}

// Each round picks what to wait for under the lock, polls without it, and takes it again to act.
// Holding it during poll() would block session() and the setters for up to a second.
void PrinterEmulator::run()
{
    const auto started = Clock::now();
    const bool bounded = options_.runSeconds > 0;
    // A run time beyond what the clock counts (or not a number) is no bound
    // worth converting: thirty years is as long as never.
    const double runMs = bounded ? std::min(options_.runSeconds * 1000, 1e12) : 0.0;
    const auto deadline = started + std::chrono::milliseconds(static_cast<long long>(runMs));
    while (!stop_) {
        const auto now = Clock::now();
        if (bounded && now >= deadline)
            break;
        pollfd fds[3];
        int nfds = 0;
        fds[nfds++] = {wakeFds_[0], POLLIN, 0};
        int listenIdx = -1, clientIdx = -1;
        // The added millisecond makes up for the rounding down: with 0.4 ms left the timeout would
        // be 0, and the loop would spin until the deadline.
        long long timeoutMs =
            bounded
                ? std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1
                : 1000;
        timeoutMs = std::min<long long>(timeoutMs, 1000);
        {
            std::lock_guard lock(mutex_);
            // The listener is polled only while there is no client, so one is served at a time and
            // others wait in the system's queue.
            if (!pty_ && clientFd_ < 0 && listenFd_ >= 0) {
                listenIdx = nfds;
                fds[nfds++] = {listenFd_, POLLIN, 0};
            }
            if (clientFd_ >= 0) {
                // Even with no event asked for, poll() reports hang-ups and errors. Input is left
                // out while draining, since a finished peer would keep the socket readable and the
                // loop busy.
                short ev = 0;
                if (!stalled_ && !draining_) {
                    if (now >= nextReadAt_)
                        ev |= POLLIN;
                    else
                        timeoutMs = std::min<long long>(
                            timeoutMs,
                            std::chrono::duration_cast<std::chrono::milliseconds>(nextReadAt_ - now)
                                    .count() +
                                1);
                }
                if (!out_.empty()) {
                    if (out_.front().due <= now)
                        ev |= POLLOUT;
                    else
                        timeoutMs = std::min<long long>(
                            timeoutMs, std::chrono::duration_cast<std::chrono::milliseconds>(
                                           out_.front().due - now)
                                               .count() +
                                           1);
                }
                clientIdx = nfds;
                fds[nfds++] = {clientFd_, ev, 0};
            }
        }
        const int rc = ::poll(fds, static_cast<nfds_t>(nfds), static_cast<int>(timeoutMs));
        // A signal is no reason to stop: the revents fields start at 0, so that round does
        // nothing.
        if (rc < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            // Emptied completely, so several wake-ups cost one round and the next poll() can sleep
            // again.
            while (::read(wakeFds_[0], drain, sizeof drain) > 0) {
            }
        }
        std::lock_guard lock(mutex_);
        if (listenIdx >= 0 && (fds[listenIdx].revents & POLLIN)) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd >= 0) {
                // Without this, TCP could hold back small writes and join them, which would hide
                // the split replies from the reader.
                const int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                clientFd_ = fd;
                connBytes_ = 0;
                stalled_ = options_.faults.stallAfterBytes && *options_.faults.stallAfterBytes == 0;
                printer_.countConnection();
                changed_.notify_all();
            }
        }
        if (clientIdx >= 0 && clientFd_ >= 0) {
            const short re = fds[clientIdx].revents;
            bool alive = true;
            // Input is handled before a hang-up, so bytes still waiting when the peer leaves are
            // read first.
            if (re & POLLIN)
                alive = readClient() != ReadResult::Cut;
            else if (re & (POLLHUP | POLLERR | POLLNVAL))
                alive = pty_; // a terminal's far end is held open here: never a hang-up
            if (alive && (re & POLLOUT))
                alive = writeClient();
            // A peer that has finished sending still gets its delayed replies; the connection ends
            // when the last one is out.
            if (!alive || (draining_ && out_.empty()))
                closeClientLocked();
        }
    }
    // Stop, time limit and poll failure all end here, so unfinished input is still reported and
    // waiting threads are notified.
    std::lock_guard lock(mutex_);
    closeClientLocked();
    closeFd(listenFd_);
    running_ = false;
    changed_.notify_all();
}

} // namespace tk::emu
