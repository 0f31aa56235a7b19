// Main window of lumora: the zonal cavity method for one room.
//
// Pieces and how they meet:
// - elcal_layout.cpp builds the controls and the menu bar (from the menu
//   table of menus.h);
// - elcal.cpp holds the state and wires the events: every text change of an
//   input box goes through checkBoxChange, ticks gather the texts into
//   TickInputs and apply the TickResult of the running direction, steps use
//   stepBoxText, menus apply menuEffect.
// Which of Timer1 (fixtures from level) and Timer2 (level from fixtures)
// runs is kept in a lumora::Timers value and mirrored onto the QTimers;
// Timer3 resumes after a data error, Timer4 moves the focus after a menu
// pick. No tick runs while a message box is open. "Paste to Notepad" builds
// the room record (report.h) and hands it to the PasteDriver.
#pragma once

#include "dialogs.h"
#include "lighting.h"
#include "menus.h"

#include <QMainWindow>
#include <array>
#include <memory>

class NotepadPlatform;
class PasteDriver;
class QAbstractButton;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class SpinButton;
class TextBox;
namespace ui3d {
class Frame3D;
class Panel3D;
class CheckBox3D;
}  // namespace ui3d

class Elcal : public QMainWindow {
    Q_OBJECT
public:
    Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent = nullptr);
    ~Elcal() override;

    // Module variables mirroring the boxes (roomLength, roomWidth,
    // cavityHeight, lampsPerFixture, lampLumens, lampLumenDepreciation,
    // dirtDepreciation, utilization, fixtureCount, lightingLevel).
    double value(lumora::Box box) const { return values_[index(box)]; }
    double roomArea = 100;
    float cavityRatio = 6;
    double lightLossFactor = 0.76;
    double fixtureSpacing = 0;
    float uniformityRatio = 1;
    double levelUnitFactor = 1;
    lumora::FocusTarget menuFocusTarget = lumora::FocusTarget::None;
    lumora::LengthSystem lengthSystem = lumora::LengthSystem::Imperial;
    lumora::LevelUnit levelUnit = lumora::LevelUnit::FC;
    lumora::Timers timers;

    // About box.
    QString productName = QStringLiteral("Lumora");
    QString productVersion = QStringLiteral("Version 2.1");

    // The paste series into the editor (job name, room name, count).
    const PasteDriver& paste() const { return *paste_; }
    // The room record of the state shown now, as keystrokes.
    QString reportText() const;
    void pasteRoomReport();
    void showAbout();

    TextBox* box(lumora::Box b) const { return boxes_[index(b)]; }
    SpinButton* spin(lumora::Box b) const { return spins_[index(b)]; }
    QMenu* menu(const char* objectName) const;

    void recalcFixturesFromLevel() { tick(lumora::Direction::FixturesFromLevel); }
    void recalcLevelFromFixtures() { tick(lumora::Direction::LevelFromFixtures); }
    void resumeRecalc();
    void focusAfterMenuPick();
    void toggleLevelUnit();
    void stepInput(lumora::Box box, bool up);

protected:
    // The arrow keys on Imperial and Metric.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int index(lumora::Box b) { return static_cast<int>(b); }
    void buildLayout();
    void buildMenus();
    void addMenuEntries(QMenu* menu, const lumora::MenuEntry* parent);
    void connectHandlers();
    void connectHelp();

    void message(const lumora::Message& m);
    void syncTimers();
    void selectDirection(lumora::Direction direction);
    void write(lumora::Box b, const std::string& text);
    void boxChanged(lumora::Box b);
    void selectBoxText(lumora::Box b);
    void recalcRoomCavity();
    void tick(lumora::Direction direction);
    void chooseLengthSystem(lumora::LengthSystem chosen);
    void applyMenuEffect(const lumora::MenuEffect& effect);

    ModalGate gate_;
    std::unique_ptr<PasteDriver> paste_;
    std::array<double, 10> values_{};
    std::array<TextBox*, 10> boxes_{};
    std::array<SpinButton*, 10> spins_{};

public:
    // Controls, named as their objectName.
    QLabel *RA = nullptr, *RCR = nullptr, *LLF = nullptr, *FS = nullptr, *Uniformity = nullptr, *Area = nullptr,
           *LabelTime = nullptr;
    std::array<QLabel*, 4> Unit{};
    QRadioButton *Imperial = nullptr, *Metric = nullptr;
    QPushButton *LU = nullptr, *CmdPrint = nullptr;
    ui3d::Frame3D* RmNmLabel = nullptr;
    ui3d::CheckBox3D* Prompt = nullptr;
    TextBox* RmName = nullptr;
    ui3d::Panel3D* Stat = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr;
};
