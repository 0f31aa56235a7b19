/*
 * Holds the menu bar as one flat constant table and answers questions about it. Entries stand in
 * display order with a depth, so a submenu's contents are the deeper entries right behind it;
 * menuChildren rebuilds one level of the tree from that. menuEffect turns an entry into a
 * description of what opening or picking it does, without applying anything. The focus target is
 * set when a top menu opens, the focus timer is started by a later pick, and focusAfterMenuPick
 * then names the box. Entry pointers handed out point into the table and stay valid for the whole
 * run.
 */
#include "lumora/core/menus.h"

#include <algorithm>

#include "common/core/numbertext.h"

namespace lumora {
namespace {

using C = MenuCommand;

// The helpers down to level fill MenuEntry by position: depth, caption, object name, submenu flag,
// command, lumens, LLD, foot-candles, message flag. A 0 in one of the three numbers means that the
// entry writes no such value, because menuEffect tests each for being above 0. A change to the
// field order must be made in all of these helpers.
constexpr MenuEntry sub(int depth, std::string_view caption, std::string_view name,
                        C command = C::None)
{
    return {depth, caption, name, true, command, 0, 0, 0, false};
}
// Submenu that writes an LLD when it opens.
constexpr MenuEntry lldSub(int depth, std::string_view caption, std::string_view name, double lld)
{
    return {depth, caption, name, true, C::None, 0, lld, 0, false};
}
// Submenu that writes lumens when it opens, like a lamp item without LLD.
constexpr MenuEntry lumensSub(int depth, std::string_view caption, std::string_view name,
                              int lumens)
{
    return {depth, caption, name, true, C::None, lumens, 0, 0, false};
}
// A leaf that only carries a command; its three numbers stay 0, so menuEffect writes no box value
// for it.
constexpr MenuEntry item(int depth, std::string_view caption, std::string_view name, C command)
{
    return {depth, caption, name, false, command, 0, 0, 0, false};
}
// With lld left at 0 the pick does not touch the LLD, which then comes from an enclosing lldSub
// that was opened on the way. "mnu40" writes just 500 lumens, as "mnuSmall" has already given 0.8.
// Lamps without such a submenu above them, like those in "mnuMH", must bring their own LLD.
constexpr MenuEntry lamp(int depth, std::string_view caption, std::string_view name, int lumens,
                         double lld = 0)
{
    return {depth, caption, name, false, C::None, lumens, lld, 0, false};
}
// The level is kept in foot-candles whatever unit the window shows; menuEffect converts it at the
// time of the pick.
constexpr MenuEntry level(int depth, std::string_view caption, std::string_view name, double fc,
                          bool combinationMessage = false)
{
    return {depth, caption, name, false, C::None, 0, 0, fc, combinationMessage};
}

// Gives the bare true in the table a readable name. Of the levels, just the three visual tasks
// from 75 foot-candles up pass it; building entries with 75 or 150 do not.
constexpr bool kMessage = true;

// Submenus without an action of their own carry names of the same scheme
// (mnuFile, mnuInc, mnu75, mnuTHalPAR, mnuRecByt, ...).
constexpr MenuEntry kMenu[] = {
    sub(0, "&File", "mnuFile"),
      item(1, "&Open Photometric File…", "mnuOpen", C::OpenPhotometricFile),
      item(1, "E&xit", "mnuEx", C::Exit),

    sub(0, "&Approximate Lamp Lumens", "mnuLamp", C::LampMenuOpened),
      item(1, "&Read me first", "mnureadme", C::LampReadMe),
      sub(1, "&Incandescent", "mnuInc"),
        lldSub(2, "&Small", "mnuSmall", 0.8),
          lamp(3, "&3-watt", "mnu3", 12),
          lamp(3, "&6-watt", "mnu6", 40),
          lamp(3, "&10-watt", "mnu10", 75),
          lamp(3, "1&5-watt", "mnu15", 126),
          lamp(3, "&25-watt", "mnu25", 260),
          lamp(3, "&40-watt", "mnu40", 500),
        lldSub(2, "&Medium", "mnuMedium", 0.88),
          lamp(3, "&60-watt", "mnu60", 860),
          sub(3, "&75-watt", "mnu75"),
            lamp(4, "&A-19", "mnu75A19", 1100),
            lamp(4, "&PAR-38", "mnu75PAR38", 760),
            lamp(4, "&R-40", "mnu75R40", 850),
          sub(3, "&100-watt", "mnu100"),
            lamp(4, "&A-19,21", "mnu100A19", 1650),
            lamp(4, "&PAR-38", "mnu100PAR38", 1250),
            lamp(4, "&R-40", "mnu100R40", 1160),
          sub(3, "1&50-watt", "mnu150"),
            lamp(4, "&A-21,23", "mnu150A21", 2800),
            lamp(4, "&PAR-38", "mnu150PAR38", 1730),
            lamp(4, "&R-40", "mnu150R40", 1900),
          sub(3, "&200-watt", "mnu200"),
            lamp(4, "&A-23", "mnu200A23", 3250),
            lamp(4, "&PS-30", "mnu200PS", 3400),
            lamp(4, "&PAR-46", "mnu200PAR46", 2250),
        lldSub(2, "&Large", "mnuLarge", 0.89),
          sub(3, "&300-watt", "mnu300"),
            lamp(4, "&PS-30", "mnu300PS30", 6000),
            lamp(4, "&R20", "mnu300R20", 3600),
            lamp(4, "&PAR-56", "mnu300PAR", 3800),
          lumensSub(3, "&500-watt", "mnu500", 6500),
            lamp(4, "&PS35", "mnu500PS35", 10750),
            lamp(4, "&R40", "mnu500R40", 6500),
            lamp(4, "&PAR-64", "mnu500PAR", 6500),
          lumensSub(3, "1&000-watt", "mnu1000", 23100),
            lamp(4, "&PS52", "mnu1000PS52", 23100),
            lamp(4, "&R60", "mnu1000R60", 19000),
          lamp(3, "&1500-watt", "mnu1500", 33300),
      lldSub(1, "&Tungsten Halogen", "mnuTHal", 0.96),
        sub(2, "&PAR 38 - Quartz", "mnuTHalPAR"),
          lamp(3, "&90-watt", "mnuTHalPAR90", 1740),
          lamp(3, "&150-watt", "mnuTHalPAR150", 2000),
          lamp(3, "&250-watt", "mnuTHalPAR250", 3220),
          lamp(3, "&500-watt", "mnuTHalPAR500", 7000),
          lamp(3, "1&000-watt", "mnuTHalPAR1000", 19400),
        sub(2, "&Single-Ended", "mnuTHalSngl"),
          lamp(3, "&75-watt", "mnuTHalSngl75", 1400),
          lamp(3, "&100-watt", "mnuTHalSngl100", 1900),
          lamp(3, "15&0-watt", "mnuTHalSngl150", 2800),
          lamp(3, "&250-watt", "mnuTHalSngl250", 5000),
          lamp(3, "&400-watt", "mnuTHalSngl400", 8200),
          lamp(3, "&500-watt", "mnuTHalSngl500", 10000),
        sub(2, "&Double-Ended", "mnuTHalDbl"),
          lamp(3, "&200-watt", "mnuTHalDbl200", 3460),
          lamp(3, "&300-watt", "mnuTHalDbl300", 5950),
          lamp(3, "&400-watt", "mnuTHalDbl400", 7750),
          lamp(3, "&500-watt", "mnuTHalDbl500", 11100),
          lamp(3, "&1000-watt", "mnuTHalDbl1000", 23400),
      lldSub(1, "&Compact Fluorescent", "mnuCom", 0.85),
        sub(2, "&SL - Screw-in with ballast", "mnuCS"),
          lamp(3, "&9-watt", "mnuCS9", 400),
          lamp(3, "1&1-watt", "mnuCS11", 600),
          lamp(3, "1&5-watt", "mnuCS15", 900),
          lamp(3, "1&7-watt", "mnuCS17", 950),
          lamp(3, "1&8-watt", "mnuCS18", 1000),
          lamp(3, "2&0-watt", "mnuCS20", 1200),
          lamp(3, "2&3-watt", "mnuCS23", 1550),
        sub(2, R"(&PL - Plug-in - Short 5"- 8")", "mnuPLS"),
          lamp(3, "&5-watt", "mnuPLS5", 250),
          lamp(3, "&7-watt", "mnuPLS7", 400),
          lamp(3, "&9-watt", "mnuPLS9", 600),
          lamp(3, "1&3-watt", "mnuPLS13", 860),
          lamp(3, "1&8-watt", "mnuPLS18", 1200),
          lamp(3, "2&0-watt", "mnuPLS20", 1200),
          lamp(3, "2&6-watt", "mnuPLS26", 1600),
        sub(2, R"(P&L - Plug-in - Long 9"-23")", "mnuPLL"),
          lamp(3, "&18-watt", "mnuPLL18", 1250, 0.9),
          lamp(3, "&24-watt", "mnuPLL24", 1800, 0.9),
          lamp(3, "3&6-watt", "mnuPLL36", 2900, 0.9),
          lamp(3, "3&8-watt", "mnuPLL38", 3150, 0.9),
      sub(1, "&Fluorescent", "mnuFluor"),
        sub(2, "&2 FT", "mnuf2"),
          lamp(3, "&T8-17-watt", "mnuf2T817", 1325, 0.9),
        sub(2, "&3 FT", "mnuf3"),
          lamp(3, "&T8-25-watt", "mnuf3T825W", 2125, 0.9),
        sub(2, "&4 FT", "mnuf4"),
          lamp(3, "&T8-32-watt", "mnuf4T832W", 2850, 0.9),
          lamp(3, "T8-&40-watt", "mnuf4T840W", 3600, 0.8),
          lamp(3, "T&12-34-watt", "mnuf4T12_34W", 2800, 0.8),
          lamp(3, "&HO 60-watt CW", "mnuf4HO60", 4250, 0.82),
          lamp(3, "&VHO 110-watt CW", "mnuf4VHO110", 7050, 0.69),
        sub(2, "&8 FT", "mnuf8"),
          lamp(3, "&T8-50-watt", "mnuf8T850W", 4500, 0.9),
          lamp(3, "&HO 95-watt CW", "mnuf8HO95", 8300, 0.82),
          lamp(3, "HO &110-watt CW", "mnuf8HO110", 8900, 0.82),
          lamp(3, "&VHO 185-watt CW", "mnuf8VHO185", 14200, 0.69),
          lamp(3, "VHO &215-watt CW", "mnuf8VHO215", 15000, 0.72),
        lldSub(2, "&U-Bent", "mnufUBent", 0.85),
          lamp(3, "&T8-31-watt", "mnufU31", 2600),
          lamp(3, "T&12-34-watt", "mnufU34", 2760),
        lldSub(2, "&Circline", "mnufC", 0.8),
          lamp(3, R"(&8-1/4" O.D. - CW)", "mnufC8", 1000),
          lamp(3, R"(1&2" O.D. - CW)", "mnufC12", 1800),
          lamp(3, R"(1&6" O.D. - CW)", "mnufC16", 2500),
      lldSub(1, "&High Pressure Sodium", "mnuHPS", 0.84),
        sub(2, "&CRI 21", "mnuHL"),
          lamp(3, "&35-watt", "mnuHL35", 2200),
          lamp(3, "&50-watt", "mnuHL50", 3500),
          lamp(3, "&70-watt", "mnuHL70", 6000),
          lamp(3, "&100-watt", "mnuHL100", 9000),
          lamp(3, "150-&watt", "mnuHL150", 15500),
          lamp(3, "&250-watt", "mnuHL250", 28500),
          lamp(3, "&400-watt", "mnuHL400", 50000),
          lamp(3, "1&000-watt", "mnuHL1000", 140000),
        lldSub(2, "C&RI 60", "mnuHG", 0.87),
          lamp(3, "&70-watt", "mnuHG70", 4250),
          lamp(3, "&100-watt", "mnuHG100", 7100),
          lamp(3, "1&50-watt", "mnuHG150", 11000),
          lamp(3, "&250-watt", "mnuHG250", 22500),
          lamp(3, "&400-watt", "mnuHG400", 37500),
        lldSub(2, "CR&I 85", "mnuHH", 0.89),
          lamp(3, "&35-watt", "mnuHH35", 1250),
          lamp(3, "&50-watt", "mnuHH50", 2300),
          lamp(3, "&100-watt", "mnuHH100", 4700),
      sub(1, "&Metal Halide", "mnuMH"),
        lamp(2, "&70-watt", "mnuMH70", 5000, 0.75),
        lamp(2, "&100-watt", "mnuMH100", 8000, 0.75),
        lamp(2, "17&5-watt", "mnuMH175", 14000, 0.8),
        lamp(2, "&250-watt", "mnuMH250", 20000, 0.8),
        lamp(2, "&400-watt", "mnuMH400", 36000, 0.8),
        lamp(2, "1&000-watt", "mnuMH1000", 110000, 0.8),

    sub(0, "&Recommended Ltg Levels", "mnuRec", C::LevelMenuOpened),
      sub(1, "By &visual task", "mnuRecByt"),
        level(2, "&Occasional task", "mnuRecByt1", 15),
        level(2, "&High contrast or large size", "mnuRecByt2", 30),
        level(2, "&Medium contrast or small size", "mnuRecByt3", 75, kMessage),
        level(2, "&Low contrast or very small size", "mnuRecByt4", 150, kMessage),
        level(2, "&Very small size or long duration", "mnuRecByt5", 300, kMessage),
      sub(1, "By &building type and task", "mnuRecBb"),
        level(2, "&U/G parking areas", "mnuRecBb1", 5),
        sub(2, "&Hospitals", "mnuRecBb2"),
          level(3, "&Corridors", "mnuRecBb21", 30),
          level(3, "&Examination rooms", "mnuRecBb22", 75),
          level(3, "&Operating rooms", "mnuRecBb23", 150),
        sub(2, "&Offices", "mnuRecBb3"),
          level(3, "&General", "mnuRecBb31", 75),
          level(3, "&Lobby", "mnuRecBb32", 30),
          level(3, "&Conference rooms.", "mnuRecBb33", 30),
        level(2, "&Kitchens", "mnuRecBb4", 75),
        level(2, "&Bathrooms", "mnuRecBb5", 30),
        level(2, "&Stairways", "mnuRecBb6", 15),
        level(2, "&Corridors", "mnuRecBb61", 15),
        level(2, "Utility &rooms", "mnuRecBb7", 30),
        level(2, "&Entrances", "mnuRecBb8", 5),

    sub(0, "&Help", "mnuHelp"),
      item(1, "&Read me first", "mnureadme1", C::ShowReadMe),
      item(1, "&How to use this software", "mnuHou", C::ShowHowTo),
      item(1, "&About Lumora", "mnuAbout", C::ShowAbout),
};

// Shown by the LampReadMe command inside the lamp menu, which is a different entry from ShowReadMe
// in the help menu.
constexpr std::string_view kLampReadMe =
    "The Lamp Lumen and LLD values provided here are for estimating purposes only. Consult the "
    "lamp manufacturer for exact information.";
// Goes with a level pick in addition to the value: the level is still written when this note is
// shown.
constexpr std::string_view kCombinationNote =
    "Consider using combination of task and general lighting to achieve the lighting level "
    "suggested.";

Message information(std::string_view text)
{
    return {std::string(text), std::string(kAppTitle), Icon::Information};
}

// Derives the text from the number, so the variable and its box cannot be given different values
// by a menu entry.
BoxValue generalValue(double value) { return {value, numtext::generalText(value)}; }

}  // namespace

std::span<const MenuEntry> menuEntries() { return kMenu; }

// Collects the direct children in table order. Without a parent it scans the whole table for depth
// 0, which gives the four top menus. With one it starts right behind the parent and stops at the
// first entry shallower than a child. For "mnuMedium" (depth 2) it takes "mnu60", "mnu75",
// "mnu100", "mnu150" and "mnu200" at depth 3, passes over the depth 4 lamps between them and stops
// at "mnuLarge". A leaf gives an empty list.
std::vector<const MenuEntry*> menuChildren(const MenuEntry* parent)
{
    const std::span<const MenuEntry> all = kMenu;
    std::size_t begin = 0;
    int depth = 0;
    if (parent) {
        // The index comes from pointer subtraction, so parent must be an element of kMenu itself,
        // as menuEntries, menuChildren and findMenuEntry return it. A copy of an entry has no
        // position in the table.
        begin = static_cast<std::size_t>(parent - all.data()) + 1;
        depth = parent->depth + 1;
    }
    std::vector<const MenuEntry*> children;
    // The depth test in the loop condition ends the scan, while the one inside only skips
    // grandchildren. Merging the two would cut the list short at the first nested submenu.
    for (std::size_t i = begin; i < all.size() && all[i].depth >= depth; ++i)
        if (all[i].depth == depth)
            children.push_back(&all[i]);
    return children;
}

// The match is exact and case-sensitive: "mnureadme" is the entry in the lamp menu, "mnureadme1"
// the one under help. An unknown name gives null, so callers must check the result.
const MenuEntry* findMenuEntry(std::string_view objectName)
{
    const std::span<const MenuEntry> all = kMenu;
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const MenuEntry& e) { return e.objectName == objectName; });
    return it == all.end() ? nullptr : &*it;
}

