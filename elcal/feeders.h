// `elcal feeders`: a feeder list in, for each feeder the ohmfall window's
// numbers out, with the wire and the runs chosen by the code's sizing rules
// when asked ("auto"), the status of the checks and the longest run within
// the allowed drop.
#pragma once

#include <optional>
#include <string>

#include "elcal/ohmfalladapter.h"
#include "elcal/schedule.h"

namespace elcal {

// One feeder row, read and checked.
struct FeederRow {
    FeederSettings feeder;        // current and length as the window computes with them
    std::optional<double> power;  // watts (VA at PF 1) when the row gives the power
    std::optional<int> wire;      // wire-size index; empty for "auto"
    std::optional<int> runs;      // empty for "auto"
    double maxDropPercent = 3;
};

// The results of one feeder row.
struct FeederAnswer {
    std::optional<int> wire;  // empty when nothing passes ("none")
    int runs = 1;
    double current = 0, power = 0, sizingCurrent = 0;
    FeederFigures figures;
    ohmfall::ConductorAmpacity ampacity;   // amperes, all runs
    std::optional<int> ocpd;               // amperes; NEC rows
    std::optional<std::string_view> egc;   // in each raceway; NEC rows with a wire
    unsigned failed = 0;                   // ohmfall::SizingCheck bits
    double loadPercent = 0;
    // In the row's unit, a whole number of tenths; nothing when the drop
    // allows the length limit (10000) or more.
    std::optional<double> maxLength;
};

// The longest length, in tenths of the row's unit and below the length
// limit, whose drop with wire k is at most maxDropPercent; nothing when the
// limit itself is within it. voltsPerUnit, the drop per unit length if
// known, only speeds the search up.
std::optional<double> maxLengthTenths(const FeederSettings& feeder, int k, double maxDropPercent,
                                      double voltsPerUnit = 0);
// The same on the drop curve of wire k.
std::optional<double> maxLengthTenths(const FeederSettings& feeder, const DropCurve& drop, double maxDropPercent,
                                      double voltsPerUnit = 0);

// The answer of a row; the runs it uses are set in row.feeder. The longest
// length is searched for only when asked.
FeederAnswer computeFeederRow(FeederRow& row, bool withMaxLength = true);

// "ok", the failed checks joined by "+" ("ampacity+drop"), or "none".
std::string_view statusText(const FeederAnswer& answer);

class FeederSchedule final : public Schedule {
public:
    enum Column { Name, System, Voltage, Current, Power, Pf, Material, Conduit, Rating, Code, Insulation, Runs,
                  Length, Unit, Wire, MaxDrop, Load, Terminals, Edition, Ambient, Conductors, ColumnCount };

    std::span<const std::string_view> inputColumns() const override;
    std::span<const OutputColumn> outputColumns() const override;
    std::span<const std::string_view> tableColumns() const override;
    std::span<const ColumnAlias> columnAliases() const override;
    std::span<const HeaderUnit> headerUnits() const override;
    std::optional<std::string> missingColumns(std::span<const char> present) const override;
    void computeRow(const RowFields& row, std::vector<FieldProblem>& problems,
                    std::vector<std::string>& cells) override;

    // Reads one row; nullopt when it has problems (added to `problems`).
    void wantCells(std::span<const char> wanted) override;

    static std::optional<FeederRow> readRow(const RowFields& row, std::vector<FieldProblem>& problems);
    // The output cells of an answer; with `wanted`, costly cells not wanted are left as they were.
    static void writeCells(const FeederRow& row, const FeederAnswer& answer, std::vector<std::string>& cells,
                           std::span<const char> wanted = {});

private:
    std::vector<char> wanted_;
};

// The text max_length shows when the drop allows the length limit or more.
inline constexpr std::string_view lengthLimitText = ">=10000";

}  // namespace elcal
