// State, option and list handlers, the two recalculation ticks and TiCommon.
#include "ohmfall/ui/elcal.h"

#include "common/window/dialogplacement.h"
#include "ohmfall/core/feeder.h"
#include "common/ui/pastedriver.h"
#include "common/ui/qtext.h"
#include "ohmfall/core/report.h"
#include "ohmfall/core/captions.h"
#include "common/core/numbertext.h"
#include "common/ui/spinbutton.h"
#include "ohmfall/core/tables.h"
#include "common/ui/textbox.h"
#include "common/ui/timers.h"
#include "common/ui/widgets3d.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace ohmfall {

using ohmfall::FeederState;

namespace {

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
    paste_ = std::make_unique<PasteDriver>(ohmfall::pasteSettings(), gate_, notepad,
                                           PastePanel{FeedNoLabel, FeedNo, Prompt, CmdPrint}, this);
    showWireSizes();
    showOptions();
    connectHandlers();
    connectInputs();
    connectHelp();
    connectAccessibility();
    placeOnScreen(this, 3);
    keep(state_);
}

Elcal::~Elcal() = default;

void Elcal::keep(FeederState state)
{
    state_ = std::move(state);
    runTimer(Timer2, state_.timers.timer2);
    runTimer(Timer1, state_.timers.timer1);
    describeControls();
}

// The option buttons show the state; selecting a button that shows it
// already changes nothing.
void Elcal::showOptions()
{
    using namespace ohmfall;
    (state_.system == System::ThreePhase ? TPh : SPh)->setChecked(true);
    (state_.material == Material::Copper ? OptCU : OptAL)->setChecked(true);
    (state_.conduit == Conduit::Magnetic ? OptMAG : OptNONM)->setChecked(true);
    (state_.rating == Rating::C75 ? Opt60C : Opt90C)->setChecked(true);
    (state_.insulation == Insulation::XlpeOrStandardPvc ? OpRRW : OpT)->setChecked(true);
    QRadioButton* const powerFactors[] = {OptPF08, OptPF09, OptPF1};
    powerFactors[state_.powerFactorIndex()]->setChecked(true);
    runsOption[std::clamp(state_.parallelRuns, 1, 6) - 1]->setChecked(true);
    VA->setText(qs(powerUnit(state_)));
}

// The material's wire sizes with the chosen one selected.
void Elcal::showWireSizes()
{
    {
        const QSignalBlocker quiet(ComWS);
        ComWS->clear();
        for (int k = 0; k < ohmfall::wireSizeCount(state_.material); ++k)
            ComWS->addItem(qs(ohmfall::wireSize(state_.material, k)));
    }
    ui3d::setTextColour(ComWS, materialColour(state_.material));
    ComWS->setCurrentIndex(state_.wireSizeIndex);
}

void Elcal::message(const msg::Message& m) { gate_.message(m); }

void Elcal::outOfRange(std::string_view text) { message(msg::outOfRange(text)); }

void Elcal::setStatus(const QString& text, std::optional<QColor> colour)
{
    if (colour)
        ui3d::setTextColour(Stat, *colour);
    Stat->setText(text);
}

