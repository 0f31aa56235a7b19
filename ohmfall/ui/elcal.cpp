// State, option and list handlers, the two recalculation ticks and TiCommon.
#include "elcal.h"

#include "dialogplacement.h"
#include "numbertext.h"
#include "pastedriver.h"
#include "qtext.h"
#include "report.h"
#include "spinbutton.h"
#include "tables.h"
#include "textbox.h"
#include "widgets3d.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <algorithm>
#include <cmath>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>

using numtext::formatNumber;

namespace {

const QString outOfRangeTitle = QStringLiteral("Out of range");
const QColor maroon = ui3d::bgr(0x000080);
const QColor navy = ui3d::bgr(0x800000);
constexpr double threePhaseFactor = 1.73;

QString format(double value, const char* pattern) { return qs(formatNumber(value, pattern)); }

// Opens a drop-down list when it gets the focus from the keyboard or the
// program; a mouse press opens it by itself.
class OpenListOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                auto* combo = static_cast<QComboBox*>(watched);
                QTimer::singleShot(0, combo, [combo] {
                    if (combo->hasFocus() && !combo->view()->isVisible())
                        combo->showPopup();
                });
            }
        }
        return false;
    }
};

// Tab and Shift+Tab in the open list of a drop-down list: the list closes
// with the entry it shows selected, and the focus moves on as from the
// closed list.
class TabLeavesList : public QObject {
public:
    explicit TabLeavesList(QComboBox* combo) : QObject(combo), combo_(combo) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        const QModelIndex shown = combo_->view()->currentIndex();
        if (shown.isValid())
            combo_->setCurrentIndex(shown.row());
        combo_->hidePopup();
        QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(combo_, &tab);
        return true;
    }

private:
    QComboBox* combo_;
};

// Picks the motor on the Up and Down arrow keys of the closed motor list.
class MotorKeys : public QObject {
public:
    MotorKeys(Elcal* window, QComboBox* list) : QObject(list), window_(window), list_(list) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        const int count = list_->count();
        if (count > 0) {
            const int index = list_->currentIndex();
            const int next = index < 0 ? 0 : qBound(0, index + (key == Qt::Key_Down ? 1 : -1), count - 1);
            list_->setCurrentIndex(next);
        }
        window_->selectMotor();
        return true;
    }

private:
    Elcal* window_;
    QComboBox* list_;
};

}  // namespace

Elcal::Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent) : QWidget(parent), gate_(dialogs, this)
{
    buildLayout();
    paste_ = std::make_unique<PasteDriver>(PasteSettings::ohmfall(), gate_, notepad,
                                           PastePanel{FeedNoLabel, FeedNo, Prompt, CmdPrint}, this);
    for (int k = 0; k < ohmfall::copperSizeCount; ++k)
        ComWS->addItem(QString::fromUtf8(ohmfall::copperSize(k).data(), ohmfall::copperSize(k).size()));
    ComWS->setCurrentIndex(0);
    usable_ = {A->text(), W->text(), V->text(), L->text()};
    connectHandlers();
    connectInputs();
    connectHelp();
    placeOnScreen(this, 3);
    Timer1->start();
}

Elcal::~Elcal() = default;


void Elcal::outOfRange(const QString& text) { gate_.message(text, outOfRangeTitle, BoxIcon::Exclamation); }

void Elcal::setStatus(const QString& text, std::optional<QColor> colour)
{
    if (colour)
        ui3d::setTextColour(Stat, *colour);
    Stat->setText(text);
}

void Elcal::enterCurrentDriven()
{
    Timer2->stop();
    Timer1->start();
}

void Elcal::enterPowerDriven()
{
    Timer1->stop();
    Timer2->start();
}

