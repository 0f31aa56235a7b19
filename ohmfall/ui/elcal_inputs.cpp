// Typing, arrow keys, spin buttons and focus of the current (A), power (W),
// voltage (V) and length (L) fields.
#include "elcal.h"

#include "fieldtext.h"
#include "numbertext.h"
#include "qtext.h"
#include "spinbutton.h"
#include "steps.h"
#include "textbox.h"
#include "widgets3d.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

const QString arrowsHelp = QStringLiteral(" Use keyboard arrows and Tab Key to modify values");

using ohmfall::FieldReading;

double valueOr0(const QString& text) { return numtext::textToNumber(ss(text)); }

}  // namespace

void Elcal::connectInputs()
{
    struct Field {
        TextBox* box;
        void (Elcal::*down)();
        void (Elcal::*up)();
        SpinButton* spin;
    };
    const Field fields[] = {{A, &Elcal::stepCurrentDown, &Elcal::stepCurrentUp, AS},
                            {W, &Elcal::stepPowerDown, &Elcal::stepPowerUp, PS},
                            {V, &Elcal::stepVoltageDown, &Elcal::stepVoltageUp, VS},
                            {L, &Elcal::stepLengthDown, &Elcal::stepLengthUp, LS}};
    for (const Field& f : fields) {
        f.box->keyDownHandler = [this, f](QKeyEvent* event) {
            switch (event->key()) {
            case Qt::Key_Down: (this->*f.down)(); return true;
            case Qt::Key_Up: (this->*f.up)(); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: QApplication::beep(); return true;
            default: return false;
            }
        };
        connect(f.spin, &SpinButton::spinDown, this, f.down);
        connect(f.spin, &SpinButton::spinUp, this, f.up);
    }
    connect(A, &QLineEdit::textChanged, this, &Elcal::currentChanged);
    connect(W, &QLineEdit::textChanged, this, &Elcal::powerChanged);
    connect(V, &QLineEdit::textChanged, this, &Elcal::voltageChanged);
    connect(L, &QLineEdit::textChanged, this, &Elcal::lengthChanged);
    connect(A, &TextBox::gotFocus, this, &Elcal::currentGotFocus);
    connect(W, &TextBox::gotFocus, this, &Elcal::powerGotFocus);
    connect(V, &TextBox::gotFocus, this, &Elcal::voltageGotFocus);
    connect(L, &TextBox::gotFocus, this, &Elcal::lengthGotFocus);
    connect(W, &TextBox::lostFocus, this, &Elcal::powerReformat);
    connect(V, &TextBox::lostFocus, this, &Elcal::voltageReformat);
}

void Elcal::selectForFocus(TextBox* box)
{
    const double value = numtext::textToNumber(ss(box->text()));
    if (value > 0 && value < 1)
        box->selectRange(2, box->text().size() - 2);
    else
        box->selectWholeText();
}

void Elcal::refuseNegative(TextBox* box, const QString& usableText)
{
    outOfRange();
    box->setProgramText(usableText);
    box->selectWholeText();
}

void Elcal::currentChanged()
{
    const ohmfall::FieldText f = ohmfall::readField(ss(A->text()));
    switch (f.reading) {
    case FieldReading::Unusable:
        current = 0;
        power = 0;
        W->setProgramText(QStringLiteral("0"));
        return;
    case FieldReading::Negative: refuseNegative(A, usable_.current); return;
    case FieldReading::TooLarge:
        // Beyond any limit: the next tick answers it as it answers 200,000,000 A.
        current = std::numeric_limits<double>::max();
        break;
    case FieldReading::Number:
        current = f.value;
        usable_.current = A->text();
        break;
    }
    power = valueOr0(W->text());
}

void Elcal::currentGotFocus()
{
    selectForFocus(A);
    enterCurrentDriven();
    motorSelected = 0;
    rebuildMotorList();
}

void Elcal::powerChanged()
{
    const std::string text = ss(W->text());
    if (text.empty())
        return;
    const ohmfall::FieldText f = ohmfall::readField(text);
    switch (f.reading) {
    case FieldReading::Unusable:
        W->setProgramText(QString());
        powerGotFocus();
        return;
    case FieldReading::Negative: refuseNegative(W, usable_.power); return;
    case FieldReading::TooLarge:
    case FieldReading::Number: break;
    }
    if (f.reading == FieldReading::TooLarge || f.value >= 1e12) {
        outOfRange();
        power = 999999999999.0;
        W->setProgramText(qs(numtext::formatNumber(power, "###,###,###,###")));
        enterPowerDriven();
        return;
    }
    power = f.value;
    usable_.power = W->text();
}

