// Help of ohmfall as data: the status-line texts with the control and event
// that show them, and the explanation boxes opened by clicks. Texts are kept exactly as the program shows
// them, leading blanks and all. A text may depend on the state: the system,
// the table in use, the runs, the motor list's system, the current frame's
// caption and the ampacity colours, each as the state holds it.
#pragma once

#include <span>
#include <string_view>

#include "common/core/message.h"
#include "ohmfall/core/state.h"

namespace ohmfall {

// Stands for the bare window background in the table below; every other
// control is named by its objectName.
inline constexpr std::string_view kWindowBackground = "Elcal";

enum class HelpTrigger {
    PointerOver,      // the pointer moves over the control itself
    PointerOverArea,  // over the frame or a control in it without a pointer text of its own
    Focus,            // the control receives the focus
};

enum class StatusColour { WindowText, Red, Unchanged };

struct StatusText {
    std::string_view text;
    StatusColour colour = StatusColour::WindowText;
    bool keepText = false;  // only the colour is set
};

struct StatusHelp {
    std::string_view control;
    HelpTrigger trigger;
    StatusText (*text)(const FeederState& state);
};

// Every trigger of a status text. Controls and events not listed leave the
// status line as it is.
std::span<const StatusHelp> statusHelpTable();

// What a screen reader tells of a control besides its name, from the table
// above: the status text that the pointer brings up over it (its own, else
// its frame's), else the one its focus brings up; a control that the status
// line leaves blank or unexplained there takes its description of its own.
// Resolved once per control, so that the text follows the state cheaply.
class Description {
public:
    // `frame` is the objectName of the control's container.
    Description(std::string_view control, std::string_view frame);
    // Without its leading blanks; never empty for the window's controls.
    std::string_view text(const FeederState& state) const;

private:
    StatusText (*pointer_)(const FeederState&) = nullptr;
    StatusText (*focus_)(const FeederState&) = nullptr;
    std::string_view own_;
};

// The red status text of the runs frame with more than one run chosen, also
// shown as such a choice is made.
inline constexpr std::string_view kRunsNote = "See Maximum Ampacity definition for multiple conduit runs.";

// " Use keyboard arrows and Tab Key to modify values": also the length
// field's focus text, shown again after its range message.
inline constexpr std::string_view kArrowsHelp = " Use keyboard arrows and Tab Key to modify values";

enum class ClickAction { MaxAmpacityExplanation, SystemPictures, EndProgram };

struct ClickHelp {
    std::string_view control;
    ClickAction action;
};

std::span<const ClickHelp> clickHelpTable();

// The maximum-ampacity explanation of the table in use (information icon).
msg::Message maxAmpacityExplanation(AmpacityCode code);

// The system pictures: the status text over any of them, and their texts.
inline constexpr std::string_view kPicturesHelp = " Click the picture or the system selected";
inline constexpr std::string_view kThreePhaseTitle = "3 - Phase system";
inline constexpr std::string_view kThreePhaseText =
    "The voltage drop calculated will represent a drop along the phase (hot) wires of a balanced three, or four "
    "wire system.";
inline constexpr std::string_view kSinglePhaseTitle = "1 - Phase system";
inline constexpr std::string_view kSinglePhaseText =
    "The voltage drop calculated will represent a drop between the phase to phase or phase to neutral wire of a "
    "two wire system.";

// The disclaimer page: caption, OK button, the title line (12 point, red),
// then the lines printed below it (8 point).
inline constexpr std::string_view kDisclaimerCaption = "Ohmfall";
inline constexpr std::string_view kDisclaimerOkCaption = " OK";
inline constexpr std::string_view kDisclaimerTitle = "     DISCLAIMER";
std::span<const std::string_view> disclaimerLines();

}  // namespace ohmfall