void Elcal::connectHandlers()
{
    using namespace ohmfall;

    // The moment an option becomes the selected one of its group.
    auto onSelect = [this](QRadioButton* button, auto handler) {
        connect(button, &QRadioButton::toggled, this, [handler](bool checked) {
            if (checked)
                handler();
        });
    };
    onSelect(OptCU, [this] { chooseMaterial(Material::Copper); });
    onSelect(OptAL, [this] { chooseMaterial(Material::Aluminium); });
    onSelect(OptMAG, [this] { keep(chooseConduit(state_, Conduit::Magnetic)); });
    onSelect(OptNONM, [this] { keep(chooseConduit(state_, Conduit::NonMagnetic)); });
    onSelect(Opt60C, [this] { keep(chooseRating(state_, Rating::C75)); });
    onSelect(Opt90C, [this] { keep(chooseRating(state_, Rating::C90)); });
    onSelect(OpRRW, [this] { keep(chooseInsulation(state_, Insulation::XlpeOrStandardPvc)); });
    onSelect(OpT, [this] { keep(chooseInsulation(state_, Insulation::ThinPvcNylonJacket)); });
    onSelect(OptPF08, [this] { choosePowerFactor(PowerFactor::PF08); });
    onSelect(OptPF09, [this] { choosePowerFactor(PowerFactor::PF09); });
    onSelect(OptPF1, [this] { choosePowerFactor(PowerFactor::PF10); });
    for (int i = 0; i < 6; ++i)
        onSelect(runsOption[i], [this, i] { chooseRuns(i + 1); });
    onSelect(SPh, [this] { chooseSystem(System::SinglePhase); });
    onSelect(TPh, [this] { chooseSystem(System::ThreePhase); });

    connect(NECCommd, &QPushButton::clicked, this, [this] {
        keep(toggleCode(state_));
        NECCommd->setText(qs(codeCaption(state_)));
    });
    connect(CmdUnit, &QPushButton::clicked, this, &Elcal::toggleLengthUnit);
    connect(CmdPrint, &QPushButton::clicked, this, [this] { paste_->paste(reportText()); });

    connect(VDPS, &SpinButton::spinDown, this, &Elcal::stepWireSizeLarger);
    connect(VDPS, &SpinButton::spinUp, this, &Elcal::stepWireSizeSmaller);
    connect(AmpS, &SpinButton::spinUp, this, &Elcal::stepWireSizeLarger);
    connect(AmpS, &SpinButton::spinDown, this, &Elcal::stepWireSizeSmaller);

    connect(ComWS, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (entry >= 0)
            keep(chooseWireSize(state_, entry));
    });
    ComWS->installEventFilter(new OpenListOnFocus(ComWS));
    ComWS->view()->installEventFilter(new TabLeavesList(ComWS));
    connect(ComHP, &QComboBox::activated, this, &Elcal::selectMotor);
    ComHP->installEventFilter(new MotorKeys(this, ComHP));
}

void Elcal::chooseMaterial(ohmfall::Material material)
{
    const ohmfall::MaterialChoice c = ohmfall::chooseMaterial(state_, material);
    keep(c.state);
    if (c.changed)
        showWireSizes();
}

void Elcal::choosePowerFactor(ohmfall::PowerFactor powerFactor)
{
    if (state_.powerFactorChoice == powerFactor)
        return;  // shown already: a motor pick selected it
    const ohmfall::PowerFactorChoice c = ohmfall::choosePowerFactor(state_, powerFactor);
    keep(c.state);
    if (c.rebuildMotorList)
        refillMotorList();
    VA->setText(qs(powerUnit(state_)));
}

void Elcal::chooseSystem(ohmfall::System system)
{
    const ohmfall::SystemChoice c = ohmfall::chooseSystem(state_, system);
    keep(c.state);
    refillMotorList();
    V->setProgramText(qs(c.voltageText));
    Frame3D1->setText(qs(voltageCaption(state_)));
}

void Elcal::toggleLengthUnit()
{
    L->setProgramText(qs(ohmfall::leadingNumberText(ss(L->text()))));
    const ohmfall::LengthToggle t = ohmfall::toggleLengthUnit(state_, ss(L->text()));
    keep(t.state);
    CmdUnit->setText(qs(lengthUnitCaption(state_)));
    L->setProgramText(qs(t.lengthText));
    L->setFocus();
}

void Elcal::chooseRuns(int runs)
{
    const ohmfall::RunsChoice c = ohmfall::chooseRuns(state_, runs);
    keep(c.state);
    if (c.clearStatus)
        setStatus(QStringLiteral(" "), windowTextColour_);
    if (c.showNote) {
        setStatus(qs(ohmfall::kRunsNote), QColor(255, 0, 0));
        showMaxAmpacityExplanation();
    }
}

void Elcal::stepWireSizeLarger()
{
    keep(ohmfall::stepWireSizeLarger(state_));
    ComWS->setCurrentIndex(state_.wireSizeIndex);
}

void Elcal::stepWireSizeSmaller()
{
    keep(ohmfall::stepWireSizeSmaller(state_));
    ComWS->setCurrentIndex(state_.wireSizeIndex);
}

