/*
 * Compares the whole report with one string of typed text and key tokens such as {TAB} and
 * {ENTER}.
 */
#include "lumora/core/report.h"

#include <gtest/gtest.h>

TEST(RoomReport, LinesTabsAndTypedTexts)
{
    lumora::RoomReportInputs in{"10", "10", "6", "Ft", "100", "SqFt", "6", ".55", ".90", ".85",
                                "2850", "2", "2.5", "60", "FC"};
    EXPECT_EQ(lumora::roomReport(in),
              "L = 10 Ft{TAB}W = 10 Ft{TAB}RCH = 6 Ft{TAB}Area = 100 SqFt{ENTER}"
              "RCR = 6 {TAB}COU = .55{TAB}LLD = .90{TAB}LDD = .85{ENTER}"
              "Lamp Lumens = 2850{TAB}{TAB}No of lamps = 2{ENTER}"
              "Number of fixtures = 2.5{ENTER}"
              "Lighting Level = 60FC{ENTER}" +
                  std::string(66, '-') + "{ENTER}");
    // The length goes in as text and is not worked out; its plus sign must come out in braces.
    in.roomLength = "1+2";
    EXPECT_NE(lumora::roomReport(in).find("L = 1{+}2 Ft"), std::string::npos);
}
