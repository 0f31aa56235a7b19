/*
 * Turns the feeder state and the four field texts into one keystroke string that types a record
 * into the editor. The state overload of feederReport passes both to reportInputs, which takes the
 * optional lines from recordLines and fills a FeederReportInputs; the other overload joins those
 * texts in a fixed order. The key codes {ENTER} and {BS} travel inside the texts, so an omitted
 * line is itself a keystroke or an empty string. Nothing is kept between calls. The paste settings
 * stand apart and supply the headings, prompts and warnings around such records.
 */
#include "ohmfall/core/report.h"

#include "common/core/keystrokes.h"
#include "common/core/numbertext.h"
#include "ohmfall/core/captions.h"
#include "ohmfall/core/tables.h"

namespace ohmfall {

std::string feederReport(const FeederReportInputs& in)
{
    // Texts the user typed may hold characters of the keystroke notation.
    const auto typed = [](const std::string& text) { return keys::escapeLiteral(text); };
    const std::string enter = "{ENTER}";
    // Ctrl+End puts the caret after the existing text, so the record is appended wherever the
    // caret stood.
    std::string r = "^{END}";
    // These two bring their own {ENTER} when present, so an empty one adds no line. They must not
    // go through typed(), which would turn their key codes into literal text.
    r += in.ampacityNote;
    r += in.motorLine;
    r += "Voltage = " + typed(in.voltageText) + " V, " + in.systemText + ", I = " + typed(in.currentText) +
         " Ampers" + ", PF = " + numtext::generalText(in.powerFactor) + ", P = " + typed(in.powerText) + " " +
         in.powerUnit + enter;
    r += "Voltage Drop = " + in.voltageDropText + " Volt, = " + in.percentDropText +
         " percent of the supply voltage." + enter;
    r += "For " + typed(in.lengthText) + " " + in.lengthUnit + " long, " + in.runsText + in.wireSizeText + in.materialText +
         ", " + in.ratingText + enter;
    r += in.conduitText + " " + enter;
    // A "{BS}" here deletes the line break typed just before, then the space and {ENTER} end that
    // same line again, so the omitted line leaves only a trailing space. An empty text would leave
    // a line holding one space.
    r += in.conduitLine1 + " " + enter;
    r += in.conduitLine2 + " " + enter;
    r += in.insulationLine + " " + enter;
    r += std::string(66, '-') + enter;
    r += "^{END}";
    return r;
}

RecordLines recordLines(const FeederState& state)
{
    RecordLines lines;
    // Without an ampacity result the note stays empty, as it does for a green verdict.
    if (state.lastAmpacity) {
        switch (state.lastAmpacity->inConduitVerdict) {
        case Verdict::Green: break;
        case Verdict::WindowText:
            lines.ampacityNote = "{BS}    NOTE! Current over 80 percent of the wire ampacity {ENTER}";
            break;
        case Verdict::Red: lines.ampacityNote = "{BS}    !!Warning!! Current exceeds the wire ampacity {ENTER}"; break;
        }
    }
    switch (state.motorLineState) {
    case MotorLine::BeforeFirstList: lines.motor = "{BS}"; break;
    case MotorLine::None: break;
    case MotorLine::Picked: lines.motor = "Sizing for " + state.motorPicked + " motor {ENTER}"; break;
    }
    // Without a conduit record both lines stay empty; with a record but no sizes both become
    // "{BS}".
    if (const auto& c = state.conduitRecord) {
        // The wire comes from the conduit record, not from the state's current selection, so the
        // size named matches the conduit sizes beside it.
        const std::string wire(wireSize(c->material, c->wireSizeIndex));
        const auto line = [&wire](int wires, std::string_view size) {
            return "Minimum Conduit Size for " + numtext::generalText(wires) + " #" + wire + " is " + inches(size);
        };
        lines.conduit1 = c->sizes ? line(c->wires, c->sizes->circuit) : "{BS}";
        // The second line allows for one more wire: a record of 3 wires gives "for 3" above and
        // "for 4" here. A picked motor drops it.
        lines.conduit2 = c->sizes && !c->motorPicked ? line(c->wires + 1, c->sizes->oneMore) : "{BS}";
    }
    switch (state.insulationLine) {
    case InsulationLine::NotYet: break;
    case InsulationLine::Shown:
        lines.insulation = state.insulation == Insulation::XlpeOrStandardPvc
                               ? "For XLPE or standard PVC insulation wires."
                               : "For thin PVC insulation with nylon jacket wires.";
        break;
    case InsulationLine::Left: lines.insulation = "{BS}"; break;
    }
    return lines;
}

FeederReportInputs reportInputs(const FeederState& state, const FieldTexts& fields)
{
    FeederReportInputs in;
    in.voltageText = fields.voltage;
    in.systemText = systemText(state);
    in.currentText = fields.current;
    in.powerFactor = state.powerFactor();
    in.powerText = fields.power;
    in.powerUnit = powerUnit(state);
    // Until a system has been ticked there is no computed drop, so the labels' starting texts are
    // recorded instead. Afterwards a drop of 0.26 percent is written "0.26", and one of 50 or more
    // gives "-" and "To high".
    if (state.tickedSystem) {
        DropTexts drop = dropTexts(state.voltageDrop, state.voltageDropPercent);
        in.voltageDropText = std::move(drop.volts);
        in.percentDropText = std::move(drop.percent);
    } else {
        in.voltageDropText = kDropVoltsAtStart;
        in.percentDropText = kDropPercentAtStart;
    }
    in.lengthText = fields.length;
    in.lengthUnit = lengthUnitCaption(state);
    in.runsText = runsText(state);
    in.wireSizeText = wireSize(state.material, state.wireSizeIndex);
    in.materialText = materialText(state);
    in.ratingText = ratingText(state);
    in.conduitText = conduitText(state);
    RecordLines lines = recordLines(state);
    in.ampacityNote = std::move(lines.ampacityNote);
    in.motorLine = std::move(lines.motor);
    in.conduitLine1 = std::move(lines.conduit1);
    in.conduitLine2 = std::move(lines.conduit2);
    in.insulationLine = std::move(lines.insulation);
    return in;
}

std::string feederReport(const FeederState& state, const FieldTexts& fields)
{
    return feederReport(reportInputs(state, fields));
}

PasteSettings pasteSettings()
{
    PasteSettings s;
    s.itemNameAtStart = "01";
    s.itemPrompt = "Please type a Feeder name or number.";
    s.itemPromptTitle = "Feeder name or number ?";
    s.itemHeading = [](const std::string& item) { return "^{END}Feeder - " + item + "{ENTER}"; };
    s.firstStartHeader = [](const std::string& job, const std::string& date) {
        return std::vector<std::string>{
            "Voltage Drop Calculations for " + job + "{ENTER}",
            "Date: " + date + "{ENTER}",
            pasteSeparator(),
            "The Minimum Conduit Size data is based a 40 percent fill, average{ENTER}",
            "cable dimensions. Verify with data for the actual cable used.{ENTER}",
            pasteSeparator(),
        };
    };
    s.restartHeader = [](const std::string& job, const std::string& date) {
        return std::vector<std::string>{
            "Voltage Drop Calculations for " + job + " Date: " + date + "{ENTER}",
            pasteSeparator(),
        };
    };
    // Must be set before the two warnings below, which read it for their titles.
    s.productName = kProductName;
    s.defaultTitle = kAppTitle;
    s.firstWarning = {40, {"Please Consider printing your work.", s.productName, msg::Icon::Exclamation}};
    s.secondWarning = {60,
                       {"Printing your work is strongly recommended.\n"
                        "The Notepad application has limited capacity",
                        s.productName, msg::Icon::Stop}};
    return s;
}

}  // namespace ohmfall