void Elcal::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &Elcal::recalcPowerFromCurrent);
    connect(Timer2, &QTimer::timeout, this, &Elcal::recalcCurrentFromPower);

    auto onSelect = [this](QRadioButton* button, auto handler) {
        connect(button, &QRadioButton::toggled, this, [handler](bool checked) {
            if (checked)
                handler();
        });
    };
    onSelect(OptCU, [this] { changeMaterial(false); });
    onSelect(OptAL, [this] { changeMaterial(true); });
    onSelect(OptMAG, [this] {
        conduitText = QStringLiteral("Installed in Magnetic conduit.");
        impedanceRow = OptCU->isChecked() ? 0 : 2;
    });
    onSelect(OptNONM, [this] {
        conduitText = QStringLiteral("Installed in Non-magnetic conduit.");
        impedanceRow = OptCU->isChecked() ? 1 : 3;
    });
    onSelect(Opt60C, [this] {
        ratingText = QStringLiteral("Rated 75°C. ");
        ratingIndex = 0;
    });
    onSelect(Opt90C, [this] {
        ratingText = QStringLiteral("Rated 90°C. ");
        ratingIndex = 1;
    });
    onSelect(OpRRW, [this] {
        insulationIndex = 0;
        insulationLine = QStringLiteral("For XLPE or standard PVC insulation wires.");
    });
    onSelect(OpT, [this] {
        insulationIndex = 2;
        insulationLine = QStringLiteral("For thin PVC insulation with nylon jacket wires.");
    });
    onSelect(OptPF08, [this] {
        powerFactor = 0.8;
        powerFactorIndex = 0;
        VA->setText(QStringLiteral("W"));
    });
    onSelect(OptPF09, [this] {
        rebuildMotorList();
        motorSelected = 0;
        powerFactor = 0.9;
        powerFactorIndex = 1;
        VA->setText(QStringLiteral("W"));
    });
    onSelect(OptPF1, [this] {
        rebuildMotorList();
        motorSelected = 0;
        powerFactor = 1;
        powerFactorIndex = 2;
        VA->setText(QStringLiteral("VA"));
    });
    for (int i = 0; i < 6; ++i)
        onSelect(runsOption[i], [this, i] { chooseRuns(i + 1); });
    onSelect(SPh, [this] { changeSystem(true); });
    onSelect(TPh, [this] { changeSystem(false); });

    connect(NECCommd, &QPushButton::clicked, this, [this] {
        NECCommd->setText(NECCommd->text() == QLatin1String("NEC") ? QStringLiteral("CEC") : QStringLiteral("NEC"));
    });
    connect(CmdUnit, &QPushButton::clicked, this, &Elcal::toggleLengthUnit);
    connect(CmdPrint, &QPushButton::clicked, this, [this] { paste_->paste(reportText()); });

    connect(VDPS, &SpinButton::spinDown, this, &Elcal::stepWireSizeLarger);
    connect(VDPS, &SpinButton::spinUp, this, &Elcal::stepWireSizeSmaller);
    connect(AmpS, &SpinButton::spinUp, this, &Elcal::stepWireSizeLarger);
    connect(AmpS, &SpinButton::spinDown, this, &Elcal::stepWireSizeSmaller);

    ComWS->installEventFilter(new OpenListOnFocus(ComWS));
    ComWS->view()->installEventFilter(new TabLeavesList(ComWS));
    connect(ComHP, &QComboBox::activated, this, &Elcal::selectMotor);
    ComHP->installEventFilter(new MotorKeys(this, ComHP));
}

void Elcal::changeMaterial(bool toAluminium)
{
    if ((materialIndex == 1) == toAluminium)
        return;
    wireSizeIndex = ComWS->currentIndex();
    if (toAluminium) {
        materialText = QStringLiteral(" Aluminium");
        impedanceRow = OptMAG->isChecked() ? 2 : 3;
        materialIndex = 1;
        ComWS->removeItem(0);
        ui3d::setTextColour(ComWS, navy);
        if (wireSizeIndex > 0)
            --wireSizeIndex;
    } else {
        materialText = QStringLiteral(" Copper");
        impedanceRow = OptMAG->isChecked() ? 0 : 1;
        materialIndex = 0;
        const auto first = ohmfall::copperSize(0);
        ComWS->insertItem(0, QString::fromUtf8(first.data(), first.size()));
        ui3d::setTextColour(ComWS, maroon);
        ++wireSizeIndex;
    }
    ComWS->setCurrentIndex(wireSizeIndex);
}

