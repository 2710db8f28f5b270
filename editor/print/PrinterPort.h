#pragma once
// The printer-port library as the print path uses it: the functions bound by
// name from libPrentiq.so, the opening of a label's link by its port kind,
// and the status callback that turns the library's frames into messages.

#include "platform/records/PrintSettingsBlock.h"
#include "portlib/Prentiq.h"

#include <cstdint>
#include <string>

class QObject;

namespace tk::print {

// The port library's functions the print path calls. A null entry means the
// library (or that function) is missing: the operation is then unavailable.
struct PortFunctions
{
    JQX_OpenUsbExFn openUsbEx = nullptr;
    JQX_OpenNetFn openNet = nullptr;
    JQX_OpenComFn openCom = nullptr;
    JQX_SendCmdFn sendCmd = nullptr;
    JQX_SendBufferFn sendBuffer = nullptr;
    JQX_CloseDeviceFn closeDevice = nullptr;
    // Optional: a library without it keeps its callers on a link until the
    // link closes.
    JQX_UnsubscribeFn unsubscribe = nullptr;
    // Optional: a library without it still prints, but a job can then tell
    // neither what the printer has taken nor wait for it.
    JQX_WaitSentFn waitSent = nullptr;

    // Takes every function by name from a library opened with dlopen; false
    // with the first missing name in *error (the optional ones may be missing).
    bool bind(void* library, std::string* error = nullptr);
};

// Commands of the port library's command table the print path sends.
inline constexpr std::int32_t kCmdUsbInterface = 265;
inline constexpr std::int32_t kCmdNetInterface = 266;
inline constexpr std::int32_t kCmdSelfTest = 294;
inline constexpr std::int32_t kCmdOutPaperSensor = 403;

// Opens the link of the block's port kind with the status callback and the
// given user value, and announces the interface on USB and network links.
// The link handle, or 0 when it could not be opened (the library's failure
// values are all turned into 0) or the kind is unknown. A link opened for a
// status receiver's token is left again when that receiver goes.
std::int32_t OpenPrinterConnection(const PortFunctions& port, const PrintSettingsBlock& settings,
                                   std::uintptr_t user);

// The interface text id of a printer status word.
int StatusTextId(std::uint32_t status);
// The status text id of the message the job sends when the printer link
// cannot be opened. Not a printer status: the dialog shows its own text.
inline constexpr int kStatusNoLink = -1;
// Likewise when a label cannot be drawn or turned into dots (a damaged size,
// or a print direction outside 0..7): the job ends rather than print blanks.
inline constexpr int kStatusNoImage = -2;

// The receivers of status frames. A link's user value is a token of this
// table, never a pointer: a frame for a window that has gone is dropped.
// Tokens are registered and removed on the user-interface thread; the
// callback runs on a thread of the port library and only posts. A token is
// removed when its receiver is destroyed (a closed label view), and removing
// it takes its status callback off every link opened for it.
std::uintptr_t RegisterStatusReceiver(QObject* receiver);
void UnregisterStatusReceiver(std::uintptr_t token);

// The library's device callback: tick frames become WM_PRINT_TICK and status
// frames WM_PRINTER_STATUS (lParam the text id), posted to the token's receiver.
void PrinterStatusCallback(std::int32_t deviceId, std::uintptr_t user, std::uint32_t codeAndLength,
                           std::int32_t timeoutMs, const void* data);

} // namespace tk::print
