/*
 * Centres one window over another, then limits each axis to the screen independently.
 */
#include "common/core/placement.h"

namespace placement {
namespace {

int clampToScreen(int position, int size, int screenSize)
{
    if (position <= 0)
        return 0;
    if (position >= screenSize - size)
        return screenSize - size;
    return position;
}

}  // namespace

Point centreOverMainWindow(const Rect& mainWindow, int width, int height, int screenWidth, int screenHeight)
{
    // A width of 4000 over a main window 6000 wide at left 1000 gives 1000 + 1000 = 2000.
    const int x = (mainWindow.width - width) / 2 + mainWindow.left;
    const int y = (mainWindow.height - height) / 2 + mainWindow.top;
    return {clampToScreen(x, width, screenWidth), clampToScreen(y, height, screenHeight)};
}

}  // namespace placement
