// The system pictures window: a three-phase and a single-phase picture with
// their explanations; a click on either side picks that system. From the
// keyboard, Tab and the arrow keys move the focus between the two sides
// and Space or Enter picks the focused one. A tool window of the main
// window: kept above it, brought to the front with it, closed with it;
// Escape closes it without a pick. A screen reader reads the two sides as
// the two options they pick, by their titles and explanations.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
namespace ui3d {
class Panel3D;
}

namespace ohmfall {

class PhasesWindow : public QWidget {
    Q_OBJECT
public:
    // pick(true) selects three-phase, pick(false) single-phase; status shows
    // a text on the main window's status line; threePhase tells which
    // system the main window has selected (for screen readers).
    PhasesWindow(QWidget* mainWindow, std::function<void(bool threePhase)> pick,
                 std::function<void(const QString&)> status, std::function<bool()> threePhase = {});

    QWidget *Panel3ph = nullptr, *Panel1ph = nullptr, *Picture1 = nullptr, *Picture2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(bool threePhase);

    QWidget* mainWindow_;
    std::function<void(bool)> pick_;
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

}  // namespace ohmfall
