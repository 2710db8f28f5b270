#include "editor/print/PrinterPort.h"

#include "platform/win/Message.h"
#include "platform/win/ReceiverTable.h"

#include <QObject>

#include <dlfcn.h>

#include <map>

namespace tk::print {

namespace {

template <class T> bool bindOne(void* lib, T& fn, const char* name, std::string* error)
{
    fn = reinterpret_cast<T>(::dlsym(lib, name));
    if (!fn && error)
        *error = std::string("missing ") + name;
    return fn != nullptr;
}

// The links opened for a token, and how to leave them.
using Links = std::map<std::int32_t, JQX_UnsubscribeFn>;

win::ReceiverTable<Links>& receivers()
{
    static win::ReceiverTable<Links> r;
    return r;
}

} // namespace

bool PortFunctions::bind(void* library, std::string* error)
{
    if (!library) {
        if (error)
            *error = "no library";
        return false;
    }
    if (!(bindOne(library, openUsbEx, "JQX_OpenUsbEx", error) &&
          bindOne(library, openNet, "JQX_OpenNet", error) &&
          bindOne(library, openCom, "JQX_OpenCom", error) &&
          bindOne(library, sendCmd, "JQX_SendCmd", error) &&
          bindOne(library, sendBuffer, "JQX_SendBuffer", error) &&
          bindOne(library, closeDevice, "JQX_CloseDevice", error)))
        return false;
    bindOne(library, unsubscribe, "JQX_Unsubscribe", nullptr); // optional
    bindOne(library, waitSent, "JQX_WaitSent", nullptr);       // optional
    return true;
}

std::int32_t OpenPrinterConnection(const PortFunctions& port, const PrintSettingsBlock& settings,
                                   std::uintptr_t user)
{
    std::int32_t link = 0;
    switch (settings.get(PrintSettingsBlock::PortKind)) {
    case PortUsb: {
        if (!port.openUsbEx)
            return 0;
        const std::u16string path = settings.get(PrintSettingsBlock::UsbDevicePath);
        link = port.openUsbEx(user, path.c_str(), &PrinterStatusCallback);
        if (link > 0 && port.sendCmd)
            port.sendCmd(link, 0, kCmdUsbInterface, "", 0);
        break;
    }
    case PortNetwork:
        if (!port.openNet)
            return 0;
        link = port.openNet(user, settings.get(PrintSettingsBlock::NetworkAddress),
                            settings.get(PrintSettingsBlock::NetworkPort), &PrinterStatusCallback);
        if (link > 0 && port.sendCmd)
            port.sendCmd(link, 0, kCmdNetInterface, "", 0);
        break;
    case PortSerial:
        if (!port.openCom)
            return 0;
        link = port.openCom(user, settings.get(PrintSettingsBlock::SerialPort),
                            settings.get(PrintSettingsBlock::BaudRate), settings.parity(),
                            &PrinterStatusCallback);
        break;
    default:
        return 0;
    }
    if (link <= 0)
        return 0; // the library's -1; the print path knows one "no link" value
    // Kept only while the token is known: the check and the entry are one
    // step under the lock, so a token forgotten meanwhile keeps nothing.
    if (port.unsubscribe)
        receivers().change(user, [&](Links& links) { links[link] = port.unsubscribe; });
    return link;
}

int StatusTextId(std::uint32_t status)
{
    switch (status) {
    case 1:
        return 40063;
    case 2:
        return 40062;
    case 4:
        return 40064;
    case 8:
        return 40065;
    case 16:
        return 40066;
    case 32:
        return 40067;
    case 64:
        return 40068;
    case 128:
        return 40069;
    case 256:
        return 40070;
    case 512:
        return 40071;
    default:
        return 40072;
    }
}

std::uintptr_t RegisterStatusReceiver(QObject* receiver)
{
    const std::uintptr_t token = receivers().add(receiver);
    if (receiver)
        QObject::connect(receiver, &QObject::destroyed,
                         [token] { UnregisterStatusReceiver(token); });
    return token;
}

void UnregisterStatusReceiver(std::uintptr_t token)
{
    // Left after the lock: leaving waits for a status callback under way,
    // which takes the lock to post.
    for (const auto& [link, unsubscribe] : receivers().remove(token))
        unsubscribe(link, &PrinterStatusCallback, token);
}

void PrinterStatusCallback(std::int32_t, std::uintptr_t user, std::uint32_t codeAndLength,
                           std::int32_t, const void* data)
{
    const std::uint32_t code = codeAndLength >> 16;
    const std::uint32_t length = codeAndLength & 0xFFFFu;
    win::MessageId message = 0;
    win::LParam lParam = 0;
    if (code == JQX_CODE_TICK) {
        message = win::WM_PRINT_TICK;
    } else if (code == JQX_CODE_STATUS) {
        if (length < 4 || !data)
            return;
        const auto* b = static_cast<const std::uint8_t*>(data);
        const std::uint32_t status = std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                                     std::uint32_t(b[2]) << 8 | std::uint32_t(b[3]);
        message = win::WM_PRINTER_STATUS;
        // A status word of all ones: the library lost the link (its loss
        // report is two words of ones and a zero word).
        lParam = status == 0xFFFFFFFFu ? kStatusNoLink : StatusTextId(status);
    } else {
        return;
    }
    // Only posts: the library's thread must never wait for the interface.
    receivers().post(user, message, 0, lParam);
}

} // namespace tk::print
