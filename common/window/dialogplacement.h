// Places top-level windows by their outer frame, the window manager's frame
// included: a secondary window centred over the main window and kept on
// the screen (geometry in placement.h), a main window on the screen at the
// start. A window not yet framed is placed with the frame it is expected to
// get, and placed once more when the window manager has framed it.
#pragma once

class QWidget;

void centreOverMainWindow(QWidget* dialog, const QWidget* mainWindow);
// The same each time the dialog is shown, once it has taken its size for
// that showing: for a dialog that is shown by a call that also sizes it
// (QDialog::exec() and open()).
void centreOverMainWindowWhenShown(QWidget* dialog, const QWidget* mainWindow);

// Places a main window at the start: centred across the screen, and
// 1/verticalShare of the free height below the top (2 centres it).
void placeOnScreen(QWidget* window, int verticalShare);
