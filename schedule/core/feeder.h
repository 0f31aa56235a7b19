// One feeder of a schedule, computed: typed inputs in (the choices as the
// ohmfall core's own enums, sizes as indices into the material's wire-size
// list), typed results out (numbers, the failed checks as flags, sizes as
// indices). The wire and runs search by the code's sizing rules
// (ohmfall/core/sizing.h) and the search for the longest run within the
// allowed drop live here, beside the window's computation they search. No
// text is read here; the only texts are the tables' own names of sizes.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "ohmfall/core/coderules.h"
#include "ohmfall/core/limits.h"
#include "ohmfall/core/sizing.h"
#include "ohmfall/core/state.h"
#include "ohmfall/core/tables.h"
#include "ohmfall/core/wirefigures.h"

namespace schedule {

// One feeder: the inputs the window would hold after typing them, with the
// sizing choices the window does not have.
struct Feeder {
    bool threePhase = true;
    double supplyVoltage = 208;    // volts
    double current = 10;           // amperes, the value the window computes with
    ohmfall::PowerFactor powerFactor = ohmfall::PowerFactor::PF10;
    bool copper = true, magnetic = true;
    bool rated90 = true, nec = true, thinPvc = false;
    int parallelRuns = 1;          // 1 to 6
    double length = 0;             // the length field's value
    bool metres = false;           // length unit
    ohmfall::LoadKind load = ohmfall::LoadKind::General;
    ohmfall::Rating terminals = ohmfall::Rating::C75;  // of the equipment terminals
    bool edition1996 = false;      // NEC rows sized by the window's 1996 table, not NEC 2023
    int ambient = 30;              // °C, rounded up to a whole degree
    int conductors = 3;            // current-carrying conductors in each raceway or cable
};

// One feeder row of a schedule.
struct FeederInputs {
    Feeder feeder;                // current and length as the window computes with them
    std::optional<double> power;  // watts (VA at PF 1) when the row gives the power
    std::optional<int> wire;      // wire-size index; empty for "auto"
    std::optional<int> runs;      // empty for "auto"
    double maxDropPercent = 3;
};

// The results of one feeder row. Without a wire ("none": nothing passes, or
// no breaker is large enough) only the load, the sizing current and the
// breaker are set.
struct FeederResult {
    std::optional<int> wire;  // wire-size index
    int runs = 1;
    double current = 0, power = 0, sizingCurrent = 0;  // amperes, watts
    double dropVolts = 0;
    float dropPercent = 0;                       // of the supply voltage
    double ampacityInConduit = 0, ampacityFreeAir = 0;  // amperes, all runs, at the rating
    ohmfall::Verdict verdict = ohmfall::Verdict::Green;  // of the in-conduit ampacity
    double loadPercent = 0;                      // current against the in-conduit ampacity
    ohmfall::ConductorAmpacity ampacity;         // the sizing rules' ampacities, all runs
    std::optional<int> ocpd;                     // amperes; NEC rows
    std::optional<int> egc;                      // ohmfall::conductorSize index, in each raceway; NEC rows with a wire
    unsigned failed = 0;                         // ohmfall::SizingCheck bits
    // In the row's unit, a whole number of tenths; nothing when the drop
    // allows the length limit (10000) or more, or when not searched.
    std::optional<double> maxLength;
    // The conduit trade sizes for the circuit's wires and one more (the
    // table's texts, "½", "1¼"); nothing where the table lists none.
    std::optional<std::string_view> conduit, conduitPlusOne;
    ohmfall::AmpacityTable table = ohmfall::AmpacityTable::NEC2023;
};

// The result of a row. The longest length is searched for only when asked.
FeederResult computeFeeder(const FeederInputs& inputs, bool withMaxLength = true);

// The failed checks as the schedules name them: "ok", the checks joined by
// "+" in the order ampacity, drop, parallel ("ampacity+drop"), or "none".
std::string_view statusText(const FeederResult& result);

// The ampacity table the feeder is sized by.
ohmfall::AmpacityTable ampacityTableOf(const Feeder& feeder);

// Number of sizes in the material's wire-size list.
int wireSizeCount(bool copper);
// The list entry without its padding ("4/0 AWG", "250 MCM").
std::string_view wireSizeName(bool copper, int k);
// All of them, by index.
std::span<const std::string_view> wireSizeNames(bool copper);

// Everything the window shows for the feeder with wire size k, as numbers.
struct FeederFigures {
    double voltageDrop = 0;    // volts
    float dropPercent = 0;     // percent of the supply voltage
    double ampacityInConduit = 0, ampacityFreeAir = 0;   // amperes, all runs
    ohmfall::Verdict verdict = ohmfall::Verdict::Green;  // colour of the in-conduit ampacity
    std::optional<std::string_view> conduit, conduitPlusOne;  // as FeederResult's
    bool operator==(const FeederFigures&) const = default;
};

// Everything the window's timer tick computes for wire size k at the
// feeder's length (as computeFeeder does), with two differences: the load
// correction of the drop is banded by the current of one run, and a NEC
// 2023 row shows that table's in-conduit ampacity (with its load percent
// and verdict); the free-air ampacity is the window's. The current and the
// supply voltage are above 0.
FeederFigures feederFigures(const Feeder& feeder, int k);
class DropCurve;
// The same with the drop curve of that size.
FeederFigures feederFigures(const Feeder& feeder, int k, const DropCurve& drop);

// The same drop as numbers only, for wire size k at `length` (in the
// feeder's unit): what the window computes with that length typed in.
struct Drop {
    double volts = 0;
    float percent = 0;  // of the supply voltage
};
Drop dropAt(const Feeder& feeder, int k, double length);

// The same for many lengths of one feeder and size: the figures that do not
// depend on the length are looked up once.
class DropCurve {
public:
    DropCurve(const Feeder& feeder, int k);
    Drop at(double length) const;
    const ohmfall::WireFigures& figures() const { return figures_; }

private:
    ohmfall::WireFigures figures_;
    double phaseFactor_, current_, lengthFactor_, supplyVoltage_;
    int runs_;
};

// The drop curve of a computed row, at the wire and runs it was sized to;
// nothing without a wire.
std::optional<DropCurve> dropCurveOf(const FeederInputs& inputs, const FeederResult& result);

// The longest length, in tenths of the row's unit and below the length
// limit, whose drop with wire k is at most maxDropPercent; nothing when the
// limit itself is within it. voltsPerUnit, the drop per unit length if
// known, only speeds the search up.
std::optional<double> maxLengthTenths(const Feeder& feeder, int k, double maxDropPercent, double voltsPerUnit = 0);
// The same on the drop curve of wire k.
std::optional<double> maxLengthTenths(const Feeder& feeder, const DropCurve& drop, double maxDropPercent,
                                      double voltsPerUnit = 0);

// The load conversions of the window's ticks, before the fields round them.
double powerFromCurrent(const Feeder& feeder, double current);
double currentFromPower(const Feeder& feeder, double power);

// The sizing rules: the sizing current of the load, and the feeder sized:
// its overcurrent device (NEC rows), the wire and runs (a given wire or
// runs stay as given; both given, they are not searched), the checks they
// fail (bits of ohmfall::SizingCheck), their ampacities and the grounding
// conductor (NEC rows).
double sizingCurrent(const Feeder& feeder);
struct FeederSizing {
    std::optional<int> ocpd;              // amperes
    std::optional<ohmfall::Sizing> choice;  // nothing passes, or no breaker is large enough
    unsigned failed = 0;
    ohmfall::ConductorAmpacity ampacity;  // amperes, all runs
    std::optional<int> egc;               // ohmfall::conductorSize index
};
FeederSizing sizeFeeder(const Feeder& feeder, std::optional<int> k, std::optional<int> runs, double maxDropPercent);

}  // namespace schedule
