#include "report.h"

#include "numbertext.h"

namespace ohmfall {

std::string feederReport(const FeederReportInputs& in)
{
    const std::string enter = "{ENTER}";
    std::string r = "^{END}";
    r += in.ampacityNote;
    r += in.motorLine;
    r += "Voltage = " + in.voltageText + " V, " + in.systemText + ", I = " + in.currentText + " Ampers" +
         ", PF = " + numtext::generalText(in.powerFactor) + ", P = " + in.powerText + " " + in.powerUnit + enter;
    r += "Voltage Drop = " + in.voltageDropText + " Volt, = " + in.percentDropText +
         " percent of the supply voltage." + enter;
    r += "For " + in.lengthText + " " + in.lengthUnit + " long, " + in.runsText + in.wireSizeText + in.materialText +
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