void Elcal::refillMotorList()
{
    ComHP->clear();
    const ohmfall::System system = state_.tickedOrStartSystem();
    for (int row = 0; row < ohmfall::motorCount(system); ++row)
        ComHP->addItem(qs(ohmfall::motorSize(system, row)));
    ComHP->setCurrentIndex(-1);
}

void Elcal::selectMotor()
{
    const ohmfall::MotorPick p = ohmfall::selectMotor(state_, ComHP->currentIndex(), ss(ComHP->currentText()));
    if (p.advice)
        message(*p.advice);  // the pick goes on when it is closed
    keep(p.state);
    showOptions();
    if (p.currentText)
        A->setProgramText(qs(*p.currentText));
}

void Elcal::recalcPowerFromCurrent()
{
    const ohmfall::PowerFromCurrent t = ohmfall::recalcPowerFromCurrent(state_, ss(V->text()));
    keep(t.state);
    if (t.voltageUsable) {
        Frame3D3->setText(qs(ohmfall::powerFormulaCaption(state_.system)));
        Frame3D2->setText(qs(ohmfall::currentCaptionText(state_.currentCaption)));
        if (t.outOfRange) {
            outOfRange();
            A->setProgramText(qs(t.currentText));
            W->setProgramText(qs(t.powerText));
            W->setFocus();
        } else {
            W->setProgramText(qs(t.powerText));
        }
    }
    TiCommon();
}

void Elcal::recalcCurrentFromPower()
{
    const ohmfall::CurrentFromPower t = ohmfall::recalcCurrentFromPower(state_, ss(V->text()), ss(W->text()));
    keep(t.state);
    if (t.computed) {
        Frame3D2->setText(qs(ohmfall::currentCaptionText(state_.currentCaption)));
        Frame3D3->setText(qs(ohmfall::kPowerCaption));
        if (t.outOfRange) {
            outOfRange("Sorry this value is out of this calculator range");
            W->setProgramText(qs(t.overflowPowerText));
            A->setProgramText(qs(t.overflowCurrentText));
            A->setFocus();
        }
        A->setProgramText(qs(t.currentText));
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
    // A length text that is no number counts as 0 and, on a full run, is
    // replaced by "0".
    const std::string lengthText = ss(L->text());
    const bool lengthNumeric = numtext::isNumberText(lengthText);
    const ohmfall::CommonRun run =
        ohmfall::runCommon(state_, lengthNumeric ? numtext::textToNumber(lengthText) : 0);
    keep(run.state);
    if (run.rebuildMotorList)
        refillMotorList();
    const ohmfall::FeederResult& r = run.result;
    if (r.ampacity) {
        Ampacit->setText(qs(ohmfall::inConduitCaption(*r.ampacity)));
        setAmpacityColour(Ampacit, r.ampacity->inConduitVerdict);
        Ampacitf->setText(qs(ohmfall::freeAirCaption(*r.ampacity)));
        setAmpacityColour(Ampacitf, r.ampacity->freeAirVerdict);
        if (!lengthNumeric)
            L->setProgramText(QStringLiteral("0"));
    }
    const ohmfall::DropTexts drop = ohmfall::dropTexts(r.voltageDrop, r.voltageDropPercent);
    VDL->setText(qs(drop.volts));
    VDPR->setText(qs(drop.percent));
    const ohmfall::ConduitTexts conduit =
        ohmfall::conduitTexts(r, ohmfall::wireSize(run.state.material, r.wireSizeIndex));
    FrameCS->setText(qs(conduit.heading));
    const std::pair<QLabel*, const std::string*> sizes[] = {{Label12, &conduit.circuitWires},
                                                            {Label8, &conduit.circuitSize},
                                                            {Label13, &conduit.oneMoreWires},
                                                            {Label11, &conduit.oneMoreSize}};
    for (const auto& size : sizes) {
        const QString caption = qs(*size.second);
        if (size.first->text() != caption) {
            size.first->setText(caption);
            size.first->adjustSize();
        }
    }
}

QString Elcal::reportText() const
{
    return qs(ohmfall::feederReport(state_, {ss(V->text()), ss(A->text()), ss(W->text()), ss(L->text())}));
}

}  // namespace ohmfall
