// The window as the driver's View, and the events of the options, lists,
// buttons and timers.
#include "ohmfall/ui/elcal.h"

#include "common/ui/accessibility.h"
#include "common/window/dialogplacement.h"
#include "common/ui/pastedriver.h"
#include "common/ui/qtext.h"
#include "ohmfall/core/report.h"
#include "common/ui/spinbutton.h"
#include "ohmfall/core/tables.h"
#include "common/ui/textbox.h"
#include "common/ui/timers.h"
#include "common/ui/widgets3d.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <functional>
#include <iterator>
#include <utility>

namespace ohmfall {

namespace {

// Opens a drop-down list when it gets the focus from the keyboard or the
// program; a mouse press opens it by itself.
class OpenListOnFocus : public QObject {
public:
    using QObject::QObject;
    // Returns false throughout, so the list still handles its own focus event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus also comes back when the window is activated again or a popup closes.
            // Opening on those would bring the list up again right after the user closed it.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                auto* combo = static_cast<QComboBox*>(watched);
                // The zero timer lets the focus change finish first. By then the focus may have
                // moved on or a mouse press may have opened the list, so both are tested again.
                // With the combo as context, the call is dropped if the combo is destroyed.
                QTimer::singleShot(0, combo, [combo] {
                    if (combo->hasFocus() && !combo->view()->isVisible()) {
                        const a11y::QuietFocus heardAsTheList{combo->view()->window()};
                        combo->showPopup();
                    }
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
        // Read before the list is hidden. Setting the row emits currentIndexChanged, so the driver
        // learns of the choice as from a click; with no valid row the old entry stays.
        const QModelIndex shown = combo_->view()->currentIndex();
        if (shown.isValid())
            combo_->setCurrentIndex(shown.row());
        {
            const a11y::QuietFocus leaving{combo_, combo_->view()->window()};  // heard as the next control
            combo_->hidePopup();
        }
        // The key arrived at the list's view, so a copy goes to the combo to move the focus from
        // there. sendEvent delivers at once, which allows an event on the stack. Returning true
        // keeps the view from handling the original key as well.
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
    MotorKeys(QComboBox* list, std::function<void()> pick) : QObject(list), list_(list), pick_(std::move(pick)) {}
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
            // With no motor chosen either key goes to row 0. Otherwise the step is clipped to the
            // list: with 5 rows, Down on row 4 gives 5, cut back to 4.
            const int next = index < 0 ? 0 : qBound(0, index + (key == Qt::Key_Down ? 1 : -1), count - 1);
            list_->setCurrentIndex(next);
        }
        // setCurrentIndex does not emit activated, so the pick is made by hand. It also runs when
        // the row did not move, and for an empty list, where it carries index -1 and an empty
        // text. Returning true stops the combo from stepping a second time.
        pick_();
        return true;
    }

private:
    QComboBox* list_;
    std::function<void()> pick_;
};

}  // namespace

// The driver receives this window as its View before any control exists, so it must not call back
// until buildLayout has run.
Elcal::Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent)
    : QWidget(parent), gate_(dialogs, this), driver_(*this)
{
    buildLayout();
    paste_ = std::make_unique<PasteDriver>(ohmfall::pasteSettings(), gate_, notepad,
                                           PastePanel{FeedNoLabel, FeedNo, Prompt, CmdPrint}, this);
    // Runs after the controls exist but before the handlers are connected, so the options and
    // lists it fills do not call back into the driver.
    driver_.start();
    connectHandlers();
    connectInputs();
    connectHelp();
    connectAccessibility();
    placeOnScreen(this, 3);
}

// Defined here because the header only declares PasteDriver, and unique_ptr needs the complete
// type to delete it.
Elcal::~Elcal() = default;

