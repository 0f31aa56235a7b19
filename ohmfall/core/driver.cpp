#include "ohmfall/core/driver.h"

#include <utility>

#include "common/core/numbertext.h"
#include "ohmfall/core/captions.h"
#include "ohmfall/core/report.h"
#include "ohmfall/core/tables.h"

namespace ohmfall {

// A and L keep the leading "0." of a value between 0 and 1 for overtyping
// its decimals.
FieldSelection focusSelection(Field field, std::string_view text)
{
    if (field != Field::Current && field != Field::Length)
        return FieldSelection::WholeText;
    const double value = numtext::textToNumber(text);
    return value > 0 && value < 1 ? FieldSelection::Decimals : FieldSelection::WholeText;
}

void Driver::start()
{
    view_.showWireSizes(state_.material, state_.wireSizeIndex);
    showOptions();
    keep(state_);
}

void Driver::showOptions()
{
    view_.showOptions(state_);
    view_.setCaption(Caption::PowerUnit, powerUnit(state_));
}

void Driver::keep(FeederState state)
{
    state_ = std::move(state);
    view_.timersChanged(state_.timers);
    view_.stateChanged(state_);
}

void Driver::showStatus(std::string_view text, StatusColour colour)
{
    if (colour != StatusColour::Unchanged)
        view_.setStatusColour(colour);
    view_.setCaption(Caption::Status, text);
}

void Driver::outOfRange(std::string_view text) { view_.showMessage(msg::outOfRange(text)); }

// ---------------------------------------------------------------------------
// Options and lists

void Driver::chooseMaterial(Material material)
{
    const MaterialChoice c = ohmfall::chooseMaterial(state_, material);
    keep(c.state);
    if (c.changed)
        view_.showWireSizes(state_.material, state_.wireSizeIndex);
}

void Driver::chooseConduit(Conduit conduit) { keep(ohmfall::chooseConduit(state_, conduit)); }

void Driver::chooseRating(Rating rating) { keep(ohmfall::chooseRating(state_, rating)); }

void Driver::chooseInsulation(Insulation insulation) { keep(ohmfall::chooseInsulation(state_, insulation)); }

void Driver::choosePowerFactor(PowerFactor powerFactor)
{
    if (state_.powerFactorChoice == powerFactor)
        return;  // shown already: a motor pick selected it
    const PowerFactorChoice c = ohmfall::choosePowerFactor(state_, powerFactor);
    keep(c.state);
    if (c.rebuildMotorList)
        view_.showMotors(state_.tickedOrStartSystem());
    view_.setCaption(Caption::PowerUnit, powerUnit(state_));
}

void Driver::chooseSystem(System system)
{
    const SystemChoice c = ohmfall::chooseSystem(state_, system);
    keep(c.state);
    view_.showMotors(state_.tickedOrStartSystem());
    view_.writeInput(Field::Voltage, c.voltageText);
    view_.setCaption(Caption::VoltageFrame, voltageCaption(state_));
}

void Driver::chooseRuns(int runs)
{
    const RunsChoice c = ohmfall::chooseRuns(state_, runs);
    keep(c.state);
    if (c.clearStatus)
        showStatus(" ", StatusColour::WindowText);
    if (c.showNote) {
        showStatus(kRunsNote, StatusColour::Red);
        view_.showMessage(maxAmpacityExplanation(state_.code));
    }
}

void Driver::toggleCode()
{
    keep(ohmfall::toggleCode(state_));
    view_.setCaption(Caption::Code, codeCaption(state_));
}

void Driver::toggleLengthUnit()
{
    view_.writeInput(Field::Length, leadingNumberText(view_.inputText(Field::Length)));
    const LengthToggle t = ohmfall::toggleLengthUnit(state_, view_.inputText(Field::Length));
    keep(t.state);
    view_.setCaption(Caption::LengthUnit, lengthUnitCaption(state_));
    view_.writeInput(Field::Length, t.lengthText);
    view_.focusInput(Field::Length);
}

void Driver::chooseWireSize(int entry)
{
    if (entry >= 0)
        keep(ohmfall::chooseWireSize(state_, entry));
}

void Driver::stepWireSizeLarger()
{
    keep(ohmfall::stepWireSizeLarger(state_));
    view_.selectWireSize(state_.wireSizeIndex);
}

void Driver::stepWireSizeSmaller()
{
    keep(ohmfall::stepWireSizeSmaller(state_));
    view_.selectWireSize(state_.wireSizeIndex);
}

void Driver::selectMotor(int entry, std::string_view listText)
{
    const MotorPick p = ohmfall::selectMotor(state_, entry, listText);
    if (p.advice)
        view_.showMessage(*p.advice);  // the pick goes on when it is closed
    keep(p.state);
    showOptions();
    if (p.currentText)
        view_.writeInput(Field::Current, *p.currentText);
}

// ---------------------------------------------------------------------------
// Fields

void Driver::fieldChanged(Field field)
{
    const FieldChange c =
        ohmfall::fieldChanged(state_, field, view_.inputText(field), view_.inputText(Field::Power));
    keep(c.state);
    if (c.outOfRange)
        outOfRange();
    if (c.fieldText)
        view_.writeInput(field, *c.fieldText);
    if (c.powerText)
        view_.writeInput(Field::Power, *c.powerText);
    switch (c.then) {
    case FieldChange::Then::Nothing: break;
    case FieldChange::Then::SelectWholeText: view_.selectInput(field, FieldSelection::WholeText); break;
    case FieldChange::Then::FocusHandling: fieldFocused(field); break;
    }
}

void Driver::fieldFocused(Field field)
{
    const FieldFocus focus = ohmfall::fieldFocused(state_, field);
    keep(focus.state);
    if (focus.rebuildMotorList)
        view_.showMotors(state_.tickedOrStartSystem());
    view_.selectInput(field, focusSelection(field, view_.inputText(field)));
    if (field == Field::Length)
        view_.setCaption(Caption::Status, kArrowsHelp);
}

void Driver::fieldLeft(Field field)
{
    if (field == Field::Power) {
        const PowerReformat r = powerReformat(state_, view_.inputText(Field::Power));
        keep(r.state);
        if (r.powerText)
            view_.writeInput(Field::Power, *r.powerText);
    } else if (field == Field::Voltage) {
        view_.writeInput(Field::Voltage, voltageReformat(state_));
    }
}

void Driver::finishStep(Field field, const Step& step)
{
    if (step.outOfRange)
        outOfRange();
    view_.writeInput(field, step.text);
    view_.focusInput(field);
    view_.selectInput(field, FieldSelection::WholeText);
}

void Driver::step(Field field, StepDirection direction)
{
    const bool up = direction == StepDirection::Up;
    const std::string text = view_.inputText(field);
    switch (field) {
    case Field::Current:
        keep(enterCurrentDriven(state_));
        finishStep(field, up ? stepCurrentUp(state_.current, text) : stepCurrentDown(state_.current, text));
        break;
    case Field::Power:
        // A text that is not a number is left.
        if (const auto s = up ? stepPowerUp(text) : stepPowerDown(text)) {
            keep(takePowerText(state_, text));
            finishStep(field, *s);
        }
        break;
    case Field::Voltage: {
        const bool threePhase = state_.system == System::ThreePhase;
        finishStep(field, up ? stepVoltageUp(state_.supplyVoltage, text, threePhase)
                             : stepVoltageDown(state_.supplyVoltage, text, threePhase));
        break;
    }
    case Field::Length: {
        // The length text is first replaced by its leading number.
        const double length = numtext::leadingNumber(text);
        view_.writeInput(field, numtext::generalText(length));
        finishStep(field, up ? stepLengthUp(length) : stepLengthDown(length));
        break;
    }
    }
}

// ---------------------------------------------------------------------------
// The ticks

void Driver::tick(Timer timer)
{
    calc::runTick(view_, [this, timer] {
        if (timer == Timer::Timer1)
            recalcPowerFromCurrent();
        else
            recalcCurrentFromPower();
    });
}

void Driver::recalcPowerFromCurrent()
{
    const PowerFromCurrent t = ohmfall::recalcPowerFromCurrent(state_, view_.inputText(Field::Voltage));
    keep(t.state);
    if (t.voltageUsable) {
        view_.setCaption(Caption::PowerFrame, powerFormulaCaption(state_.system));
        view_.setCaption(Caption::CurrentFrame, currentCaptionText(state_.currentCaption));
        if (t.outOfRange) {
            outOfRange();
            view_.writeInput(Field::Current, t.currentText);
            view_.writeInput(Field::Power, t.powerText);
            view_.focusInput(Field::Power);
        } else {
            view_.writeInput(Field::Power, t.powerText);
        }
    }
    runCommon();
}

void Driver::recalcCurrentFromPower()
{
    const CurrentFromPower t = ohmfall::recalcCurrentFromPower(state_, view_.inputText(Field::Voltage),
                                                               view_.inputText(Field::Power));
    keep(t.state);
    if (t.computed) {
        view_.setCaption(Caption::CurrentFrame, currentCaptionText(state_.currentCaption));
        view_.setCaption(Caption::PowerFrame, kPowerCaption);
        if (t.outOfRange) {
            outOfRange("Sorry this value is out of this calculator range");
            view_.writeInput(Field::Power, t.overflowPowerText);
            view_.writeInput(Field::Current, t.overflowCurrentText);
            view_.focusInput(Field::Current);
        }
        view_.writeInput(Field::Current, t.currentText);
    }
    runCommon();
}

// The common computation after either tick. A length text that is no number
// counts as 0 and, on a full run, is replaced by "0".
void Driver::runCommon()
{
    const std::string lengthText = view_.inputText(Field::Length);
    const bool lengthNumeric = numtext::isNumberText(lengthText);
    const CommonRun run = ohmfall::runCommon(state_, lengthNumeric ? numtext::textToNumber(lengthText) : 0);
    keep(run.state);
    if (run.rebuildMotorList)
        view_.showMotors(state_.tickedOrStartSystem());
    const FeederResult& r = run.result;
    if (r.ampacity) {
        view_.setCaption(Caption::InConduit, inConduitCaption(*r.ampacity));
        view_.setVerdict(Caption::InConduit, r.ampacity->inConduitVerdict);
        view_.setCaption(Caption::FreeAir, freeAirCaption(*r.ampacity));
        view_.setVerdict(Caption::FreeAir, r.ampacity->freeAirVerdict);
        if (!lengthNumeric)
            view_.writeInput(Field::Length, "0");
    }
    const DropTexts drop = dropTexts(r.voltageDrop, r.voltageDropPercent);
    view_.setCaption(Caption::Drop, drop.volts);
    view_.setCaption(Caption::DropPercent, drop.percent);
    const ConduitTexts conduit = conduitTexts(r, wireSize(run.state.material, r.wireSizeIndex));
    view_.setCaption(Caption::ConduitHeading, conduit.heading);
    view_.setCaption(Caption::CircuitWires, conduit.circuitWires);
    view_.setCaption(Caption::CircuitSize, conduit.circuitSize);
    view_.setCaption(Caption::OneMoreWires, conduit.oneMoreWires);
    view_.setCaption(Caption::OneMoreSize, conduit.oneMoreSize);
}

// ---------------------------------------------------------------------------
// Help and the record

void Driver::statusHelp(const StatusHelp& help)
{
    const StatusText t = help.text(state_);
    if (t.colour != StatusColour::Unchanged)
        view_.setStatusColour(t.colour);
    if (!t.keepText)
        view_.setCaption(Caption::Status, t.text);
}

void Driver::click(const ClickHelp& clicked)
{
    switch (clicked.action) {
    case ClickAction::MaxAmpacityExplanation: view_.showMessage(maxAmpacityExplanation(state_.code)); break;
    case ClickAction::SystemPictures: view_.runCommand(Command::SystemPictures); break;
    case ClickAction::EndProgram: view_.runCommand(Command::EndProgram); break;
    }
}

std::string Driver::reportText() const
{
    return feederReport(state_, {view_.inputText(Field::Voltage), view_.inputText(Field::Current),
                                 view_.inputText(Field::Power), view_.inputText(Field::Length)});
}

}  // namespace ohmfall
