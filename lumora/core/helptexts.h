// Help of lumora as data: the status-line texts with the control and event
// that show them, the explanation boxes opened by clicks, and the texts of
// the How-to and read-me windows. Texts are kept exactly as the program
// shows them, leading blanks and all; "\n" starts a second status line.
#pragma once

#include <span>
#include <string_view>

#include "lumora/core/lighting.h"

namespace lumora {

// Stands for the bare window background in the tables below; every other
// control is named by its objectName.
inline constexpr std::string_view kWindowBackground = "Elcal";
// The frame of the CU box, whose help tells where the CU comes from.
inline constexpr std::string_view kUtilizationFrame = "Frame3D7";

enum class HelpTrigger {
    PointerOver,  // the mouse moves over the control itself
    Focus,        // the control receives the focus
    Leaving,      // the control loses the focus
};

enum class HelpShows {
    Text,           // `text`
    TimeText,       // the caption of LabelTime
    LevelUnitText,  // levelUnitHelp(trigger, caption of LU)
};

struct StatusHelp {
    std::string_view control;
    HelpTrigger trigger;
    HelpShows shows;
    std::string_view text;  // for HelpShows::Text
};

// Every trigger of a status text. Controls and events not listed leave the
// status line as it is.
std::span<const StatusHelp> statusHelpTable();

// The text of LU for its focus or pointer-over, by its caption: the FC text
// while the caption is "FC", else the Lux text.
std::string_view levelUnitHelp(HelpTrigger trigger, std::string_view caption);

// What a screen reader tells of a control besides its name, from the table
// above: the status text that the pointer brings up over it, else over its
// frame, else the one its focus brings up (the time text does not count);
// the boxes that none explains take the boxes' arrow-key text that RL shows.
class Description {
public:
    // `frame` is the objectName of the control's container.
    Description(std::string_view control, std::string_view frame);
    // Without its leading blanks; never empty for the window's controls.
    // `levelUnitCaption` is the caption of LU.
    std::string_view text(std::string_view levelUnitCaption) const;

private:
    const StatusHelp* pointer_ = nullptr;
    const StatusHelp* focus_ = nullptr;
    std::string_view own_;
};

enum class Explanation { DirtDepreciation, Utilization, FixtureSpacing };

// Title, lines joined by "\n", information icon.
Message explanationMessage(Explanation which);

enum class ClickAction { EndProgram, Explain };

struct ClickHelp {
    std::string_view control;  // every control of that name ("Unit" is four labels)
    ClickAction action;
    Explanation explanation = Explanation::DirtDepreciation;  // for ClickAction::Explain
};

std::span<const ClickHelp> clickHelpTable();

// How-to window: caption, then the lines printed after one empty line.
inline constexpr std::string_view kHowToCaption = "How to use the Lumora";
std::span<const std::string_view> howToLines();

// Read-me window: the title line, then the lines printed after an empty line.
inline constexpr std::string_view kReadMeTitle = "     DISCLAIMER";
std::span<const std::string_view> readMeLines();

// Caption of the OK button of both windows.
inline constexpr std::string_view kHelpOkCaption = " OK";

}  // namespace lumora
