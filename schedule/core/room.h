// One room of a schedule, computed: typed inputs in, typed results out. The
// lumen method is the lumora core's, computed from numbers as the window
// computes (room cavity, light loss factor, a tick in each direction); here
// are the grid of fixtures within the spacing criterion, the level that grid
// gives, the watts per area and the CU from a photometric file, with the
// files read once per schedule.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "lumora/core/photometry.h"

namespace schedule {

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
// as the window's FC/Lux button converts it (646), as the window writes it.
std::string defaultLevel(bool lux);

// A photometric file as the rooms use it, read once: its zonal lumens and
// lamps, or why it could not be read.
struct Luminaire {
    std::string path;  // as read and named in messages
    std::optional<std::string> error;
    photometry::ZonalLumens zonal;
    photometry::CalculationLamps lamps;
    double inputWatts = 0;
    // Why the file is used though broken (more light than its lamps emit); empty when it is not.
    std::string broken;
};

// The photometric files of one schedule, each read at its first use.
class Luminaires {
public:
    // Relative paths are taken from `folder` (ending in "/", or empty for the current folder).
    void setFolder(std::string folder) { folder_ = std::move(folder); }
    // The file at `path` (not empty); `first` is set when this call read it.
    const Luminaire& find(std::string_view path, bool* first = nullptr);

private:
    std::string folder_;
    std::map<std::string, Luminaire, std::less<>> files_;
};

// One room row of a schedule. Lengths in the row's unit, factors as
// fractions.
struct RoomInputs {
    double length = 0, width = 0, height = 0;
    bool metres = false;
    double lumens = 0, lamps = 1;  // per lamp, per fixture
    // With a photometric file, the file gives the lamps unless these say the row does.
    bool lumensGiven = false, lampsGiven = false;
    double cu = 0, lld = 0, ldd = 0;  // cu: without a photometric file
    double level = 0;
    bool lux = false;
    std::optional<double> watts, maxWatts;  // per fixture; per unit of area
    double sc = 1.5;                        // the spacing criterion: largest spacing / height
    std::array<double, 3> reflectances{0.8, 0.5, 0.2};  // ceiling, walls, floor, for the file's CU
    const Luminaire* luminaire = nullptr;   // a file read without error, or none
};

// Why a room has no result.
enum class RoomError {
    None,
    ZeroArea,        // the room area is 0
    LightLoss,       // lld x ldd rounds to 0.00
    FileCu,          // the file's CU at the room's RCR is below the smallest factor (fileCu)
    OutOfRange,      // lumens x lamps x cu x llf x level is beyond the range of a number
    FixtureLimit,    // the level needs the fixture limit or more
    NoGrid,          // no grid within the spacing criterion below the fixture limit
    AchievedLimit,   // the installed fixtures give the level limit or more
};

// The status flags of a room.
inline constexpr unsigned roomRcrOutside = 1;  // the room cavity ratio is above the method's range (10)
inline constexpr unsigned roomOverPower = 2;   // watts per area above the allowance

struct RoomResult {
    RoomError error = RoomError::None;
    // The window's texts of its boxes and captions, in its general number
    // form (".76"): the area, the room cavity ratio, the light loss factor,
    // and the CU a photometric file gives.
    std::string areaText, rcrText, llfText, cuText;
    double area = 0;           // the area the window computes with (its RA caption)
    double fileCu = 0;         // the file's CU as computed, rounded to 3 decimals
    double fixtures = 0;       // the count the level needs (the window's NOF)
    Grid grid;
    long long installed = 0;
    double levelAchieved = 0;  // by the installed fixtures
    double spacingLength = 0, spacingWidth = 0;
    std::optional<double> wattsPerArea;
    unsigned status = 0;       // roomRcrOutside, roomOverPower
};

RoomResult computeRoom(const RoomInputs& inputs);

// "ok", "rcr", "power" or "rcr+power".
std::string_view statusText(const RoomResult& result);

}  // namespace schedule
