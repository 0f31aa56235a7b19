// The shape of both calculators.
//
//  - The core decides: pure functions take the program's state, numbers and
//    the texts shown and return outcomes (what changes, what to write, which
//    message); they never touch a window.
//  - The program's Driver (ohmfall/core/driver.h, lumora/core/driver.h) owns
//    the state, takes every event of the window and applies each outcome,
//    in its order, through the program's View.
//  - The window is the View: it writes texts and captions, opens message
//    boxes, runs its timers as the driver publishes them and turns its
//    events into calls of the driver. Tests of the core use a recording
//    fake View.
// Both Views derive from ViewBase, and both drivers hold their ticks back
// the same way: a tick goes through runTick, which runs nothing while a
// message box of the window is open (Qt keeps delivering timer events
// inside a modal loop).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/core/message.h"

namespace calc {

// The window's timers that run, named by the program's enum Timer
// (Timer1, Timer2, ... as their objectNames).
template <class Timer>
class TimerSet {
public:
    constexpr TimerSet() = default;
    constexpr TimerSet(std::initializer_list<Timer> running)
    {
        for (Timer t : running)
            run(t);
    }
    constexpr bool running(Timer t) const { return (bits_ & bit(t)) != 0; }
    constexpr void run(Timer t, bool on = true) { bits_ = on ? bits_ | bit(t) : bits_ & ~bit(t); }
    constexpr void stop(Timer t) { run(t, false); }
    bool operator==(const TimerSet&) const = default;

private:
    static constexpr std::uint32_t bit(Timer t) { return std::uint32_t{1} << static_cast<unsigned>(t); }
    std::uint32_t bits_ = 0;
};

// What a driver needs of every window: its input boxes (named by the
// program's Input, selected by its Selection), message boxes and timers.
template <class Timer, class Input, class Selection>
class ViewBase {
public:
    using Timers = TimerSet<Timer>;
    virtual ~ViewBase() = default;

    virtual std::string inputText(Input input) const = 0;
    // A program write: the box's change handling runs before this returns,
    // unless the text is the one already shown.
    virtual void writeInput(Input input, const std::string& text) = 0;
    virtual void selectInput(Input input, Selection selection) = 0;
    // Moves the focus; the box's focus handling runs when the focus
    // arrives there.
    virtual void focusInput(Input input) = 0;

    // A modal message box; returns when it is closed.
    virtual void showMessage(const msg::Message& message) = 0;
    // True while a modal box of the window is open.
    virtual bool modalOpen() const = 0;
    // The window's timers follow `timers`; a running one keeps its phase.
    virtual void timersChanged(const Timers& timers) = 0;
};

// A spin arrow or an arrow key of an input box.
enum class StepDirection { Down, Up };

// Runs a tick of the window's timers unless a box of the window is open;
// true when it ran.
template <class View, class Tick>
bool runTick(const View& view, Tick&& tick)
{
    if (view.modalOpen())
        return false;
    tick();
    return true;
}

}  // namespace calc
