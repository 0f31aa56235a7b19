// Moves a secondary window so that it is centred over the main window and
// stays on the screen (geometry in placement.h).
#pragma once

class QWidget;

void centreOverMainWindow(QWidget* dialog, const QWidget* mainWindow);
