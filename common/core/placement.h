// Where a secondary window opens: centred over the main window, clamped to
// the screen. All values in twips; the first clamp that applies wins, so a
// dialog wider than the screen still starts at 0.
#pragma once

namespace placement {

// The windows are laid out and placed in twips, 15 to a pixel.
constexpr int twipsPerPixel = 15;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

Point centreOverMainWindow(const Rect& mainWindow, int width, int height, int screenWidth, int screenHeight);

}  // namespace placement
