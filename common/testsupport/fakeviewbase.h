// What every program's recording stand-in for its main window shares: the
// message boxes, which stand open while onMessage runs, and the timers as
// the driver last published them.
#pragma once

#include <functional>
#include <vector>

#include "common/core/message.h"

template <class View>
class FakeViewBase : public View {
public:
    using Timers = typename View::Timers;

    std::vector<msg::Message> messages;
    Timers timers;  // as last published
    int boxesOpen = 0;  // modal boxes standing open
    // Runs inside each message box, while it is open.
    std::function<void(const msg::Message&)> onMessage;

    void showMessage(const msg::Message& m) override
    {
        messages.push_back(m);
        messageShown(m);
        ++boxesOpen;
        if (onMessage)
            onMessage(m);
        --boxesOpen;
    }
    bool modalOpen() const override { return boxesOpen > 0; }
    void timersChanged(const Timers& t) override { timers = t; }

protected:
    // Called as a box opens.
    virtual void messageShown(const msg::Message&) {}
};
