/*
 * Holds the help texts as constant tables and turns them into what the window, a click or a screen
 * reader needs. statusHelpTable and clickHelpTable hand out the tables that map a control and an
 * event to a status text or an action. levelUnitHelp supplies the one status text that depends on
 * a live caption, and explanationMessage joins an explanation's lines into a message. Description
 * searches the status table once when built and keeps pointers into it, so its text can be asked
 * for again whenever the LU caption changes. Nothing here changes after start-up, and the spans
 * and views handed out stay valid for the whole run.
 */
#include "lumora/core/helptexts.h"

#include <string>

namespace lumora {
namespace {

using T = HelpTrigger;
using S = HelpShows;

// Serves two purposes: the focus text of RL in the table, and the fallback description of the
// boxes in kUnexplainedBoxes.
constexpr std::string_view kArrowsTabOrMouse =
    " Use the keyboard arrows to faster scroll the values in active boxes.\n"
    "  Use the Tab key to switch between boxes or use mouse.";
constexpr std::string_view kArrowsTab =
    " Use the keyboard arrows to faster scroll the values in active boxes.\n"
    "  Use the Tab key to switch between boxes";

// The views are stored, not copied, so control and text must outlive the table. String literals
// and the constants above do.
constexpr StatusHelp fixedText(std::string_view control, T trigger, std::string_view text)
{
    return {control, trigger, S::Text, text};
}
// Leaves text empty because the caption of LabelTime is known only when the event happens.
// Description skips these entries for the same reason: they say nothing about the control.
constexpr StatusHelp timeText(std::string_view control, T trigger) { return {control, trigger, S::TimeText, {}}; }

// Each control has at most one entry per trigger, and Description relies on this, since a later
// match would replace an earlier one. Controls with a Focus text also have a Leaving entry that
// brings the time text back; without it the help would stay in the status line after the focus has
// moved on. The LU entries carry no text because theirs is chosen by levelUnitHelp.
constexpr StatusHelp kStatusHelp[] = {
    timeText(kWindowBackground, T::PointerOver),
    timeText("COU", T::PointerOver),
    timeText("LLD", T::PointerOver),
    timeText("LDD", T::PointerOver),
    timeText("LLV", T::PointerOver),
    fixedText("RL", T::Focus, kArrowsTabOrMouse),
    timeText("RL", T::Leaving),
    fixedText("Label1", T::PointerOver, kArrowsTab),
    fixedText("Label2", T::PointerOver, kArrowsTab),
    fixedText("Label3", T::PointerOver, kArrowsTab),
    fixedText("Frame3D3", T::PointerOver,
         " Room Cavity Height - The distance between bottom of fixture and top of work plane."),
    fixedText("Frame3D4", T::PointerOver, " Number of lamps in one lighting fixture."),
    fixedText("Frame3D6", T::PointerOver,
         "Depreciation of initial lighting level due to Lamp Lumens Depreciation (LLD).\n"
         "Value provided by lamp manufacturer - usually between 0.7 and 0.9"),
    fixedText("Frame3D10", T::PointerOver,
         " LDD - Luminaire Dirt Depreciation - usually between 0.6 and 0.9.\n"
         "  Click for more information."),
    fixedText(kUtilizationFrame, T::PointerOver,
         " Coefficient of Utilization - look-up this value from luminaire manufacturer data.\n"
         "  Click for more information."),
    fixedText("Frame3D12", T::PointerOver,
         "Room Cavity Ratio. Use this value to lookup the Coefficient of Utilization from luminaire "
         "manufacturer data sheet."),
    fixedText("Frame3D13", T::PointerOver, "Light Loss Factor = LLD x LDD"),
    fixedText("Frame3D15", T::PointerOver,
         " Equal fixture spacing = square root of fixture area. Click for more information."),
    fixedText("Frame3D16", T::PointerOver,
         " Uniformity at work plane = equal spacing / room cavity height\n"
         "  Look-up the recommended value from luminaire manufacturer data.- Usually below 1.5"),
    fixedText("Imperial", T::Focus, "Imperial system - Press Arrow to change."),
    fixedText("Metric", T::Focus, " Metric system. Press Arrow to change."),
    timeText("Imperial", T::Leaving),
    timeText("Metric", T::Leaving),
    {"LU", T::Focus, S::LevelUnitText, {}},
    {"LU", T::PointerOver, S::LevelUnitText, {}},
    timeText("LU", T::Leaving),
    fixedText("CmdPrint", T::Focus, " Press Enter to to copy and paste calculated data to the Notepad.\""),
    fixedText("CmdPrint", T::PointerOver, " Click to copy and paste calculated data to the Notepad."),
    timeText("CmdPrint", T::Leaving),
    fixedText("RmName", T::PointerOver, " Type the room name or number here. It will be also pasted to the Notepad."),
    fixedText("RmNmLabel", T::PointerOver, " Clear the check box if you do no wish to be prompted for room name."),
    fixedText("Stat", T::PointerOver,
         "                                        "
         "C L I C K   H E R E   T O    C L O S E   T H E   C A L C U L A T O R"),
};

// The boxes that neither they nor their frames explain.
constexpr std::string_view kUnexplainedBoxes[] = {"RW", "LL", "NOF", "LLV"};

// A frame appears here under the same name as in the status table, so the pointer-over text that
// says "Click for more information" and the click itself must be kept in step. Three names lead to
// FixtureSpacing, so a click on the frame, the value or its unit label opens the same box. The
// EndProgram entry keeps the default explanation, which has no meaning for that action.
constexpr ClickHelp kClickHelp[] = {
    {"Stat", ClickAction::EndProgram},
    {"Frame3D10", ClickAction::Explain, Explanation::DirtDepreciation},
    {kUtilizationFrame, ClickAction::Explain, Explanation::Utilization},
    {"Frame3D15", ClickAction::Explain, Explanation::FixtureSpacing},
    {"FS", ClickAction::Explain, Explanation::FixtureSpacing},
    {"Unit", ClickAction::Explain, Explanation::FixtureSpacing},
};

// One element is one line of the message, however long the literal; adjacent literals without a
// comma form a single element. A comma added between them would add a line break to the message.
constexpr std::string_view kDirtDepreciationLines[] = {
    "Depreciation of initial lighting level due to accumulation of dirt on the lamp and luminaire surface "
    "(Luminaire Dirt Depreciation - LDD).",
    "This value is affected by fixture design, type of interior environment and lamp used - usually between "
    "0.6 and 0.9",
};
constexpr std::string_view kUtilizationLines[] = {
    "Coefficient of Utilization describes what portion of the lamp lumens",
    "reaches the work surface. This value affected by:",
    " - Fixture design",
    " - Room surface reflectances",
    " - Room dimensions (Room Cavity Ratio)",
    "is provided by luminaire manufacturer.",
    "Verify this number every time your luminaire, reflectances or RCR changes.",
};
constexpr std::string_view kFixtureSpacingLines[] = {
    "This number is calculated as a square root of Fixture Area.",
    "Fixture Area is the Room Area divided by the Number of Fixtures.",
};

// Steps that run over two elements are broken by hand, and the blanks at the start line up the
// continuation under the text of its step. Changing a wording may therefore mean moving the break
// and the blanks too.
constexpr std::string_view kHowToLines[] = {
    " 1. Enter room width, length and room cavity height to ",
    "     calculate Room Cavity Ratio - RCR. ",
    " 2. Enter your luminaire data: lamp lumens, number of",
    "     lamps, Lamp Dirt and Lumens Depratiation - LDD, LLD.",
    " 3. Based on calculated RCR and room reflectances lookup",
    "     from the Manufacturer catalogue the Coefficient of Utilization.",
    " 4. Enter the number of lighting fixtures in the room or the ",
    "     desired lighting level.",
    " 5. Calculation are updated as the input values change.",
    " 6. To see definition of some less familiar terms, click",
    "     them when the mouse pointer changes to a square.",
    " 7. To print the calculations click the \"Paste to Notepad\" ",
    "     button and all data will be send to the Notepad - Untitled",
    "     application. You may then further edit or just print the text.",
    "     Do not rename or close that Notepad File if you intend ",
    "     to paste there subsequent calculations.",
};

constexpr std::string_view kReadMeLines[] = {
    "      This software is sold as is and without any",
    "      warranties as to performance or accuracy",
    "      or any other warranties whether expressed",
    "      or implied. The user must assume the entire",
    "      risk of using the program.",
    "      Any liability of the seller will be limited",
    "      exclusively to product replacement or refund",
    "      of the purchase price.",
};

// Copies the lines into one owned string, so the message does not depend on the tables afterwards.
Message explanation(std::string_view title, std::span<const std::string_view> lines)
{
    Message m;
    m.title = std::string(title);
    for (std::string_view line : lines) {
        // The break goes in front of a line and only once there is text, so the result neither
        // starts nor ends with "\n". Two lines "a" and "b" give "a\nb".
        if (!m.text.empty())
            m.text += '\n';
        m.text += line;
    }
    m.icon = Icon::Information;
    return m;
}

}  // namespace

std::span<const StatusHelp> statusHelpTable() { return kStatusHelp; }

// A caption other than "FC" counts as Lux, and a trigger other than Focus gets the click wording.
// The comparison is exact, so it depends on levelUnitCaption returning precisely "FC".
std::string_view levelUnitHelp(HelpTrigger trigger, std::string_view caption)
{
    const bool fc = caption == "FC";
    if (trigger == T::Focus)
        return fc ? "Foot-candle.  Press Enter to change to Lux."
                  : "Lux. Also called meter-candle. Press Enter to change to FC.";
    return fc ? "Foot-candle.  Click to change to Lux." : "Lux. Also called meter-candle. Click to change to FC.";
}

Message explanationMessage(Explanation which)
{
    switch (which) {
    case Explanation::DirtDepreciation: return explanation("LDD - Lamp Dirt Depreciation", kDirtDepreciationLines);
    case Explanation::Utilization: return explanation("Coefficient of Utilization", kUtilizationLines);
    case Explanation::FixtureSpacing: return explanation("Equal Fixture Spacing", kFixtureSpacingLines);
    }
    // Reached only with a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new Explanation lacks its case.
    return {};
}

std::span<const ClickHelp> clickHelpTable() { return kClickHelp; }

// Collects the candidates in one pass and settles their priority afterwards, so the order of the
// table does not matter. For a control inside Frame3D10 that has only time-text entries, such as
// LDD, pointer_ stays null in the loop and then takes the frame's dirt depreciation text.
Description::Description(std::string_view control, std::string_view frame)
{
    const StatusHelp* framePointer = nullptr;
    for (const StatusHelp& h : kStatusHelp) {
        // Must come before the matching: a TimeText entry for the control would otherwise set
        // pointer_ to an entry with empty text and shut out the frame's help.
        if (h.shows == S::TimeText)
            continue;
        // The control's own entries are tested before the frame's, so the frame text is held apart
        // and cannot overwrite them.
        if (h.control == control && h.trigger == T::PointerOver)
            pointer_ = &h;
        else if (h.control == control && h.trigger == T::Focus)
            focus_ = &h;
        else if (h.control == frame && h.trigger == T::PointerOver)
            framePointer = &h;
    }
    // The frame text counts as pointer help from here on, and so it also goes ahead of the
    // control's own focus text.
    if (!pointer_)
        pointer_ = framePointer;
    // own_ is set even when an entry was found; text() uses it only when both pointers are null.
    for (std::string_view box : kUnexplainedBoxes)
        if (box == control)
            own_ = kArrowsTabOrMouse;
}

// Takes the LU caption on each call instead of keeping it, because the unit can be toggled during
// the life of the object. The returned view points into the constant tables, not into this object.
std::string_view Description::text(std::string_view levelUnitCaption) const
{
    const StatusHelp* source = pointer_ ? pointer_ : focus_;
    std::string_view t = own_;
    // The stored trigger is passed on, so LU, whose pointer entry wins over its focus entry, is
    // described with the "Click to change" wording.
    if (source)
        t = source->shows == S::LevelUnitText ? levelUnitHelp(source->trigger, levelUnitCaption) : source->text;
    const std::size_t first = t.find_first_not_of(' ');
    // An empty or all-blank text gives npos, and substr(npos) would throw, hence the separate
    // case. Only blanks at the very start go; those after a "\n" stay.
    return first == std::string_view::npos ? std::string_view() : t.substr(first);
}

std::span<const std::string_view> howToLines() { return kHowToLines; }

std::span<const std::string_view> readMeLines() { return kReadMeLines; }

}  // namespace lumora
