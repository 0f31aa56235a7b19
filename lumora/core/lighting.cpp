/*
 * Computes the lighting figures from box texts and reports each result as a plain value that the
 * caller applies; it keeps no state of its own. A changed text goes through checkBoxChange, whose
 * follow-up names the calculation due next, such as recalcRoomCavity or recalcLightLossFactor.
 * Their texts, once shown, are the inputs of a tick, which tickValues parses before one of two
 * inverse formulas gives fixtures from level or level from fixtures. The Timers functions decide
 * which of these two directions runs, pauses or takes over. The remaining functions convert
 * lengths and levels between units.
 */
#include "lumora/core/lighting.h"

#include <cmath>

#include "common/core/lengthunit.h"
#include "common/core/numbertext.h"

namespace lumora {
namespace {

constexpr double kLuxPerFootCandle = 10.7643;  // also square feet per square metre
// With this many fixtures or fewer there is no spacing to speak of, and "--" is shown. The value
// 1.5 itself still counts as too few.
constexpr double kSpacingThreshold = 1.5;

constexpr std::string_view kGreaterThanZero = "This Value must be greater then 0";
constexpr std::string_view kLessThan10000 = "This Value must be less then 10000";
constexpr std::string_view kBetweenFactors = "This Value must be between 0.01 and 1";
constexpr std::string_view kRcrTooHigh =
    "The RCR value is unrealistically high. The Zonal Cavity Calculation Method is intended "
    "for rooms with RCR value in the 0...10 range.";

Message boxMessage(std::string_view text, Icon icon)
{
    return {std::string(text), std::string(kAppTitle), icon};
}

// Sets neither a message nor a text to write, so the box stays as typed, for example ".5" or
// "10.0".
ChangeOutcome accepted(double value, FollowUp followUp)
{
    ChangeOutcome out;
    out.value = value;
    out.followUp = followUp;
    return out;
}

// A failed value check: message, value on failure written back, text selected.
ChangeOutcome rejected(std::string_view message, double valueOnFailure)
{
    // No follow-up is set here. Writing the text runs the box's change handling again, and that
    // nested check accepts the value and names the follow-up. The value on failure must therefore
    // pass the check itself, or the rejection would repeat.
    ChangeOutcome out;
    out.message = boxMessage(message, Icon::None);
    out.value = valueOnFailure;
    out.writeText = numtext::generalText(valueOnFailure);
    out.selectText = true;
    return out;
}

// Length, cavity height or lamp lumens: a text that is no number becomes
// `replacement`; the value must be above 0 (and at most `upperLimit` when
// one is given).
ChangeOutcome checkPositive(std::string_view text, std::string_view replacement,
                            double valueOnFailure, std::optional<double> upperLimit,
                            FollowUp followUp)
{
    // Only a text that is a number as a whole counts here; leading digits in front of other
    // characters are not used, unlike in checkFactor.
    const BoxReading typed = readBoxText(text);
    const bool replaced = !typed.numeric;
    const double value = replaced ? readBoxText(replacement).value : typed.value;
    if (value <= 0)
        return rejected(kGreaterThanZero, valueOnFailure);
    // Too large a value falls back to the limit, not to valueOnFailure, so the box keeps the
    // nearest allowed value. A value equal to the limit passes.
    if (upperLimit && value > *upperLimit)
        return rejected(kLessThan10000, *upperLimit);
    ChangeOutcome out = accepted(value, followUp);
    // The replacement is written without a message but selected, so the next key typed overwrites
    // it.
    if (replaced) {
        out.writeText = std::string(replacement);
        out.selectText = true;
    }
    return out;
}

// One of the three factors: 0.01 to 1. A text that is not a number reads
// as its leading number.
ChangeOutcome checkFactor(std::string_view text, double valueOnFailure, FollowUp followUp)
{
    // The numeric flag is ignored on purpose of the rule above: a text without a leading number
    // that fits the range ends in the message and the value on failure.
    const double value = readBoxText(text).value;
    if (value < kSmallestFactor || value > kLargestFactor)
        return rejected(kBetweenFactors, valueOnFailure);
    return accepted(value, followUp);
}

// NOL, NOF, LLV: no value check; a text that is no number becomes "1" with
// its text selected. A lone "." is kept (value 0) by NOF and LLV, and
// replaced by NOL like any other text that is no number.
ChangeOutcome checkCount(std::string_view text, bool keepsLonePoint)
{
    // Must come before the reading, which would have the point replaced by "1" and make it
    // impossible to type a number such as ".5" from its start.
    if (text == "." && keepsLonePoint)
        return accepted(0, FollowUp::None);
    const BoxReading reading = readBoxText(text);
    // Unlike rejected, this shows no message. Zero and negative numbers pass this check; the ticks
    // deal with them through the sign of their product.
    if (!reading.numeric) {
        ChangeOutcome out;
        out.value = 1;
        out.writeText.emplace("1");
        out.selectText = true;
        return out;
    }
    return accepted(reading.value, FollowUp::None);
}

// Drops the numeric flag, so a tick computes with the leading number of a text that is not a
// number instead of stopping.
double read(const std::string& text) { return readBoxText(text).value; }

// Step 7 of a tick: spacing and uniformity for more than 1.5 fixtures.
void writeSpacing(double area, double fixtures, double cavityHeight, bool captions, TickResult& out)
{
    // Written as a negated comparison so that a NaN count also ends here and not in the square
    // root.
    if (!(fixtures > kSpacingThreshold)) {
        if (captions) {
            out.spacingText = "--";
            out.uniformityText = "--";
        }
        return;
    }
    // Each fixture is taken to cover a square of area / fixtures. An area of 100 with 2 fixtures
    // gives 7.07, shown as "7.1", and a cavity height of 6 gives a uniformity of 1.18, shown as
    // "1.2".
    const double spacing = std::sqrt(area / fixtures);
    const float uniformity = static_cast<float>(spacing / cavityHeight);
    // A negative area or a zero cavity height would fail here.
    if (!std::isfinite(spacing) || !std::isfinite(uniformity)) {
        // Only the flow changes: the output value and text that the caller has already put into
        // the result stay there beside the error.
        out.flow = Flow::DataError;
        return;
    }
    // The numbers are stored unrounded and regardless of captions; only the texts are left out
    // when captions are off.
    out.fixtureSpacing = spacing;
    out.uniformityRatio = uniformity;
    if (!captions)
        return;
    out.spacingText = numtext::formatNumber(spacing, "0.0");
    out.uniformityText = numtext::formatNumber(uniformity, "0.0");
}

// The result carries no output value or text, which sets it apart from an overflowing result,
// where the limit is filled in.
TickResult withFlow(Flow flow)
{
    TickResult out;
    out.flow = flow;
    return out;
}

}  // namespace

BoxReading readBoxText(std::string_view text)
{
    // One reading for both: isNumberText is a finite readNumberText.
    if (const auto value = numtext::readNumberText(text); value && std::isfinite(*value))
        return {true, *value};
    // The false flag lets callers choose: checkPositive and checkCount replace such a text, while
    // checkFactor and the ticks go on with this number. An infinite reading also lands here, so a
    // numeric result is finite.
    return {false, numtext::leadingNumber(text)};
}

std::string_view boxName(Box box)
{
    switch (box) {
    case Box::RL: return "RL";
    case Box::RW: return "RW";
    case Box::RCH: return "RCH";
    case Box::NOL: return "NOL";
    case Box::LL: return "LL";
    case Box::LLD: return "LLD";
    case Box::LDD: return "LDD";
    case Box::COU: return "COU";
    case Box::NOF: return "NOF";
    case Box::LLV: return "LLV";
    }
    return {};
}

// For RL, RW, RCH, LL, LLD, LDD and COU these are the same values that checkBoxChange falls back
// to, so the two lists should be changed together. NOL, NOF and LLV start from other values than
// their fallback of 1.
std::string_view startText(Box box)
{
    switch (box) {
    case Box::RL: return "10";
    case Box::RW: return "10";
    case Box::RCH: return "6";
    case Box::NOL: return "2";
    case Box::LL: return "2850";
    case Box::LLD: return ".90";
    case Box::LDD: return ".85";
    case Box::COU: return ".55";
    case Box::NOF: return "2";
    case Box::LLV: return "60";
    }
    return {};
}

// Maps each box to its rule, its fallback and the calculation that depends on it. RL, RW and RCH
// lead towards the room cavity, LLD and LDD towards the light loss factor; the other boxes need no
// follow-up because the ticks read their texts.
ChangeOutcome checkBoxChange(Box box, std::string_view text)
{
    switch (box) {
    case Box::RL:
    case Box::RW:
        // The only boxes with an upper limit, and their follow-up goes through the cavity height,
        // which is compared with the area.
        return checkPositive(text, "10", 10, kLargestLength, FollowUp::CavityHeightChange);
    case Box::RCH:
        return checkPositive(text, "6", 6, std::nullopt, FollowUp::RecalcRoomCavity);
    case Box::LL:
        return checkPositive(text, "2850", 2850, std::nullopt, FollowUp::None);
    case Box::COU: {
        // COU is the one factor whose non-numeric text is replaced without a message; LLD and LDD
        // take the leading number instead. A number out of range still goes on to checkFactor and
        // its message.
        if (!readBoxText(text).numeric) {
            ChangeOutcome out = accepted(0.55, FollowUp::None);
            out.writeText = ".55";
            out.selectText = true;
            return out;
        }
        return checkFactor(text, 0.55, FollowUp::None);
    }
    case Box::LLD:
        return checkFactor(text, 0.9, FollowUp::RecalcLightLossFactor);
    case Box::LDD:
        return checkFactor(text, 0.85, FollowUp::LampDepreciationChange);
    case Box::NOL:
        return checkCount(text, false);
    case Box::NOF:
    case Box::LLV:
        return checkCount(text, true);
    }
    return {};
}

RoomCavityResult recalcRoomCavity(std::string_view lengthText, std::string_view widthText,
                                  std::string_view heightText, bool heightAgainstArea)
{
    return recalcRoomCavity(readBoxText(lengthText).value, readBoxText(widthText).value,
                            readBoxText(heightText).value, heightAgainstArea);
}

// The length and width must give an area above 0 for a ratio to appear; otherwise the ratio fields
// keep their defaults while the area is still reported. The height check runs only when the caller
// asks for it.
RoomCavityResult recalcRoomCavity(double length, double width, double height, bool heightAgainstArea)
{
    RoomCavityResult out;
    out.roomLength = length;
    out.roomWidth = width;
    out.cavityHeight = height;
    out.roomArea = out.roomLength * out.roomWidth;
    out.areaText = numtext::generalText(out.roomArea);

    // The height is compared with the area as plain numbers.
    if (heightAgainstArea && out.roomArea > 0 && out.cavityHeight > out.roomArea) {
        // The height is cut down to the area and the function returns without a ratio. A room of 2
        // by 3 with height 7 gets height 6. Once that text is written to RCH, its change handling
        // asks for RecalcRoomCavity, which supplies the ratio.
        out.message = boxMessage(kRcrTooHigh, Icon::Stop);
        out.cavityHeight = out.roomArea;
        out.heightText = numtext::generalText(out.roomArea);
        return out;
    }
    // The checks of RL and RW keep the area above 0; should it still be 0
    // (underflow of two tiny lengths) there is no ratio to show.
    if (out.roomArea == 0)
        return out;

    // The ratio is 5 * height * (length + width) / area, taken times 100 here so that rounding to
    // a whole number keeps two decimals. A 10 by 10 room with height 6 gives 500 * 6 * 20 / 100 =
    // 600, a ratio of 6.
    const double hundredths =
        500 * out.cavityHeight * (out.roomLength + out.roomWidth) / out.roomArea;
    // Hundredths beyond the 16-bit range keep the same rounding (505 shows 505).
    const float ratio = static_cast<float>(numtext::roundToInteger(hundredths) / 100.0);
    out.cavityRatio = ratio;
    // Formatted as a single: widened to double, a ratio such as 6.67 would show the digits of its
    // binary rounding.
    out.ratioText = numtext::generalTextSingle(ratio);
    return out;
}

LightLossResult recalcLightLossFactor(double lampLumenDepreciation, std::string_view dirtText)
{
    return recalcLightLossFactor(lampLumenDepreciation, readBoxText(dirtText).value);
}

LightLossResult recalcLightLossFactor(double lampLumenDepreciation, double dirtDepreciation)
{
    LightLossResult out;
    out.dirtDepreciation = dirtDepreciation;
    // Rounds the factor to two decimals through whole hundredths: 0.9 and 0.8 give 72, so 0.72.
    // The ticks compute with the rounded factor when they read it back from its shown text.
    const double hundredths = 100 * lampLumenDepreciation * out.dirtDepreciation;
    out.lightLossFactor = numtext::roundToInteger(hundredths) / 100.0;
    out.text = numtext::generalText(out.lightLossFactor);
    return out;
}

// Parses all the texts in one place so that both formulas work on numbers alone. The captions flag
// is not set here and keeps the default of TickValues.
TickValues tickValues(const TickInputs& in)
{
    TickValues v;
    v.lampLumens = read(in.lampLumens);
    v.lampsPerFixture = read(in.lampsPerFixture);
    v.utilization = read(in.utilization);
    v.lightLossFactor = read(in.lightLossFactor);
    v.roomArea = read(in.roomArea);
    v.lightingLevel = read(in.lightingLevel);
    v.fixtureCount = read(in.fixtureCount);
    v.cavityHeight = read(in.cavityHeight);
    v.levelUnit = in.levelUnit;
    v.lengthSystem = in.lengthSystem;
    return v;
}

TickResult recalcFixturesFromLevel(const TickInputs& in) { return recalcFixturesFromLevel(tickValues(in)); }

TickResult recalcLevelFromFixtures(const TickInputs& in) { return recalcLevelFromFixtures(tickValues(in)); }

// Solves level = lumens * lamps * cu * llf * fixtures / area for the fixtures. With 2850 lumens, 2
// lamps, cu 0.55 and llf 0.75, d is 2351.25; an area of 100 square feet at 60 FC needs 60000 /
// 2351.25 / 10 = 2.55 fixtures, shown as "2.6".
TickResult recalcFixturesFromLevel(const TickValues& in)
{
    const double lumens = in.lampLumens, lamps = in.lampsPerFixture, cu = in.utilization,
                 llf = in.lightLossFactor, area = in.roomArea, level = in.lightingLevel,
                 height = in.cavityHeight;

    if (level >= kLevelLimit)
        return withFlow(Flow::OutOfRange);
    const double product = lumens * lamps * cu * llf * level;
    // The level is part of the product, so a level of 0 is a data error in this direction. The
    // finite test comes with the sign test because a NaN would pass product <= 0 as false.
    if (area == 0 || !std::isfinite(product) || product <= 0)
        return withFlow(Flow::DataError);

    // D is not 0 here: the product with the level is positive.
    const double d = lumens * lamps * cu * llf;
    const bool fc = in.levelUnit == LevelUnit::FC;
    const bool imperial = in.lengthSystem == LengthSystem::Imperial;
    double n;
    // Foot-candles go with square feet and lux with square metres, so these two pairs share the
    // plain formula. The mixed pairs need 10.7643: FC with metres multiplies by it (107.643 is ten
    // times that) and Lux with feet divides by it (1.07643 is a tenth).
    if (fc && imperial)
        n = ((10 * area * level) / d) / 10;
    else if (fc)
        n = ((107.643 * area * level) / d) / 10;
    else if (imperial)
        n = ((area * level / 1.07643) / d) / 10;
    else
        n = ((10 * area * level) / d) / 10;
    if (!std::isfinite(n))
        return withFlow(Flow::DataError);

    TickResult out;
    // The result holds the limit and its text, but the time is not rewritten and no spacing is
    // computed, so those fields keep their defaults.
    if (n >= kFixtureLimit) {
        out.flow = Flow::OutOfRange;
        out.outputValue = kFixtureLimit;
        out.outputText = "999999";
        return out;
    }
    out.outputValue = n;
    if (in.captions)
        out.outputText = numtext::formatNumber(n, "0.0");
    out.rewriteTime = true;
    // Takes the unrounded count. In the example above, 2.5518 fixtures over 100 give a spacing of
    // 6.26, shown as "6.3", while the shown "2.6" would have led to "6.2".
    writeSpacing(area, n, height, in.captions, out);
    return out;
}

// The inverse of recalcFixturesFromLevel, with the same lumen product. There, 2351.25 per fixture
// and 2 fixtures over 100 square feet give 47.025 FC, shown as "47".
TickResult recalcLevelFromFixtures(const TickValues& in)
{
    const double lumens = in.lampLumens, lamps = in.lampsPerFixture, cu = in.utilization,
                 llf = in.lightLossFactor, area = in.roomArea, fixtures = in.fixtureCount,
                 height = in.cavityHeight;

    if (fixtures >= kFixtureLimit)
        return withFlow(Flow::OutOfRange);
    // A product of 0 is accepted and gives a level of 0.
    const double product = lumens * lamps * cu * llf * fixtures;
    // Only a negative product fails, in contrast to the other direction: the product is not a
    // divisor here, so no fixtures simply means no light, with "--" for the spacing when captions
    // are on.
    if (area == 0 || !std::isfinite(product) || product < 0)
        return withFlow(Flow::DataError);

    const bool fc = in.levelUnit == LevelUnit::FC;
    const bool imperial = in.lengthSystem == LengthSystem::Imperial;
    // Lux with feet is handled by this factor and FC with metres by the divisor below; the
    // matching pairs use 10 and cancel it again. The 47.025 FC of the example become 107.643 *
    // 4702.5 / 100 / 10 = 506.2 lux.
    const double factor = (!fc && imperial) ? 107.643 : 10;
    const double numerator = factor * lumens * lamps * cu * llf * fixtures;
    const double e = (fc && !imperial) ? (numerator / (kLuxPerFootCandle * area)) / 10
                                       : (numerator / area) / 10;
    if (!std::isfinite(e))
        return withFlow(Flow::DataError);

    TickResult out;
    // Stops before the time and spacing are set, as in the other direction, so the capped level
    // stands alone in the result.
    if (e > kLevelLimit) {
        out.flow = Flow::OutOfRange;
        out.outputValue = kLevelLimit;
        out.outputText = "9999999";
        return out;
    }
    out.outputValue = e;
    if (in.captions)
        out.outputText = numtext::formatNumber(e, "0");
    out.rewriteTime = true;
    writeSpacing(area, fixtures, height, in.captions, out);
    return out;
}

TickResult recalc(Direction direction, const TickInputs& in)
{
    return direction == Direction::FixturesFromLevel ? recalcFixturesFromLevel(in)
                                                     : recalcLevelFromFixtures(in);
}

// The two formats differ only in the blanks before the hour, three for FixturesFromLevel and two
// for LevelFromFixtures, so they are not interchangeable duplicates.
std::string tickTimeText(Direction direction, const std::tm& now)
{
    return numtext::formatDateTime(now, direction == Direction::FixturesFromLevel
                                            ? " dddd,  mmmm  dd,   h:mm"
                                            : " dddd,  mmmm  dd,  h:mm");
}

Message dataErrorMessage() { return boxMessage("Verify Data", Icon::None); }

Message outOfRangeMessage() { return msg::outOfRange(); }

// Sets both timers in one call so that one runs and the other stands still. With both running, the
// two directions would keep overwriting each other's input.
void selectTick(Timers& timers, Direction direction)
{
    timers.run(Timer::Timer1, direction == Direction::FixturesFromLevel);
    timers.run(Timer::Timer2, direction == Direction::LevelFromFixtures);
}

// Stops only the timer of the given direction, so found must be the one that is running. Timer3
// then brings the ticks back through resumeRecalc.
void suspendTick(Timers& timers, Direction found)
{
    timers.stop(found == Direction::FixturesFromLevel ? Timer::Timer1 : Timer::Timer2);
    timers.run(Timer::Timer3);
}

// Turns the calculation round: the value that was computed becomes the input and the former input
// is computed from it.
void tickAfterOutOfRange(Timers& timers, Direction found)
{
    selectTick(timers, found == Direction::FixturesFromLevel ? Direction::LevelFromFixtures
                                                             : Direction::FixturesFromLevel);
}

// Resets all timers to the start state, so the direction that ran before a suspension is not
// remembered.
void resumeTicks(Timers& timers) { timers = kStartTimers; }

// Gives nullopt while the ticks are suspended. Timer1 is asked first and would win if both were
// running.
std::optional<Direction> runningTick(const Timers& timers)
{
    if (timers.running(Timer::Timer1))
        return Direction::FixturesFromLevel;
    if (timers.running(Timer::Timer2))
        return Direction::LevelFromFixtures;
    return std::nullopt;
}

// The edited box becomes the input, so typing a level computes fixtures and typing a count
// computes the level. The other boxes are inputs of both directions and leave the choice alone.
std::optional<Direction> directionForBox(Box box)
{
    if (box == Box::LLV)
        return Direction::FixturesFromLevel;
    if (box == Box::NOF)
        return Direction::LevelFromFixtures;
    return std::nullopt;
}

LengthCaptions lengthCaptions(LengthSystem system)
{
    if (system == LengthSystem::Metric)
        return {"m", "Sqm"};
    return {"Ft", "SqFt"};
}

// Guards convertLength: choosing the system already in use must not convert, or the same length
// would be scaled a second time.
bool lengthSystemChangeConverts(LengthSystem current, LengthSystem chosen)
{
    return current != chosen;
}

// Only the target is passed on, so the value is taken to be in the other unit. Call it only after
// lengthSystemChangeConverts has returned true.
BoxValue convertLength(double value, LengthSystem target)
{
    const units::ConvertedLength c =
        units::convertLength(value, target == LengthSystem::Metric ? units::LengthUnit::Metres : units::LengthUnit::Feet);
    return {c.value, c.text};
}

std::string_view levelUnitCaption(LevelUnit unit) { return unit == LevelUnit::FC ? "FC" : "Lux"; }

// Multiplies a level in foot-candles to give the level in the unit; to go back, divide by it.
double levelUnitFactor(LevelUnit unit) { return unit == LevelUnit::FC ? 1 : kLuxPerFootCandle; }

// Converts the level as shown, not a stored exact one. 60 FC become 645.858 and so 646 lux, and
// back again 60.01 and so 60 FC. Small levels can vanish in the rounding: 5 lux are 0.46 FC and
// become 0.
LevelUnitToggle toggleLevelUnit(LevelUnit current, std::string_view levelText)
{
    const double level = readBoxText(levelText).value;
    LevelUnitToggle out;
    out.unit = current == LevelUnit::FC ? LevelUnit::Lux : LevelUnit::FC;
    out.levelUnitFactor = levelUnitFactor(out.unit);
    // Whole numbers beyond 16 bits keep the same rounding (4000 FC gives 43057 lux).
    const double converted =
        current == LevelUnit::FC ? kLuxPerFootCandle * level : level / kLuxPerFootCandle;
    const double rounded = static_cast<double>(numtext::roundToInteger(converted));
    out.level = {rounded, numtext::generalText(rounded)};
    return out;
}

// Starts from foot-candles whatever unit is shown and does not round, unlike the toggle: 60 FC in
// lux stay 645.858.
BoxValue levelInUnit(double footCandles, LevelUnit unit)
{
    const double value = footCandles * levelUnitFactor(unit);
    return {value, numtext::generalText(value)};
}

}  // namespace lumora
