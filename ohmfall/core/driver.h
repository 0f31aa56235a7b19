// The recalculation driver of ohmfall: the one place that applies what the
// core computes.
//
// Pieces and how they meet (the shape is common/core/driverbase.h):
//  - state.h, transitions.h, feeder.h, steps.h, helptexts.h, captions.h and
//    report.h decide: they turn the state and the texts into outcomes
//    (MaterialChoice, FieldChange, CommonRun, Step, StatusText, ...) and
//    never touch a window.
//  - Driver owns the FeederState, takes every event of the window and
//    applies each outcome in its order through a View.
//  - View is what the driver needs of the main window: field texts,
//    captions, the option buttons and lists, messages, selection, focus,
//    timers. The window implements it and turns its events into calls of
//    the driver; tests use a recording fake.
// A write through the View runs the window's own event handling before it
// returns: writing a field's text runs its change handling (fieldChanged),
// so handlers nest as they do for a text the user types; writing the text
// already shown runs nothing. Checking an option button runs its choice.
#pragma once

#include <string>
#include <string_view>

#include "common/core/driverbase.h"
#include "ohmfall/core/helptexts.h"
#include "ohmfall/core/state.h"
#include "ohmfall/core/steps.h"
#include "ohmfall/core/transitions.h"

namespace ohmfall {

using calc::StepDirection;

// The labels and captions the driver writes, by the control that shows them.
enum class Caption {
    VoltageFrame,    // Frame3D1
    CurrentFrame,    // Frame3D2
    PowerFrame,      // Frame3D3
    PowerUnit,       // VA
    Code,            // NECCommd
    LengthUnit,      // CmdUnit
    InConduit,       // Ampacit
    FreeAir,         // Ampacitf
    Drop,            // VDL
    DropPercent,     // VDPR
    ConduitHeading,  // FrameCS
    CircuitWires,    // Label12
    CircuitSize,     // Label8
    OneMoreWires,    // Label13
    OneMoreSize,     // Label11
    Status,          // Stat
};

// How a field's text is selected: the whole text without its surrounding
// blanks, or all but the leading "0." of a value between 0 and 1.
enum class FieldSelection { WholeText, Decimals };
FieldSelection focusSelection(Field field, std::string_view text);

// What a click does besides a message box.
enum class Command { SystemPictures, EndProgram };

// The fields' texts, writes (running Driver::fieldChanged), selection and
// focus (running Driver::fieldFocused), messages and timers: ViewBase.
class View : public calc::ViewBase<Timer, Field, FieldSelection> {
public:
    virtual void setCaption(Caption caption, std::string_view text) = 0;
    // Text colour of the ampacity labels (InConduit, FreeAir).
    virtual void setVerdict(Caption caption, Verdict verdict) = 0;
    virtual void setStatusColour(StatusColour colour) = 0;

    // The option buttons show the state; checking a button that shows it
    // already changes nothing.
    virtual void showOptions(const FeederState& state) = 0;
    // The wire-size list becomes the material's, `chosen` selected.
    virtual void showWireSizes(Material material, int chosen) = 0;
    // Selects the entry of the wire-size list; the pick runs its choice.
    virtual void selectWireSize(int entry) = 0;
    // The motor list becomes the system's motors, none selected.
    virtual void showMotors(System system) = 0;

    // The screen readers' descriptions follow the state.
    virtual void stateChanged(const FeederState& state) = 0;
    virtual void runCommand(Command command) = 0;
};

class Driver {
public:
    explicit Driver(View& view) : view_(view) {}
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Once the window is built: the lists and options show the state and
    // Timer1 starts ticking.
    void start();

    const FeederState& state() const { return state_; }

    // --- Options and lists
    void chooseMaterial(Material material);
    void chooseConduit(Conduit conduit);
    void chooseRating(Rating rating);
    void chooseInsulation(Insulation insulation);
    void choosePowerFactor(PowerFactor powerFactor);
    void chooseSystem(System system);
    void chooseRuns(int runs);
    void toggleCode();
    void toggleLengthUnit();
    // An entry picked in the wire-size list.
    void chooseWireSize(int entry);
    // The spin arrows of the drop percent and of the ampacity.
    void stepWireSizeLarger();
    void stepWireSizeSmaller();
    // The motor picked in the motor list (entry, list text).
    void selectMotor(int entry, std::string_view listText);

    // --- The current, power, voltage and length fields
    // The text of the field changed, typed or written.
    void fieldChanged(Field field);
    // The field received the focus.
    void fieldFocused(Field field);
    // The focus left W or V: the value is shown again.
    void fieldLeft(Field field);
    // A spin arrow or an arrow key.
    void step(Field field, StepDirection direction);

    // --- Timers: a tick of Timer1 (the power from the current) or Timer2
    // (the current from the power), each followed by the common
    // computation; nothing runs while a box of the window is open.
    void tick(Timer timer);

    // --- Help
    void statusHelp(const StatusHelp& help);
    void click(const ClickHelp& clicked);

    // The feeder record of the state shown now, as keystrokes.
    std::string reportText() const;

private:
    // Keeps a new state: the timers and descriptions follow it.
    void keep(FeederState state);
    // The option buttons and the power unit show the state.
    void showOptions();
    void showStatus(std::string_view text, StatusColour colour);
    void outOfRange(std::string_view text = msg::outOfRangeText);
    void finishStep(Field field, const Step& step);
    void recalcPowerFromCurrent();
    void recalcCurrentFromPower();
    void runCommon();

    View& view_;
    FeederState state_;
};

}  // namespace ohmfall
