// The recalculation driver of lumora: the one place that applies what the
// core computes.
//
// Pieces and how they meet:
//  - lighting.h, stepping.h, menus.h, helptexts.h and report.h decide: they
//    turn texts into outcomes (ChangeOutcome, RoomCavityResult, TickResult,
//    MenuEffect, ...) and never touch a window.
//  - Driver owns the module values (the ten box variables),
//    the length system and level unit, the Timers value, menuFocusTarget and
//    whether the status line follows the time text, and applies every
//    outcome in its order through a View.
//  - View is what the driver needs of the main window: box texts, captions,
//    modal messages, selection, focus, timers. The window implements it and
//    turns its events into calls of the driver; tests use a recording fake.
// A write through the View runs the window's own event handling before it
// returns: writing a box's text runs its change handling (boxChanged), so
// handlers nest as they do for a text the user types; writing the text
// already shown runs nothing. Where the behaviour is defined on the shown
// texts (the ticks, the room cavity, the report), the driver reads them back
// through the View, with their rounding.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "lumora/core/helptexts.h"
#include "lumora/core/lighting.h"
#include "lumora/core/luminairefile.h"
#include "lumora/core/menus.h"
#include "lumora/core/stepping.h"

namespace lumora {

// The labels and captions the driver reads or writes.
enum class Caption {
    RA,          // room area
    RCR,         // room cavity ratio
    LLF,         // light loss factor
    FS,          // equal fixture spacing
    Uniformity,  // spacing to cavity height
    Unit,        // the four length unit labels: written together, read from Unit(1)
    Area,        // area unit label
    LU,          // level unit button
    LabelTime,   // date and time text of the last tick
    Stat,        // status line
};

// The boxes' texts, writes (running Driver::boxChanged), selection and
// focus (running Driver::boxFocused), messages and timers: ViewBase.
class View : public calc::ViewBase<Timer, Box, Selection> {
public:
    virtual std::string caption(Caption caption) const = 0;
    virtual void setCaption(Caption caption, std::string_view text) = 0;

    // Messages, modalOpen (no tick, resume or focus move runs while a box
    // is open) and Timer1 to Timer3: ViewBase.
    // Timer4: (re)starts its 150 ms countdown, or stops it.
    virtual void startFocusTimer() = 0;
    virtual void stopFocusTimer() = 0;

    // Exit, ShowReadMe, ShowHowTo or ShowAbout.
    virtual void runCommand(MenuCommand command) = 0;
};

// A key going down in a box: the arrows step, other keys edit.
enum class BoxKey { Up, Down, Other };

// The local time now, for the time text of a tick.
std::tm localTimeNow();

class Driver {
public:
    using Clock = std::function<std::tm()>;
    explicit Driver(View& view, Clock clock = localTimeNow);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Once the window is built: Timer1 starts ticking.
    void start();

    // --- State
    double value(Box box) const { return values_[index(box)]; }
    LengthSystem lengthSystem() const { return lengthSystem_; }
    LevelUnit levelUnit() const { return levelUnit_; }
    FocusTarget menuFocusTarget() const { return menuFocusTarget_; }
    const Timers& timers() const { return timers_; }
    // The status line shows the time text and follows each tick.
    bool statusFollowsTime() const { return statusFollowsTime_; }

    // --- Events of the input boxes
    // The text of the box changed, typed or written.
    void boxChanged(Box box);
    // The box received the focus: selectBoxText.
    void boxFocused(Box box) { selectBoxText(box); }
    // A key went down; true when it was an arrow that stepped the box.
    bool keyDown(Box box, BoxKey key);
    // A mouse press in the box.
    void boxClicked(Box box);
    // A spin arrow, or an arrow key through keyDown.
    void step(Box box, StepDirection direction);
    // Key down, click or spin arrow in LLV or NOF, opening the level menu.
    void selectDirection(Direction direction);

    // --- Timers
    // A tick of Timer1 (FixturesFromLevel) or Timer2 (LevelFromFixtures):
    // the result applied, nullopt when a modal box kept the tick from
    // running. Either way the status line then follows the time text.
    std::optional<TickResult> tick(Direction direction);
    void resumeRecalc();        // Timer3
    void focusAfterMenuPick();  // Timer4

    // --- Units
    // Imperial or Metric chosen.
    void chooseLengthSystem(LengthSystem chosen);
    // Click on LU.
    void toggleLevelUnit();

    // --- Menus: a submenu opened or an item chosen.
    void menu(const MenuEntry& entry);

    // --- Help
    void statusHelp(const StatusHelp& help);
    void click(const ClickHelp& clicked);

    // --- Photometric file
    // A file to open (command line, drop, a later copy): kept until the
    // next tick that runs, which reads it, fills LL and NOL from it and
    // from then on sets the CU for the RCR shown before it computes. A
    // change of COU the driver did not write (typed, stepped) ends that.
    // A file that cannot be read is refused with a message and changes
    // nothing.
    void openPhotometryFile(const std::string& path);
    // The folder of the last file asked for ("" for none or the current
    // folder), where the next choice of a file starts.
    const std::string& photometryFolder() const { return photometryFolder_; }
    // The file the CU follows, or nullptr.
    const LuminaireFile* photometryFile() const { return file_ ? &file_->file : nullptr; }

    // The room record of the texts shown now, as keystrokes.
    std::string reportText() const;

private:
    static std::size_t index(Box b) { return static_cast<std::size_t>(b); }
    double& var(Box b) { return values_[index(b)]; }
    void selectBoxText(Box box);
    void recalcRoomCavity();
    TickResult recalcTick(Direction direction);
    void applyMenuEffect(const MenuEffect& effect);
    void publishTimers() { view_.timersChanged(timers_); }
    void showStatus(const std::string& text);
    // The time text, naming the file the CU follows.
    std::string timeStatus() const;
    // Opens the file asked for, if any; the warning a broken file gives.
    std::string openPendingFile();
    void writeFileLamps();
    void followFile();
    void endFile();

    View& view_;
    Clock clock_;
    std::array<double, kAllBoxes.size()> values_{};
    LengthSystem lengthSystem_ = LengthSystem::Imperial;
    LevelUnit levelUnit_ = LevelUnit::FC;
    FocusTarget menuFocusTarget_ = FocusTarget::None;
    Timers timers_ = kStartTimers;
    bool statusFollowsTime_ = false;

    struct FileInUse {
        LuminaireFile file;
        FileUtilization cu;
    };
    std::optional<std::string> pendingFile_;
    std::string photometryFolder_;
    std::optional<FileInUse> file_;
    bool writingFileCu_ = false;
};

}  // namespace lumora
