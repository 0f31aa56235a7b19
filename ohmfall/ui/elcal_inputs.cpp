// Typing, arrow keys, spin buttons and focus of the current (A), power (W),
// voltage (V) and length (L) fields.
#include "ohmfall/ui/elcal.h"

#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"

#include <QApplication>
#include <QKeyEvent>

namespace ohmfall {

using ohmfall::Field;

// Arrow keys and spin buttons end in the same driver_.step call, so a field steps alike from both;
// nothing here computes a value.
void Elcal::connectInputs()
{
    const std::pair<Field, SpinButton*> inputs[] = {
        {Field::Current, AS}, {Field::Power, PS}, {Field::Voltage, VS}, {Field::Length, LS}};
    for (const auto& [f, spin] : inputs) {
        TextBox* box = field(f);
        // The init-capture copies the field, because the handler runs long after the loop variable
        // is gone.
        box->keyDownHandler = [this, f = f](QKeyEvent* event) {
            switch (event->key()) {
            case Qt::Key_Down: driver_.step(f, StepDirection::Down); return true;
            case Qt::Key_Up: driver_.step(f, StepDirection::Up); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: QApplication::beep(); return true;
            default: return false;
            }
        };
        connect(spin, &SpinButton::spinDown, this, [this, f = f] { driver_.step(f, StepDirection::Down); });
        connect(spin, &SpinButton::spinUp, this, [this, f = f] { driver_.step(f, StepDirection::Up); });
        // Qt sends textChanged for text set by the program as well as for typed text, so
        // fieldChanged also runs when code writes to a field.
        connect(box, &QLineEdit::textChanged, this, [this, f = f] { driver_.fieldChanged(f); });
        connect(box, &TextBox::gotFocus, this, [this, f = f] { driver_.fieldFocused(f); });
    }
    connect(W, &TextBox::lostFocus, this, [this] { driver_.fieldLeft(Field::Power); });
    connect(V, &TextBox::lostFocus, this, [this] { driver_.fieldLeft(Field::Voltage); });
}

TextBox* Elcal::field(Field f) const
{
    switch (f) {
    case Field::Current: return A;
    case Field::Power: return W;
    case Field::Voltage: return V;
    case Field::Length: return L;
    }
    // Reached only by a value outside the enumeration; connectInputs uses the pointer unchecked,
    // so it must not be null.
    return A;
}

}  // namespace ohmfall
