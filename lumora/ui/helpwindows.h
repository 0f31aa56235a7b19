// The How-to and read-me windows: printed pages (printwindow.h), fixed, not
// modal, owned by the main window, centred on the screen each time one
// becomes active (the How-to window also closes on a click into it).
#pragma once

#include "common/ui/printwindow.h"


namespace lumora {

// Form Howto: the numbered instructions.
class HowToWindow final : public PrintWindow {
    Q_OBJECT
public:
    explicit HowToWindow(QWidget* parent);

protected:
    void printText() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Form Discl: the disclaimer under a red line.
class ReadMeWindow final : public PrintWindow {
    Q_OBJECT
public:
    explicit ReadMeWindow(QWidget* parent);

    QWidget* Line1 = nullptr;

protected:
    void printText() override;
};

// Opens the window of mainWindow (made on first use), or brings it to the
// front when it is open.
void showHowTo(QWidget* mainWindow);
void showReadMe(QWidget* mainWindow);

}  // namespace lumora
