// Main window of ohmfall: one three-conductor feeder calculation.
//
// Pieces and how they meet:
// - elcal_layout.cpp builds the controls (fixed positions in twips, fonts,
//   colours, tab order);
// - elcal.cpp holds the state, the option/list handlers (which only store
//   values), the two 50 ms timer ticks and TiCommon, which gathers the state
//   into FeederInputs, calls the pure computeFeeder and writes the results;
// - elcal_inputs.cpp handles typing, arrow keys, spin buttons and focus of
//   the current, power, voltage and length fields (step ladders in steps.h);
// - elcal_help.cpp gives every field its status-line help and opens the
//   explanations, the system pictures and the About box;
// - "Paste to Notepad" builds the feeder record (report.h) and hands it to
//   the PasteDriver, which types it into the editor.
// Exactly one of Timer1 (current-driven) and Timer2 (power-driven) runs,
// except after an unusable voltage entry (neither). No tick runs while a
// message box is open.
#pragma once

#include "dialogs.h"
#include "feeder.h"
#include "steps.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>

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

class Elcal : public QWidget {
    Q_OBJECT
public:
    Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent = nullptr);
    ~Elcal() override;

    // State, read by tests and by the report.
    double current = 10;
    double power = 2958;
    double supplyVoltage = 208;
    double powerFactor = 1;
    int powerFactorIndex = 2;
    double phaseFactor = 1.73;
    int phaseIndex = 0;
    QString systemText = QStringLiteral("3 Phase");
    int materialIndex = 0;
    QString materialText = QStringLiteral(" Copper");
    int impedanceRow = 0;
    QString conduitText = QStringLiteral("Installed in Magnetic conduit.");
    int ratingIndex = 1;
    QString ratingText = QStringLiteral("Rated 90°C. ");
    int insulationIndex = 0;
    QString insulationLine;
    int wireCountIndex = 1;
    int parallelRuns = 1;
    QString runsText = QStringLiteral("single run of #");
    int runsNoteShown = 0;
    int wireSizeIndex = 0;
    double lengthFactor = 0.3048;
    int motorSelected = 0;
    int motorIndex = 0;
    QString motorLine = QStringLiteral("{BS}");
    ohmfall::AmpacityResult lastAmpacity;  // last run with current and voltage not 0 (with ampacityNote)
    double voltageDrop = 0;
    float voltageDropPercent = 0;
    int conduitSizeIndex = 0;
    QString conduitLine1, conduitLine2;

    // About box.
    QString productName = QStringLiteral("Ohmfall");
    QString productVersion = QStringLiteral("Version 2.0");

    // The paste series into the editor (job name, feeder name, count).
    const PasteDriver& paste() const { return *paste_; }
    // The feeder record of the state shown now, as keystrokes.
    QString reportText() const;

    // Operations.
    void recalcPowerFromCurrent();
    void recalcCurrentFromPower();
    void TiCommon();
    void rebuildMotorList();
    void selectMotor();
    void enterCurrentDriven();
    void enterPowerDriven();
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

    static QString maxAmpacityExplanation(bool nec);
    void showMaxAmpacityExplanation();
    void showPhases();
    void showAbout();

private:
    void buildLayout();
    void connectHandlers();
    void connectInputs();
    void connectHelp();

    void outOfRange(const QString& text = QStringLiteral("Sorry you are out of this calculator range"));
    void setStatus(const QString& text, std::optional<QColor> colour);

    void changeMaterial(bool toAluminium);
    void changeSystem(bool toSinglePhase);
    void toggleLengthUnit();
    void chooseRuns(int runs);
    void setAmpacityColour(QLabel* label, ohmfall::Verdict verdict);

    void currentChanged();
    void powerChanged();
    void voltageChanged();
    void lengthChanged();
    void currentGotFocus();
    void powerGotFocus();
    void voltageGotFocus();
    void lengthGotFocus();
    void powerReformat();
    void voltageReformat();
    void selectForFocus(TextBox* box);
    void refuseNegative(TextBox* box, const QString& usableText);
    void finishStep(TextBox* box, const ohmfall::Step& step);
    void stepPower(std::optional<ohmfall::Step> (*ladder)(std::string_view));
    void stepLength(ohmfall::Step (*ladder)(double));

    ModalGate gate_;
    std::unique_ptr<PasteDriver> paste_;
    // The texts the four fields held when they last had a usable value; a
    // negative entry is answered out of range and gets them back.
    struct {
        QString current, power, voltage, length;
    } usable_;
    std::optional<int> writtenPhaseIndex_;
    QColor windowTextColour_;

public:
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
