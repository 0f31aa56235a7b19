#include "report.h"

#include "keystrokes.h"
#include "numbertext.h"

namespace ohmfall {

std::string feederReport(const FeederReportInputs& in)
{
    // Texts the user typed may hold characters of the keystroke notation.
    const auto typed = [](const std::string& text) { return keys::escapeLiteral(text); };
    const std::string enter = "{ENTER}";
    std::string r = "^{END}";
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
    r += in.conduitLine1 + " " + enter;
    r += in.conduitLine2 + " " + enter;
    r += in.insulationLine + " " + enter;
    r += std::string(66, '-') + enter;
    r += "^{END}";
    return r;
}

}  // namespace ohmfall
