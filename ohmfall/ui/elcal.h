// Main window of ohmfall: one three-conductor feeder calculation.
//
// Pieces and how they meet:
// - ohmfall::Driver (core/driver.h) holds the feeder state and applies
//   every outcome of the core. Elcal is its ohmfall::View: it shows texts
//   and captions, the option buttons and the lists, opens message boxes
//   through its ModalGate, selects and focuses fields, and lets Timer1 and
//   Timer2 follow what the driver asks. It keeps no value of its own and
//   computes nothing.
// - elcal.cpp implements the View and turns the events of the options,
//   lists, buttons and timers into calls of the driver; elcal_inputs.cpp
//   does the same for typing, arrow keys, spin buttons and focus of the
//   current, power, voltage and length fields. A program write into a field
//   runs its change handling at once (TextBox::setProgramText), so the
//   driver's calls nest.
// - elcal_layout.cpp builds the controls (fixed positions in twips, fonts,
//   colours, tab order).
// - elcal_help.cpp wires the status-line help and the explanation clicks
//   of helptexts.h to the driver, opens the system pictures and the About
//   box, and gives screen readers the same help.
// "Paste to Notepad" takes the driver's feeder record (report.h) to the
// PasteDriver, which types it into the editor.
#pragma once

#include "common/ui/dialogs.h"
#include "common/core/message.h"
#include "ohmfall/core/driver.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

class NotepadPlatform;
class PasteDriver;

class QComboBox;
class QLabel;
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

namespace ohmfall {

class Elcal : public QWidget, private ohmfall::View {
    Q_OBJECT
public:
    Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent = nullptr);
    ~Elcal() override;

    // The state of the calculation and its transitions.
    const ohmfall::Driver& driver() const { return driver_; }
    const ohmfall::FeederState& state() const { return driver_.state(); }

    // The paste series into the editor (job name, feeder name, count).
    const PasteDriver& paste() const { return *paste_; }
    // The feeder record of the state shown now, as keystrokes.
    QString reportText() const;

    // The ticks of Timer1 and Timer2.
    void recalcPowerFromCurrent() { driver_.tick(ohmfall::Timer::Timer1); }
    void recalcCurrentFromPower() { driver_.tick(ohmfall::Timer::Timer2); }

    void showPhases();
    void showAbout();

private:
    static QColor materialColour(ohmfall::Material material);
    void buildLayout();
    void connectHandlers();
    void connectInputs();
    void connectHelp();
    // Screen readers: the descriptions of the controls follow the state.
    void connectAccessibility();
    void describeControls();
    // The inputs' names with their units, the unit and code buttons' with
    // what they show: again after each change of those captions.
    void nameControls();
    // The status line's text from the About box and the system pictures.
    void showStatusText(const QString& text);
    TextBox* field(ohmfall::Field f) const;
    QLabel* captionLabel(ohmfall::Caption caption) const;

    // ohmfall::View
    std::string inputText(ohmfall::Field field) const override;
    void writeInput(ohmfall::Field field, const std::string& text) override;
    void selectInput(ohmfall::Field field, ohmfall::FieldSelection selection) override;
    void focusInput(ohmfall::Field field) override;
    void setCaption(ohmfall::Caption caption, std::string_view text) override;
    void setVerdict(ohmfall::Caption caption, ohmfall::Verdict verdict) override;
    void setStatusColour(ohmfall::StatusColour colour) override;
    void showOptions(const ohmfall::FeederState& state) override;
    void showWireSizes(ohmfall::Material material, int chosen) override;
    void selectWireSize(int entry) override;
    void showMotors(ohmfall::System system) override;
    void stateChanged(const ohmfall::FeederState& state) override;
    void runCommand(ohmfall::Command command) override;
    void showMessage(const msg::Message& message) override;
    bool modalOpen() const override;
    void timersChanged(const ohmfall::Timers& timers) override;

    ModalGate gate_;
    ohmfall::Driver driver_;
    std::unique_ptr<PasteDriver> paste_;
    QColor windowTextColour_;
    struct Described {
        QWidget* control;
        ohmfall::Description description;
        std::string_view shown;  // the text it has now
    };
    std::vector<Described> described_;  // every control the focus reaches

    // Controls, named as their objectName.
    TextBox *A = nullptr, *W = nullptr, *V = nullptr, *L = nullptr, *FeedNo = nullptr;
    QComboBox *ComWS = nullptr, *ComHP = nullptr;
    QLabel *VDL = nullptr, *VDPR = nullptr, *Ampacit = nullptr, *Ampacitf = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr, *VA = nullptr, *Label8 = nullptr, *Label9 = nullptr,
           *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;
    ui3d::Frame3D *Frame3D1 = nullptr, *Frame3D2 = nullptr, *Frame3D3 = nullptr, *Frame3D4 = nullptr,
                  *Frame3D6 = nullptr, *Frame3D7 = nullptr, *Frame3D8 = nullptr, *Frame3D9 = nullptr,
                  *Frame3D10 = nullptr, *Frame3D11 = nullptr, *Frame3D12 = nullptr, *Frame3D13 = nullptr,
                  *Frame3D14 = nullptr, *Frame3D15 = nullptr, *Frame3D16 = nullptr, *FrameCS = nullptr,
                  *FeedNoLabel = nullptr;
    QRadioButton *TPh = nullptr, *SPh = nullptr, *OptPF1 = nullptr, *OptPF09 = nullptr, *OptPF08 = nullptr,
                 *OpRRW = nullptr, *OpT = nullptr, *OptCU = nullptr, *OptAL = nullptr, *Opt60C = nullptr,
                 *Opt90C = nullptr, *OptMAG = nullptr, *OptNONM = nullptr;
    QRadioButton* runsOption[6] = {};  // OptionNOR1, OptionNOF2 .. OptionNOF6
    QPushButton *NECCommd = nullptr, *CmdUnit = nullptr, *CmdAbout = nullptr, *CmdPrint = nullptr;
    ui3d::CheckBox3D* Prompt = nullptr;
    SpinButton *VS = nullptr, *AS = nullptr, *PS = nullptr, *LS = nullptr, *VDPS = nullptr, *AmpS = nullptr;
    ui3d::Panel3D* Stat = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr;
};

}  // namespace ohmfall
