// Qt's standard keys for the actions the windows otherwise start with the
// mouse, so that each can be used from the keyboard alone:
// - Print (Ctrl+P) clicks "Paste to Notepad", focusing it as a click does;
// - What's This? (Shift+F1) gives what a click in the focused control's
//   frame gives: an explanation, or ohmfall's system pictures;
// - Quit (Ctrl+Q) closes the window, as a click on the status line does.
// Where the platform binds none of a key, the X11 desktops' key serves.
#pragma once

class QAbstractButton;
class QWidget;

namespace shortcuts {

// `area` holds the window's controls; `paste` is its paste button.
void addStandardKeys(QWidget* window, QWidget* area, QAbstractButton* paste);

}  // namespace shortcuts
