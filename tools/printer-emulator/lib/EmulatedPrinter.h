#pragma once
// The printer itself, without any I/O: bytes in, session records and reply
// frames out. The TCP and pseudo-terminal front ends drive one of these.

#include "tools/printer-emulator/lib/Session.h"
#include "tools/printer-emulator/lib/StreamParser.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tk::emu {

struct PrinterModel
{
    int dpi = 203;
    int paperWidthMm = 104;
    std::string name = "EMU-203";
    std::string version = "V1.00";
    std::string vendor = "EMU";
    std::string serial = "EMU00000001";
};

// Where a band goes. Every band is sent at 0,0; Stacked puts each band below
// the rows of the bands before it since the last CLS or PRINT.
enum class Placement { Stacked, Absolute };

enum class Answer { Ok, Error, Silent };

struct EngineOptions
{
    PrinterModel model;
    Placement placement = Placement::Stacked;
    bool ticks = true;               // a tick frame after each PRINT, once RETSTATUS is on
    bool acknowledgeSettings = true; // an "OK" frame with the code of each numbered setting
    Answer fileDownloadAnswer = Answer::Ok;
    Answer templateAnswer = Answer::Ok;
    // This printer's buffer for file data: "NEXT" each time it is full, and
    // when the sender stops with part of it filled (see inputPaused()).
    uint32_t downloadBufferBytes = 1u << 16;
    std::map<int, std::string> reports; // payload of DIAGNOSTIC REPORT <code>, by code
    ParserLimits limits;
    int maxCanvasDots = 16384; // per side
};

class EmulatedPrinter : private StreamSink
{
public:
    explicit EmulatedPrinter(EngineOptions options = {});

    void feed(Bytes bytes);
    // The connection ended: unfinished commands are reported; the printer keeps its setup.
    void endOfStream();
    // All that was sent so far has been read and no more is waiting: the
    // sender has stopped, for instance to wait for an answer. A file download
    // with part of its buffer filled asks for more.
    void inputPaused();

    // Reply frames produced since the last call, in order.
    std::vector<std::string> takeReplies();

    const Session& session() const { return session_; }
    const EngineOptions& options() const { return options_; }
    EngineOptions& options() { return options_; }

    uint32_t status() const { return status_; }
    // A new status: sent at once as a status frame; PRINT is refused while it is not Ready.
    void setStatus(uint32_t status);
    void pushStatusFrame();
    void countConnection() { ++session_.connections; }
    // Drops the oldest printed labels until at most `keep` are left.
    void forgetLabels(std::size_t keep);

private:
    struct PrintState
    {
        SetupState setup;
        MonoImage canvas;
        bool canvasValid = false;
        long long cursor = 0;
        std::vector<BandRecord> bands;
        std::vector<ContentCommand> commands;         // since the last CLS or SIZE
        std::map<std::string, std::string> variables; // NAME="value", by name
    };

    void onSeparators(Bytes raw) override;
    void onLine(std::string_view text, std::size_t offset, Bytes raw) override;
    void onBand(const BandCommand& band, Bytes raw) override;
    void onFileDownload(const FileDownloadHeader& header, Bytes raw) override;
    void onFileData(Bytes data) override;
    void onSkipped(Bytes raw) override;
    void onError(std::size_t offset, std::string message) override;

    void capture(Bytes raw);
    void error(std::size_t offset, std::string message);
    void runLine(std::string_view keyword, std::string_view rest, std::string_view text,
                 std::size_t offset);
    void runAssignment(std::string_view text, std::size_t offset);
    void runContent(std::string_view keyword, std::string_view rest, std::string_view text,
                    std::size_t offset);
    void runDiagnostic(std::string_view rest, std::string_view text, std::size_t offset);
    void answerReport(int code, const std::string& item);
    void print(int sets, int copies, std::size_t offset);
    void ensureCanvas();
    int dotsPerMm() const;
    void reply(std::string frame) { replies_.push_back(std::move(frame)); }

    EngineOptions options_;
    StreamParser parser_;
    Session session_;
    PrintState state_;
    uint32_t status_ = status::Ready;
    bool retStatus_ = false;
    bool bootState_ = false;
    std::map<std::string, std::string> stored_; // DIAGNOSTIC SET values, by item
    std::vector<std::string> replies_;

    // A template being received: its commands run on a copy of the print
    // state, which is put back at EOP, so storing a template prints nothing.
    bool inTemplate_ = false;
    PrintState savedState_;

    // The file download being received.
    bool inFile_ = false;
    uint32_t fileBuffered_ = 0; // bytes taken since the last "NEXT"
};

} // namespace tk::emu