void Elcal::changeSystem(bool toSinglePhase)
{
    rebuildMotorList();
    motorSelected = 0;
    static const double threePhaseVolts[] = {208, 480, 600, 4160, 13800, 27600};
    static const double singlePhaseVolts[] = {120, 277, 347, 2400, 7967, 15935};
    const double* from = toSinglePhase ? threePhaseVolts : singlePhaseVolts;
    const double* to = toSinglePhase ? singlePhaseVolts : threePhaseVolts;
    for (int i = 0; i < 6; ++i) {
        if (supplyVoltage == from[i]) {
            supplyVoltage = to[i];
            break;
        }
    }
    if (toSinglePhase) {
        phaseFactor = 2;
        systemText = QStringLiteral("1 Phase");
        wireCountIndex = 0;
        V->setProgramText(qs(numtext::generalText(supplyVoltage)));
        Frame3D1->setText(QStringLiteral("Voltage (U)"));
    } else {
        systemText = QStringLiteral("3 Phase");
        phaseFactor = threePhaseFactor;
        V->setProgramText(qs(numtext::generalText(supplyVoltage)));
        Frame3D1->setText(QStringLiteral("Voltage (U) (Phase to Phase)"));
        wireCountIndex = 1;
    }
}

void Elcal::toggleLengthUnit()
{
    double length = numtext::leadingNumber(ss(L->text()));
    L->setProgramText(qs(numtext::generalText(length)));
    length = numtext::leadingNumber(ss(L->text()));
    if (CmdUnit->text() == QLatin1String("FT")) {
        CmdUnit->setText(QStringLiteral("m"));
        L->setProgramText(format(length * 0.3048, "0.00"));
        lengthFactor = 1;
    } else {
        CmdUnit->setText(QStringLiteral("FT"));
        L->setProgramText(format(length / 0.3048, "0.0"));
        lengthFactor = 0.3048;
    }
    L->setFocus();
}

void Elcal::chooseRuns(int runs)
{
    static const char* texts[] = {"single run of #",         "two parallel runs of #", "three parallel runs of #",
                                  "four parallel runs of #", "five parallel runs of #", "six parallel runs of #"};
    if (runs == 1) {
        parallelRuns = 1;
        setStatus(QStringLiteral(" "), windowTextColour_);
        runsText = QString::fromLatin1(texts[0]);
        return;
    }
    if (runsNoteShown == 0) {
        runsNoteShown = 1;
        setStatus(QStringLiteral("See Maximum Ampacity definition for multiple conduit runs."), QColor(255, 0, 0));
        showMaxAmpacityExplanation();
    }
    runsText = QString::fromLatin1(texts[runs - 1]);
    parallelRuns = runs;
}

void Elcal::stepWireSizeLarger()
{
    if (OptCU->isChecked() && wireSizeIndex >= ohmfall::copperSizeCount - 1)
        wireSizeIndex = ohmfall::copperSizeCount - 1;
    else if (!OptCU->isChecked() && wireSizeIndex >= ohmfall::aluminiumSizeCount - 1)
        wireSizeIndex = ohmfall::aluminiumSizeCount - 1;
    else
        ++wireSizeIndex;
    ComWS->setCurrentIndex(wireSizeIndex);
}

void Elcal::stepWireSizeSmaller()
{
    wireSizeIndex = wireSizeIndex < 1 ? 0 : wireSizeIndex - 1;
    ComWS->setCurrentIndex(wireSizeIndex);
}

void Elcal::rebuildMotorList()
{
    motorLine.clear();
    ComHP->clear();
    const int count = phaseIndex == 0 ? ohmfall::threePhaseMotorCount : ohmfall::singlePhaseMotorCount;
    for (int row = 0; row < count; ++row) {
        const auto name = phaseIndex == 0 ? ohmfall::threePhaseMotor(row) : ohmfall::singlePhaseMotor(row);
        ComHP->addItem(QString::fromUtf8(name.data(), name.size()));
    }
    ComHP->setCurrentIndex(-1);
}