void Elcal::connectHandlers()
{
    using namespace ohmfall;
    connect(Timer1, &QTimer::timeout, this, &Elcal::recalcPowerFromCurrent);
    connect(Timer2, &QTimer::timeout, this, &Elcal::recalcCurrentFromPower);

    // The moment an option becomes the selected one of its group.
    auto onSelect = [this](QRadioButton* button, auto handler) {
        // A change within a group toggles two buttons, the one switched off and the one switched
        // on. Only the second passes, so one choice makes one driver call.
        connect(button, &QRadioButton::toggled, this, [handler](bool checked) {
            if (checked)
                handler();
        });
    };
    Driver& d = driver_;
    onSelect(OptCU, [&d] { d.chooseMaterial(Material::Copper); });
    onSelect(OptAL, [&d] { d.chooseMaterial(Material::Aluminium); });
    onSelect(OptMAG, [&d] { d.chooseConduit(Conduit::Magnetic); });
    onSelect(OptNONM, [&d] { d.chooseConduit(Conduit::NonMagnetic); });
    // The button's name and the rating it chooses differ. showOptions uses the same pairing, and
    // the two places must agree.
    onSelect(Opt60C, [&d] { d.chooseRating(Rating::C75); });
    onSelect(Opt90C, [&d] { d.chooseRating(Rating::C90); });
    onSelect(OpRRW, [&d] { d.chooseInsulation(Insulation::XlpeOrStandardPvc); });
    onSelect(OpT, [&d] { d.chooseInsulation(Insulation::ThinPvcNylonJacket); });
    onSelect(OptPF08, [&d] { d.choosePowerFactor(PowerFactor::PF08); });
    onSelect(OptPF09, [&d] { d.choosePowerFactor(PowerFactor::PF09); });
    onSelect(OptPF1, [&d] { d.choosePowerFactor(PowerFactor::PF10); });
    // Index 0 to 5 stands for 1 to 6 runs; showOptions makes the reverse step.
    for (int i = 0; i < 6; ++i)
        onSelect(runsOption[i], [&d, i] { d.chooseRuns(i + 1); });
    onSelect(SPh, [&d] { d.chooseSystem(System::SinglePhase); });
    onSelect(TPh, [&d] { d.chooseSystem(System::ThreePhase); });

    connect(NECCommd, &QPushButton::clicked, this, [&d] { d.toggleCode(); });
    connect(CmdUnit, &QPushButton::clicked, this, [&d] { d.toggleLengthUnit(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { paste_->paste(reportText()); });

    // The two spin buttons run opposite ways: down on VDPS and up on AmpS both take a larger wire,
    // which drops less voltage and carries more current.
    connect(VDPS, &SpinButton::spinDown, this, [&d] { d.stepWireSizeLarger(); });
    connect(VDPS, &SpinButton::spinUp, this, [&d] { d.stepWireSizeSmaller(); });
    connect(AmpS, &SpinButton::spinUp, this, [&d] { d.stepWireSizeLarger(); });
    connect(AmpS, &SpinButton::spinDown, this, [&d] { d.stepWireSizeSmaller(); });

    // currentIndexChanged also fires when the program moves the selection, so selectWireSize comes
    // back to the driver as chooseWireSize whenever the entry really changes.
    connect(ComWS, &QComboBox::currentIndexChanged, this, [&d](int entry) { d.chooseWireSize(entry); });
    ComWS->installEventFilter(new OpenListOnFocus(ComWS));
    // The open list is a popup of its own that receives the keys itself, so this filter sits on
    // the view and not on the combo.
    ComWS->view()->installEventFilter(new TabLeavesList(ComWS));
    auto pickMotor = [this] { driver_.selectMotor(ComHP->currentIndex(), ss(ComHP->currentText())); };
    // Unlike the wire sizes, motors use activated, which only a user's pick emits; refilling the
    // list in showMotors stays unheard.
    connect(ComHP, &QComboBox::activated, this, pickMotor);
    ComHP->installEventFilter(new MotorKeys(ComHP, pickMotor));
}

QString Elcal::reportText() const { return qs(driver_.reportText()); }

void Elcal::showStatusText(const QString& text) { Stat->setText(text); }

// ---------------------------------------------------------------------------
// ohmfall::View

std::string Elcal::inputText(ohmfall::Field f) const { return ss(field(f)->text()); }

void Elcal::writeInput(ohmfall::Field f, const std::string& text) { field(f)->setProgramText(qs(text)); }

void Elcal::selectInput(ohmfall::Field f, ohmfall::FieldSelection selection)
{
    TextBox* box = field(f);
    // Skips the first two characters, the whole digit and the point: for "0.85" this is
    // selectRange(2, 2), leaving "85" to be typed over. The text must therefore have a one-digit
    // whole part.
    if (selection == ohmfall::FieldSelection::Decimals)
        box->selectRange(2, box->text().size() - 2);
    else
        box->selectWholeText();
}

void Elcal::focusInput(ohmfall::Field f) { field(f)->setFocus(); }

void Elcal::setCaption(ohmfall::Caption c, std::string_view text)
{
    using ohmfall::Caption;
    // In the order of Caption.
    QWidget* const controls[] = {Frame3D1, Frame3D2, Frame3D3, VA,      NECCommd, CmdUnit, Ampacit, Ampacitf,
                                 VDL,      VDPR,     FrameCS,  Label12, Label8,   Label13, Label11, Stat};
    // Checks the number only: with 16 controls, Status must have the value 15. A new caption
    // without a control fails to compile, but two swapped controls do not, so the order has to be
    // kept by hand.
    static_assert(std::size(controls) == std::size_t(Caption::Status) + 1);
    QWidget* control = controls[std::size_t(c)];
    const QString t = qs(text);
    // Both range tests in this method depend on the order of Caption. Every control in this range
    // must be a label, as the cast below is unchecked.
    if (c >= Caption::CircuitWires && c <= Caption::OneMoreSize) {
        // The conduit lines size to their text.
        auto* label = static_cast<QLabel*>(control);
        if (label->text() != t) {
            label->setText(t);
            label->adjustSize();
        }
        return;
    }
    // The ticks write the frames' captions again and again: the names
    // follow a change only.
    bool names = false;
    if (c <= Caption::LengthUnit) {  // a frame or unit of an input, or the code
        const auto* frame = qobject_cast<const ui3d::Frame3D*>(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        const QString shown = frame   ? frame->text()
                              : label ? label->text()
                                      : static_cast<const QAbstractButton*>(control)->text();
        names = shown != t;
    }
    // The controls share no text setter in a common base class, but each has a text property. The
    // comparison had to come before this write, and nameControls comes after it so that it finds
    // the new caption.
    control->setProperty("text", t);
    if (names)
        nameControls();
}

void Elcal::setVerdict(ohmfall::Caption c, ohmfall::Verdict verdict)
{
    // Every caption other than FreeAir colours Ampacit, so only the two ampacity captions make
    // sense here.
    QLabel* label = c == ohmfall::Caption::FreeAir ? Ampacitf : Ampacit;
    switch (verdict) {
    case ohmfall::Verdict::WindowText: ui3d::setTextColour(label, windowTextColour_); break;
    case ohmfall::Verdict::Green: ui3d::setTextColour(label, QColor(0, 128, 0)); break;
    case ohmfall::Verdict::Red: ui3d::setTextColour(label, QColor(255, 0, 0)); break;
    }
}

void Elcal::setStatusColour(ohmfall::StatusColour colour)
{
    switch (colour) {
    case ohmfall::StatusColour::WindowText: ui3d::setTextColour(Stat, windowTextColour_); break;
    case ohmfall::StatusColour::Red: ui3d::setTextColour(Stat, QColor(255, 0, 0)); break;
    case ohmfall::StatusColour::Unchanged: break;
    }
}

void Elcal::showOptions(const ohmfall::FeederState& state)
{
    using namespace ohmfall;
    (state.system == System::ThreePhase ? TPh : SPh)->setChecked(true);
    (state.material == Material::Copper ? OptCU : OptAL)->setChecked(true);
    (state.conduit == Conduit::Magnetic ? OptMAG : OptNONM)->setChecked(true);
    (state.rating == Rating::C75 ? Opt60C : Opt90C)->setChecked(true);
    (state.insulation == Insulation::XlpeOrStandardPvc ? OpRRW : OpT)->setChecked(true);
    // Must stay in the order of powerFactorIndex(). As with the other options, setChecked on a
    // button already checked emits nothing; a real change does reach the driver through its
    // handler.
    QRadioButton* const powerFactors[] = {OptPF08, OptPF09, OptPF1};
    powerFactors[state.powerFactorIndex()]->setChecked(true);
    // The clamp keeps the index inside the array: 0 runs would show the first option and 9 the
    // sixth.
    runsOption[std::clamp(state.parallelRuns, 1, 6) - 1]->setChecked(true);
}

void Elcal::showWireSizes(ohmfall::Material material, int chosen)
{
    {
        // clear() and the first addItem both move the current index, to -1 and then to 0.
        // Unblocked, each would reach the driver as a choice of wire size.
        const QSignalBlocker quiet(ComWS);
        ComWS->clear();
        for (int k = 0; k < ohmfall::wireSizeCount(material); ++k)
            ComWS->addItem(qs(ohmfall::wireSize(material, k)));
    }
    ui3d::setTextColour(ComWS, materialColour(material));
    // Outside the block, so the choice is signalled. The refilled list already stands at entry 0,
    // so a chosen 0 makes no signal and any other entry does.
    ComWS->setCurrentIndex(chosen);
}

void Elcal::selectWireSize(int entry) { ComWS->setCurrentIndex(entry); }

void Elcal::showMotors(ohmfall::System system)
{
    ComHP->clear();
    for (int row = 0; row < ohmfall::motorCount(system); ++row)
        ComHP->addItem(qs(ohmfall::motorSize(system, row)));
    // Filling an empty list selects its first row; -1 takes that back, so no motor appears chosen
    // before the user picks one.
    ComHP->setCurrentIndex(-1);
}

void Elcal::stateChanged(const ohmfall::FeederState&) { describeControls(); }

void Elcal::runCommand(ohmfall::Command command)
{
    switch (command) {
    case ohmfall::Command::SystemPictures: showPhases(); break;
    case ohmfall::Command::EndProgram: close(); break;
    }
}

void Elcal::showMessage(const msg::Message& m) { gate_.message(m); }

bool Elcal::modalOpen() const { return gate_.boxOpen(); }

void Elcal::timersChanged(const ohmfall::Timers& timers) { followTimers(std::array{Timer1, Timer2}, timers); }

}  // namespace ohmfall
