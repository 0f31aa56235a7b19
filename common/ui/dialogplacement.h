// Moves a secondary window so that it is centred over the main window and
// stays on the screen (geometry in placement.h).
#pragma once

class QWidget;

void centreOverMainWindow(QWidget* dialog, const QWidget* mainWindow);

// Places a main window at the start: centred across the screen, and
// 1/verticalShare of the free height below the top (2 centres it).
void placeOnScreen(QWidget* window, int verticalShare);
