/*
 * Runs a reader's work in a child process and turns its answer into either a Decoder placed just
 * past the status or a message for the user; the caller decodes the rest between ask and done.
 */
#include "platform/database/ChildAnswer.h"

#include "platform/database/IsolatedRun.h"

namespace tk::db::answer {

namespace {

// Long enough for the largest table or sheet a library reads in one go.
constexpr int kTimeoutMs = 60000;

} // namespace

bool ChildReader::ask(const std::function<void(std::string& out)>& work, std::size_t maxBytes,
                      std::size_t maxMemoryBytes, std::u16string_view name, Decoder& in,
                      std::u16string& error) const
{
    std::string bytes;
    std::uint8_t status = 0;
    if (runIsolated(work, maxBytes, kTimeoutMs, maxMemoryBytes, bytes)) {
        in = Decoder(std::move(bytes));
        if (in.u8(status) && status == 0)
            return true;
    }
    error = damaged_;
    // A child that failed or sent nothing leaves status at 0, so no text matches and the damaged
    // message stands.
    for (const StatusText& t : texts_) {
        if (t.status == status && status != 0) {
            error = t.text;
            if (t.named)
                error += name;
        }
    }
    return false;
}

bool ChildReader::done(bool ok, const Decoder& in, std::u16string& error) const
{
    if (ok && in.atEnd())
        return true;
    error = damaged_;
    return false;
}

} // namespace tk::db::answer