void Elcal::powerGotFocus()
{
    W->selectWholeText();
    enterPowerDriven();
    rebuildMotorList();
    motorSelected = 0;
}

void Elcal::powerReformat()
{
    if (numtext::leadingNumber(ss(W->text())) == 0)
        return;
    power = valueOr0(W->text());
    const char* pattern = power < 10 ? "#,###.###" : power < 100 ? "#,###.#" : "#,###";
    W->setProgramText(qs(numtext::formatNumber(power, pattern)));
}

void Elcal::voltageChanged()
{
    const ohmfall::FieldText f = ohmfall::readField(ss(V->text()));
    switch (f.reading) {
    case FieldReading::Unusable:
        supplyVoltage = 0;
        W->setProgramText(QStringLiteral("0"));
        Timer1->stop();
        return;
    case FieldReading::Negative: refuseNegative(V, usable_.voltage); return;
    case FieldReading::TooLarge:
    case FieldReading::Number: break;
    }
    supplyVoltage = f.value;
    power = valueOr0(W->text());
    enterCurrentDriven();
    if (f.reading == FieldReading::TooLarge || supplyVoltage >= 1e6) {
        outOfRange();
        supplyVoltage = 999999;
        V->setProgramText(QStringLiteral("999,999"));
        return;
    }
    usable_.voltage = V->text();
}

void Elcal::voltageGotFocus()
{
    motorSelected = 0;
    rebuildMotorList();
    V->selectWholeText();
    enterCurrentDriven();
}

void Elcal::voltageReformat()
{
    const double v = supplyVoltage;
    V->setProgramText(v < 1 ? qs(numtext::generalText(v)) : qs(numtext::formatNumber(v, v < 100 ? "##.00" : "###,###")));
}

void Elcal::lengthChanged()
{
    const ohmfall::FieldText f = ohmfall::readField(ss(L->text()));
    switch (f.reading) {
    case FieldReading::Unusable: return;
    case FieldReading::Negative:
        outOfRange();
        L->setProgramText(usable_.length);
        lengthGotFocus();
        return;
    case FieldReading::TooLarge:
    case FieldReading::Number: break;
    }
    if (f.reading == FieldReading::TooLarge || f.value >= 10000) {
        outOfRange();
        L->setProgramText(QStringLiteral("9999"));
        lengthGotFocus();
        return;
    }
    usable_.length = L->text();
}

void Elcal::lengthGotFocus()
{
    selectForFocus(L);
    setStatus(arrowsHelp, std::nullopt);
}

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
    enterCurrentDriven();
    finishStep(A, ohmfall::stepCurrentDown(current, ss(A->text())));
}

void Elcal::stepCurrentUp()
{
    enterCurrentDriven();
    finishStep(A, ohmfall::stepCurrentUp(current, ss(A->text())));
}

// Power steps work on the text of W; a text that is not a number is left.
void Elcal::stepPower(std::optional<ohmfall::Step> (*ladder)(std::string_view))
{
    const auto step = ladder(ss(W->text()));
    if (!step)
        return;
    power = numtext::textToNumber(ss(W->text()));
    finishStep(W, *step);
}

void Elcal::stepPowerDown() { stepPower(&ohmfall::stepPowerDown); }
void Elcal::stepPowerUp() { stepPower(&ohmfall::stepPowerUp); }

void Elcal::stepVoltageDown()
{
    finishStep(V, ohmfall::stepVoltageDown(supplyVoltage, ss(V->text()), TPh->isChecked()));
}

void Elcal::stepVoltageUp()
{
    finishStep(V, ohmfall::stepVoltageUp(supplyVoltage, ss(V->text()), TPh->isChecked()));
}

// The length text is first replaced by its leading number.
void Elcal::stepLength(ohmfall::Step (*ladder)(double))
{
    const double length = numtext::leadingNumber(ss(L->text()));
    L->setProgramText(qs(numtext::generalText(length)));
    finishStep(L, ladder(length));
}

void Elcal::stepLengthDown() { stepLength(&ohmfall::stepLengthDown); }
void Elcal::stepLengthUp() { stepLength(&ohmfall::stepLengthUp); }
