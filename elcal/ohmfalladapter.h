// The feeder computation of ohmfall seen from elcal. ohmfalladapter.cpp is
// the only file of elcal that calls the ohmfall core (the tables, the wire
// figures and the sizing rules, from numbers: no window state);
// everything else works on the plain types below, which take their choices
// (power factor, verdict, load kind) from the core's own enums.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ohmfall/core/coderules.h"
#include "ohmfall/core/limits.h"
#include "ohmfall/core/sizing.h"
#include "ohmfall/core/state.h"

namespace elcal {

// One feeder: the inputs the window would hold after typing them, with the
// sizing choices the window does not have.
struct FeederSettings {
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

// The ampacity table the feeder is sized by.
ohmfall::AmpacityTable ampacityTableOf(const FeederSettings& feeder);

// Number of sizes in the material's wire-size list.
int wireSizeCount(bool copper);
// Index of a size as people write it: "4/0", "4/0 AWG", "#4", "4", "250",
// "250 MCM", "250 kcmil", "250kcmil" (letters in any case, at most one blank
// before the unit); nullopt when the material's list has no such size.
std::optional<int> findWireSize(bool copper, std::string_view name);
// The list entry without its padding ("4/0 AWG", "250 MCM").
std::string wireSizeName(bool copper, int k);

// Everything the window shows for the feeder with wire size k.
struct FeederFigures {
    double voltageDrop = 0;    // volts
    float dropPercent = 0;     // percent of the supply voltage
    std::string ampacityConduit, ampacityAir;  // as in the ampacity captions ("25", "70")
    double ampacityInConduit = 0;              // amperes, all runs
    ohmfall::Verdict verdict = ohmfall::Verdict::Green;  // colour of the in-conduit ampacity
    std::string conduit, conduitPlusOne;       // "½", "1¼" or "NA"
    bool operator==(const FeederFigures&) const = default;
};

// Everything the window's timer tick computes for wire size k at the
// feeder's length (as computeFeeder does), with two differences: the load correction of the drop is banded by the current of
// one run, and a NEC 2023 row shows that table's in-conduit ampacity (with
// its load percent and verdict); the free-air ampacity is the window's. The
// current and the supply voltage are above 0.
FeederFigures feederFigures(const FeederSettings& feeder, int k);
class DropCurve;
// The same with the drop curve of that size.
FeederFigures feederFigures(const FeederSettings& feeder, int k, const DropCurve& drop);

// The same drop as numbers only, for wire size k at `length` (in the
// feeder's unit): what the window computes with that length typed in.
struct Drop {
    double volts = 0;
    float percent = 0;  // of the supply voltage
};
Drop dropAt(const FeederSettings& feeder, int k, double length);

// The same for many lengths of one feeder and size: the figures that do not
// depend on the length are looked up once.
class DropCurve {
public:
    DropCurve(const FeederSettings& feeder, int k);
    Drop at(double length) const;
    const ohmfall::WireFigures& figures() const { return figures_; }

private:
    ohmfall::WireFigures figures_;
    double phaseFactor_, current_, lengthFactor_, supplyVoltage_;
    int runs_;
};

// The load conversions of the window's ticks, before the fields round them.
double powerFromCurrent(const FeederSettings& feeder, double current);
double currentFromPower(const FeederSettings& feeder, double power);

// The sizing rules: the sizing current of the load, and the feeder sized:
// its overcurrent device (NEC rows), the wire and runs (a given wire or
// runs stay as given; both given, they are not searched), the checks they
// fail (bits of ohmfall::SizingCheck), their ampacities and the grounding
// conductor (NEC rows), spelled as the lists spell sizes ("10 AWG").
double sizingCurrent(const FeederSettings& feeder);
struct FeederSizing {
    std::optional<int> ocpd;              // amperes
    std::optional<ohmfall::Sizing> choice;  // nothing passes, or no breaker is large enough
    unsigned failed = 0;
    ohmfall::ConductorAmpacity ampacity;  // amperes, all runs
    std::optional<std::string_view> egc;
};
FeederSizing sizeFeeder(const FeederSettings& feeder, std::optional<int> k, std::optional<int> runs,
                        double maxDropPercent);

}  // namespace elcal
