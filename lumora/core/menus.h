// The menu bar of the main window as one table: captions (with '&' access
// keys), object names, nesting, and what opening a submenu or choosing an
// item does.
//
// The table lists the entries top to bottom, each with its depth (0 for the
// titles of the menu bar); the children of an entry are the entries that
// follow it one level deeper. A submenu acts when it opens (QMenu
// aboutToShow), an item when it is chosen (QAction triggered); menuEffect
// resolves either into what the driver applies, in field order.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lumora/core/lighting.h"

namespace lumora {

// menuFocusTarget: which box gets the focus after a menu pick (None at start).
enum class FocusTarget { LampLumens = 0, LightingLevel = 1, None = 2 };

enum class MenuCommand {
    None,
    LampMenuOpened,   // menuFocusTarget = LampLumens
    LevelMenuOpened,  // direction FixturesFromLevel, menuFocusTarget = LightingLevel
    LampReadMe,       // stop Timer4, show the estimating note
    OpenPhotometricFile,  // ask for a photometric file, then open it
    Exit,             // end the program
    ShowReadMe,       // open the read-me window (not modal)
    ShowHowTo,        // open the How-to window (not modal)
    ShowAbout,        // open the About box (modal)
};

struct MenuEntry {
    int depth = 0;
    std::string_view caption;     // as shown to the toolkit, '&' marks the access key
    std::string_view objectName;  // "mnu..." name of the control
    bool submenu = false;         // opens entries; otherwise an item
    MenuCommand command = MenuCommand::None;
    int lumens = 0;               // lamp lumens written into LL; 0 for none
    double lampLumenDepreciation = 0;  // LLD written after the lumens; 0 for none
    double levelFootCandles = 0;  // recommended level; 0 for none
    bool combinationMessage = false;  // level item followed by the task lighting note
};

// All entries of the menu bar, top to bottom.
std::span<const MenuEntry> menuEntries();
// The entries directly below `parent`; nullptr gives the menu bar titles.
// `parent` must point into menuEntries().
std::vector<const MenuEntry*> menuChildren(const MenuEntry* parent);
// The entry of that object name, or nullptr.
const MenuEntry* findMenuEntry(std::string_view objectName);

// What opening (submenu) or choosing (item) an entry does, applied in this
// order. Each text written runs that box's change handling.
struct MenuEffect {
    std::optional<FocusTarget> focusTarget;  // set menuFocusTarget
    bool selectFixturesFromLevel = false;    // Timers::select(FixturesFromLevel)
    bool stopFocusTimer = false;             // disable Timer4
    std::optional<BoxValue> lampLumens;      // lampLumens, then write LL
    std::optional<BoxValue> lampLumenDepreciation;  // lampLumenDepreciation, then write LLD
    std::optional<BoxValue> lightingLevel;   // lightingLevel, then write LLV
    std::optional<Message> message;          // modal, information icon
    bool startFocusTimer = false;            // enable Timer4 (150 ms, then focusAfterMenuPick)
    MenuCommand command = MenuCommand::None; // OpenPhotometricFile, Exit or a Show... command, else None
};

// Level items give their level in `unit`.
MenuEffect menuEffect(const MenuEntry& entry, LevelUnit unit);

// Tick of Timer4: the box to focus (then select its text by boxSelection),
// none for FocusTarget::None. Timer4 is disabled in every case.
std::optional<Box> focusAfterMenuPick(FocusTarget target);

}  // namespace lumora
