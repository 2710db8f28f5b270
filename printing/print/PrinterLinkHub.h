#pragma once
// The program's side of the printer links that dialogs open: the hub joins
// each link once with its own callback, copies what the port library reports
// and delivers it on the user-interface thread to whoever asked for it.
//
// A reply or time-out to a request goes to the subscribers of that link and
// request id; frames the printer sends on its own (status, tick, data, and
// frames nobody asked for) go to the link's frame subscribers. Subscribers are
// held by their receiver object: a receiver destroyed before a delivery is
// skipped, and its subscriptions are dropped. No widget pointer reaches the
// library: its user value is the hub's token, looked up under a lock by the
// callback, which only posts.

#include "editor/print/PrinterPort.h"
#include "platform/records/PrintSettingsBlock.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tk {

// One report of the port library, copied.
struct LinkEvent
{
    std::int32_t link = 0;
    // The request's id for replies and time-outs; 0 for the printer's own frames.
    std::int32_t requestId = 0;
    std::uint32_t code = 0;   // the high 16 bits of the library's code word
    std::uint32_t length = 0; // the low 16 bits
    std::int32_t timeoutMs = 0;
    QByteArray data; // empty when the library gave none
};

class PrinterLinkHub : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const LinkEvent&)>;

    explicit PrinterLinkHub(const print::PortFunctions& port, QObject* parent = nullptr);
    // Leaves every link it joined (the links stay open for their other callers).
    ~PrinterLinkHub() override;

    // Opens (or joins) the link of the block's port kind; the USB and network
    // links are told their interface as the print path does. The link id, or
    // 0 when it could not be opened.
    std::int32_t open(const PrintSettingsBlock& settings);
    // Leaves a link this hub joined: its subscriptions go with it.
    void leave(std::int32_t link);

    // A request id not handed out before by any hub (never 0).
    std::int32_t newRequestId();

    void subscribeRequest(std::int32_t link, std::int32_t requestId, QObject* receiver,
                          Handler handler);
    void subscribeFrames(std::int32_t link, QObject* receiver, Handler handler);
    // Drops every subscription of the receiver.
    void unsubscribe(QObject* receiver);

    // The callback every link this hub joins is opened with.
    static void Callback(std::int32_t deviceId, std::uintptr_t requestIdOrUser,
                         std::uint32_t codeAndLength, std::int32_t timeoutMs, const void* data);

    std::uintptr_t token() const { return token_; }

private:
    struct Subscriber
    {
        QPointer<QObject> receiver;
        Handler handler;
    };
    void deliver(const LinkEvent& event);
    static bool isFrame(std::uint32_t code);

    print::PortFunctions port_;
    std::uintptr_t token_ = 0;
    std::set<std::int32_t> links_;
    // (link, request id) -> subscribers; request id 0 holds the frame subscribers.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<Subscriber>> subscribers_;
};

} // namespace tk
