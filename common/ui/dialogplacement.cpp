/*
 * Moves windows to their place on the screen they are on, either by a share of the free space or
 * centred over a main window by the outer frames.
 */
#include "dialogplacement.h"

#include "placement.h"
#include "widgets3d.h"

#include <QScreen>
#include <QWidget>

void placeOnScreen(QWidget* window, int verticalShare)
{
    const QScreen* screen = window->screen();
    if (!screen || verticalShare <= 0)
        return;
    const QRect area = screen->geometry();
    // A share of 2 centres the window; with 480 pixels free, 3 leaves 160 above it.
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / verticalShare);
}

void centreOverMainWindow(QWidget* dialog, const QWidget* mainWindow)
{
    if (!dialog || !mainWindow)
        return;
    const QScreen* screen = mainWindow->screen();
    if (!screen)
        return;
    constexpr int tw = ui3d::twipsPerPixel;
    const QRect main = mainWindow->frameGeometry();
    const QRect area = screen->geometry();
    const QSize size = dialog->frameGeometry().size();
    // Placement works in twips from the screen's corner, so the screen's origin is taken off here
    // and added back after.
    const placement::Point at = placement::centreOverMainWindow(
        {(main.left() - area.left()) * tw, (main.top() - area.top()) * tw, main.width() * tw, main.height() * tw},
        size.width() * tw, size.height() * tw, area.width() * tw, area.height() * tw);
    dialog->move(area.left() + at.x / tw, area.top() + at.y / tw);
}
