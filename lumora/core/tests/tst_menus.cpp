/*
 * Checks the program's menu table and what choosing its entries does, against captions, names and
 * texts written out here. Expected rows are looked up by object name, and their caption paths pin
 * where the entries sit in the tree. Effects are seen in two ways: pick() drives a fake view from
 * the bar title down to the item and then the boxes are read, while menuEffect() is asked about
 * one entry alone. The difference matters because opening a submenu can itself write a value,
 * which the item below keeps or overwrites. Counts over the whole table tie the lamp, opener and
 * level rows to the menu, so a new entry of these kinds needs a row here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "lumora/core/menus.h"
#include "lumora/core/tests/fake_view.h"

namespace lumora {
namespace {

// The entries from the menu bar title down to `entry`.
std::vector<const MenuEntry*> pathTo(const MenuEntry* entry)
{
    // Holds the chain of open ancestors while the flat table is walked, so entries must be listed
    // parent first, each followed by its descendants.
    std::vector<const MenuEntry*> stack;
    // By reference, since the match below compares addresses: `entry` must point into
    // menuEntries() itself, not at a copy.
    for (const MenuEntry& e : menuEntries()) {
        // Cuts the chain back to the ancestors of `e`, then adds `e`. After a chain of four, an
        // entry of depth 2 keeps the title and its submenu and becomes the third element. Depth
        // counts from 0 at the bar and may grow by just one per step, as a larger jump would pad
        // the chain with null pointers.
        stack.resize(static_cast<std::size_t>(e.depth));
        stack.push_back(&e);
        if (&e == entry)
            return stack;
    }
    // Reached for a null `entry` too, as findMenuEntry gives for an unknown name: captionPath then
    // returns an empty text and pick opens nothing.
    return {};
}

// Joins the captions with " > " and keeps their & marks, so a moved mnemonic fails a path
// comparison as much as a moved entry does.
std::string captionPath(const MenuEntry* entry)
{
    std::string out;
    for (const MenuEntry* e : pathTo(entry))
        out += (out.empty() ? "" : " > ") + std::string(e->caption);
    return out;
}

// Opens every submenu on the way to `objectName` and chooses it.
std::unique_ptr<testing::FakeView> pick(std::string_view objectName, LevelUnit unit = LevelUnit::FC)
{
    auto w = std::make_unique<testing::FakeView>();
    // Toggling is right here because there are two units, FC and Lux. It must come before the menu
    // calls, since a level item writes its number in the unit current at that moment.
    if (unit != w->driver.levelUnit())
        w->driver.toggleLevelUnit();
    w->text[Box::LLD] = "";  // so that an LLD left untouched shows as empty
    // The order matters: later entries overwrite earlier ones. For mnuHG70, opening mnuHPS writes
    // LLD .84, then opening mnuHG writes .87, which is what the row expects at the end.
    for (const MenuEntry* e : pathTo(findMenuEntry(objectName)))
        w->driver.menu(*e);
    return w;
}

// One lamp item. The numbers are held as text because the boxes are compared as text: ".8" has no
// leading zero, and "0.8" would fail.
struct LampCase {
    const char* path;
    const char* name;
    const char* lumens;
    // This may come from the item or from a submenu opened on the way. The long PL lamps expect .9
    // although mnuCom writes .85 and their own submenu is no opener with a value, so there the
    // item writes it.
    const char* lld;  // LLD after the pick
};

// A macro and not a constant, because adjacent string literals are joined by the compiler only
// when both are literals.
#define LAMP "&Approximate Lamp Lumens > "
// Row order is free, as each row is found by name, but the number of rows must equal the number of
// lamp items in the menu.
const LampCase kLamps[] = {
    {LAMP "&Incandescent > &Small > &3-watt", "mnu3", "12", ".8"},
    {LAMP "&Incandescent > &Small > &6-watt", "mnu6", "40", ".8"},
    {LAMP "&Incandescent > &Small > &10-watt", "mnu10", "75", ".8"},
    {LAMP "&Incandescent > &Small > 1&5-watt", "mnu15", "126", ".8"},
    {LAMP "&Incandescent > &Small > &25-watt", "mnu25", "260", ".8"},
    {LAMP "&Incandescent > &Small > &40-watt", "mnu40", "500", ".8"},
    {LAMP "&Incandescent > &Medium > &60-watt", "mnu60", "860", ".88"},
    {LAMP "&Incandescent > &Medium > &75-watt > &A-19", "mnu75A19", "1100", ".88"},
    {LAMP "&Incandescent > &Medium > &75-watt > &PAR-38", "mnu75PAR38", "760", ".88"},
    {LAMP "&Incandescent > &Medium > &75-watt > &R-40", "mnu75R40", "850", ".88"},
    {LAMP "&Incandescent > &Medium > &100-watt > &A-19,21", "mnu100A19", "1650", ".88"},
    {LAMP "&Incandescent > &Medium > &100-watt > &PAR-38", "mnu100PAR38", "1250", ".88"},
    {LAMP "&Incandescent > &Medium > &100-watt > &R-40", "mnu100R40", "1160", ".88"},
    {LAMP "&Incandescent > &Medium > 1&50-watt > &A-21,23", "mnu150A21", "2800", ".88"},
    {LAMP "&Incandescent > &Medium > 1&50-watt > &PAR-38", "mnu150PAR38", "1730", ".88"},
    {LAMP "&Incandescent > &Medium > 1&50-watt > &R-40", "mnu150R40", "1900", ".88"},
    {LAMP "&Incandescent > &Medium > &200-watt > &A-23", "mnu200A23", "3250", ".88"},
    {LAMP "&Incandescent > &Medium > &200-watt > &PS-30", "mnu200PS", "3400", ".88"},
    {LAMP "&Incandescent > &Medium > &200-watt > &PAR-46", "mnu200PAR46", "2250", ".88"},
    {LAMP "&Incandescent > &Large > &300-watt > &PS-30", "mnu300PS30", "6000", ".89"},
    {LAMP "&Incandescent > &Large > &300-watt > &R20", "mnu300R20", "3600", ".89"},
    {LAMP "&Incandescent > &Large > &300-watt > &PAR-56", "mnu300PAR", "3800", ".89"},
    {LAMP "&Incandescent > &Large > &500-watt > &PS35", "mnu500PS35", "10750", ".89"},
    {LAMP "&Incandescent > &Large > &500-watt > &R40", "mnu500R40", "6500", ".89"},
    {LAMP "&Incandescent > &Large > &500-watt > &PAR-64", "mnu500PAR", "6500", ".89"},
    {LAMP "&Incandescent > &Large > 1&000-watt > &PS52", "mnu1000PS52", "23100", ".89"},
    {LAMP "&Incandescent > &Large > 1&000-watt > &R60", "mnu1000R60", "19000", ".89"},
    {LAMP "&Incandescent > &Large > &1500-watt", "mnu1500", "33300", ".89"},
    {LAMP "&Tungsten Halogen > &PAR 38 - Quartz > &90-watt", "mnuTHalPAR90", "1740", ".96"},
    {LAMP "&Tungsten Halogen > &PAR 38 - Quartz > &150-watt", "mnuTHalPAR150", "2000", ".96"},
    {LAMP "&Tungsten Halogen > &PAR 38 - Quartz > &250-watt", "mnuTHalPAR250", "3220", ".96"},
    {LAMP "&Tungsten Halogen > &PAR 38 - Quartz > &500-watt", "mnuTHalPAR500", "7000", ".96"},
    {LAMP "&Tungsten Halogen > &PAR 38 - Quartz > 1&000-watt", "mnuTHalPAR1000", "19400", ".96"},
    {LAMP "&Tungsten Halogen > &Single-Ended > &75-watt", "mnuTHalSngl75", "1400", ".96"},
    {LAMP "&Tungsten Halogen > &Single-Ended > &100-watt", "mnuTHalSngl100", "1900", ".96"},
    {LAMP "&Tungsten Halogen > &Single-Ended > 15&0-watt", "mnuTHalSngl150", "2800", ".96"},
    {LAMP "&Tungsten Halogen > &Single-Ended > &250-watt", "mnuTHalSngl250", "5000", ".96"},
    {LAMP "&Tungsten Halogen > &Single-Ended > &400-watt", "mnuTHalSngl400", "8200", ".96"},
    {LAMP "&Tungsten Halogen > &Single-Ended > &500-watt", "mnuTHalSngl500", "10000", ".96"},
    {LAMP "&Tungsten Halogen > &Double-Ended > &200-watt", "mnuTHalDbl200", "3460", ".96"},
    {LAMP "&Tungsten Halogen > &Double-Ended > &300-watt", "mnuTHalDbl300", "5950", ".96"},
    {LAMP "&Tungsten Halogen > &Double-Ended > &400-watt", "mnuTHalDbl400", "7750", ".96"},
    {LAMP "&Tungsten Halogen > &Double-Ended > &500-watt", "mnuTHalDbl500", "11100", ".96"},
    {LAMP "&Tungsten Halogen > &Double-Ended > &1000-watt", "mnuTHalDbl1000", "23400", ".96"},
    {LAMP "&Compact Fluorescent > &SL - Screw-in with ballast > &9-watt", "mnuCS9", "400", ".85"},
    {LAMP "&Compact Fluorescent > &SL - Screw-in with ballast > 1&1-watt", "mnuCS11", "600", ".85"},
    {LAMP "&Compact Fluorescent > &SL - Screw-in with ballast > 1&5-watt", "mnuCS15", "900", ".85"},
    {LAMP "&Compact Fluorescent > &SL - Screw-in with ballast > 1&7-watt", "mnuCS17", "950", ".85"},
    {LAMP "&Compact Fluorescent > &SL - Screw-in with ballast > 1&8-watt", "mnuCS18", "1000", ".85"},
    {LAMP "&Compact Fluorescent > &SL - Screw-in with ballast > 2&0-watt", "mnuCS20", "1200", ".85"},
    {LAMP "&Compact Fluorescent > &SL - Screw-in with ballast > 2&3-watt", "mnuCS23", "1550", ".85"},
    {LAMP "&Compact Fluorescent > &PL - Plug-in - Short 5\"- 8\" > &5-watt", "mnuPLS5", "250", ".85"},
    {LAMP "&Compact Fluorescent > &PL - Plug-in - Short 5\"- 8\" > &7-watt", "mnuPLS7", "400", ".85"},
    {LAMP "&Compact Fluorescent > &PL - Plug-in - Short 5\"- 8\" > &9-watt", "mnuPLS9", "600", ".85"},
    {LAMP "&Compact Fluorescent > &PL - Plug-in - Short 5\"- 8\" > 1&3-watt", "mnuPLS13", "860", ".85"},
    {LAMP "&Compact Fluorescent > &PL - Plug-in - Short 5\"- 8\" > 1&8-watt", "mnuPLS18", "1200", ".85"},
    {LAMP "&Compact Fluorescent > &PL - Plug-in - Short 5\"- 8\" > 2&0-watt", "mnuPLS20", "1200", ".85"},
    {LAMP "&Compact Fluorescent > &PL - Plug-in - Short 5\"- 8\" > 2&6-watt", "mnuPLS26", "1600", ".85"},
    {LAMP "&Compact Fluorescent > P&L - Plug-in - Long 9\"-23\" > &18-watt", "mnuPLL18", "1250", ".9"},
    {LAMP "&Compact Fluorescent > P&L - Plug-in - Long 9\"-23\" > &24-watt", "mnuPLL24", "1800", ".9"},
    {LAMP "&Compact Fluorescent > P&L - Plug-in - Long 9\"-23\" > 3&6-watt", "mnuPLL36", "2900", ".9"},
    {LAMP "&Compact Fluorescent > P&L - Plug-in - Long 9\"-23\" > 3&8-watt", "mnuPLL38", "3150", ".9"},
    {LAMP "&Fluorescent > &2 FT > &T8-17-watt", "mnuf2T817", "1325", ".9"},
    {LAMP "&Fluorescent > &3 FT > &T8-25-watt", "mnuf3T825W", "2125", ".9"},
    {LAMP "&Fluorescent > &4 FT > &T8-32-watt", "mnuf4T832W", "2850", ".9"},
    {LAMP "&Fluorescent > &4 FT > T8-&40-watt", "mnuf4T840W", "3600", ".8"},
    {LAMP "&Fluorescent > &4 FT > T&12-34-watt", "mnuf4T12_34W", "2800", ".8"},
    {LAMP "&Fluorescent > &4 FT > &HO 60-watt CW", "mnuf4HO60", "4250", ".82"},
    {LAMP "&Fluorescent > &4 FT > &VHO 110-watt CW", "mnuf4VHO110", "7050", ".69"},
    {LAMP "&Fluorescent > &8 FT > &T8-50-watt", "mnuf8T850W", "4500", ".9"},
    {LAMP "&Fluorescent > &8 FT > &HO 95-watt CW", "mnuf8HO95", "8300", ".82"},
    {LAMP "&Fluorescent > &8 FT > HO &110-watt CW", "mnuf8HO110", "8900", ".82"},
    {LAMP "&Fluorescent > &8 FT > &VHO 185-watt CW", "mnuf8VHO185", "14200", ".69"},
    {LAMP "&Fluorescent > &8 FT > VHO &215-watt CW", "mnuf8VHO215", "15000", ".72"},
    {LAMP "&Fluorescent > &U-Bent > &T8-31-watt", "mnufU31", "2600", ".85"},
    {LAMP "&Fluorescent > &U-Bent > T&12-34-watt", "mnufU34", "2760", ".85"},
    {LAMP "&Fluorescent > &Circline > &8-1/4\" O.D. - CW", "mnufC8", "1000", ".8"},
    {LAMP "&Fluorescent > &Circline > 1&2\" O.D. - CW", "mnufC12", "1800", ".8"},
    {LAMP "&Fluorescent > &Circline > 1&6\" O.D. - CW", "mnufC16", "2500", ".8"},
    {LAMP "&High Pressure Sodium > &CRI 21 > &35-watt", "mnuHL35", "2200", ".84"},
    {LAMP "&High Pressure Sodium > &CRI 21 > &50-watt", "mnuHL50", "3500", ".84"},
    {LAMP "&High Pressure Sodium > &CRI 21 > &70-watt", "mnuHL70", "6000", ".84"},
    {LAMP "&High Pressure Sodium > &CRI 21 > &100-watt", "mnuHL100", "9000", ".84"},
    {LAMP "&High Pressure Sodium > &CRI 21 > 150-&watt", "mnuHL150", "15500", ".84"},
    {LAMP "&High Pressure Sodium > &CRI 21 > &250-watt", "mnuHL250", "28500", ".84"},
    {LAMP "&High Pressure Sodium > &CRI 21 > &400-watt", "mnuHL400", "50000", ".84"},
    {LAMP "&High Pressure Sodium > &CRI 21 > 1&000-watt", "mnuHL1000", "140000", ".84"},
    {LAMP "&High Pressure Sodium > C&RI 60 > &70-watt", "mnuHG70", "4250", ".87"},
    {LAMP "&High Pressure Sodium > C&RI 60 > &100-watt", "mnuHG100", "7100", ".87"},
    {LAMP "&High Pressure Sodium > C&RI 60 > 1&50-watt", "mnuHG150", "11000", ".87"},
    {LAMP "&High Pressure Sodium > C&RI 60 > &250-watt", "mnuHG250", "22500", ".87"},
    {LAMP "&High Pressure Sodium > C&RI 60 > &400-watt", "mnuHG400", "37500", ".87"},
    {LAMP "&High Pressure Sodium > CR&I 85 > &35-watt", "mnuHH35", "1250", ".89"},
    {LAMP "&High Pressure Sodium > CR&I 85 > &50-watt", "mnuHH50", "2300", ".89"},
    {LAMP "&High Pressure Sodium > CR&I 85 > &100-watt", "mnuHH100", "4700", ".89"},
    {LAMP "&Metal Halide > &70-watt", "mnuMH70", "5000", ".75"},
    {LAMP "&Metal Halide > &100-watt", "mnuMH100", "8000", ".75"},
    {LAMP "&Metal Halide > 17&5-watt", "mnuMH175", "14000", ".8"},
    {LAMP "&Metal Halide > &250-watt", "mnuMH250", "20000", ".8"},
    {LAMP "&Metal Halide > &400-watt", "mnuMH400", "36000", ".8"},
    {LAMP "&Metal Halide > 1&000-watt", "mnuMH1000", "110000", ".8"},
};
#undef LAMP

// Goes both ways: the count finds menu items without a row, and the loop finds rows without a
// matching menu item.
TEST(LampMenu, EveryItemWritesItsLumensAndLld)
{
    std::size_t lampItems = 0;
    // Lamp items are told apart by the first element of their path, compared by address. That path
    // holds at least the entry itself, so front() is valid for every entry of the table.
    const MenuEntry* lampMenu = findMenuEntry("mnuLamp");
    // Submenus are left out although some carry lumens, such as mnu500 and mnu1000; the opener
    // test below covers those.
    for (const MenuEntry& e : menuEntries())
        if (!e.submenu && e.lumens > 0 && pathTo(&e).front() == lampMenu)
            ++lampItems;
    EXPECT_EQ(lampItems, std::size(kLamps));

    for (const LampCase& c : kLamps) {
        // Names the row in any failure message inside this pass of the loop.
        SCOPED_TRACE(c.name);
        const MenuEntry* e = findMenuEntry(c.name);
        // ASSERT, unlike EXPECT, leaves the test here, before the null pointer would be
        // dereferenced; the remaining rows are then not run.
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->submenu);
        EXPECT_EQ(captionPath(e), c.path);
        // A fresh view for each row, so that no text written for the previous lamp can satisfy
        // this one.
        const auto w = pick(c.name);
        EXPECT_EQ(w->text.at(Box::LL), c.lumens);
        EXPECT_EQ(w->text.at(Box::LLD), c.lld);
        // The item's own effect, without what its openers did on the way.
        const MenuEffect effect = menuEffect(*e, LevelUnit::FC);
        EXPECT_TRUE(effect.startFocusTimer);
        EXPECT_FALSE(effect.message);
    }
}

// Asks for each opener's effect alone, so nothing is inherited from the menus above it. That is
// why mnu1000 expects no LLD here, while choosing a lamp below it gives the .89 written by
// mnuLarge.
TEST(LampMenu, OpenersActWhenOpened)
{
    // A nullptr means that the effect must hold no such value at all, which is different from
    // holding an empty text.
    struct Case {
        const char* path;
        const char* name;
        const char* lld;     // nullptr: none
        const char* lumens;  // nullptr: none
    };
    // Paths start below the lamp menu's title, which is put in front when they are compared.
    const Case cases[] = {
        {"&Incandescent > &Small", "mnuSmall", ".8", nullptr},
        {"&Incandescent > &Medium", "mnuMedium", ".88", nullptr},
        {"&Incandescent > &Large", "mnuLarge", ".89", nullptr},
        {"&Incandescent > &Large > &500-watt", "mnu500", nullptr, "6500"},
        {"&Incandescent > &Large > 1&000-watt", "mnu1000", nullptr, "23100"},
        {"&Tungsten Halogen", "mnuTHal", ".96", nullptr},
        {"&Compact Fluorescent", "mnuCom", ".85", nullptr},
        {"&Fluorescent > &U-Bent", "mnufUBent", ".85", nullptr},
        {"&Fluorescent > &Circline", "mnufC", ".8", nullptr},
        {"&High Pressure Sodium", "mnuHPS", ".84", nullptr},
        {"&High Pressure Sodium > C&RI 60", "mnuHG", ".87", nullptr},
        {"&High Pressure Sodium > CR&I 85", "mnuHH", ".89", nullptr},
    };
    // Counts over the whole menu bar, so a submenu under another title that gained lumens or an
    // LLD would also need a row.
    std::size_t openers = 0;
    for (const MenuEntry& e : menuEntries())
        if (e.submenu && (e.lumens > 0 || e.lampLumenDepreciation > 0))
            ++openers;
    EXPECT_EQ(openers, std::size(cases));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuEntry* e = findMenuEntry(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->submenu);
        EXPECT_EQ(captionPath(e), std::string("&Approximate Lamp Lumens > ") + c.path);
        const MenuEffect effect = menuEffect(*e, LevelUnit::FC);
        if (c.lld) {
            // Must hold before the value is read through -> on the next line.
            ASSERT_TRUE(effect.lampLumenDepreciation);
            EXPECT_EQ(effect.lampLumenDepreciation->text, c.lld);
        } else {
            EXPECT_FALSE(effect.lampLumenDepreciation);
        }
        if (c.lumens) {
            ASSERT_TRUE(effect.lampLumens);
            EXPECT_EQ(effect.lampLumens->text, c.lumens);
            EXPECT_TRUE(effect.startFocusTimer);  // like a lamp item
        } else {
            EXPECT_FALSE(effect.lampLumens);
        }
    }
}

// Follows one pick through to a calculated caption: the menu calls alone must bring LLF up to
// date, as the test asks for no recalculation.
TEST(LampMenu, PicksFeedTheLightLossFactor)
{
    testing::FakeView w;
    // Starts from an LLD that differs from the expected .9, so the final text shows that the menu
    // replaced a value already entered.
    w.writeInput(Box::LLD, ".5");
    // The names must exist, as the results are dereferenced directly, and they run from the bar
    // title down, as a user would open them.
    for (const char* name : {"mnuLamp", "mnuFluor", "mnuf4", "mnuf4T832W"})
        w.driver.menu(*findMenuEntry(name));
    EXPECT_EQ(w.text[Box::LL], "2850");
    EXPECT_EQ(w.text[Box::LLD], ".9");
    EXPECT_EQ(w.captions[Caption::LLF], ".76");
}

struct LevelCase {
    const char* path;
    const char* name;
    const char* fc;
    const char* lux;
    // Whether the pick shows the note on task lighting. It belongs to the entry and not to the
    // level: 75 by visual task has it, 75 for offices or kitchens has not.
    bool message;
};

#define REC "&Recommended Ltg Levels > "
const LevelCase kLevels[] = {
    {REC "By &visual task > &Occasional task", "mnuRecByt1", "15", "161.4645", false},
    {REC "By &visual task > &High contrast or large size", "mnuRecByt2", "30", "322.929", false},
    {REC "By &visual task > &Medium contrast or small size", "mnuRecByt3", "75", "807.3225", true},
    {REC "By &visual task > &Low contrast or very small size", "mnuRecByt4", "150", "1614.645", true},
    {REC "By &visual task > &Very small size or long duration", "mnuRecByt5", "300", "3229.29", true},
    {REC "By &building type and task > &U/G parking areas", "mnuRecBb1", "5", "53.8215", false},
    {REC "By &building type and task > &Hospitals > &Corridors", "mnuRecBb21", "30", "322.929", false},
    {REC "By &building type and task > &Hospitals > &Examination rooms", "mnuRecBb22", "75", "807.3225", false},
    {REC "By &building type and task > &Hospitals > &Operating rooms", "mnuRecBb23", "150", "1614.645", false},
    {REC "By &building type and task > &Offices > &General", "mnuRecBb31", "75", "807.3225", false},
    {REC "By &building type and task > &Offices > &Lobby", "mnuRecBb32", "30", "322.929", false},
    {REC "By &building type and task > &Offices > &Conference rooms.", "mnuRecBb33", "30", "322.929", false},
    {REC "By &building type and task > &Kitchens", "mnuRecBb4", "75", "807.3225", false},
    {REC "By &building type and task > &Bathrooms", "mnuRecBb5", "30", "322.929", false},
    {REC "By &building type and task > &Stairways", "mnuRecBb6", "15", "161.4645", false},
    {REC "By &building type and task > &Corridors", "mnuRecBb61", "15", "161.4645", false},
    {REC "By &building type and task > Utility &rooms", "mnuRecBb7", "30", "322.929", false},
    {REC "By &building type and task > &Entrances", "mnuRecBb8", "5", "53.8215", false},
};
#undef REC

TEST(LevelMenu, EveryItemWritesItsLevelInTheCurrentUnit)
{
    // Unlike the lamp count, this one does not skip submenus, so a submenu given a level would be
    // counted as well.
    std::size_t levelItems = 0;
    for (const MenuEntry& e : menuEntries())
        if (e.levelFootCandles > 0)
            ++levelItems;
    EXPECT_EQ(levelItems, std::size(kLevels));

    // Compared as a whole, so a change of text, title or icon fails.
    const Message note{"Consider using combination of task and general lighting to achieve the "
                       "lighting level suggested.",
                       "lumora", Icon::Information};
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.name);
        const MenuEntry* e = findMenuEntry(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(captionPath(e), c.path);
        // The temporary view lives until the comparison has finished, so no variable is needed;
        // the lux view below is kept because two things are read from it.
        EXPECT_EQ(pick(c.name, LevelUnit::FC)->text.at(Box::LLV), c.fc);
        const auto lux = pick(c.name, LevelUnit::Lux);
        EXPECT_EQ(lux->text.at(Box::LLV), c.lux);
        // Looks at the timers after the whole path was opened. The direction was set by the menu
        // title and must still be in force once the item is chosen.
        EXPECT_EQ(runningTick(lux->timers), Direction::FixturesFromLevel);
        const MenuEffect effect = menuEffect(*e, LevelUnit::FC);
        EXPECT_EQ(effect.message.has_value(), c.message);
        if (c.message) {
            EXPECT_EQ(*effect.message, note);
        }
        EXPECT_TRUE(effect.startFocusTimer);
        EXPECT_FALSE(effect.selectFixturesFromLevel);  // opening the menu did that
    }
}

// Pins the order of the titles and of the lamp menu as well as their captions, since vectors
// compare element by element.
TEST(MenuBar, TitlesCommandsAndNames)
{
    std::vector<std::string_view> titles;
    // A null parent stands for the bar itself, so this yields the titles.
    for (const MenuEntry* e : menuChildren(nullptr))
        titles.push_back(e->caption);
    EXPECT_EQ(titles, (std::vector<std::string_view>{"&File", "&Approximate Lamp Lumens",
                                                      "&Recommended Ltg Levels", "&Help"}));

    std::vector<std::string_view> lampMenu;
    for (const MenuEntry* e : menuChildren(findMenuEntry("mnuLamp")))
        lampMenu.push_back(e->caption);
    EXPECT_EQ(lampMenu, (std::vector<std::string_view>{
                            "&Read me first", "&Incandescent", "&Tungsten Halogen",
                            "&Compact Fluorescent", "&Fluorescent", "&High Pressure Sodium",
                            "&Metal Halide"}));

    struct Command {
        const char* path;
        const char* name;
        MenuCommand command;
    };
    // The ellipsis in the first caption is a single character, not three dots, and has to match
    // the menu table exactly.
    const Command commands[] = {
        {"&File > &Open Photometric File…", "mnuOpen", MenuCommand::OpenPhotometricFile},
        {"&File > E&xit", "mnuEx", MenuCommand::Exit},
        {"&Help > &Read me first", "mnureadme1", MenuCommand::ShowReadMe},
        {"&Help > &How to use this software", "mnuHou", MenuCommand::ShowHowTo},
        {"&Help > &About Lumora", "mnuAbout", MenuCommand::ShowAbout},
    };
    for (const Command& c : commands) {
        const MenuEntry* e = findMenuEntry(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(captionPath(e), c.path);
        EXPECT_EQ(menuEffect(*e, LevelUnit::FC).command, c.command);
    }

    // Names are unique and a submenu is exactly an entry with children.
    std::set<std::string_view> names;
    for (const MenuEntry& e : menuEntries()) {
        // insert() reports false in `second` for a name already present. Lookups here go by name,
        // so a duplicate would leave one of the two entries out of reach.
        EXPECT_TRUE(names.insert(e.objectName).second) << e.objectName;
        // Equality checks both directions: a plain item with children fails, and so does a submenu
        // without any.
        EXPECT_EQ(e.submenu, !menuChildren(&e).empty()) << e.objectName;
    }
    // The null checks in the tests above rely on this answer for an unknown name.
    EXPECT_EQ(findMenuEntry("mnuNothing"), nullptr);
}

// Opening a title records which box the focus should go to later; the last lines check how that
// target is turned into a box.
TEST(MenuBar, OpeningTheMenusAndReadMe)
{
    const MenuEffect lamp = menuEffect(*findMenuEntry("mnuLamp"), LevelUnit::FC);
    EXPECT_EQ(lamp.focusTarget, FocusTarget::LampLumens);
    EXPECT_FALSE(lamp.selectFixturesFromLevel);

    const MenuEffect rec = menuEffect(*findMenuEntry("mnuRec"), LevelUnit::FC);
    EXPECT_EQ(rec.focusTarget, FocusTarget::LightingLevel);
    EXPECT_TRUE(rec.selectFixturesFromLevel);

    const MenuEffect readMe = menuEffect(*findMenuEntry("mnureadme"), LevelUnit::FC);
    // The reverse of a lamp item, which starts the timer and shows no message.
    EXPECT_TRUE(readMe.stopFocusTimer);
    EXPECT_FALSE(readMe.startFocusTimer);
    // An optional compared with a plain value is unequal when empty, so a missing message fails
    // here without being dereferenced.
    EXPECT_EQ(readMe.message,
              (Message{"The Lamp Lumen and LLD values provided here are for estimating purposes "
                       "only. Consult the lamp manufacturer for exact information.",
                       "lumora", Icon::Information}));

    // Merely opening a lumens opener writes its lumens.
    testing::FakeView w;
    // Stops at the 1000-watt submenu without choosing a lamp. The 23100 comes from mnu1000 and the
    // .89 from mnuLarge one step earlier, which mnu1000 leaves alone.
    for (const char* name : {"mnuLamp", "mnuInc", "mnuLarge", "mnu1000"})
        w.driver.menu(*findMenuEntry(name));
    EXPECT_EQ(w.text[Box::LL], "23100");
    EXPECT_EQ(w.text[Box::LLD], ".89");

    EXPECT_EQ(focusAfterMenuPick(FocusTarget::LampLumens), Box::LL);
    EXPECT_EQ(focusAfterMenuPick(FocusTarget::LightingLevel), Box::LLV);
    // With no menu target recorded there is no box to name, so the result is empty and not some
    // default box.
    EXPECT_EQ(focusAfterMenuPick(FocusTarget::None), std::nullopt);
}

}  // namespace
}  // namespace lumora
