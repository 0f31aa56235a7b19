// A photometric file in the window's core: the lamp texts, the CU as COU
// holds it for the RCR shown, and the driver that follows the room with it.
#include <gtest/gtest.h>

#include <string>

#include "lumora/core/driver.h"
#include "lumora/core/luminairefile.h"
#include "lumora/core/tests/fake_view.h"

namespace lumora {
namespace {

using testing::FakeView;

const std::string kDir = PHOTOMETRY_TEST_DIR;
// spike10.ies: one 700 lm lamp; 20000 cd at nadir falling linearly to 0 at
// a = 10 degrees, dark beyond. All its light is in the zone 0-10:
//   Phi = 2 pi 20000 * integral_0^a (1 - t/a) sin t dt = 2 pi 20000 (1 - sin a / a)
//       = 125663.7 * 0.0050692 = 637.018 lm,
// so phi d = 637.018 / 700 = 0.910026, phi u = 0 and the direct ratio is 1
// (the multiplier of the first zone is exp(0) = 1). With D = 1 and no
// upward light only the last term of the CU is left:
//   CU = [1 - rfc C3 (C1 + C2) / ((1 - rfc) C0)] phi d / (1 - rfc), 80/50/20.
// RCR 6:   f = .026 + .503 e^-1.62 + .470 e^-.714 = .355693,
//          C1 = 1.213769, C2 = .211076, C3 = 1.012525, C0 = 2.437370: CU .969205
// RCR 4.5: f = .450372, C1 = .892441, C2 = .213243, C3 = 1.064421: CU .983303
// RCR .1:  f = .980041, C1 = .020081, C2 = .221974, C3 = 1.324433: CU 1.079333
// RCR 10:  f = .202788, C1 = 2.166916, C2 = .206979, C3 = .924726: CU .948278
const std::string kSpike = kDir + "/spike10.ies";

photometry::ZonalLumens spikeZonal() { return photometry::zonalLumens(photometry::readPhotometryFile(kSpike)); }

TEST(FileUtilization, RoundedToThreeDecimalsWithinTheBoxRange)
{
    const photometry::ZonalLumens spike = spikeZonal();
    // Light in the first zone only, a tenth of the spike's: phi d .091003,
    // at RCR 0 CU = phi d / (1 - .8 x .2) = .108337.
    photometry::ZonalLumens dim = spike;
    dim.zones[0] /= 10;
    dim.downward /= 10;
    // A thousandth: CU .001083 at RCR 0, below what COU holds.
    photometry::ZonalLumens faint = spike;
    faint.zones[0] /= 1000;
    faint.downward /= 1000;
    const struct {
        const photometry::ZonalLumens& zonal;
        const char* ratio;
        double computed;
        const char* cu;
    } cases[] = {
        {spike, "6", 0.969, ".969"},  {spike, "4.5", 0.983, ".983"}, {spike, "10", 0.948, ".948"},
        {spike, ".1", 1.079, "1"},    // above 1: used as 1
        {dim, "0", 0.108, ".108"},    {faint, "0", 0.001, ".01"},  // below .01: used as .01
    };
    for (const auto& c : cases) {
        const FileUtilization u = fileUtilization(c.zonal, c.ratio);
        EXPECT_DOUBLE_EQ(u.computed, c.computed) << c.ratio;
        EXPECT_EQ(u.cu.text, c.cu) << c.ratio;
        EXPECT_EQ(u.limited(), u.computed != readBoxText(c.cu).value) << c.ratio;
    }
    const LuminaireFile file{"spike10.ies", spike, {}};
    EXPECT_EQ(fileInUseText(file, fileUtilization(spike, "6")), "spike10.ies");
    EXPECT_EQ(fileInUseText(file, fileUtilization(spike, ".1")), "spike10.ies (CU 1.079 used as 1)");
}

TEST(LuminaireFile, LampsFromTheFileOrTheLuminairesOwnLumens)
{
    photometry::Luminaire spike = photometry::readPhotometryFile(kSpike);
    spike.lamps = 3;
    const LuminaireFile rated = luminaireFile("/some/where/spike10.ies", spike);
    EXPECT_EQ(rated.name, "spike10.ies");
    EXPECT_EQ(rated.lamps.lampLumens.text, "700");
    EXPECT_EQ(rated.lamps.lampsPerFixture.text, "3");

    // Absolute photometry: one "lamp" of the luminaire's 637.018 lm.
    spike.absolute = true;
    spike.lumensPerLamp = 0;
    const LuminaireFile absolute = luminaireFile("spike10.ies", spike);
    EXPECT_EQ(absolute.lamps.lampLumens.text, "637");
    EXPECT_EQ(absolute.lamps.lampsPerFixture.text, "1");

    // A luminaire that gives no light has no CU.
    photometry::Luminaire dark = spike;
    dark.candela = {{0, 0, 0}};
    for (const bool absolutePhotometry : {true, false}) {
        dark.absolute = absolutePhotometry;
        dark.lumensPerLamp = absolutePhotometry ? 0 : 700;
        EXPECT_THROW(luminaireFile("dark.ies", dark), photometry::ReadError);
    }
}

// broken.ies: the spot's candela values (1142.83 lm) with one 605 lm lamp,
// light output ratio 1.888977; at RCR 6 its CU is the spot's .4528 (45 in
// the table of elcal/tests/tst_cu.cpp) x 2000 / 605 = 1.497.
const std::string kBroken = kDir + "/broken.ies";

TEST(LuminaireFile, BrokenFileIsMarkedWhereverItIsNamed)
{
    const LuminaireFile broken = luminaireFile(kBroken, photometry::readPhotometryFile(kBroken));
    EXPECT_TRUE(broken.broken);
    EXPECT_EQ(broken.lamps.lampLumens.text, "605");
    const FileUtilization cu = fileUtilization(broken.zonal, "6");
    EXPECT_TRUE(cu.limited());
    EXPECT_DOUBLE_EQ(cu.computed, 1.497);
    EXPECT_EQ(fileInUseText(broken, cu), "broken.ies (broken: light output ratio 1.889; CU 1.497 used as 1)");
    EXPECT_EQ(brokenFileWarning(kBroken, broken),
              kBroken + ": the candela values give more light than the lamps emit (light output ratio 1.889, "
                        "above 1): a broken file, whose CU is too high.\n"
                        "It is used, marked broken, until you type a CU of your own.");

    // Not limited: only the mark.
    photometry::ZonalLumens dimmer = broken.zonal;
    for (double& zone : dimmer.zones)
        zone /= 2;
    dimmer.downward /= 2;
    const FileUtilization half = fileUtilization(dimmer, "6");
    ASSERT_FALSE(half.limited());
    EXPECT_EQ(fileInUseText(broken, half), "broken.ies (broken: light output ratio 1.889)");

    const LuminaireFile spot = luminaireFile("spot.ies", photometry::readPhotometryFile(kDir + "/spot.ies"));
    EXPECT_FALSE(spot.broken);
    EXPECT_EQ(brokenFileWarning("spot.ies", spot), "");
    EXPECT_EQ(fileUtilizationHelp(spot, fileUtilization(spot.zonal, "6")),
              " Coefficient of Utilization - from the file spot.ies at the RCR shown, reflectances 80/50/20.\n"
              "  Type a CU of your own to stop. Click for more information.");
    EXPECT_EQ(fileUtilizationHelp(broken, cu),
              " Coefficient of Utilization - from the file broken.ies at the RCR shown, reflectances 80/50/20.\n"
              "  Broken: light output ratio 1.889; CU 1.497 used as 1. Type a CU of your own to stop.");
}

TEST(LuminaireFile, ShownNameIsOneLineWithoutItsFolder)
{
    EXPECT_EQ(shownFileName("/home/ann/photometry/DL-200.IES"), "DL-200.IES");
    EXPECT_EQ(shownFileName("spot.ldt"), "spot.ldt");
    EXPECT_EQ(shownFileName("/tmp/two\nlines\t{TAB}.ies"), "two?lines?{TAB}.ies");
}

// The window's start room (RCR 6) with spike10.ies opened.
void openSpike(FakeView& w)
{
    w.driver.openPhotometryFile(kSpike);
    w.tick();
}

TEST(DriverWithFile, OpensAtTheNextTickAndFollowsTheRoomCavityRatio)
{
    FakeView w;
    w.driver.openPhotometryFile(kSpike);
    EXPECT_EQ(w.text[Box::LL], "2850");  // a handler only keeps the file
    EXPECT_EQ(w.driver.photometryFile(), nullptr);

    w.tick();
    ASSERT_NE(w.driver.photometryFile(), nullptr);
    EXPECT_EQ(w.text[Box::LL], "700");
    EXPECT_EQ(w.text[Box::NOL], "1");
    EXPECT_EQ(w.text[Box::COU], ".969");
    EXPECT_EQ(w.driver.value(Box::COU), 0.969);
    // The same tick computes with them: 100 x 60 / (700 x 1 x .969 x .76) = 11.64.
    EXPECT_EQ(w.text[Box::NOF], "11.6");
    EXPECT_EQ(w.captions[Caption::Stat], " Tuesday,  March  05,   9:07   Photometric file: spike10.ies");
    EXPECT_TRUE(w.messages.empty());

    // 20 x 10 x 6: RCR = 5 x 6 x 30 / 200 = 4.5.
    w.text[Box::RL] = "20";
    w.driver.boxChanged(Box::RL);
    EXPECT_EQ(w.captions[Caption::RCR], "4.5");
    EXPECT_EQ(w.text[Box::COU], ".969");  // until the tick
    w.tick();
    EXPECT_EQ(w.text[Box::COU], ".983");

    // 100 x 100 x 1: RCR .1 gives CU 1.079, used as 1 and said so.
    for (auto [box, text] : {std::pair{Box::RL, "100"}, {Box::RW, "100"}, {Box::RCH, "1"}}) {
        w.text[box] = text;
        w.driver.boxChanged(box);
    }
    w.tick();
    EXPECT_EQ(w.captions[Caption::RCR], ".1");
    EXPECT_EQ(w.text[Box::COU], "1");
    EXPECT_EQ(w.captions[Caption::Stat],
              " Tuesday,  March  05,   9:07   Photometric file: spike10.ies (CU 1.079 used as 1)");
    EXPECT_TRUE(w.messages.empty());
}

TEST(DriverWithFile, ACuOfTheUsersEndsTheFollowing)
{
    FakeView typed;
    openSpike(typed);
    typed.text[Box::COU] = ".5";
    typed.driver.boxChanged(Box::COU);
    EXPECT_EQ(typed.driver.photometryFile(), nullptr);
    typed.text[Box::RL] = "20";
    typed.driver.boxChanged(Box::RL);
    typed.tick();
    EXPECT_EQ(typed.text[Box::COU], ".5");
    EXPECT_EQ(typed.captions[Caption::Stat], " Tuesday,  March  05,   9:07");
    EXPECT_EQ(typed.text[Box::LL], "700");  // the lamps stay

    FakeView stepped;
    openSpike(stepped);
    stepped.driver.step(Box::COU, StepDirection::Up);
    EXPECT_EQ(stepped.text[Box::COU], ".98");
    EXPECT_EQ(stepped.driver.photometryFile(), nullptr);

    // A CU the box refuses ends it too, and its value put back stands.
    FakeView refused;
    openSpike(refused);
    refused.text[Box::COU] = "2";
    refused.driver.boxChanged(Box::COU);
    refused.tick();
    EXPECT_EQ(refused.text[Box::COU], ".55");
    EXPECT_EQ(refused.driver.photometryFile(), nullptr);

    // Opening the file again follows the room again.
    refused.driver.openPhotometryFile(kSpike);
    refused.tick();
    EXPECT_EQ(refused.text[Box::COU], ".969");
}

TEST(DriverWithFile, UnreadableFileIsRefusedAndChangesNothing)
{
    FakeView w;
    openSpike(w);
    w.driver.openPhotometryFile(kDir + "/no such file.ies");
    w.tick();
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_NE(w.messages[0].text.find("no such file.ies"), std::string::npos) << w.messages[0].text;
    EXPECT_EQ(w.messages[0].title, "lumora");
    EXPECT_EQ(w.messages[0].icon, Icon::Exclamation);
    ASSERT_NE(w.driver.photometryFile(), nullptr);  // the file in use stays
    EXPECT_EQ(w.driver.photometryFile()->name, "spike10.ies");

    FakeView fresh;
    fresh.driver.openPhotometryFile(kDir + "/spot.ldt.missing");
    fresh.tick();
    EXPECT_EQ(fresh.messages.size(), 1u);
    EXPECT_EQ(fresh.text[Box::LL], "2850");
    EXPECT_EQ(fresh.text[Box::COU], ".55");
    EXPECT_EQ(fresh.driver.photometryFile(), nullptr);
    EXPECT_EQ(fresh.captions[Caption::Stat], "");
}

TEST(DriverWithFile, BrokenFileIsUsedWithAWarning)
{
    FakeView w;
    w.driver.openPhotometryFile(kBroken);
    w.onMessage = [&w](const Message&) {  // over the window as the file has set it
        EXPECT_EQ(w.text[Box::COU], "1");
        EXPECT_EQ(w.text[Box::NOF], "13.0");  // 100 x 60 / (605 x 1 x 1 x .76) = 13.05
        EXPECT_NE(w.captions[Caption::Stat].find("Photometric file: broken.ies"), std::string::npos);
    };
    w.tick();
    ASSERT_EQ(w.messages.size(), 1u);
    const LuminaireFile broken = luminaireFile(kBroken, photometry::readPhotometryFile(kBroken));
    EXPECT_EQ(w.messages[0].text, brokenFileWarning(kBroken, broken));
    EXPECT_EQ(w.messages[0].title, "lumora");
    EXPECT_EQ(w.messages[0].icon, Icon::Exclamation);
    ASSERT_NE(w.driver.photometryFile(), nullptr);
    EXPECT_EQ(w.text[Box::LL], "605");
    EXPECT_EQ(w.text[Box::COU], "1");
    EXPECT_EQ(w.captions[Caption::Stat], " Tuesday,  March  05,   9:07   Photometric file: broken.ies (broken: "
                                         "light output ratio 1.889; CU 1.497 used as 1)");
    // Parentheses are keystroke notation: typed as such.
    EXPECT_NE(w.driver.reportText().find("Photometric file = broken.ies {(}broken: light output ratio 1.889; "
                                         "CU 1.497 used as 1{)}{ENTER}"),
              std::string::npos)
        << w.driver.reportText();
    w.tick();
    EXPECT_EQ(w.messages.size(), 1u);  // once, as it opens
}

// The help of the CU's frame names the file while the CU follows it.
TEST(DriverWithFile, CuHelpNamesTheFile)
{
    const StatusHelp* frameHelp = nullptr;
    for (const StatusHelp& h : statusHelpTable())
        if (h.control == kUtilizationFrame && h.trigger == HelpTrigger::PointerOver)
            frameHelp = &h;
    ASSERT_NE(frameHelp, nullptr);
    FakeView w;
    w.driver.statusHelp(*frameHelp);
    EXPECT_EQ(w.captions[Caption::Stat], frameHelp->text);
    openSpike(w);
    w.driver.statusHelp(*frameHelp);
    EXPECT_EQ(w.captions[Caption::Stat],
              fileUtilizationHelp(*w.driver.photometryFile(), fileUtilization(spikeZonal(), "6")));
    EXPECT_NE(w.captions[Caption::Stat].find("spike10.ies"), std::string::npos);
    w.text[Box::COU] = ".6";
    w.driver.boxChanged(Box::COU);
    w.driver.statusHelp(*frameHelp);
    EXPECT_EQ(w.captions[Caption::Stat], frameHelp->text);
}

TEST(DriverWithFile, FolderOfTheLastFileAskedFor)
{
    FakeView w;
    EXPECT_EQ(w.driver.photometryFolder(), "");
    w.driver.openPhotometryFile("/home/ann/photometry/missing.ies");
    EXPECT_EQ(w.driver.photometryFolder(), "/home/ann/photometry/");
    w.tick();  // refused, the folder stays
    EXPECT_EQ(w.driver.photometryFolder(), "/home/ann/photometry/");
    w.driver.openPhotometryFile("here.ldt");
    EXPECT_EQ(w.driver.photometryFolder(), "");
}

TEST(DriverWithFile, WaitsWhileABoxIsOpen)
{
    FakeView w;
    w.driver.openPhotometryFile(kSpike);
    w.boxesOpen = 1;
    EXPECT_FALSE(w.driver.tick(Direction::FixturesFromLevel));
    EXPECT_EQ(w.text[Box::LL], "2850");
    w.boxesOpen = 0;
    w.tick();
    EXPECT_EQ(w.text[Box::LL], "700");
}

TEST(DriverWithFile, OutOfRangeResetPutsBackTheFilesLamps)
{
    FakeView w;
    openSpike(w);
    w.text[Box::LLV] = "9999999";
    w.driver.boxChanged(Box::LLV);
    w.tick();
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], outOfRangeMessage());
    EXPECT_EQ(w.text[Box::RL], "10");
    EXPECT_EQ(w.text[Box::LL], "700");
    EXPECT_EQ(w.text[Box::NOL], "1");
    EXPECT_EQ(w.text[Box::COU], ".969");
    ASSERT_NE(w.driver.photometryFile(), nullptr);
}

TEST(DriverWithFile, ReportNamesTheFileInOneLine)
{
    FakeView w;
    openSpike(w);
    const std::string report = w.driver.reportText();
    const std::string line = "RCR = 6 {TAB}COU = .969{TAB}LLD = .90{TAB}LDD = .85{ENTER}"
                             "Photometric file = spike10.ies{ENTER}"
                             "Lamp Lumens = 700{TAB}{TAB}No of lamps = 1{ENTER}";
    EXPECT_NE(report.find(line), std::string::npos) << report;

    w.text[Box::COU] = ".6";
    w.driver.boxChanged(Box::COU);
    EXPECT_EQ(w.driver.reportText().find("Photometric"), std::string::npos);
}

}  // namespace
}  // namespace lumora
