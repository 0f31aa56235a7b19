#include "schedule/core/room.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/core/numbertext.h"
#include "lumora/core/lighting.h"
#include "lumora/core/luminairefile.h"

namespace schedule {
namespace {

constexpr long long fixtureLimit = (long long)lumora::kFixtureLimit;
// Spacings, and watts against the allowance, compare within this (relative).
constexpr double tolerance = 1e-9;

// Fewest parts of `side` each at most `largest` long.
std::optional<long long> fewestParts(double side, double largest, long long limit)
{
    const double estimate = std::ceil(side / largest);
    if (!(estimate < double(limit)))
        return std::nullopt;
    const double allowed = largest * (1 + tolerance);
    long long parts = std::max(1LL, (long long)estimate);
    while (parts > 1 && side / double(parts - 1) <= allowed)
        --parts;
    while (side / double(parts) > allowed)
        ++parts;
    return parts;
}

// Counts (below the fixture limit of a list) divide faster in 32 bits.
bool small(long long a, long long b) { return a < (1LL << 31) && b < (1LL << 31); }
long long ceilDiv(long long a, long long b)
{
    return small(a, b) ? (std::uint32_t(a) + std::uint32_t(b) - 1) / std::uint32_t(b) : (a + b - 1) / b;
}
long long quotient(long long a, long long b) { return small(a, b) ? std::uint32_t(a) / std::uint32_t(b) : a / b; }
bool divides(long long b, long long a) { return (small(a, b) ? std::uint32_t(a) % std::uint32_t(b) : a % b) == 0; }

}  // namespace

std::string defaultLevel(bool lux)
{
    const std::string_view fc = lumora::startText(lumora::Box::LLV);
    return lux ? lumora::toggleLevelUnit(lumora::LevelUnit::FC, fc).level.text : std::string(fc);
}

long long fixturesNeeded(double count)
{
    return (long long)std::ceil(count * (1 - 1e-12));
}

std::optional<Grid> chooseGrid(double length, double width, double largestSpacing, long long fixtures,
                               long long limit)
{
    const auto minRows = fewestParts(width, largestSpacing, limit);
    const auto minCols = fewestParts(length, largestSpacing, limit);
    if (!minRows || !minCols || *minRows * *minCols >= limit)
        return std::nullopt;
    // Fewest fixtures: for each row count the fewest columns.
    const long long lastRows = std::max(*minRows, ceilDiv(fixtures, *minCols));
    long long best = 0;
    for (long long rows = *minRows; rows <= lastRows; ++rows) {
        const long long count = rows * std::max(*minCols, ceilDiv(fixtures, rows));
        if (best == 0 || count < best)
            best = count;
    }
    if (best >= limit)
        return std::nullopt;
    // Every grid of that count; spacings closer wins, then fewer rows.
    const double tolerance = 1e-9 * std::max(length, width);
    Grid chosen;
    double chosenGap = 0;
    for (long long rows = *minRows, last = quotient(best, *minCols); rows <= last; ++rows) {
        if (!divides(rows, best))
            continue;
        const long long cols = quotient(best, rows);
        if (cols < *minCols)
            continue;
        const double gap = std::fabs(length / double(cols) - width / double(rows));
        if (chosen.rows == 0 || gap < chosenGap - tolerance) {
            chosen = {rows, cols};
            chosenGap = gap;
        }
    }
    return chosen;
}

const Luminaire& Luminaires::find(std::string_view path, bool* first)
{
    if (first)
        *first = false;
    // By the file's own path: two lists in two folders may name the same relative path.
    std::string resolved = path.front() == '/' ? std::string(path) : folder_ + std::string(path);
    if (const auto found = files_.find(resolved); found != files_.end())
        return found->second;
    if (first)
        *first = true;
    Luminaire& entry = files_[resolved];
    entry.path = std::move(resolved);
    try {
        const photometry::Luminaire lum = photometry::readPhotometryFile(entry.path);
        entry.zonal = photometry::zonalLumens(lum);
        entry.lamps = photometry::calculationLamps(lum, entry.zonal);
        entry.inputWatts = lum.inputWatts;
        entry.broken = photometry::exceedsLampLumensText(entry.zonal);
    } catch (const photometry::ReadError& e) {
        entry.error = e.what();
    }
    return entry;
}

RoomResult computeRoom(const RoomInputs& in)
{
    RoomResult out;
    // The window's texts, computed from as it computes: room cavity, light
    // loss factor, then a tick in each direction.
    // Any height: a room cavity ratio above the method's range sets roomRcrOutside.
    lumora::RoomCavityResult room = lumora::recalcRoomCavity(in.length, in.width, in.height, false);
    if (!room.ratioText) {
        out.error = RoomError::ZeroArea;
        return out;
    }
    out.areaText = std::move(room.areaText);
    out.rcrText = std::move(*room.ratioText);
    lumora::LightLossResult llf = lumora::recalcLightLossFactor(in.lld, in.ldd);
    if (!(llf.lightLossFactor > 0)) {
        out.error = RoomError::LightLoss;
        return out;
    }
    out.llfText = std::move(llf.text);

    // The numbers of the texts the window's boxes and captions would hold;
    // a row's own number is read as its box reads it.
    const auto read = [](const std::string& text) { return lumora::readBoxText(text).value; };
    lumora::TickValues tick;
    tick.lampLumens = in.lumens;
    tick.lampsPerFixture = in.lamps;
    tick.utilization = in.cu;
    if (const Luminaire* file = in.luminaire) {
        // The file's lamps unless the row gives them; the CU at the RCR the
        // rcr result shows, as the window's box would hold it.
        if (!in.lumensGiven)
            tick.lampLumens = read(numtext::generalText(file->lamps.lumensPerLamp));
        if (!in.lampsGiven)
            tick.lampsPerFixture = double(file->lamps.lamps);
        // A CU above 1 is used as 1, as the window uses it.
        lumora::FileUtilization cu = lumora::fileUtilization(
            file->zonal, out.rcrText, {in.reflectances[0], in.reflectances[1], in.reflectances[2]});
        out.fileCu = cu.computed;
        if (!(cu.computed >= lumora::kSmallestFactor)) {
            out.error = RoomError::FileCu;
            return out;
        }
        out.cuText = std::move(cu.cu.text);
        tick.utilization = read(out.cuText);
    }
    // The numbers of the LLF and RA captions; per unit of this area the watts are counted too.
    tick.lightLossFactor = numtext::generalTextValue(llf.lightLossFactor);
    tick.roomArea = numtext::generalTextValue(room.roomArea);
    tick.lightingLevel = in.level;
    tick.cavityHeight = room.cavityHeight;
    tick.levelUnit = in.lux ? lumora::LevelUnit::Lux : lumora::LevelUnit::FC;
    tick.lengthSystem = in.metres ? lumora::LengthSystem::Metric : lumora::LengthSystem::Imperial;
    tick.captions = false;
    const lumora::TickResult needed = lumora::recalcFixturesFromLevel(tick);
    if (needed.flow == lumora::Flow::DataError) {
        out.error = RoomError::OutOfRange;
        return out;
    }
    if (needed.flow != lumora::Flow::None) {
        out.error = RoomError::FixtureLimit;
        return out;
    }
    out.fixtures = needed.outputValue;

    const std::optional<Grid> grid = chooseGrid(room.roomLength, room.roomWidth, in.sc * room.cavityHeight,
                                                fixturesNeeded(needed.outputValue), fixtureLimit);
    if (!grid) {
        out.error = RoomError::NoGrid;
        return out;
    }
    out.grid = *grid;
    out.installed = grid->rows * grid->cols;
    tick.fixtureCount = double(out.installed);
    const lumora::TickResult achieved = lumora::recalcLevelFromFixtures(tick);
    if (achieved.flow != lumora::Flow::None) {
        out.error = RoomError::AchievedLimit;
        return out;
    }
    out.levelAchieved = achieved.outputValue;
    out.spacingLength = room.roomLength / double(grid->cols);
    out.spacingWidth = room.roomWidth / double(grid->rows);
    // Per unit of the area the window computes with (its RA caption).
    out.area = tick.roomArea;
    if (in.watts)
        out.wattsPerArea = double(out.installed) * *in.watts / out.area;
    if (*room.cavityRatio > lumora::kLargestRatio)
        out.status |= roomRcrOutside;
    if (out.wattsPerArea && in.maxWatts && *out.wattsPerArea > *in.maxWatts * (1 + tolerance))
        out.status |= roomOverPower;
    return out;
}

std::string_view statusText(const RoomResult& result)
{
    static constexpr std::string_view texts[] = {"ok", "rcr", "power", "rcr+power"};
    return texts[result.status & 3u];
}

}  // namespace schedule
