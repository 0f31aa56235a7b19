#include "common/core/placement.h"
#include "common/core/systemfacts.h"

#include <gtest/gtest.h>

using placement::centreOverMainWindow;
using placement::Point;
using placement::Rect;

TEST(Placement, CentredAndClampedToTheScreen)
{
    const int screenW = 19200, screenH = 10800;
    // Centred over a main window in the middle of the screen.
    const Rect middle{5000, 3000, 8472, 5400};
    const Point p = centreOverMainWindow(middle, 4740, 3516, screenW, screenH);
    EXPECT_NEAR(p.x + 4740 / 2.0, middle.left + middle.width / 2.0, 1);
    EXPECT_NEAR(p.y + 3516 / 2.0, middle.top + middle.height / 2.0, 1);
    // Main window half off the right edge: the dialog stops at the edge.
    EXPECT_EQ(centreOverMainWindow({screenW - 4000, 3000, 8000, 5400}, 4740, 3516, screenW, screenH).x,
              screenW - 4740);
    // Top-left corner with a dialog larger than the main window.
    EXPECT_EQ(centreOverMainWindow({0, 0, 4000, 3000}, 8520, 6420, screenW, screenH), (Point{0, 0}));
    // The first clamp wins even for a dialog wider than the screen.
    EXPECT_EQ(centreOverMainWindow({100, 100, 400, 400}, 30000, 100, screenW, screenH).x, 0);
    EXPECT_EQ(centreOverMainWindow({screenW + 9000, 0, 8000, 400}, 30000, 100, screenW, screenH).x,
              screenW - 30000);
}

TEST(SystemFacts, ParsedFromProcFiles)
{
    EXPECT_EQ(sysfacts::availableBytes("MemTotal: 100 kB\nMemFree:  7 kB\nMemAvailable:    6168 kB\n"), 6168u * 1024);
    EXPECT_EQ(sysfacts::availableBytes("MemTotal: 100 kB\nMemFree:  7 kB\n"), 7u * 1024);
    EXPECT_EQ(sysfacts::availableBytes(""), 0u);
    EXPECT_TRUE(sysfacts::hasFpu("processor\t: 0\nflags\t\t: fpu vme de pse\n"));
    EXPECT_FALSE(sysfacts::hasFpu("processor\t: 0\nflags\t\t: vme fpu_exception\n"));
    EXPECT_TRUE(sysfacts::hasFpu("Features\t: fp asimd evtstrm\n"));
    const sysfacts::Facts here = sysfacts::readFacts();
    EXPECT_GT(here.freeBytes, 0u);
}

TEST(SystemFacts, AboutColumns)
{
    const auto text = sysfacts::aboutText({true, 6316032, false});
    EXPECT_EQ(text.info, "386 Enhanced Mode\r\nFree Memory:\r\nMath Co-processor:");
    EXPECT_EQ(text.values, "\r\n6168 KB\r\nNone");
    EXPECT_EQ(sysfacts::aboutText({true, 1024, true}).values, "\r\n1 KB\r\nPresent");
}
