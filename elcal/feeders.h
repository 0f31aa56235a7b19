// `elcal feeders`: a feeder list in, for each feeder the ohmfall window's
// numbers out, with the wire and the runs chosen by the code's sizing rules
// when asked ("auto"), the status of the checks and the longest run within
// the allowed drop. Each row is read into schedule::FeederInputs, computed
// by the schedule core and written from its schedule::FeederResult.
#pragma once

#include <optional>
#include <string>

#include "elcal/schedule.h"
#include "schedule/core/feeder.h"

namespace elcal {

// Index of a size as people write it: "4/0", "4/0 AWG", "#4", "4", "250",
// "250 MCM", "250 kcmil", "250kcmil" (letters in any case, at most one blank
// before the unit); nullopt when the material's list has no such size.
std::optional<int> findWireSize(bool copper, std::string_view name);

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

    void wantCells(std::span<const char> wanted) override;
    // The largest drop: drop_pct as its cell shows it.
    std::optional<double> summaryValue() const override;
    // The result of the row just computed; nothing after a bad row.
    const std::optional<schedule::FeederResult>& lastResult() const { return last_; }

    // Reads one row; nullopt when it has problems (added to `problems`).
    static std::optional<schedule::FeederInputs> readRow(const RowFields& row, std::vector<FieldProblem>& problems);
    // The output cells of a result; with `wanted`, costly cells not wanted are left as they were.
    static void writeCells(const schedule::FeederInputs& row, const schedule::FeederResult& result,
                           std::vector<std::string>& cells, std::span<const char> wanted = {});

private:
    std::vector<char> wanted_;
    std::optional<schedule::FeederResult> last_;
};

// The text max_length shows when the drop allows the length limit or more.
inline constexpr std::string_view lengthLimitText = ">=10000";

}  // namespace elcal