void Elcal::selectMotor()
{
    if (phaseIndex == 0 && (supplyVoltage < 208 || supplyVoltage > 600)) {
        gate_.message(QStringList{QStringLiteral("Typical Voltage systems for three phase motors are"),
                                  QStringLiteral(" - 200 (208) Volt"), QStringLiteral(" - 230 (240) Volt"),
                                  QStringLiteral(" - 460 (480) Volt"), QStringLiteral(" - 575 (600) Volt"),
                                  QStringLiteral("Please verify voltage and/or FLA with motor supplier.")}
                          .join(QLatin1Char('\n')),
                      QStringLiteral("Message"), BoxIcon::Information);
    } else if (phaseIndex == 1 && (supplyVoltage < 110 || supplyVoltage > 347)) {
        gate_.message(QStringList{QStringLiteral("Typical Voltage systems for single phase motors"),
                                  QStringLiteral(" - 115 (120) Volt"), QStringLiteral(" - 230 (240V) Volt"),
                                  QStringLiteral("Please verify voltage and/or FLA with motor supplier.")}
                          .join(QLatin1Char('\n')),
                      QStringLiteral("Message"), BoxIcon::Information);
    }
    motorSelected = 1;
    OptPF08->setChecked(true);
    powerFactor = 0.8;
    powerFactorIndex = 0;
    VA->setText(QStringLiteral("W"));
    Opt60C->setChecked(true);
    ratingText = QStringLiteral("Rated 75°C. ");
    ratingIndex = 0;
    enterCurrentDriven();
    const int lastRow = (phaseIndex == 0 ? ohmfall::threePhaseMotorCount : ohmfall::singlePhaseMotorCount) - 1;
    motorIndex = qBound(0, ComHP->currentIndex(), lastRow);
    // A voltage of 0 (after an unusable entry), or one so small that the
    // current has no value, leaves the current as it was.
    const double fullLoad = ohmfall::motorFullLoadCurrent(phaseIndex, motorIndex) * (240 / supplyVoltage);
    if (supplyVoltage != 0 && std::isfinite(fullLoad)) {
        current = fullLoad;
        A->setProgramText(format(current, current < 100 ? "##.0" : "####"));
    }
    motorLine = QStringLiteral("Sizing for ") + ComHP->currentText() + QStringLiteral(" motor {ENTER}");
}

void Elcal::recalcPowerFromCurrent()
{
    if (gate_.boxOpen())
        return;
    const std::string voltText = ss(V->text());
    if (numtext::isNumberText(voltText)) {
        supplyVoltage = numtext::textToNumber(voltText);
        const bool single = SPh->isChecked();
        const double factor = single ? 1 : threePhaseFactor;
        Frame3D3->setText(single ? QStringLiteral("Power = U * I * PF") : QStringLiteral("Power = 1.73 * U * I * PF"));
        Frame3D2->setText(motorSelected == 0 ? QStringLiteral("Current ( I )")
                                             : QStringLiteral("Motor Full Load Current ( I )"));
        power = factor * supplyVoltage * current * powerFactor;
        // Limits by magnitude, so absurd negative entries are caught too.
        if (std::fabs(power) > 1e12 || std::fabs(current) > 1e8) {
            outOfRange();
            const double limit = 999999999999.0;
            power = limit;
            // A voltage or power factor of 0 leaves the current as it was; a
            // sub-volt supply would give a current of hundreds of digits.
            if (factor * supplyVoltage * powerFactor != 0)
                current = std::clamp(limit / (factor * supplyVoltage * powerFactor) - 1, -limit, limit);
            A->setProgramText(format(current, "#,###,###,###"));
            W->setProgramText(format(limit, "###,###,###,###"));
            enterPowerDriven();
            W->setFocus();
        } else if (power < 1) {
            W->setProgramText(qs(numtext::generalText(power)));
        } else {
            W->setProgramText(format(power, power < 100 ? "##.00" : "###,###"));
        }
    }
    TiCommon();
}

void Elcal::recalcCurrentFromPower()
{
    if (gate_.boxOpen())
        return;
    const std::string powerText = ss(W->text());
    if (supplyVoltage * powerFactor != 0) {
        const std::string voltText = ss(V->text());
        if (numtext::isNumberText(voltText))
            supplyVoltage = numtext::textToNumber(voltText);
        const bool single = SPh->isChecked();
        const double factor = single ? 1 : threePhaseFactor;
        if (!powerText.empty() && powerText != "." && factor * supplyVoltage * powerFactor != 0) {
            power = numtext::textToNumber(powerText);
            Frame3D2->setText(single ? QStringLiteral("Current = P / (U * PF)")
                                     : QStringLiteral("Current = P / (1.73 * U * PF)"));
            Frame3D3->setText(QStringLiteral("Power (P)"));
            current = power / (factor * supplyVoltage * powerFactor);
            if (std::fabs(current) > 1e8) {
                outOfRange(QStringLiteral("Sorry this value is out of this calculator range"));
                current = 99999999;
                power = factor * supplyVoltage * current * powerFactor - 1;
                W->setProgramText(format(power, "###,###,###,###"));
                A->setProgramText(format(current, "###,###,###"));
                enterCurrentDriven();
                A->setFocus();
            }
            if (current < 1)
                A->setProgramText(format(current, "0.##########"));
            else
                A->setProgramText(format(current, current < 100 ? "##.00" : "###,###"));
        }
    }
    TiCommon();
}

