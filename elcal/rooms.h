// `elcal rooms`: a room list in, for each room the lumora window's numbers
// (area, room cavity ratio, light loss factor, fixture count) out, with the
// fixtures laid out in a grid within the spacing criterion and the level
// that grid really gives.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "elcal/schedule.h"
#include "lumora/core/photometry.h"

namespace elcal {

struct Grid {
    long long rows = 0;  // along the width
    long long cols = 0;  // along the length
    bool operator==(const Grid&) const = default;
};

// The grid of fewest fixtures (rows x cols at least `fixtures`) whose
// spacings width / rows and length / cols are both at most `largestSpacing`
// (within a relative 1e-9, so that 9 / 5 meets 1.5 x 1.2);
// among those of the same count the one whose two spacings are closest,
// then the one with fewer rows. Nothing when even the sparsest grid within
// the criterion has `limit` fixtures or more.
std::optional<Grid> chooseGrid(double length, double width, double largestSpacing, long long fixtures,
                               long long limit);

// The whole number of fixtures a computed count asks for: the count rounded
// up, where a count within rounding noise of a whole number is that number.
long long fixturesNeeded(double count);

// The level a row asks for when it gives none: the window's 60 fc, in lux
// as the window's FC/Lux button converts it (646).
std::string defaultLevel(bool lux);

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

private:
    // A photometric file as the rows use it, read once: its zonal lumens and
    // lamps, or why it could not be read.
    struct Luminaire {
        std::string path;  // as read and named in messages
        std::optional<std::string> error;
        photometry::ZonalLumens zonal;
        photometry::CalculationLamps lamps;
        double inputWatts = 0;
    };
    const Luminaire& luminaire(std::string_view path);

    std::string folder_;
    std::FILE* warnings_ = nullptr;
    std::map<std::string, Luminaire, std::less<>> luminaires_;
};

}  // namespace elcal
