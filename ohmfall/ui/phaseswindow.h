// The system pictures window: a three-phase and a single-phase picture with
// their explanations; a click on either side picks that system.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
namespace ui3d {
class Panel3D;
}

class PhasesWindow : public QWidget {
    Q_OBJECT
public:
    // pick(true) selects three-phase, pick(false) single-phase; status shows
    // a text on the main window's status line.
    PhasesWindow(QWidget* mainWindow, std::function<void(bool threePhase)> pick,
                 std::function<void(const QString&)> status);

    QWidget *Panel3ph = nullptr, *Panel1ph = nullptr, *Picture1 = nullptr, *Picture2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
};

// A picture of a feeder drawn to any size: conductors, load and the
// "Voltage drop" arrow.
class SystemPicture : public QWidget {
    Q_OBJECT
public:
    SystemPicture(bool threePhase, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool threePhase_;
};