void Elcal::setAmpacityColour(QLabel* label, ohmfall::Verdict verdict)
{
    switch (verdict) {
    case ohmfall::Verdict::WindowText: ui3d::setTextColour(label, windowTextColour_); break;
    case ohmfall::Verdict::Green: ui3d::setTextColour(label, QColor(0, 128, 0)); break;
    case ohmfall::Verdict::Red: ui3d::setTextColour(label, QColor(255, 0, 0)); break;
    }
}

void Elcal::TiCommon()
{
    ohmfall::FeederInputs in;
    in.current = current;
    in.supplyVoltage = supplyVoltage;
    in.phaseFactor = phaseFactor;
    in.lengthFactor = lengthFactor;
    in.powerFactorIndex = powerFactorIndex;
    in.impedanceRow = impedanceRow;
    in.materialIndex = materialIndex;
    in.ratingIndex = ratingIndex;
    in.parallelRuns = parallelRuns;
    in.insulationIndex = insulationIndex;
    in.wireCountIndex = wireCountIndex;
    in.selectedWireEntry = ComWS->currentIndex();
    in.wireSizeText = ss(ComWS->currentText());
    in.lengthText = ss(L->text());
    in.motorLine = ss(motorLine);
    in.threePhase = TPh->isChecked();
    in.copper = OptCU->isChecked();
    in.thinPvc = OpT->isChecked();
    in.code = NECCommd->text() == QLatin1String("NEC") ? ohmfall::AmpacityCode::NEC : ohmfall::AmpacityCode::CEC;

    const ohmfall::FeederResult r = ohmfall::computeFeeder(in);

    phaseIndex = r.phaseIndex;
    if (writtenPhaseIndex_ != phaseIndex) {
        writtenPhaseIndex_ = phaseIndex;
        rebuildMotorList();
    }
    wireSizeIndex = r.wireSizeIndex;
    if (r.ampacity) {
        lastAmpacity = *r.ampacity;
        Ampacit->setText(qs(lastAmpacity.ampacitText));
        setAmpacityColour(Ampacit, lastAmpacity.inConduit);
        Ampacitf->setText(qs(lastAmpacity.ampacitfText));
        setAmpacityColour(Ampacitf, lastAmpacity.freeAir);
    }
    if (r.lengthReplaced)
        L->setProgramText(QStringLiteral("0"));
    voltageDrop = r.voltageDrop;
    voltageDropPercent = r.voltageDropPercent;
    VDL->setText(qs(r.vdlText));
    VDPR->setText(qs(r.vdprText));
    conduitSizeIndex = r.conduitSizeIndex;
    insulationLine = qs(r.insulationLine);
    FrameCS->setText(qs(r.frameCsText));
    for (auto [label, text] : {std::pair{Label12, &r.label12Text}, std::pair{Label8, &r.label8Text},
                               std::pair{Label13, &r.label13Text}, std::pair{Label11, &r.label11Text}}) {
        const QString caption = qs(*text);
        if (label->text() != caption) {
            label->setText(caption);
            label->adjustSize();
        }
    }
    conduitLine1 = qs(r.conduitLine1);
    conduitLine2 = qs(r.conduitLine2);
}

QString Elcal::reportText() const
{
    ohmfall::FeederReportInputs in;
    in.voltageText = ss(V->text());
    in.systemText = ss(systemText);
    in.currentText = ss(A->text());
    in.powerFactor = powerFactor;
    in.powerText = ss(W->text());
    in.powerUnit = ss(VA->text());
    in.voltageDropText = ss(VDL->text());
    in.percentDropText = ss(VDPR->text());
    in.lengthText = ss(L->text());
    in.lengthUnit = ss(CmdUnit->text());
    in.runsText = ss(runsText);
    in.wireSizeText = ss(ComWS->currentText());
    in.materialText = ss(materialText);
    in.ratingText = ss(ratingText);
    in.conduitText = ss(conduitText);
    in.ampacityNote = lastAmpacity.ampacityNote;
    in.motorLine = ss(motorLine);
    in.conduitLine1 = ss(conduitLine1);
    in.conduitLine2 = ss(conduitLine2);
    in.insulationLine = ss(insulationLine);
    return qs(ohmfall::feederReport(in));
}
