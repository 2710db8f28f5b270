/*
 * Logs messages in the order they arrive and answers questions about the log, so a suite drives a
 * view first and then asks for the newest message of a kind or how many came.
 */
#pragma once
// Stands in for the work area in the label view suites: records every
// message a view sends it, with the ruler messages' values read out.

#include "platform/win/Message.h"
#include "platform/win/WinMessages.h"

#include <QObject>

#include <algorithm>
#include <vector>

namespace tk::test {

class WorkAreaStandIn : public QObject, public win::MessageReceiver
{
public:
    WorkAreaStandIn() { receiveMessagesOn(this); }

    struct Received
    {
        win::MessageId message;
        float f[2];
        int i[2];
        win::WParam wParam;
    };

    win::LResult onMessage(win::MessageId m, win::WParam w, win::LParam l) override
    {
        Received r{m, {0, 0}, {0, 0}, w};
        if (m == win::WM_WA_RULER_SCALE) {
            // Both values are read through the pointers during the call, because the sender's
            // floats need not outlive it.
            r.f[0] = *win::fromWParam<float>(w);
            r.f[1] = *win::fromLParam<float>(l);
        } else if (m == win::WM_WA_RULER_ORIGIN) {
            r.i[0] = *win::fromWParam<int>(w);
            r.i[1] = *win::fromLParam<int>(l);
        }
        received.push_back(r);
        return 0;
    }

    // Searches from the newest entry back and gives null if the message never came; the pointer
    // may go stale when the next message grows the vector.
    const Received* last(win::MessageId m) const
    {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->message == m)
                return &*it;
        return nullptr;
    }

    std::size_t count(win::MessageId m) const
    {
        return std::size_t(std::count_if(received.begin(), received.end(),
                                         [m](const Received& r) { return r.message == m; }));
    }

    std::vector<Received> received;
};

} // namespace tk::test
