// The feeder computation of ohmfall seen from elcal. ohmfalladapter.cpp is
// the only file of elcal that uses the ohmfall core (its inputs struct,
// computeFeeder, the tables and the wire figures); everything else works on
// the plain types below.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace elcal {

enum class PowerFactor { PF08, PF09, PF1 };
enum class LoadVerdict { Ok, Near, Over };  // the window's green, black and red

// One feeder as the window would hold it after typing its inputs.
struct FeederSettings {
    bool threePhase = true;
    double supplyVoltage = 208;    // volts
    double current = 10;           // amperes, the value the window computes with
    PowerFactor powerFactor = PowerFactor::PF1;
    bool copper = true, magnetic = true;
    bool rated90 = true, nec = true, thinPvc = false;
    int parallelRuns = 1;          // 1 to 6
    std::string lengthText = "0";  // the length field's text (a number)
    double length = 0;             // its value
    bool metres = false;           // length unit
};

// Number of sizes in the material's wire-size list.
int wireSizeCount(bool copper);
// Index of a size named as the list names it without its padding ("14 AWG",
// "1/0 AWG", "250 MCM"; letters in any case); nullopt when the material's
// list has no such size.
std::optional<int> findWireSize(bool copper, std::string_view name);
// The list entry without its padding.
std::string wireSizeName(bool copper, int k);

// Everything the window shows for the feeder with wire size k.
struct FeederFigures {
    double voltageDrop = 0;    // volts
    float dropPercent = 0;     // percent of the supply voltage
    std::string ampacityConduit, ampacityAir;  // as in the ampacity captions ("25", "70")
    double ampacityInConduit = 0;              // amperes, all runs
    LoadVerdict verdict = LoadVerdict::Ok;     // colour of the in-conduit ampacity
    std::string conduit, conduitPlusOne;       // "½", "1¼" or "NA"
    bool operator==(const FeederFigures&) const = default;
};

// Everything the window's timer tick computes for wire size k, from the
// numbers of its computation (ohmfall's wire figures, the conduit table)
// without the window's texts; the current and the supply voltage are
// above 0.
FeederFigures feederFigures(const FeederSettings& feeder, int k);

// The same through the whole of the window's computation, texts and all
// (computeFeeder, as its tick calls it): the reference feederFigures is
// held to, number for number. Several times slower.
FeederFigures windowFigures(const FeederSettings& feeder, int k);

// The same drop as numbers only, for wire size k at `length` (in the
// feeder's unit): what the window computes with that length typed in.
struct Drop {
    double volts = 0;
    float percent = 0;  // of the supply voltage
};
Drop dropAt(const FeederSettings& feeder, int k, double length);

// True when wire size k carries the current in conduit (all runs) and its
// drop at the feeder's length is at most maxDropPercent.
bool wireSizeFits(const FeederSettings& feeder, int k, double maxDropPercent);

}  // namespace elcal
