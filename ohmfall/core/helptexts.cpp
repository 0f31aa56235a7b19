#include "ohmfall/core/helptexts.h"

#include <string>
#include <utility>

namespace ohmfall {
namespace {

using T = HelpTrigger;
using C = StatusColour;
using S = const FeederState&;

constexpr StatusText threePhaseVoltageText{"For Three Phase system always chose the phase to phase voltage."};
// Named because three rows return it: the frame, the field and the spin button have to show the
// same words.
constexpr StatusText lengthText{" Insert length of the feeder (one way) from the supply to the utilization point."};
// Shared by Frame3D11 and VDPS, so the help does not change as the pointer moves from one to the
// other.
constexpr StatusText percentText{
    " Percent of Voltage drop - Voltage drop expressed as a percentage of the supply voltage."};
// Announces a click that kClickHelp has to provide: its Frame3D13 row opens the system pictures.
constexpr StatusText systemText{" Click the word - System - for explanation."};
// For the pointer rows only. The focus rows build their own StatusText from the same kArrowsHelp,
// because they must also mark the colour as unchanged.
constexpr StatusText arrowsText{kArrowsHelp};

// Every choice by code in this file is two-way: whatever is not NEC gets the Canadian wording, so
// a third code would need each use looked at.
constexpr bool nec(S s) { return s.code == AmpacityCode::NEC; }
// The current frame's caption "Current ( I )", as the last tick wrote it.
constexpr bool currentCaption(S s) { return s.currentCaption == CurrentCaption::Current; }

// A named function rather than a lambda because two rows, Frame3D14 and AmpS, point to it. It
// needs the signature of the lambdas in the table.
StatusText maxAmpacityText(S s)
{
    return {nec(s) ? " Based on National Electric Code. Click the word - Max. Ampacity - for explanation"
                   : " Based on Canadian Electrical Code. Click the word - Max. Ampacity - for explanation"};
}

// By the colour of the ampacity label. Before the first full run the labels
// show their placeholder colours: black in conduit, grey in free air, which
// counts as neither red nor the window text.
std::string_view ampacityText(Verdict verdict)
{
    // Each text returned here starts with one space, and the Ampacitf row cuts off that first
    // character. A new text without the space would lose its first letter there. The views point
    // at string literals, so they stay valid after the return.
    switch (verdict) {
    case Verdict::Red:
        return " Red colour indicates that the input current exceeds the maximum allowable wire ampacity.";
    case Verdict::WindowText:
        return " Black colour indicates that the input current exceeds 80 % of the maximum allowable wire ampacity.";
    case Verdict::Green: break;
    }
    // Green leaves the switch to arrive here, and so would a value without a case, which means the
    // function returns a text for whatever it is given.
    return " Green colour indicates that the input current is less than 80% of the allowable wire ampacity.";
}

constexpr StatusHelp kStatusHelp[] = {
    {kWindowBackground, T::PointerOver, [](S) { return StatusText{" "}; }},
    {"Frame3D1", T::PointerOverArea,
     [](S s) {
         return s.system == System::ThreePhase
                    ? threePhaseVoltageText
                    : StatusText{"For Single Phase system chose the phase to phase or phase to neutral voltage as "
                                 "required."};
     }},
    {"Frame3D2", T::PointerOverArea,
     [](S s) {
         return StatusText{currentCaption(s) ? " Use the current of the most heavily loaded wire as an input."
                                             : " Verify the Full Load Current (also FLA - Full Load Amps) value with "
                                               "the motor manufacturer data."};
     }},
    {"Frame3D3", T::PointerOverArea,
     [](S) {
         return StatusText{
             " Power - Represents the total load - use power as the input value only for a balanced load."};
     }},
    {"Frame3D4", T::PointerOverArea,
     [](S) { return StatusText{" Power factor is the ratio of real power over apparent power, kW/kVA."}; }},
    {"Frame3D6", T::PointerOverArea, [](S) { return arrowsText; }},
    {"Frame3D7", T::PointerOverArea, [](S) { return StatusText{"Select the conduit material."}; }},
    // The length field and its spin button lie over the frame.
    {"Frame3D8", T::PointerOverArea, [](S) { return lengthText; }},
    {"L", T::PointerOver, [](S) { return lengthText; }},
    {"LS", T::PointerOver, [](S) { return lengthText; }},
    {"Frame3D9", T::PointerOverArea,
     [](S s) {
         return StatusText{currentCaption(s) ? " Set the maximum rated conductor temperature."
                                             : " The Code may require to size the ampacity of motor feeder based on "
                                               "75°C (167°F) rated conductors."};
     }},
    {"Frame3D10", T::PointerOverArea,
     [](S) {
         return StatusText{
             "The amount of voltage loss from the supply voltage due to feeder resistance and impedance."};
     }},
    {"Frame3D11", T::PointerOverArea, [](S) { return percentText; }},
    {"VDPS", T::PointerOver, [](S) { return percentText; }},
    {"Frame3D12", T::PointerOverArea, [](S) { return StatusText{" Select the wire material."}; }},
    {"Frame3D13", T::PointerOverArea, [](S) { return systemText; }},
    {"Frame3D14", T::PointerOverArea, maxAmpacityText},
    {"AmpS", T::PointerOver, maxAmpacityText},
    {"Frame3D15", T::PointerOverArea,
     [](S s) {
         return s.parallelRuns == 1
                    ? StatusText{" ", C::Unchanged}
                    : StatusText{kRunsNote, C::Red};
     }},
    {"Frame3D16", T::PointerOverArea,
     [](S s) {
         return StatusText{s.phaseIndex() == 0 ? " Select Motor size to use it as input value. (NOTE - Select the "
                                                 "appropriate LINE voltage first i.e. 208, 240, etc.)"
                                               : " Select Motor size to use it as input value. (NOTE - Select the "
                                                 "appropriate LINE voltage first i.e. 120, 208, 240 etc.)"};
     }},
    {"FrameCS", T::PointerOverArea,
     [](S) {
         return StatusText{
             " Based on a 40% conduit fill. For a particular cable type verify with manufacturer information."};
     }},
    {"Ampacit", T::PointerOver,
     [](S s) {
         return StatusText{ampacityText(s.lastAmpacity ? s.lastAmpacity->inConduitVerdict : Verdict::WindowText)};
     }},
    {"Ampacitf", T::PointerOver,
     [](S s) {
         return StatusText{ampacityText(s.lastAmpacity ? s.lastAmpacity->freeAirVerdict : Verdict::Green).substr(1)};
     }},
    {"Label5", T::PointerOver, [](S) { return arrowsText; }},
    {"Label6", T::PointerOver, [](S) { return arrowsText; }},
    {"NECCommd", T::PointerOver,
     [](S) {
         return StatusText{"Click this button to toggle between the NEC (USA) and CEC (Canada) ampacity tables."};
     }},
    {"CmdUnit", T::PointerOver,
     [](S) { return StatusText{"Click this button to toggle between the metric and imperial system."}; }},
    {"CmdAbout", T::PointerOver, [](S) { return StatusText{{}, C::WindowText, true}; }},
    {"OpRRW", T::PointerOver,
     [](S s) {
         return StatusText{nec(s) ? " I.E. - RH, RHW, RHW-2, RHH" : " I.E. - R90, RW75, RW90, RW75(XLPE), RW90(XLPE)"};
     }},
    {"OpT", T::PointerOver,
     [](S s) { return StatusText{nec(s) ? " I.E. - THHN, THWN or THWN-2" : " I.E. - T90"}; }},
    {"OptMAG", T::PointerOver, [](S) { return StatusText{" Magnetic - For example: EMT, Rigid steel."}; }},
    {"OptNONM", T::PointerOver, [](S) { return StatusText{" Non-Magnetic - For example: PVC, Aluminum."}; }},
    {"OptPF08", T::PointerOver,
     [](S) { return StatusText{" P.F. = 0.8 - Heavily inductive load. For example induction motors."}; }},
    {"OptPF09", T::PointerOver,
     [](S) {
         return StatusText{
             " P.F. = 0.9 - Mixed resistive and inductive load, power corrected fluorescent lighting e.t.c."};
     }},
    {"OptPF1", T::PointerOver,
     [](S) {
         return StatusText{" P.F. = 1.0 - Resistive load. For example heating and/or incandescent lighting."};
     }},
    {"SPh", T::PointerOver, [](S) { return systemText; }},
    {"Stat", T::PointerOver,
     [](S) {
         return StatusText{"                                                "
                           "C L I C K   H E R E   T O   C L O S E    T H E   C A L C U L A T O R"};
     }},
    // Focus: the colour is left as it is.
    {"CmdUnit", T::Focus,
     [](S) {
         return StatusText{" Press space bar to toggle between the metric and imperial system.", C::Unchanged};
     }},
    {"Opt60C", T::Focus, [](S) { return StatusText{kArrowsHelp, C::Unchanged}; }},
    {"Opt90C", T::Focus, [](S) { return StatusText{kArrowsHelp, C::Unchanged}; }},
    {"OptCU", T::Focus, [](S) { return StatusText{kArrowsHelp, C::Unchanged}; }},
    {"OptMAG", T::Focus, [](S) { return StatusText{kArrowsHelp, C::Unchanged}; }},
    {"OptNONM", T::Focus, [](S) { return StatusText{kArrowsHelp, C::Unchanged}; }},
    {"SPh", T::Focus, [](S) { return StatusText{kArrowsHelp, C::Unchanged}; }},
    {"TPh", T::Focus, [](S) { return StatusText{kArrowsHelp, C::Unchanged}; }},
};

// Descriptions of the controls whose status text is blank or none: the
// paste panel, About, and the runs options while one run is chosen.
constexpr std::pair<std::string_view, std::string_view> kOwnDescriptions[] = {
    {"CmdAbout", "Click to see the program version, the system information and the disclaimer."},
    {"CmdPrint", "Click to copy and paste the feeder data to the Notepad."},
    {"Prompt", "Clear the check box if you do not wish to be prompted for feeder name."},
    {"FeedNo", "Type the feeder name or number here. It will be also pasted to the Notepad."},
    {"OptionNOR1", kRunsNote},
    {"OptionNOF2", kRunsNote},
    {"OptionNOF3", kRunsNote},
    {"OptionNOF4", kRunsNote},
    {"OptionNOF5", kRunsNote},
    {"OptionNOF6", kRunsNote},
};

// The text without its leading blanks; empty where it is blank or only
// sets the colour.
std::string_view spoken(const StatusText& t)
{
    if (t.keepText)
        return {};
    const std::size_t first = t.text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : t.text.substr(first);
}

// Several hover texts above promise what these rows do: Frame3D14 and Frame3D13 tell the user to
// click for an explanation, Stat to click to close. Renaming a control or dropping a row here
// calls for the same change in kStatusHelp.
constexpr ClickHelp kClickHelp[] = {
    {"Frame3D14", ClickAction::MaxAmpacityExplanation},
    {"Ampacit", ClickAction::MaxAmpacityExplanation},
    {"Ampacitf", ClickAction::MaxAmpacityExplanation},
    {"Frame3D13", ClickAction::SystemPictures},
    {"Stat", ClickAction::EndProgram},
};

// One entry is one displayed line; empty entries make the gaps between paragraphs, and the
// indentation is part of the text. The correction factors are plain wording that nothing links to
// the computed loadCorrection, so a change to the calculation has to be repeated here by hand. The
// lower bands overlap and are read from the tightest one: a load of 45 % is under both 60 % and 50
// %, and takes 0.943.
constexpr std::string_view kDisclaimerLines[] = {
    "",
    "      This calculator is intended for use by electrical tradesmen who posses the knowledge to correctly interpret",
    "      data provided by the software. This software must be used in conjunction with the applicable electrical code",
    "      and regulations imposed by any other authority having jurisdiction.",
    "",
    "      Voltage drop of a circuit depends upon several factors, the value of which can not be precisely determined.",
    "      The aim of this software is to provide a fast and convenient way of estimating the voltage drop.",
    "      The correction factors used by this program were compiled from various manufacturers data tables.",
    "      For a particular cable with a specific insulation the calculated voltage drop  may differ slightly from ",
    "      the actual voltage drop; therefore, for critical installations it is always a good idea to verify the ",
    "      estimate with the cable manufacturer's data. This applies also to the conduit size information provided.",
    "",
    "      Presence of any magnetic materials in proximity to the feeder may increase the value of the voltage drop.",
    "",
    "      The voltage drop values of this program assume that the average circuit operating temperature is 75°Celsius.",
    "      A correction factor based on the ratio of actual current to the allowable ampacity (in conduit, based on ",
    "      Canadian Electrical Code tables) is applied as follows:",
    "             - more than 80% - correction factor 1.1  (same as for operating temp. of 90 deg C)",
    "             - 60% to 80%   - correction factor 1.0",
    "             - 60% or less  - correction factor 0.961",
    "             - 50% or less  - correction factor 0.943",
    "             - 40% or less  - correction factor 0.925",
    "",
    "      The Full Load Current (FLA) values of electrical motors provided here are approximate.",
    "      Typical motor voltage systems are very limited. This software assume that the user poses such knowledge",
    "      ",
    "      This software is sold as is and without any warranties as to performance or accuracy or any other warranties ",
    "      whether expressed or implied. The user must assume the entire risk of using the program. ",
    "      Any liability of the seller will be limited exclusively to product replacement or refund of the purchase price.",
};

}  // namespace

// The span views a constant array that lives as long as the program, so the caller may keep it and
// has nothing to free.
std::span<const std::string_view> disclaimerLines() { return kDisclaimerLines; }

// Hands out functions, not finished texts: a caller has to call a row's function again after the
// state changes to get the current wording.
std::span<const StatusHelp> statusHelpTable() { return kStatusHelp; }

std::span<const ClickHelp> clickHelpTable() { return kClickHelp; }

Description::Description(std::string_view control, std::string_view frame)
{
    StatusText (*area)(S) = nullptr;
    for (const StatusHelp& h : kStatusHelp) {
        if (h.control == control && h.trigger == T::PointerOver)
            pointer_ = h.text;
        else if (h.control == control && h.trigger == T::Focus)
            focus_ = h.text;
        else if (h.control == frame && h.trigger == T::PointerOverArea)
            area = h.text;
    }
    if (!pointer_)
        pointer_ = area;
    for (const auto& [name, text] : kOwnDescriptions)
        if (name == control)
            own_ = text;
}

std::string_view Description::text(const FeederState& state) const
{
    for (auto* source : {pointer_, focus_})
        if (source)
            if (const std::string_view t = spoken(source(state)); !t.empty())
                return t;
    return own_;
}

// Builds the message from shared paragraphs, with the source and one rule reference depending on
// the code. It takes just the code because neither the load nor the wire affects the wording.
msg::Message maxAmpacityExplanation(AmpacityCode code)
{
    const bool necTable = code == AmpacityCode::NEC;
    std::string text = "Maximum Allowable Ampacity values for singular run assume:\n"
                       " - Not more than 3 conductors in raceway or cable.\n"
                       " - Ambient temperatures of 30°Celsius (86°F).\n"
                       "\n";
    text += necTable ? "SOURCE:   Section 310-15 \n1996 National Electric Code\n"
                     : "SOURCE:   Tables 1-4 \n1994 Canadian Electrical Code - Part I.\n";
    // The pieces before this one end with a line break, so the break at its start produces an
    // empty line between the paragraphs.
    text += "\n"
            "Maximum Allowable Ampacity values for multiple runs assume:\n"
            " - Each run is installed in a separate raceway or cable assembly.\n"
            " - Each run contains not more than 3 conductors in raceway or cable.\n"
            " - All runs are installed horizontally in the air and spaced one diameter apart.\n"
            " - Ambient temperatures of 30°Celsius (86°F).\n";
    // This reference is to the NEC, so the Canadian message goes straight from the list of
    // assumptions to the closing paragraph.
    if (necTable)
        text += "See Rule 318-11(a) Exception No.2 \n";
    // Starts with a line break for the same reason as above, and works with or without the NEC
    // reference because both possible predecessors end their line.
    text += "\n"
            "See your local code for Correction Factors that affect ampacity\n"
            "calculations for multiple conduit installed underground or \n"
            "where spacing and/or configuration of runs affects the ampacity.";
    return {text, "Maximum Conductor Ampacity", msg::Icon::Information};
}

}  // namespace ohmfall
