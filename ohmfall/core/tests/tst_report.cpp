/*
 * Checks the text that feederReport assembles from display strings prepared by its caller.
 * startState supplies a complete set of inputs; the tests change a few of them and compare the
 * whole text or chosen parts. The result mixes characters with key tokens such as {ENTER}, so
 * blanks and braces count as much as words.
 */
#include "ohmfall/core/report.h"

#include <gtest/gtest.h>

using ohmfall::feederReport;
using ohmfall::FeederReportInputs;

namespace {

FeederReportInputs startState()
{
    FeederReportInputs in;
    in.voltageText = "208";
    in.systemText = "3 Phase";
    in.currentText = "10.0";
    in.powerFactor = 1;
    in.powerText = "3,598";
    in.powerUnit = "VA";
    in.voltageDropText = "0.54";
    in.percentDropText = "0.26";
    in.lengthText = "10";
    in.lengthUnit = "FT";
    in.runsText = "single run of #";
    in.wireSizeText = "  14 AWG";
    in.materialText = " Copper";
    in.ratingText = "Rated 90°C. ";
    in.conduitText = "Installed in Magnetic conduit.";
    in.ampacityNote = "";
    in.motorLine = "";
    in.conduitLine1 = "Minimum Conduit Size for 3 #  14 AWG is  ½\"";
    in.conduitLine2 = "Minimum Conduit Size for 4 #  14 AWG is  ¾\"";
    in.insulationLine = "For XLPE or standard PVC insulation wires.";
    return in;
}

}  // namespace

TEST(FeederReport, StartState)
{
    // An empty note and motor line leave no blank line behind.
    EXPECT_EQ(feederReport(startState()),
              "^{END}"
              "Voltage = 208 V, 3 Phase, I = 10.0 Ampers, PF = 1, P = 3,598 VA{ENTER}"
              "Voltage Drop = 0.54 Volt, = 0.26 percent of the supply voltage.{ENTER}"
              "For 10 FT long, single run of #  14 AWG Copper, Rated 90°C. {ENTER}"
              "Installed in Magnetic conduit. {ENTER}"
              "Minimum Conduit Size for 3 #  14 AWG is  ½\" {ENTER}"
              "Minimum Conduit Size for 4 #  14 AWG is  ¾\" {ENTER}"
              "For XLPE or standard PVC insulation wires. {ENTER}" +
                  std::string(66, '-') + "{ENTER}^{END}");
}

TEST(FeederReport, MotorPickAndNotes)
{
    // The note and the motor line bring their own {ENTER}, so the report adds none after them.
    FeederReportInputs in = startState();
    in.voltageText = "480";
    in.currentText = "65.0";
    in.powerFactor = 0.8;
    in.powerText = "43,181";
    in.powerUnit = "W";
    in.lengthUnit = "m";
    in.ampacityNote = "{BS}    NOTE! Current over 80 percent of the wire ampacity {ENTER}";
    in.motorLine = "Sizing for  50 HP motor {ENTER}";
    in.conduitLine2 = "{BS}";
    const std::string r = feederReport(in);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The power factor 0.8 loses its leading zero.
    EXPECT_EQ(r.rfind("^{END}{BS}    NOTE! Current over 80 percent of the wire ampacity {ENTER}"
                      "Sizing for  50 HP motor {ENTER}"
                      "Voltage = 480 V, 3 Phase, I = 65.0 Ampers, PF = .8, P = 43,181 W{ENTER}",
                      0),
              0u);
    EXPECT_NE(r.find("For 10 m long, "), std::string::npos);
    // A conduit line reduced to {BS} still gets its blank and {ENTER}.
    EXPECT_NE(r.find("{BS} {ENTER}For XLPE"), std::string::npos);
}

TEST(FeederReport, TypedTextsArriveAsTyped)
{
    // Characters with a meaning in the key notation are wrapped in braces when they come from
    // typed fields, while tokens in prepared lines, such as {BS}, pass unchanged.
    FeederReportInputs in = startState();
    in.lengthText = "10%";
    in.currentText = "(5)";
    const std::string r = feederReport(in);
    EXPECT_NE(r.find("For 10{%} FT long"), std::string::npos);
    EXPECT_NE(r.find("I = {(}5{)} Ampers"), std::string::npos);
}
