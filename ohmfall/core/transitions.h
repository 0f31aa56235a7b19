// What every option, list, toggle, field and tick does to the feeder state.
//
// Each transition takes the state and returns the new one with what the
// window then writes, in the order it writes it. A text written into a field
// runs that field's change handling at once (fieldChanged), which may change
// the state again before the writing step goes on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/core/message.h"
#include "ohmfall/core/state.h"

namespace ohmfall {

// ---------------------------------------------------------------------------
// Options and lists

FeederState chooseConduit(FeederState state, Conduit conduit);
FeederState chooseRating(FeederState state, Rating rating);
FeederState chooseInsulation(FeederState state, Insulation insulation);
FeederState toggleCode(FeederState state);

// PF 0.9 and 1.0 also rebuild the motor list and end the motor input.
struct PowerFactorChoice {
    FeederState state;
    bool rebuildMotorList = false;
};
PowerFactorChoice choosePowerFactor(FeederState state, PowerFactor powerFactor);

// The wire-size list becomes the material's and the chosen size stays the
// same physical size (sameSizeIndex). Nothing happens unless the material
// really changes.
struct MaterialChoice {
    FeederState state;
    bool changed = false;
};
MaterialChoice chooseMaterial(FeederState state, Material material);

// The entry picked in the wire-size list, clamped to the list.
FeederState chooseWireSize(FeederState state, int entry);

// The motor list is rebuilt, the motor input ends, the standard voltages
// map to the other system's (208 <-> 120, 480 <-> 277, ...) and the voltage
// field shows the voltage.
struct SystemChoice {
    FeederState state;
    std::string voltageText;
};
SystemChoice chooseSystem(FeederState state, System system);

// One run clears the status line; the first choice of two or more shows the
// multiple-runs note (red status text and the ampacity explanation).
struct RunsChoice {
    FeederState state;
    bool clearStatus = false;
    bool showNote = false;
};
RunsChoice chooseRuns(FeederState state, int runs);

// The length toggle: the window first replaces the length text by its
// leading number (leadingNumberText), then writes lengthText, the length in
// the other unit.
std::string leadingNumberText(std::string_view text);
struct LengthToggle {
    FeederState state;
    std::string lengthText;
};
LengthToggle toggleLengthUnit(FeederState state, std::string_view lengthText);

FeederState stepWireSizeLarger(FeederState state);
FeederState stepWireSizeSmaller(FeederState state);

// The motor list is refilled with the sizes of the system the last tick saw
// (motorCount / motorSize of tickedOrStartSystem()), none selected.
FeederState rebuildMotorList(FeederState state);

// The motor picked in the list (entry, text) becomes the load: advice first
// when the voltage is not a typical motor voltage, then PF 0.8 and 75 °C,
// the current-driven mode, and currentText for the current field (none when
// the voltage gives no finite current).
struct MotorPick {
    FeederState state;
    std::optional<msg::Message> advice;
    std::optional<std::string> currentText;
};
MotorPick selectMotor(FeederState state, int entry, std::string_view listText);

// ---------------------------------------------------------------------------
// The current (A), power (W), voltage (V) and length (L) fields

enum class Field { Current, Power, Voltage, Length };

// The change handling of a field whose text became `text`; powerText is the
// text of W. Applied in order: the state, the out-of-range message, the
// field's own text, the power field's text, then the field's selection or
// its focus handling.
struct FieldChange {
    FeederState state;
    bool outOfRange = false;
    std::optional<std::string> fieldText;
    std::optional<std::string> powerText;
    enum class Then { Nothing, SelectWholeText, FocusHandling } then = Then::Nothing;
};
FieldChange fieldChanged(FeederState state, Field field, std::string_view text, std::string_view powerText);

// A field getting the focus: the mode, and for A, W and V the end of the
// motor input and a rebuilt motor list. The window selects the text (and
// for L shows its status text).
struct FieldFocus {
    FeederState state;
    bool rebuildMotorList = false;
};
FieldFocus fieldFocused(FeederState state, Field field);

// A current step enters the current-driven mode first.
FeederState enterCurrentDriven(FeederState state);
// A power step takes the value of W first.
FeederState takePowerText(FeederState state, std::string_view powerText);

// Leaving W: the power is read and shown again (no powerText: W is left
// as it is). Leaving V: the voltage is shown again.
struct PowerReformat {
    FeederState state;
    std::optional<std::string> powerText;
};
PowerReformat powerReformat(FeederState state, std::string_view powerText);
std::string voltageReformat(const FeederState& state);

// ---------------------------------------------------------------------------
// The two ticks, before the common computation

// Captions written first (the power formula, the state's current caption),
// then either the power text, or after the out-of-range message the current
// and the power texts (the mode then is power-driven and the focus goes to W).
struct PowerFromCurrent {
    FeederState state;
    bool voltageUsable = false;  // without a usable voltage nothing but the common run happens
    bool outOfRange = false;
    std::string currentText;  // with outOfRange
    std::string powerText;
};
PowerFromCurrent recalcPowerFromCurrent(FeederState state, std::string_view voltageText);

// Captions written first (the state's current caption, "Power (P)"); after
// an out-of-range message ("Sorry this value is out of this calculator
// range") overflowPowerText and overflowCurrentText (the mode then is
// current-driven and the focus goes to A); then the current text.
struct CurrentFromPower {
    FeederState state;
    bool computed = false;  // a current was computed from the power
    bool outOfRange = false;
    std::string overflowPowerText, overflowCurrentText;
    std::string currentText;
};
CurrentFromPower recalcCurrentFromPower(FeederState state, std::string_view voltageText, std::string_view powerText);

}  // namespace ohmfall
