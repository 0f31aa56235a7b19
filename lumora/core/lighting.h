// Lighting core of lumora: the zonal cavity method without any widgets.
//
// The window shows every quantity as the text of its boxes and labels; this
// library only turns texts into decisions and new texts:
//  - checkBoxChange: what the change handling of an input box does (message,
//    text put back, follow-up such as recalcRoomCavity).
//  - recalcRoomCavity, recalcLightLossFactor: the results recomputed at once
//    when their inputs are accepted.
//  - recalc (one per tick direction): gathers nothing itself; it takes the
//    texts in TickInputs and says what to write where and which flow follows.
//  - Timers: which 50 ms tick runs (the direction) and the resume timer.
//  - convertLength / toggleLevelUnit: unit changes.
//  - stepping.h: spin and arrow-key steps, focus selection.
//  - menus.h: the table that drives the whole menu bar.
//  - driver.h: the one Driver that applies all of these through a View.
// Results that mean "write this text into that box" are applied by the
// Driver (driver.h) in the order of the fields; each write runs the box's
// change handling again, which calls back into checkBoxChange.
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/driverbase.h"
#include "common/core/message.h"

namespace lumora {

// Default title of message boxes.
inline constexpr std::string_view kAppTitle = "lumora";

// Limits of the window: a room length or width above kLargestLength, a
// factor (CU, LLD, LDD) outside kSmallestFactor to kLargestFactor, a level
// from kLevelLimit and a fixture count from kFixtureLimit are refused or out
// of range.
inline constexpr double kLargestLength = 9999;
// Lamps per fixture: NOL holds three characters.
inline constexpr double kMostLamps = 999;
// The zonal cavity method is meant for room cavity ratios of 0 to 10.
inline constexpr double kLargestRatio = 10;
inline constexpr double kSmallestFactor = 0.01, kLargestFactor = 1;
inline constexpr double kLevelLimit = 9999999;
inline constexpr double kFixtureLimit = 999999;

// The ten numeric input boxes, in tab order.
enum class Box { RL, RW, RCH, NOL, LL, LLD, LDD, COU, NOF, LLV };
inline constexpr std::array<Box, 10> kAllBoxes{Box::RL,  Box::RW,  Box::RCH, Box::NOL, Box::LL,
                                               Box::LLD, Box::LDD, Box::COU, Box::NOF, Box::LLV};

// Object name of a box ("RL", "LLV", ...).
std::string_view boxName(Box box);
// Text of a box when the program starts ("10", ".90", "60", ...).
std::string_view startText(Box box);

using Icon = msg::Icon;
using Message = msg::Message;

enum class LevelUnit { FC, Lux };
enum class LengthSystem { Imperial, Metric };

// Direction of the calculation: which tick runs.
enum class Direction {
    FixturesFromLevel,  // Timer1: the level is an input, NOF is computed
    LevelFromFixtures,  // Timer2: NOF is an input, LLV is computed
};

// A value together with the text to write into its box.
struct BoxValue {
    double value = 0;
    std::string text;
    bool operator==(const BoxValue&) const = default;
};

// ---------------------------------------------------------------------------
// Reading a box

// How the change handling, the ticks and the steps read a box or a result
// caption. A number text (numtext::isNumberText) is numeric and reads with
// its whole value, thousands separators ignored ("3,200" is 3200). Any other
// text is not numeric; where a box reads it anyway it reads as its leading
// number ("12 ft" reads 12, "" and "x" 0).
struct BoxReading {
    bool numeric = false;
    double value = 0;
};
BoxReading readBoxText(std::string_view text);

// ---------------------------------------------------------------------------
// Change handling of the input boxes

// What runs after an accepted value.
enum class FollowUp {
    None,
    CavityHeightChange,      // run the change handling of RCH with its current text
    RecalcRoomCavity,        // recalcRoomCavity(RL, RW, RCH texts)
    LampDepreciationChange,  // run the change handling of LLD with its current text
    RecalcLightLossFactor,   // recalcLightLossFactor(accepted LLD value, LDD text)
};

// The change handling of one box, applied in field order:
//   1. message: show it (modal);
//   2. value: store it in the box's variable;
//   3. writeText: write it into the box (its change handling runs again);
//   4. selectText: select the box's text (boxSelection);
//   5. followUp.
// A rejected value comes with a message, the value on failure and its text;
// a text that is not a number is only replaced (no message), the
// replacement selected so that the next key overtypes it, and then goes
// through the value check like a typed one.
struct ChangeOutcome {
    std::optional<Message> message;
    double value = 0;
    std::optional<std::string> writeText;
    bool selectText = false;
    FollowUp followUp = FollowUp::None;
};

// Decides the change handling of `box` whose text became `text`.
ChangeOutcome checkBoxChange(Box box, std::string_view text);

// ---------------------------------------------------------------------------
// Room cavity and light loss factor

// Applied in order: the four variables and the caption of RA; then either
// the height branch (message ...) or the ratio.
struct RoomCavityResult {
    double roomLength = 0;
    double roomWidth = 0;
    double cavityHeight = 0;
    double roomArea = 0;
    std::string areaText;  // caption of RA
    // Cavity height above the area: show the message (stop icon), set
    // cavityHeight to the area, write heightText into RCH (its change
    // handling recomputes), select the text of RCH and stop.
    std::optional<Message> message;
    std::optional<std::string> heightText;
    // Otherwise the ratio and the caption of RCR. Left empty when the area is
    // 0 (no ratio exists; the caption keeps its text).
    std::optional<float> cavityRatio;
    std::optional<std::string> ratioText;
};

// Area and room cavity ratio from the texts of RL, RW and RCH. Without
// heightAgainstArea the height is not compared with the area (the ratio is
// computed for any height).
RoomCavityResult recalcRoomCavity(std::string_view lengthText, std::string_view widthText,
                                  std::string_view heightText, bool heightAgainstArea = true);
// The same from the numbers of the three texts (as readBoxText reads them).
RoomCavityResult recalcRoomCavity(double length, double width, double height, bool heightAgainstArea = true);

struct LightLossResult {
    double dirtDepreciation = 0;
    double lightLossFactor = 0;
    std::string text;  // caption of LLF
};

// Light loss factor from the accepted lamp lumen depreciation and LDD's text.
LightLossResult recalcLightLossFactor(double lampLumenDepreciation, std::string_view dirtText);
// The same from the number of LDD's text.
LightLossResult recalcLightLossFactor(double lampLumenDepreciation, double dirtDepreciation);

// ---------------------------------------------------------------------------
// One tick

// The texts a tick reads, and the two unit selections.
struct TickInputs {
    std::string lampLumens = "2850";      // LL
    std::string lampsPerFixture = "2";    // NOL
    std::string utilization = ".55";      // COU
    std::string lightLossFactor = ".76";  // caption of LLF
    std::string roomArea = "100";         // caption of RA
    std::string lightingLevel = "60";     // LLV
    std::string fixtureCount = "2";       // NOF
    std::string cavityHeight = "6";       // RCH
    LevelUnit levelUnit = LevelUnit::FC;
    LengthSystem lengthSystem = LengthSystem::Imperial;
};

enum class Flow {
    None,        // all went well
    DataError,   // "Verify Data", then the tick is suspended (Timers::suspend)
    OutOfRange,  // direction switch, message, reset (outOfRangeMessage, kOutOfRangeReset)
};

// Result of one tick, applied in field order:
//   1. outputText: write into NOF (fixtures from level) or LLV (level from
//      fixtures), after storing outputValue; also set for a capped value;
//   2. rewriteTime: write tickTimeText into LabelTime;
//   3. spacingText, uniformityText: captions of FS and Uniformity;
//   4. flow.
struct TickResult {
    Flow flow = Flow::None;
    std::optional<std::string> outputText;
    double outputValue = 0;  // fixtureCount or computedLevel, with outputText
    bool rewriteTime = false;
    std::optional<std::string> spacingText;
    std::optional<std::string> uniformityText;
    std::optional<double> fixtureSpacing;  // set when computed (more than 1.5 fixtures)
    std::optional<float> uniformityRatio;
};

TickResult recalcFixturesFromLevel(const TickInputs& in);
TickResult recalcLevelFromFixtures(const TickInputs& in);

// The numbers a tick computes with: each text of TickInputs as its box
// reads it (readBoxText).
struct TickValues {
    double lampLumens = 0, lampsPerFixture = 0, utilization = 0, lightLossFactor = 0, roomArea = 0,
           lightingLevel = 0, fixtureCount = 0, cavityHeight = 0;
    LevelUnit levelUnit = LevelUnit::FC;
    LengthSystem lengthSystem = LengthSystem::Imperial;
    // False: outputText, spacingText and uniformityText are not written
    // (the values are).
    bool captions = true;
};
TickValues tickValues(const TickInputs& in);
// The ticks from the numbers (the text forms read them, then call these).
TickResult recalcFixturesFromLevel(const TickValues& in);
TickResult recalcLevelFromFixtures(const TickValues& in);
// The tick of the given direction.
TickResult recalc(Direction direction, const TickInputs& in);

// Date and time caption of LabelTime written by a tick of that direction.
std::string tickTimeText(Direction direction, const std::tm& now);

// Message of the data-error flow (no icon).
Message dataErrorMessage();
// Message of the out-of-range flow (exclamation icon).
Message outOfRangeMessage();

// Texts written by the out-of-range reset, in this order, followed by the
// caption of RA (kOutOfRangeResetArea); then roomArea takes that caption.
struct BoxText {
    Box box;
    std::string_view text;
};
inline constexpr std::array<BoxText, 6> kOutOfRangeReset{{{Box::LL, "2850"},
                                                          {Box::RL, "10"},
                                                          {Box::RW, "10"},
                                                          {Box::NOL, "2"},
                                                          {Box::LLV, "60"},
                                                          {Box::NOF, "2"}}};
inline constexpr std::string_view kOutOfRangeResetArea = "100";

// ---------------------------------------------------------------------------
// Direction of the calculation

// The three calculation timers: Timer1 (50 ms, recalcFixturesFromLevel),
// Timer2 (50 ms, recalcLevelFromFixtures) and Timer3 (4000 ms,
// resumeRecalc). Timer4 (focus after a menu pick) is driven by the menu
// effects alone.
enum class Timer { Timer1, Timer2, Timer3 };
using Timers = calc::TimerSet<Timer>;
inline constexpr Timers kStartTimers{Timer::Timer1};

// Key down, click or spin arrow in LLV or NOF, opening the level menu.
// Timer3 keeps counting.
void selectTick(Timers& timers, Direction direction);
// Data-error flow, after its message: the tick that found the error stops
// and Timer3 starts.
void suspendTick(Timers& timers, Direction found);
// Out-of-range flow, before its message: the other direction runs.
void tickAfterOutOfRange(Timers& timers, Direction found);
// Tick of Timer3: back to fixtures from level, whatever ran meanwhile.
void resumeTicks(Timers& timers);
// The running tick, none while suspended.
std::optional<Direction> runningTick(const Timers& timers);

// Direction selected by a key down, a click or a spin arrow in the box:
// LLV selects FixturesFromLevel, NOF LevelFromFixtures, others nothing.
std::optional<Direction> directionForBox(Box box);

// ---------------------------------------------------------------------------
// Units

struct LengthCaptions {
    std::string_view length;  // the four Unit labels: "Ft" or "m"
    std::string_view area;    // the Area label: "SqFt" or "Sqm"
};
LengthCaptions lengthCaptions(LengthSystem system);

// True when choosing `chosen` while `current` is selected converts the
// lengths (it does not when the system is already selected).
bool lengthSystemChangeConverts(LengthSystem current, LengthSystem chosen);

// One length converted into `target` (feet to metres or back): the new
// variable value and its text ("0.00" metric, "0.0" imperial). The driver
// converts roomLength, writes RL, then roomWidth and RW, then cavityHeight
// and RCH, reading each variable after the previous write's handling ran.
BoxValue convertLength(double value, LengthSystem target);

std::string_view levelUnitCaption(LevelUnit unit);  // "FC" or "Lux"
double levelUnitFactor(LevelUnit unit);             // 1 or 10.7643

struct LevelUnitToggle {
    LevelUnit unit;            // new unit, caption of LU
    double levelUnitFactor;    // new factor
    BoxValue level;            // lightingLevel and the text written into LLV
};
// Click on LU: switches FC and Lux and converts the level text of LLV.
// The driver then sets the caption, writes LLV and gives LLV the focus.
LevelUnitToggle toggleLevelUnit(LevelUnit current, std::string_view levelText);

// A level given in foot-candles, in the current unit (for the level menu).
BoxValue levelInUnit(double footCandles, LevelUnit unit);

}  // namespace lumora
