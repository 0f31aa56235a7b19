// Typing, arrow keys, spin buttons and focus of the current (A), power (W),
// voltage (V) and length (L) fields.
#include "ohmfall/ui/elcal.h"

#include "ohmfall/core/helptexts.h"
#include "common/core/numbertext.h"
#include "common/ui/qtext.h"
#include "common/ui/spinbutton.h"
#include "ohmfall/core/steps.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QApplication>
#include <QKeyEvent>

namespace ohmfall {

using ohmfall::Field;

// One table drives the wiring of all four fields, so arrow keys and spin buttons of a field call
// the same step methods. A new field needs a row here and a case in field() and fieldGotFocus().
void Elcal::connectInputs()
{
    struct Input {
        Field field;
        void (Elcal::*down)();
        void (Elcal::*up)();
        SpinButton* spin;
    };
    const Input inputs[] = {{Field::Current, &Elcal::stepCurrentDown, &Elcal::stepCurrentUp, AS},
                            {Field::Power, &Elcal::stepPowerDown, &Elcal::stepPowerUp, PS},
                            {Field::Voltage, &Elcal::stepVoltageDown, &Elcal::stepVoltageUp, VS},
                            {Field::Length, &Elcal::stepLengthDown, &Elcal::stepLengthUp, LS}};
    for (const Input& in : inputs) {
        TextBox* box = field(in.field);
        // Captures the row by value, because the local table is gone by the time a key is pressed.
        // Only the keys handled here return true.
        box->keyDownHandler = [this, in](QKeyEvent* event) {
            switch (event->key()) {
            case Qt::Key_Down: (this->*in.down)(); return true;
            case Qt::Key_Up: (this->*in.up)(); return true;
            // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter; both
            // just beep.
            case Qt::Key_Return:
            case Qt::Key_Enter: QApplication::beep(); return true;
            default: return false;
            }
        };
        connect(in.spin, &SpinButton::spinDown, this, in.down);
        connect(in.spin, &SpinButton::spinUp, this, in.up);
        connect(box, &QLineEdit::textChanged, this, [this, f = in.field] { fieldChanged(f); });
        connect(box, &TextBox::gotFocus, this, [this, f = in.field] { fieldGotFocus(f); });
    }
    // Only power and voltage are rewritten on leaving the field; current and length stay as typed.
    connect(W, &TextBox::lostFocus, this, &Elcal::powerReformat);
    connect(V, &TextBox::lostFocus, this, &Elcal::voltageReformat);
}

TextBox* Elcal::field(Field f) const
{
    switch (f) {
    case Field::Current: return A;
    case Field::Power: return W;
    case Field::Voltage: return V;
    case Field::Length: return L;
    }
    // Reached only by a value outside the enum, as each of the four cases returns.
    return A;
}

// A and L keep the leading "0." of a value between 0 and 1 for overtyping
// its decimals.
void Elcal::selectForFocus(TextBox* box)
{
    // "0.75" gives 0.75, so two characters from position 2 are selected and typing replaces "75".
    // "12.5" or "0" fails the test and is selected whole.
    const double value = numtext::textToNumber(ss(box->text()));
    if (value > 0 && value < 1)
        box->selectRange(2, box->text().size() - 2);
    else
        box->selectWholeText();
}

// The core function works out the whole change from the old state and the two texts, and this
// method only applies it. The new state is kept first, so whatever the later steps trigger sees
// it. For Field::Power both texts go to W, and powerText, written last, wins.
void Elcal::fieldChanged(Field f)
{
    const ohmfall::FieldChange c = ohmfall::fieldChanged(state_, f, ss(field(f)->text()), ss(W->text()));
    keep(c.state);
    if (c.outOfRange)
        outOfRange();
    if (c.fieldText)
        field(f)->setProgramText(qs(*c.fieldText));
    if (c.powerText)
        W->setProgramText(qs(*c.powerText));
    // Selection comes last because it must act on the final text. FocusHandling runs the full
    // focus code, which replaces the state once more.
    switch (c.then) {
    case ohmfall::FieldChange::Then::Nothing: break;
    case ohmfall::FieldChange::Then::SelectWholeText: field(f)->selectWholeText(); break;
    case ohmfall::FieldChange::Then::FocusHandling: fieldGotFocus(f); break;
    }
}

void Elcal::fieldGotFocus(Field f)
{
    const ohmfall::FieldFocus focus = ohmfall::fieldFocused(state_, f);
    keep(focus.state);
    // The motor list is refilled only after the new state is kept.
    if (focus.rebuildMotorList)
        refillMotorList();
    switch (f) {
    case Field::Current: selectForFocus(A); break;
    case Field::Power:
    case Field::Voltage: field(f)->selectWholeText(); break;
    case Field::Length:
        selectForFocus(L);
        setStatus(qs(ohmfall::kArrowsHelp), std::nullopt);
        break;
    }
}

// Without a powerText the field keeps what the user typed; the state is kept either way.
void Elcal::powerReformat()
{
    const ohmfall::PowerReformat r = ohmfall::powerReformat(state_, ss(W->text()));
    keep(r.state);
    if (r.powerText)
        W->setProgramText(qs(*r.powerText));
}

// Builds the text from state_, not from what V shows, and writes it each time the field is left.
void Elcal::voltageReformat() { V->setProgramText(qs(ohmfall::voltageReformat(state_))); }

// Common end of every step. The step's text is written even when it is out of range. Selecting
// comes after setFocus because gaining focus may run selectForFocus, which would leave only the
// decimals of "0.5" selected.
void Elcal::finishStep(TextBox* box, const ohmfall::Step& step)
{
    if (step.outOfRange)
        outOfRange();
    box->setProgramText(qs(step.text));
    box->setFocus();
    box->selectWholeText();
}

void Elcal::stepCurrentDown()
{
    // Must come before the step, which starts from the state_.current that this call may have
    // changed.
    keep(ohmfall::enterCurrentDriven(state_));
    finishStep(A, ohmfall::stepCurrentDown(state_.current, ss(A->text())));
}

void Elcal::stepCurrentUp()
{
    keep(ohmfall::enterCurrentDriven(state_));
    finishStep(A, ohmfall::stepCurrentUp(state_.current, ss(A->text())));
}

// Power steps work on the text of W; a text that is not a number is left.
void Elcal::stepPower(std::optional<ohmfall::Step> (*ladder)(std::string_view))
{
    // The step is worked out before anything is stored, so a text that is not a number changes
    // neither state_ nor W.
    const auto step = ladder(ss(W->text()));
    if (!step)
        return;
    // Takes the text as it was before the step; finishStep then replaces it.
    keep(ohmfall::takePowerText(state_, ss(W->text())));
    finishStep(W, *step);
}

void Elcal::stepPowerDown() { stepPower(&ohmfall::stepPowerDown); }
void Elcal::stepPowerUp() { stepPower(&ohmfall::stepPowerUp); }

void Elcal::stepVoltageDown()
{
    // The system is passed along because the voltage steps depend on it. Unlike current and power,
    // the state is not touched here first.
    finishStep(V, ohmfall::stepVoltageDown(state_.supplyVoltage, ss(V->text()),
                                           state_.system == ohmfall::System::ThreePhase));
}

void Elcal::stepVoltageUp()
{
    finishStep(V, ohmfall::stepVoltageUp(state_.supplyVoltage, ss(V->text()),
                                         state_.system == ohmfall::System::ThreePhase));
}

// The length text is first replaced by its leading number.
void Elcal::stepLength(ohmfall::Step (*ladder)(double))
{
    // Starts from what the field shows, not from state_.
    const double length = numtext::leadingNumber(ss(L->text()));
    L->setProgramText(qs(numtext::generalText(length)));
    // A length ladder returns a Step, not an optional, so this step is always carried out, unlike
    // stepPower.
    finishStep(L, ladder(length));
}

void Elcal::stepLengthDown() { stepLength(&ohmfall::stepLengthDown); }
void Elcal::stepLengthUp() { stepLength(&ohmfall::stepLengthUp); }

}  // namespace ohmfall
