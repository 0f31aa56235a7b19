// The disclaimer page: a printed page (printwindow.h) under a red line,
// opened from the About box and placed over the main window each time it
// becomes active.
#pragma once

#include "common/ui/printwindow.h"

#include <QStringList>

namespace ohmfall {

class DisclaimerWindow final : public PrintWindow {
    Q_OBJECT
public:
    explicit DisclaimerWindow(QWidget* mainWindow, QWidget* parent = nullptr);

    // The printed lines, the title first.
    static QStringList lines();

protected:
    void printText() override;
    void place() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* mainWindow_;
};

}  // namespace ohmfall
