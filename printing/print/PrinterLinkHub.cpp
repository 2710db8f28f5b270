#include "printing/print/PrinterLinkHub.h"

#include "platform/win/Message.h"
#include "platform/win/ReceiverTable.h"

#include <atomic>

namespace tk {

namespace {

// The hubs by token: the callback finds its hub here, under the lock that the
// hub's destructor takes to leave, so a report never reaches a hub that went.
win::ReceiverTable<>& hubs()
{
    static win::ReceiverTable<> h;
    return h;
}

} // namespace

PrinterLinkHub::PrinterLinkHub(const print::PortFunctions& port, QObject* parent)
    : QObject(parent), port_(port)
{
    token_ = hubs().add(this);
}

PrinterLinkHub::~PrinterLinkHub()
{
    hubs().remove(token_);
    // Outside the lock: leaving waits for a callback under way, which takes it.
    for (const std::int32_t link : links_)
        if (port_.unsubscribe)
            port_.unsubscribe(link, &PrinterLinkHub::Callback, token_);
}

std::int32_t PrinterLinkHub::open(const PrintSettingsBlock& settings)
{
    std::int32_t link = 0;
    switch (settings.get(PrintSettingsBlock::PortKind)) {
    case PortUsb:
        if (port_.openUsbEx) {
            const std::u16string path = settings.get(PrintSettingsBlock::UsbDevicePath);
            link = port_.openUsbEx(token_, path.c_str(), &PrinterLinkHub::Callback);
            if (link > 0 && port_.sendCmd)
                port_.sendCmd(link, 0, print::kCmdUsbInterface, "", 0);
        }
        break;
    case PortNetwork:
        if (port_.openNet) {
            link = port_.openNet(token_, settings.get(PrintSettingsBlock::NetworkAddress),
                                 settings.get(PrintSettingsBlock::NetworkPort),
                                 &PrinterLinkHub::Callback);
            if (link > 0 && port_.sendCmd)
                port_.sendCmd(link, 0, print::kCmdNetInterface, "", 0);
        }
        break;
    case PortSerial:
        if (port_.openCom)
            link = port_.openCom(token_, settings.get(PrintSettingsBlock::SerialPort),
                                 settings.get(PrintSettingsBlock::BaudRate), settings.parity(),
                                 &PrinterLinkHub::Callback);
        break;
    default:
        break;
    }
    if (link <= 0)
        return 0;
    links_.insert(link);
    return link;
}

void PrinterLinkHub::leave(std::int32_t link)
{
    if (!links_.erase(link))
        return;
    if (port_.unsubscribe)
        port_.unsubscribe(link, &PrinterLinkHub::Callback, token_);
    for (auto it = subscribers_.begin(); it != subscribers_.end();)
        it = it->first.first == link ? subscribers_.erase(it) : std::next(it);
}

std::int32_t PrinterLinkHub::newRequestId()
{
    // One sequence for every hub, so two hubs on one link never share an id.
    static std::atomic<std::uint32_t> next{0};
    return std::int32_t(next.fetch_add(1) % 0x7FFFFFFFu) + 1;
}

void PrinterLinkHub::subscribeRequest(std::int32_t link, std::int32_t requestId, QObject* receiver,
                                      Handler handler)
{
    if (receiver && handler && requestId != 0)
        subscribers_[{link, requestId}].push_back({receiver, std::move(handler)});
}

void PrinterLinkHub::subscribeFrames(std::int32_t link, QObject* receiver, Handler handler)
{
    if (receiver && handler)
        subscribers_[{link, 0}].push_back({receiver, std::move(handler)});
}

void PrinterLinkHub::unsubscribe(QObject* receiver)
{
    for (auto it = subscribers_.begin(); it != subscribers_.end();) {
        std::erase_if(it->second, [&](const Subscriber& s) { return s.receiver == receiver; });
        it = it->second.empty() ? subscribers_.erase(it) : std::next(it);
    }
}

bool PrinterLinkHub::isFrame(std::uint32_t code)
{
    return code == JQX_CODE_DATA || code == JQX_CODE_TICK || code == JQX_CODE_STATUS ||
           code == JQX_UNEXPECTED_FRAME;
}

void PrinterLinkHub::Callback(std::int32_t deviceId, std::uintptr_t requestIdOrUser,
                              std::uint32_t codeAndLength, std::int32_t timeoutMs, const void* data)
{
    LinkEvent e;
    e.link = deviceId;
    e.code = codeAndLength >> 16;
    e.length = codeAndLength & 0xFFFFu;
    e.timeoutMs = timeoutMs;
    // The printer's own frames carry each caller's user value, replies the
    // request id that asked.
    const bool frame = isFrame(e.code);
    e.requestId = frame ? 0 : std::int32_t(std::uint32_t(requestIdOrUser));
    if (data && e.length > 0)
        e.data = QByteArray(static_cast<const char*>(data), qsizetype(e.length));

    hubs().forEach([&](std::uintptr_t token, QObject* receiver) {
        // A reply names its request, not the caller: every hub hears it and
        // only the one that subscribed that request id acts on it.
        if (frame && token != requestIdOrUser)
            return;
        auto* hub = static_cast<PrinterLinkHub*>(receiver);
        win::PostCall(hub, [hub, e] { hub->deliver(e); });
    });
}

void PrinterLinkHub::deliver(const LinkEvent& event)
{
    if (!links_.count(event.link))
        return;
    const auto it = subscribers_.find({event.link, event.requestId});
    if (it == subscribers_.end())
        return;
    // Copied: a handler may subscribe or unsubscribe.
    const std::vector<Subscriber> list = it->second;
    for (const Subscriber& s : list)
        if (s.receiver)
            s.handler(event);
    const auto again = subscribers_.find({event.link, event.requestId});
    if (again != subscribers_.end()) {
        std::erase_if(again->second, [](const Subscriber& s) { return !s.receiver; });
        if (again->second.empty())
            subscribers_.erase(again);
    }
}

} // namespace tk
