// `elcal rooms`: a room list in, for each room the lumora window's numbers
// (area, room cavity ratio, light loss factor, fixture count) out, with the
// fixtures laid out in a grid within the spacing criterion and the level
// that grid really gives. Each row is read into schedule::RoomInputs,
// computed by the schedule core and written from its schedule::RoomResult.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "elcal/schedule.h"
#include "schedule/core/room.h"

namespace elcal {

class RoomSchedule final : public Schedule {
public:
    enum Column { Name, Length, Width, Height, Unit, Lumens, Lamps, Cu, Lld, Ldd, Level, LevelUnit, Watts, Sc,
                  MaxWatts, Photometry, Ceiling, Walls, Floor, ColumnCount };

    // The list's file name ("-": standard input): photometry paths are
    // relative to its folder, or to the current folder for standard input.
    void setListFile(std::string_view file);
    // Where a photometric file that is used though broken (more light than
    // its lamps emit) is reported, once per file; nowhere when null.
    void setWarnings(std::FILE* warnings) { warnings_ = warnings; }

    std::span<const std::string_view> inputColumns() const override;
    std::span<const OutputColumn> outputColumns() const override;
    std::span<const std::string_view> tableColumns() const override;
    std::span<const ColumnAlias> columnAliases() const override;
    std::span<const HeaderUnit> headerUnits() const override;
    std::optional<std::string> missingColumns(std::span<const char> present) const override;
    void computeRow(const RowFields& row, std::vector<FieldProblem>& problems,
                    std::vector<std::string>& cells) override;
    void wantCells(std::span<const char> wanted) override;

    // Reads one row; nullopt when it has problems (added to `problems`).
    std::optional<schedule::RoomInputs> readRow(const RowFields& row, std::vector<FieldProblem>& problems);
    // The output cells of a result; a result without them is a problem of
    // the row, added to `problems`. With `wanted`, cells not wanted are left
    // as they were.
    static void writeCells(const RowFields& row, const schedule::RoomInputs& inputs,
                           const schedule::RoomResult& result, std::vector<FieldProblem>& problems,
                           std::vector<std::string>& cells, std::span<const char> wanted = {});

    // The status flags (schedule::roomRcrOutside, roomOverPower) of the row
    // just computed; nothing after a bad row.
    std::optional<unsigned> lastStatus() const { return lastStatus_; }

private:
    std::FILE* warnings_ = nullptr;
    std::optional<unsigned> lastStatus_;
    std::vector<char> wanted_;
    schedule::Luminaires luminaires_;
};

}  // namespace elcal
