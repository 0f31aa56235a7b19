// `elcal feeders`: a feeder list in, for each feeder the ohmfall window's
// numbers out, with the wire chosen by ampacity and drop when asked
// ("auto") and the longest run within the allowed drop.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "elcal/ohmfalladapter.h"
#include "elcal/schedule.h"

namespace elcal {

// One feeder row, read and checked.
struct FeederRow {
    std::string name;
    FeederSettings feeder;        // current and length as the window computes with them
    std::optional<double> power;  // watts (VA at PF 1) when the row gives the power
    std::optional<int> wire;      // wire-size index; empty for "auto"
    double maxDropPercent = 3;
};

// The results of one feeder row.
struct FeederAnswer {
    std::optional<int> wire;  // empty when no size fits ("none")
    double current = 0, power = 0;
    FeederFigures figures;
    double loadPercent = 0;
    double maxLength = 0;  // in the row's unit, a whole number of tenths
};

// The smallest size of the material's list that carries the current in
// conduit and keeps the drop at the row's length within maxDropPercent.
std::optional<int> chooseWireSize(const FeederSettings& feeder, double maxDropPercent);

// The longest length, in tenths of the row's unit, whose drop with wire k
// is at most maxDropPercent. voltsPerUnit, the drop per unit length if
// known, only speeds the search up.
double maxLengthTenths(const FeederSettings& feeder, int k, double maxDropPercent, double voltsPerUnit = 0);

// The load as the window's ticks derive one from the other: the current of
// a typed power (power-driven), the power of a typed current
// (current-driven), before the fields round them for showing.
double currentFromPower(double power, double supplyVoltage, PowerFactor pf, bool threePhase);
double powerFromCurrent(double current, double supplyVoltage, PowerFactor pf, bool threePhase);

FeederAnswer computeFeederRow(const FeederRow& row);

class FeederSchedule final : public Schedule {
public:
    enum Column { Name, System, Voltage, Current, Power, Pf, Material, Conduit, Rating, Code, Insulation, Runs,
                  Length, Unit, Wire, MaxDrop, ColumnCount };

    std::span<const std::string_view> inputColumns() const override;
    std::span<const OutputColumn> outputColumns() const override;
    std::optional<std::string> missingColumns(std::span<const char> present) const override;
    void computeRow(const RowFields& row, std::vector<FieldProblem>& problems,
                    std::vector<std::string>& cells) override;

    // Reads one row; nullopt when it has problems (added to `problems`).
    static std::optional<FeederRow> readRow(const RowFields& row, std::vector<FieldProblem>& problems);
    // The output cells of an answer.
    static void writeCells(const FeederRow& row, const FeederAnswer& answer, std::vector<std::string>& cells);
};

}  // namespace elcal