// Works in two independent steps: first the command, then the numbers. It serves opened submenus
// as well as picked items, so an entry with command None can still have an effect, such as
// "mnu500", which writes 6500 lumens on opening. An entry with neither, such as "mnuFile", leaves
// the result at its defaults.
MenuEffect menuEffect(const MenuEntry& entry, LevelUnit unit)
{
    MenuEffect out;
    // There is no default case, so a compiler that checks enum switches can point out a new
    // command that is not handled here.
    switch (entry.command) {
    case C::None:
        break;
    // Only notes where the focus should go after a pick; the timer is not started yet, and the
    // direction of the calculation is left alone.
    case C::LampMenuOpened:
        out.focusTarget = FocusTarget::LampLumens;
        break;
    // A recommended level is an input, so the direction in which NOF is computed from LLV is
    // selected as soon as the menu opens, before a level is picked.
    case C::LevelMenuOpened:
        out.selectFixturesFromLevel = true;
        out.focusTarget = FocusTarget::LightingLevel;
        break;
    // This entry picks no lamp, so the focus timer is stopped rather than started, and the message
    // is the whole effect.
    case C::LampReadMe:
        out.stopFocusTimer = true;
        out.message = information(kLampReadMe);
        break;
    // These need the window or the program itself, so the command is handed on unchanged for the
    // caller to carry out.
    case C::OpenPhotometricFile:
    case C::Exit:
    case C::ShowReadMe:
    case C::ShowHowTo:
    case C::ShowAbout:
        out.command = entry.command;
        break;
    }
    // Writing lumens also starts the focus timer, for a lamp item and for a submenu with lumens
    // alike.
    if (entry.lumens > 0) {
        out.lampLumens = generalValue(entry.lumens);
        out.startFocusTimer = true;
    }
    // An LLD alone starts no timer: opening "mnuSmall" writes 0.8 and leaves the focus for the
    // pick that follows. "mnuPLL18" has both numbers, so it writes 1250 and 0.9 and its lumens
    // start the timer.
    if (entry.lampLumenDepreciation > 0)
        out.lampLumenDepreciation = generalValue(entry.lampLumenDepreciation);
    // The conversion uses the unit selected now: 30 foot-candles stay 30 in FC and become about
    // 323 in Lux, with the factor 10.7643.
    if (entry.levelFootCandles > 0) {
        out.lightingLevel = levelInUnit(entry.levelFootCandles, unit);
        // This cannot overwrite a message from the switch above, since entries made by level have
        // the command None.
        if (entry.combinationMessage)
            out.message = information(kCombinationNote);
        out.startFocusTimer = true;
    }
    return out;
}

// Translates the target remembered from the opened menu into the box to focus. None gives an empty
// result, so no box is named when neither the lamp nor the level menu set a target.
std::optional<Box> focusAfterMenuPick(FocusTarget target)
{
    switch (target) {
    case FocusTarget::LampLumens: return Box::LL;
    case FocusTarget::LightingLevel: return Box::LLV;
    case FocusTarget::None: break;
    }
    return std::nullopt;
}

}  // namespace lumora
