/*
 * Works out how the feeder state changes when the user picks an option, edits or enters a field,
 * or a tick recalculates, and hands back the texts and messages for the window to show. State
 * arrives by value, is altered and then moved into the result, so nothing is kept between calls
 * and the caller has to store what it gets back. The mode in timers links the parts: current or
 * voltage focus selects current-driven and power focus power-driven, and each recalculation
 * switches to the opposite mode when its result leaves the range. fieldChanged keeps the last
 * accepted texts so that a negative entry can be undone.
 */
#include "ohmfall/core/transitions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ohmfall/core/fieldtext.h"
#include "ohmfall/core/limits.h"
#include "common/core/numbertext.h"

namespace ohmfall {
namespace {

std::string format(double value, const char* pattern) { return numtext::formatNumber(value, pattern); }

// The standard voltages of the two systems, pair by pair.
constexpr double threePhaseVolts[] = {208, 480, 600, 4160, 13800, 27600};
// Entry i pairs with entry i of the array above, since chooseSystem finds the voltage in one and
// takes the same index from the other: 480 at index 1 becomes 277. The search is bounded by the
// three-phase array, so both must stay the same length. No value occurs in both arrays.
constexpr double singlePhaseVolts[] = {120, 277, 347, 2400, 7967, 15935};

// Clears only the flag, which turns the caption in recalcPowerFromCurrent back to the plain
// current one. The current, rating and power factor that selectMotor set stay in place.
FeederState endMotorInput(FeederState s)
{
    s.motorSelected = false;
    return s;
}

msg::Message motorAdvice(bool threePhase)
{
    const char* text = threePhase ? "Typical Voltage systems for three phase motors are\n"
                                    " - 200 (208) Volt\n"
                                    " - 230 (240) Volt\n"
                                    " - 460 (480) Volt\n"
                                    " - 575 (600) Volt\n"
                                    "Please verify voltage and/or FLA with motor supplier."
                                  : "Typical Voltage systems for single phase motors\n"
                                    " - 115 (120) Volt\n"
                                    " - 230 (240V) Volt\n"
                                    "Please verify voltage and/or FLA with motor supplier.";
    return {text, "Message", msg::Icon::Information};
}

}  // namespace

FeederState chooseConduit(FeederState s, Conduit conduit)
{
    s.conduit = conduit;
    return s;
}

FeederState chooseRating(FeederState s, Rating rating)
{
    s.rating = rating;
    return s;
}

FeederState chooseInsulation(FeederState s, Insulation insulation)
{
    s.insulation = insulation;
    s.insulationLine = InsulationLine::Shown;
    return s;
}

FeederState toggleCode(FeederState s)
{
    s.code = s.code == AmpacityCode::NEC ? AmpacityCode::CEC : AmpacityCode::NEC;
    return s;
}

PowerFactorChoice choosePowerFactor(FeederState s, PowerFactor powerFactor)
{
    PowerFactorChoice c;
    // Power factor 0.8 keeps a picked motor, because selectMotor itself sets 0.8; another factor
    // contradicts that motor's data and ends the motor input.
    if (powerFactor != PowerFactor::PF08) {
        s = endMotorInput(rebuildMotorList(s));
        c.rebuildMotorList = true;
    }
    s.powerFactorChoice = powerFactor;
    c.state = std::move(s);
    return c;
}

MaterialChoice chooseMaterial(FeederState s, Material material)
{
    MaterialChoice c;
    c.changed = s.material != material;
    if (c.changed) {
        // The index is translated while s.material still names the old material, as an index has
        // meaning only within one material's list. Assigning the material first would lose the
        // list to translate from.
        s.wireSizeIndex = sameSizeIndex(s.material, material, s.wireSizeIndex);
        s.material = material;
    }
    c.state = std::move(s);
    return c;
}

FeederState chooseWireSize(FeederState s, int entry)
{
    s.wireSizeIndex = std::clamp(entry, 0, wireSizeCount(s.material) - 1);
    return s;
}

SystemChoice chooseSystem(FeederState s, System system)
{
    s = endMotorInput(rebuildMotorList(s));
    const bool toSingle = system == System::SinglePhase;
    // The source array follows from the requested system, not from s.system. Choosing single phase
    // again at 120 V finds no match among the three-phase values and leaves 120 as it is, as does
    // a non-standard voltage such as 240.
    const double* from = toSingle ? threePhaseVolts : singlePhaseVolts;
    const double* to = toSingle ? singlePhaseVolts : threePhaseVolts;
    for (std::size_t i = 0; i < std::size(threePhaseVolts); ++i) {
        if (s.supplyVoltage == from[i]) {
            s.supplyVoltage = to[i];
            break;
        }
    }
    s.system = system;
    SystemChoice c;
    // The text is made before s is moved away, since s must not be read after the move.
    c.voltageText = numtext::generalText(s.supplyVoltage);
    c.state = std::move(s);
    return c;
}

RunsChoice chooseRuns(FeederState s, int runs)
{
    RunsChoice c;
    // Runs are held to 1 through 6. runsNoteShown is not reset when going back to one run, so the
    // sequence 2, 1, 3 shows the note only at the 2.
    runs = std::clamp(runs, 1, 6);
    if (runs == 1) {
        c.clearStatus = true;
    } else if (!s.runsNoteShown) {
        s.runsNoteShown = true;
        c.showNote = true;
    }
    s.parallelRuns = runs;
    c.state = std::move(s);
    return c;
}

std::string leadingNumberText(std::string_view text) { return numtext::generalText(numtext::leadingNumber(text)); }

LengthToggle toggleLengthUnit(FeederState s, std::string_view lengthText)
{
    const double length = numtext::leadingNumber(lengthText);
    // The unit is switched before the conversion because convertLength is given the unit to
    // convert to, while the length just read is still in the old one.
    s.lengthUnit = s.lengthUnit == units::LengthUnit::Feet ? units::LengthUnit::Metres : units::LengthUnit::Feet;
    LengthToggle t;
    t.lengthText = units::convertLength(length, s.lengthUnit).text;
    t.state = std::move(s);
    return t;
}

FeederState stepWireSizeLarger(FeederState s)
{
    const int last = wireSizeCount(s.material) - 1;
    // Stops at the last size without wrapping, and also pulls an index beyond the list back to its
    // end.
    s.wireSizeIndex = s.wireSizeIndex >= last ? last : s.wireSizeIndex + 1;
    return s;
}

FeederState stepWireSizeSmaller(FeederState s)
{
    s.wireSizeIndex = s.wireSizeIndex < 1 ? 0 : s.wireSizeIndex - 1;
    return s;
}

FeederState rebuildMotorList(FeederState s)
{
    // Forgets the picked line and its text but leaves motorSelected alone, so callers that also
    // end the motor input wrap this in endMotorInput.
    s.motorLineState = MotorLine::None;
    s.motorPicked.clear();
    return s;
}

MotorPick selectMotor(FeederState s, int entry, std::string_view listText)
{
    MotorPick p;
    // The advice and the row lookup use the system the motor list was filled for, which can differ
    // from s.system until the next tick. Using s.system could read the row from the wrong motor
    // table.
    const System system = s.tickedOrStartSystem();
    // Both limits are inclusive, so 208 V and 600 V give no advice. Advice does not stop the pick;
    // the motor is still taken below.
    if (system == System::ThreePhase && (s.supplyVoltage < 208 || s.supplyVoltage > 600))
        p.advice = motorAdvice(true);
    else if (system == System::SinglePhase && (s.supplyVoltage < 110 || s.supplyVoltage > 347))
        p.advice = motorAdvice(false);
    s.motorSelected = true;
    s.powerFactorChoice = PowerFactor::PF08;
    s.rating = Rating::C75;
    s.timers = kCurrentDriven;
    const int row = std::clamp(entry, 0, motorCount(system) - 1);
    // A voltage of 0 (after an unusable entry), or one so small that the
    // current has no value, leaves the current as it was.
    const double fullLoad = motorFullLoadCurrent(system, row) * (240 / s.supplyVoltage);
    if (s.supplyVoltage != 0 && std::isfinite(fullLoad)) {
        s.current = fullLoad;
        p.currentText = format(fullLoad, fullLoad < 100 ? "##.0" : "####");
    }
    s.motorLineState = MotorLine::Picked;
    s.motorPicked = std::string(listText);
    p.state = std::move(s);
    return p;
}

FieldChange fieldChanged(FeederState s, Field field, std::string_view text, std::string_view powerText)
{
    FieldChange c;
    const FieldText f = readField(text);
    // Puts back the last accepted text and leaves the values in the state as they were. The text
    // is copied first because usable refers to a string inside s, which the move then empties;
    // callers must return at once, as s is no longer usable.
    const auto refuseNegative = [&c, &s](const std::string& usable, FieldChange::Then then) {
        c.outOfRange = true;
        c.fieldText = usable;
        c.then = then;
        c.state = std::move(s);
        return c;
    };
    switch (field) {
    case Field::Current:
        switch (f.reading) {
        case FieldReading::Unusable:
            s.current = 0;
            s.power = 0;
            c.powerText = "0";
            break;
        case FieldReading::Negative: return refuseNegative(s.usable.current, FieldChange::Then::SelectWholeText);
        case FieldReading::TooLarge:
            // Beyond any limit: the next tick answers it as it answers 200,000,000 A.
            s.current = std::numeric_limits<double>::max();
            s.power = numtext::textToNumber(powerText);
            break;
        case FieldReading::Number:
            s.current = f.value;
            s.usable.current = std::string(text);
            s.power = numtext::textToNumber(powerText);
            break;
        }
        break;
    case Field::Power:
        // An empty W keeps the last power. It also ends the clearing done below for unusable text,
        // because writing the empty text runs this handling again and stops here.
        if (text.empty())
            break;
        switch (f.reading) {
        case FieldReading::Unusable:
            c.fieldText = "";
            c.then = FieldChange::Then::FocusHandling;
            break;
        case FieldReading::Negative: return refuseNegative(s.usable.power, FieldChange::Then::SelectWholeText);
        case FieldReading::TooLarge:
        case FieldReading::Number:
            // TooLarge is tested first because such a reading counts as over the limit whatever
            // f.value holds. The capped power goes into both the state and the field, and the mode
            // becomes power-driven so that the current follows from it.
            if (f.reading == FieldReading::TooLarge || f.value >= powerLimit) {
                c.outOfRange = true;
                s.power = largestPower;
                c.fieldText = format(largestPower, "###,###,###,###");
                s.timers = kPowerDriven;
            } else {
                s.power = f.value;
                s.usable.power = std::string(text);
            }
            break;
        }
        break;
    case Field::Voltage:
        switch (f.reading) {
        case FieldReading::Unusable:
            // A stored voltage of 0 marks the entry as unusable: selectMotor then leaves the
            // current alone and recalcCurrentFromPower skips its computation.
            s.supplyVoltage = 0;
            c.powerText = "0";
            s.timers.stop(Timer::Timer1);
            break;
        case FieldReading::Negative: return refuseNegative(s.usable.voltage, FieldChange::Then::SelectWholeText);
        case FieldReading::TooLarge:
        case FieldReading::Number:
            s.supplyVoltage = f.value;
            s.power = numtext::textToNumber(powerText);
            s.timers = kCurrentDriven;
            if (f.reading == FieldReading::TooLarge || f.value >= voltageLimit) {
                c.outOfRange = true;
                // Replaces the value stored a few lines above, so state and field text agree on
                // the cap.
                s.supplyVoltage = 999999;
                c.fieldText = "999,999";
            } else {
                s.usable.voltage = std::string(text);
            }
            break;
        }
        break;
    case Field::Length:
        switch (f.reading) {
        // The state receives no numeric length in this branch, only the last usable text, so
        // unusable input needs no reset.
        case FieldReading::Unusable: break;
        case FieldReading::Negative: return refuseNegative(s.usable.length, FieldChange::Then::FocusHandling);
        case FieldReading::TooLarge:
        case FieldReading::Number:
            if (f.reading == FieldReading::TooLarge || f.value >= lengthLimit) {
                c.outOfRange = true;
                c.fieldText = "9999";
                c.then = FieldChange::Then::FocusHandling;
            } else {
                s.usable.length = std::string(text);
            }
            break;
        }
        break;
    }
    c.state = std::move(s);
    return c;
}

FieldFocus fieldFocused(FeederState s, Field field)
{
    FieldFocus f;
    switch (field) {
    case Field::Current:
    case Field::Voltage:
        s.timers = kCurrentDriven;
        f.rebuildMotorList = true;
        break;
    case Field::Power:
        s.timers = kPowerDriven;
        f.rebuildMotorList = true;
        break;
    // Length takes no part in the choice between current-driven and power-driven, so its focus
    // keeps the mode and a picked motor.
    case Field::Length: break;
    }
    if (f.rebuildMotorList)
        s = endMotorInput(rebuildMotorList(s));
    f.state = std::move(s);
    return f;
}

FeederState enterCurrentDriven(FeederState s)
{
    s.timers = kCurrentDriven;
    return s;
}

FeederState takePowerText(FeederState s, std::string_view powerText)
{
    s.power = numtext::textToNumber(powerText);
    return s;
}

PowerReformat powerReformat(FeederState s, std::string_view powerText)
{
    PowerReformat r;
    // A text that reads as 0 leaves both the stored power and the field untouched.
    if (numtext::leadingNumber(powerText) != 0) {
        s.power = numtext::textToNumber(powerText);
        // Fewer decimals as the power grows: up to three below 10 W, one below 100 W and none from
        // there on.
        const char* pattern = s.power < 10 ? "#,###.###" : s.power < 100 ? "#,###.#" : "#,###";
        r.powerText = format(s.power, pattern);
    }
    r.state = std::move(s);
    return r;
}

std::string voltageReformat(const FeederState& s)
{
    const double v = s.supplyVoltage;
    // Below 1 V the plain number text is used, because two fixed decimals would cut a value such
    // as 0.125.
    return v < 1 ? numtext::generalText(v) : format(v, v < 100 ? "##.00" : "###,###");
}

PowerFromCurrent recalcPowerFromCurrent(FeederState s, std::string_view voltageText)
{
    PowerFromCurrent t;
    // Without a numeric voltage text the state goes back unchanged, including its caption and
    // power.
    if (numtext::isNumberText(voltageText)) {
        t.voltageUsable = true;
        s.supplyVoltage = numtext::textToNumber(voltageText);
        const double factor = powerFormulaFactor(s.system);
        s.currentCaption = s.motorSelected ? CurrentCaption::MotorCurrent : CurrentCaption::Current;
        s.power = powerFromCurrent(s.system, s.supplyVoltage, s.current, s.powerFactor());
        // Limits by magnitude, so absurd entries are caught whatever their sign.
        if (std::fabs(s.power) > powerLimit || std::fabs(s.current) > currentLimit) {
            t.outOfRange = true;
            s.power = largestPower;
            // A voltage or power factor of 0 leaves the current as it was; a
            // sub-volt supply would give a current of hundreds of digits.
            const double divisor = factor * s.supplyVoltage * s.powerFactor();
            // One ampere is taken off so that the current times the divisor ends below
            // largestPower: with a divisor of 200 the product is 200 W under it. The clamp bounds
            // the quotient when the divisor is tiny.
            if (divisor != 0)
                s.current = std::clamp(largestPower / divisor - 1, -largestPower, largestPower);
            t.currentText = format(s.current, "#,###,###,###");
            t.powerText = format(largestPower, "###,###,###,###");
            // From now on the current is derived from the capped power, instead of the excessive
            // current producing the same overflow on the next tick.
            s.timers = kPowerDriven;
        } else if (s.power < 1) {
            t.powerText = numtext::generalText(s.power);
        } else {
            t.powerText = format(s.power, s.power < 100 ? "##.00" : "###,###");
        }
    }
    t.state = std::move(s);
    return t;
}

CurrentFromPower recalcCurrentFromPower(FeederState s, std::string_view voltageText, std::string_view powerText)
{
    CurrentFromPower t;
    // Tests the stored voltage before the text is read, so a voltage that fieldChanged set to 0
    // blocks this step even if the text is numeric.
    if (s.supplyVoltage * s.powerFactor() != 0) {
        if (numtext::isNumberText(voltageText))
            s.supplyVoltage = numtext::textToNumber(voltageText);
        const bool single = s.system == System::SinglePhase;
        const double factor = powerFormulaFactor(s.system);
        // The product is tested again because the voltage may just have been replaced by one that
        // reads as 0, and it serves as a divisor for the current. A lone point counts as a number
        // still being typed.
        if (!powerText.empty() && powerText != "." && factor * s.supplyVoltage * s.powerFactor() != 0) {
            t.computed = true;
            s.power = numtext::textToNumber(powerText);
            s.currentCaption = single ? CurrentCaption::FromPowerSinglePhase : CurrentCaption::FromPowerThreePhase;
            s.current = currentFromPower(s.system, s.supplyVoltage, s.power, s.powerFactor());
            if (std::fabs(s.current) > currentLimit) {
                t.outOfRange = true;
                s.current = 99999999;
                // The power is derived again from the capped current, less 1 W, so the two fields
                // match when the current-driven mode takes over.
                s.power = powerFromCurrent(s.system, s.supplyVoltage, s.current, s.powerFactor()) - 1;
                t.overflowPowerText = format(s.power, "###,###,###,###");
                t.overflowCurrentText = format(s.current, "###,###,###");
                s.timers = kCurrentDriven;
            }
            // Runs after an overflow too and then formats the capped current. Below 1 A up to ten
            // decimals are kept, so 0.0625 A stays visible in full.
            t.currentText = s.current < 1 ? format(s.current, "0.##########")
                                          : format(s.current, s.current < 100 ? "##.00" : "###,###");
        }
    }
    t.state = std::move(s);
    return t;
}

}  // namespace ohmfall
