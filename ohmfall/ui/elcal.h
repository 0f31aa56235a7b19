// Main window of ohmfall: one three-conductor feeder calculation.
//
// Pieces and how they meet:
// - the core (ohmfall/core) holds the feeder state (state.h), what every
//   option, list, field and tick does to it (transitions.h), the common
//   computation (feeder.h), the step ladders (steps.h), the help texts
//   (helptexts.h) and the record (report.h);
// - elcal_layout.cpp builds the controls (fixed positions in twips, fonts,
//   colours, tab order);
// - elcal.cpp wires the options, lists and ticks: each handler calls a
//   transition, keeps the state it returns and writes what it says into the
//   widgets, which show the state and never decide it;
// - elcal_inputs.cpp does the same for typing, arrow keys, spin buttons and
//   focus of the current, power, voltage and length fields;
// - elcal_help.cpp wires the help table to pointer, focus and click events
//   and opens the explanations, the system pictures and the About box; the
//   same table describes the controls and results to screen readers;
// - "Paste to Notepad" builds the feeder record and hands it to the
//   PasteDriver, which types it into the editor.
// A field text written by the program runs the field's change handling at
// once, so transitions nest. Exactly one of Timer1 (current-driven) and
// Timer2 (power-driven) runs, except after an unusable voltage entry
// (neither). No tick runs while a message box is open.
#pragma once

#include "common/ui/dialogs.h"
#include "common/core/message.h"
#include "ohmfall/core/helptexts.h"
#include "ohmfall/core/state.h"
#include "ohmfall/core/steps.h"
#include "ohmfall/core/transitions.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>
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

class Elcal : public QWidget {
    Q_OBJECT
public:
    Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent = nullptr);
    ~Elcal() override;

    // The feeder state (read by tests and by the report).
    const ohmfall::FeederState& state() const { return state_; }

    // The paste series into the editor (job name, feeder name, count).
    const PasteDriver& paste() const { return *paste_; }
    // The feeder record of the state shown now, as keystrokes.
    QString reportText() const;

    // Operations.
    void recalcPowerFromCurrent();
    void recalcCurrentFromPower();
    void TiCommon();
    void selectMotor();
    void stepWireSizeLarger();
    void stepWireSizeSmaller();

    void stepCurrentDown();
    void stepCurrentUp();
    void stepPowerDown();
    void stepPowerUp();
    void stepVoltageDown();
    void stepVoltageUp();
    void stepLengthDown();
    void stepLengthUp();

    void showMaxAmpacityExplanation();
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

    // Keeps a new state: the timers follow its direction.
    void keep(ohmfall::FeederState state);
    void showOptions();
    void showWireSizes();
    // The motor list of the system the last tick saw, none selected.
    void refillMotorList();
    void message(const msg::Message& m);
    void outOfRange(std::string_view text = msg::outOfRangeText);
    void setStatus(const QString& text, std::optional<QColor> colour);

    void chooseMaterial(ohmfall::Material material);
    void chooseSystem(ohmfall::System system);
    void choosePowerFactor(ohmfall::PowerFactor powerFactor);
    void chooseRuns(int runs);
    void toggleLengthUnit();
    void setAmpacityColour(QLabel* label, ohmfall::Verdict verdict);

    TextBox* field(ohmfall::Field f) const;
    void fieldChanged(ohmfall::Field f);
    void fieldGotFocus(ohmfall::Field f);
    void powerReformat();
    void voltageReformat();
    void selectForFocus(TextBox* box);
    void finishStep(TextBox* box, const ohmfall::Step& step);
    void stepPower(std::optional<ohmfall::Step> (*ladder)(std::string_view));
    void stepLength(ohmfall::Step (*ladder)(double));

    ohmfall::FeederState state_;
    ModalGate gate_;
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
