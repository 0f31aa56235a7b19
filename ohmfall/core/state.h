// The state of one feeder calculation, each fact held once.
//
// The driver (driver.h) keeps one FeederState for the whole run. Each event
// calls a transition of transitions.h and the driver applies what it
// returns through the window; the two ticks compute from it (computeFeeder
// in feeder.h). The window shows the state and never decides it: the texts
// of the four fields are the only inputs read back, as the calculator
// always read them; a pick in the wire-size list goes into the state at
// once (chooseWireSize).
//
// The index variables of the tables (impedanceRow, phaseIndex, ...) are
// derived here; a few facts are kept as the last tick wrote them, because
// the help texts and the record read them with that lag.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/core/driverbase.h"
#include "common/core/lengthunit.h"
#include "ohmfall/core/tables.h"

namespace ohmfall {

// Which of the two 50 ms ticks runs: Timer1 computes the power from the
// current (current-driven), Timer2 the current from the power
// (power-driven). After an unusable voltage neither may run.
enum class Timer { Timer1, Timer2 };
using Timers = calc::TimerSet<Timer>;
inline constexpr Timers kCurrentDriven{Timer::Timer1};
inline constexpr Timers kPowerDriven{Timer::Timer2};

// Caption of the current frame as the last tick wrote it (currentCaptionText).
enum class CurrentCaption { Current, MotorCurrent, FromPowerSinglePhase, FromPowerThreePhase };

// Text colour of an ampacity label.
enum class Verdict { WindowText, Green, Red };

// The ampacity part of a full run of the common computation.
struct AmpacityResult {
    double inConduit = 0, freeAir = 0;  // amperes, all parallel runs
    int cecInConduit = 0;               // CEC in conduit, one run
    double loadCorrection = 1;          // factor of the drop
    double impedance = 0;               // ohms per km
    Verdict inConduitVerdict = Verdict::WindowText, freeAirVerdict = Verdict::WindowText;
};

// Minimum conduit sizes as the table writes them (" ½", "1¼"): for the
// circuit's wires and for one wire more.
struct ConduitSizes {
    std::string_view circuit, oneMore;
};

// What the last tick found for the conduit lines of the record.
struct ConduitRecord {
    Material material = Material::Copper;
    int wireSizeIndex = 0;
    int wires = 3;                      // of the circuit
    std::optional<ConduitSizes> sizes;  // none where the table lists no size
    bool motorPicked = false;           // a motor pick leaves out the line for one wire more
};

// The motor line of the record.
enum class MotorLine {
    BeforeFirstList,  // until the motor list is first built
    None,             // after every rebuild of the list
    Picked,           // a motor picked from the list
};

// The insulation line of the record.
enum class InsulationLine {
    NotYet,  // neither a tick nor an insulation choice has written it
    Shown,   // names the insulation chosen
    Left,    // left out: the last tick found no conduit size
};

// The texts the fields held when they last had a usable value: a negative
// entry gets them back.
struct UsableTexts {
    std::string current = "10.0", power, voltage = "208", length = "10";
};

struct FeederState {
    double current = 10;         // amperes
    double power = 2958;         // W, or VA at PF 1.0; the first tick replaces it
    double supplyVoltage = 208;  // volts, phase to phase for three-phase
    System system = System::ThreePhase;
    PowerFactor powerFactorChoice = PowerFactor::PF10;
    Material material = Material::Copper;
    Conduit conduit = Conduit::Magnetic;
    Rating rating = Rating::C90;
    Insulation insulation = Insulation::XlpeOrStandardPvc;
    AmpacityCode code = AmpacityCode::NEC;
    units::LengthUnit lengthUnit = units::LengthUnit::Feet;
    int parallelRuns = 1;  // 1 to 6
    bool runsNoteShown = false;
    int wireSizeIndex = 0;  // into the material's list
    Timers timers = kCurrentDriven;

    bool motorSelected = false;  // the current is a picked motor's full-load current
    MotorLine motorLineState = MotorLine::BeforeFirstList;
    std::string motorPicked;  // list text of the motor, with MotorLine::Picked
    UsableTexts usable;

    // Written by the ticks.
    std::optional<System> tickedSystem;  // the system the last tick saw
    CurrentCaption currentCaption = CurrentCaption::Current;
    std::optional<AmpacityResult> lastAmpacity;  // last run with current and voltage not 0
    double voltageDrop = 0;                      // volts
    float voltageDropPercent = 0;
    std::optional<ConduitRecord> conduitRecord;
    InsulationLine insulationLine = InsulationLine::NotYet;  // also set by an insulation choice

    double powerFactor() const;    // 0.8, 0.9 or 1
    int powerFactorIndex() const;  // 0 (PF 0.8) .. 2 (PF 1.0)
    double phaseFactor() const;    // 1.73 three-phase, 2 single-phase
    int wireCountIndex() const;    // wires of the circuit minus 2
    // 0 three-phase, 1 single-phase, as the last tick saw the system (the
    // motor list, the motor pick and the motor help follow it).
    int phaseIndex() const;
    System tickedOrStartSystem() const { return tickedSystem.value_or(System::ThreePhase); }
    int materialIndex() const;  // 0 copper, 1 aluminium
    // 0 copper in magnetic conduit, 1 copper non-magnetic, 2 aluminium
    // magnetic, 3 aluminium non-magnetic.
    int impedanceRow() const;
    int ratingIndex() const;      // 0 for 75 °C, 1 for 90 °C
    int insulationIndex() const;  // 0 XLPE or standard PVC, 2 thin PVC with nylon jacket
    double lengthFactor() const;  // metres per unit of the length field
};

}  // namespace ohmfall
