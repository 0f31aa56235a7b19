/*
 * Joins the texts the window shows into one keystroke string per room, and supplies the wording
 * and thresholds for a series of such pastes. roomReport calculates nothing; {TAB} and {ENTER} are
 * the key notation it puts between the texts. pasteSettings only fills a struct, whose callbacks
 * build headings later from the item, job and date passed to them.
 */
#include "lumora/core/report.h"

#include "lumora/core/lighting.h"

#include "common/core/keystrokes.h"

namespace lumora {

// Area, cavity ratio and the units go in unescaped, so they must hold no notation characters.
std::string roomReport(const RoomReportInputs& in)
{
    // Texts of the input boxes are the user's and may hold notation characters.
    const auto typed = [](const std::string& text) { return keys::escapeLiteral(text); };
    const std::string unit = " " + in.lengthUnit;
    std::string r;
    r += "L = " + typed(in.roomLength) + unit + "{TAB}W = " + typed(in.roomWidth) + unit + "{TAB}RCH = " +
         typed(in.cavityHeight) + unit + "{TAB}Area = " + in.area + " " + in.areaUnit + "{ENTER}";
    r += "RCR = " + in.cavityRatio + " " + "{TAB}COU = " + typed(in.utilization) + "{TAB}LLD = " +
         typed(in.lampDepreciation) + "{TAB}LDD = " + typed(in.dirtDepreciation) + "{ENTER}";
    if (!in.photometricFile.empty())
        r += "Photometric file = " + typed(in.photometricFile) + "{ENTER}";
    r += "Lamp Lumens = " + typed(in.lampLumens) + "{TAB}{TAB}No of lamps = " + typed(in.lampsPerFixture) + "{ENTER}";
    r += "Number of fixtures = " + typed(in.fixtures) + "{ENTER}";
    // No blank is added before this unit: "646" and "Lux" give "646Lux".
    r += "Lighting Level = " + typed(in.level) + in.levelUnit + "{ENTER}";
    r += std::string(66, '-') + "{ENTER}";
    return r;
}

PasteSettings pasteSettings()
{
    PasteSettings s;
    s.itemNameAtStart = "001";
    s.itemPrompt = "Please type a room name or number.";
    s.itemPromptTitle = "Room name or number ?";
    s.itemHeading = [](const std::string& item) { return "Room - " + item + "{ENTER}"; };
    s.firstStartHeader = [](const std::string& job, const std::string& date) {
        return std::vector<std::string>{
            "Lighting Calculations for " + job + " Date: " + date + "{ENTER}",
            pasteSeparator(),
        };
    };
    s.restartHeader = s.firstStartHeader;
    // Must be set before the two warnings below, which copy it as their title.
    s.defaultTitle = kAppTitle;
    s.firstWarning = {50, {"Please Consider printing your work.", s.defaultTitle, msg::Icon::None}};
    s.secondWarning = {101,  // more than 100
                       {"Printing your work is strongly recommended. "
                        "The Notepad application has limited capacity",
                        s.defaultTitle, msg::Icon::None}};
    s.productName = kProductName;
    return s;
}

}  // namespace lumora
