/*
 * Turns events from the lighting window, such as edits, keys, menu picks and timer ticks, into
 * calls of calculation functions, and puts their results back through view_. The boxes and
 * captions hold the text shown, var() the number stored for a box; where a handler sets both, the
 * number goes first. Writing a box can bring boxChanged back before the write returns, so handlers
 * nest. A tick opens a pending photometric file, lets the COU box follow it and then recalculates
 * one direction from the shown text, which makes the RA, LLF and RCR captions inputs as well as
 * output. Changes to timers_ take effect through publishTimers.
 */
#include "lumora/core/driver.h"

#include <exception>
#include <utility>

#include "lumora/core/report.h"

namespace lumora {

// localtime_r fills the caller's own struct, not the static buffer that localtime shares between
// callers.
std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Start texts go through the same check as typed ones, but only the number is kept. Nothing is
// sent to the view until start().
Driver::Driver(View& view, Clock clock) : view_(view), clock_(std::move(clock))
{
    for (Box b : kAllBoxes)
        var(b) = checkBoxChange(b, startText(b)).value;
}

void Driver::start() { publishTimers(); }

// Order matters: the number is stored before a corrected text is written, and the selection is
// made on the text as it then stands.
void Driver::boxChanged(Box box)
{
    // Any change of COU other than followFile's own write takes the CU away from the file.
    if (box == Box::COU && file_ && !writingFileCu_)
        endFile();
    const ChangeOutcome o = checkBoxChange(box, view_.inputText(box));
    if (o.message)
        view_.showMessage(*o.message);
    var(box) = o.value;
    if (o.writeText)
        view_.writeInput(box, *o.writeText);
    if (o.selectText)
        selectBoxText(box);
    // A follow-up treats this edit as a change of another box too, with that box's own check.
    // checkBoxChange must not answer RCH with CavityHeightChange or LLD with
    // LampDepreciationChange, or this would call itself without end.
    switch (o.followUp) {
    case FollowUp::None: break;
    case FollowUp::CavityHeightChange: boxChanged(Box::RCH); break;
    case FollowUp::RecalcRoomCavity: recalcRoomCavity(); break;
    case FollowUp::LampDepreciationChange: boxChanged(Box::LLD); break;
    case FollowUp::RecalcLightLossFactor: {
        // LLD comes from its stored number, LDD from its text. The caption written here is where
        // recalcTick reads the factor.
        const LightLossResult r = recalcLightLossFactor(value(Box::LLD), view_.inputText(Box::LDD));
        var(Box::LDD) = r.dirtDepreciation;
        view_.setCaption(Caption::LLF, r.text);
        break;
    }
    }
}

void Driver::selectBoxText(Box box) { view_.selectInput(box, boxSelection(box, view_.inputText(box))); }

void Driver::recalcRoomCavity()
{
    // The lumora:: is needed, as the bare name would find this member function, which takes no
    // arguments. All three sizes are read from the boxes, not from var().
    const RoomCavityResult r = lumora::recalcRoomCavity(
        view_.inputText(Box::RL), view_.inputText(Box::RW), view_.inputText(Box::RCH));
    var(Box::RL) = r.roomLength;
    var(Box::RW) = r.roomWidth;
    var(Box::RCH) = r.cavityHeight;
    view_.setCaption(Caption::RA, r.areaText);
    // A result with a message must carry heightText too. This path returns without setting the
    // ratio caption.
    if (r.message) {
        view_.showMessage(*r.message);
        var(Box::RCH) = r.roomArea;
        view_.writeInput(Box::RCH, *r.heightText);
        selectBoxText(Box::RCH);
        return;
    }
    if (r.ratioText)
        view_.setCaption(Caption::RCR, *r.ratioText);
}

// Any key in a box that has a direction selects it, even one that is not handled further. True
// tells the caller that the key was used up as a step.
bool Driver::keyDown(Box box, BoxKey key)
{
    if (const auto direction = directionForBox(box))
        selectDirection(*direction);
    if (key == BoxKey::Other)
        return false;
    step(box, key == BoxKey::Up ? StepDirection::Up : StepDirection::Down);
    return true;
}

void Driver::boxClicked(Box box)
{
    if (const auto direction = directionForBox(box))
        selectDirection(*direction);
}

// The new number is not stored here; that is left to the box's change handling. The text is
// written before the selection, which is worked out from it.
void Driver::step(Box box, StepDirection direction)
{
    if (const auto d = directionForBox(box))
        selectDirection(*d);
    view_.writeInput(box, stepBoxText(box, direction, view_.inputText(box)));
    view_.focusInput(box);
    selectBoxText(box);
}

void Driver::selectDirection(Direction direction)
{
    selectTick(timers_, direction);
    publishTimers();
}

// Returns nothing when runTick holds the tick back, since result is set only inside the callback.
std::optional<TickResult> Driver::tick(Direction direction)
{
    std::optional<TickResult> result;
    std::string warning;
    calc::runTick(view_, [&] {
        // The file's lamps and CU must be in their boxes before recalcTick reads them, so a new
        // file counts in the very tick that opens it.
        warning = openPendingFile();
        followFile();
        result = recalcTick(direction);
    });
    // Comes after the recalculation, which may have rewritten the time caption that this text
    // starts with.
    if (statusFollowsTime_)
        view_.setCaption(Caption::Stat, timeStatus());
    // Over the window that shows what the broken file gives.
    if (!warning.empty())
        view_.showMessage({warning, std::string(kAppTitle), Icon::Exclamation});
    return result;
}

TickResult Driver::recalcTick(Direction direction)
{
    TickInputs in;
    in.lampLumens = view_.inputText(Box::LL);
    in.lampsPerFixture = view_.inputText(Box::NOL);
    in.utilization = view_.inputText(Box::COU);
    in.lightLossFactor = view_.caption(Caption::LLF);
    in.roomArea = view_.caption(Caption::RA);
    in.lightingLevel = view_.inputText(Box::LLV);
    in.fixtureCount = view_.inputText(Box::NOF);
    in.cavityHeight = view_.inputText(Box::RCH);
    in.levelUnit = levelUnit_;
    in.lengthSystem = lengthSystem_;
    const TickResult r = recalc(direction, in);

    // The output box is also among the inputs, so its present text is read before it is replaced.
    const Box output = direction == Direction::FixturesFromLevel ? Box::NOF : Box::LLV;
    if (r.outputText) {
        var(output) = r.outputValue;
        view_.writeInput(output, *r.outputText);
    }
    if (r.rewriteTime)
        view_.setCaption(Caption::LabelTime, tickTimeText(direction, clock_()));
    // The two texts come as a pair: uniformityText must be set whenever spacingText is.
    if (r.spacingText) {
        view_.setCaption(Caption::FS, *r.spacingText);
        view_.setCaption(Caption::Uniformity, *r.uniformityText);
    }
    switch (r.flow) {
    case Flow::None: break;
    case Flow::DataError:
        view_.showMessage(dataErrorMessage());
        // Only this direction is suspended; resumeRecalc is the way back.
        suspendTick(timers_, direction);
        publishTimers();
        break;
    case Flow::OutOfRange:
        // The timers are changed and published before the message, so the view already has the new
        // state while it is shown.
        tickAfterOutOfRange(timers_, direction);
        publishTimers();
        view_.showMessage(outOfRangeMessage());
        for (const BoxText& reset : kOutOfRangeReset)
            view_.writeInput(reset.box, std::string(reset.text));
        // Set after the boxes, because handling their changes can write the area caption too.
        view_.setCaption(Caption::RA, std::string(kOutOfRangeResetArea));
        // The lamps are reset to the file's, whose CU stays in use.
        if (file_)
            writeFileLamps();
        break;
    }
    return r;
}

void Driver::resumeRecalc()
{
    calc::runTick(view_, [this] {  // held back, Timer3 fires again
        resumeTicks(timers_);
        publishTimers();
    });
}

void Driver::focusAfterMenuPick()
{
    calc::runTick(view_, [this] {  // held back, Timer4 fires again once the box is closed
        if (const auto target = lumora::focusAfterMenuPick(menuFocusTarget_)) {
            view_.focusInput(*target);
            selectBoxText(*target);
        }
        view_.stopFocusTimer();
    });
}

void Driver::chooseLengthSystem(LengthSystem chosen)
{
    // Without this, picking the same system twice would convert twice: 10 ft would become about
    // 3.05 m and then about 0.93.
    if (!lengthSystemChangeConverts(lengthSystem_, chosen))
        return;
    // Set before the boxes are written, so that whatever their change handling runs already sees
    // the new system.
    lengthSystem_ = chosen;
    const LengthCaptions captions = lengthCaptions(chosen);
    view_.setCaption(Caption::Unit, std::string(captions.length));
    view_.setCaption(Caption::Area, std::string(captions.area));
    // Each write's handling runs before the next length is read.
    for (Box b : {Box::RL, Box::RW, Box::RCH}) {
        const BoxValue c = convertLength(value(b), chosen);
        var(b) = c.value;
        view_.writeInput(b, c.text);
    }
}

void Driver::toggleLevelUnit()
{
    const LevelUnitToggle t = lumora::toggleLevelUnit(levelUnit_, view_.inputText(Box::LLV));
    levelUnit_ = t.unit;
    view_.setCaption(Caption::LU, std::string(levelUnitCaption(t.unit)));
    var(Box::LLV) = t.level.value;
    view_.writeInput(Box::LLV, t.level.text);
    view_.focusInput(Box::LLV);
}

// The unit in use is passed along because an entry's effect can set the lighting level.
void Driver::menu(const MenuEntry& entry) { applyMenuEffect(menuEffect(entry, levelUnit_)); }

// The focus timer is stopped before the boxes are written and started only after the message. The
// command runs last, as it may be the one that ends the program.
void Driver::applyMenuEffect(const MenuEffect& e)
{
    // An entry without a target leaves the earlier one in place.
    if (e.focusTarget)
        menuFocusTarget_ = *e.focusTarget;
    if (e.selectFixturesFromLevel)
        selectDirection(Direction::FixturesFromLevel);
    if (e.stopFocusTimer)
        view_.stopFocusTimer();
    if (e.lampLumens) {
        var(Box::LL) = e.lampLumens->value;
        view_.writeInput(Box::LL, e.lampLumens->text);
    }
    if (e.lampLumenDepreciation) {
        var(Box::LLD) = e.lampLumenDepreciation->value;
        view_.writeInput(Box::LLD, e.lampLumenDepreciation->text);
    }
    if (e.lightingLevel) {
        var(Box::LLV) = e.lightingLevel->value;
        view_.writeInput(Box::LLV, e.lightingLevel->text);
    }
    if (e.message)
        view_.showMessage(*e.message);
    if (e.startFocusTimer)
        view_.startFocusTimer();
    if (e.command != MenuCommand::None)
        view_.runCommand(e.command);
}

void Driver::showStatus(const std::string& text)
{
    // Otherwise the next tick would write the time over this text.
    statusFollowsTime_ = false;
    view_.setCaption(Caption::Stat, text);
}

void Driver::statusHelp(const StatusHelp& help)
{
    switch (help.shows) {
    case HelpShows::Text:
        // While the CU follows a file, its help names the file instead.
        if (file_ && help.control == kUtilizationFrame)
            showStatus(fileUtilizationHelp(file_->file, file_->cu));
        else
            showStatus(std::string(help.text));
        break;
    case HelpShows::TimeText:
        statusFollowsTime_ = true;
        view_.setCaption(Caption::Stat, timeStatus());
        break;
    case HelpShows::LevelUnitText:
        showStatus(std::string(levelUnitHelp(help.trigger, view_.caption(Caption::LU))));
        break;
    }
}

void Driver::click(const ClickHelp& clicked)
{
    switch (clicked.action) {
    case ClickAction::EndProgram: view_.runCommand(MenuCommand::Exit); break;
    case ClickAction::Explain: view_.showMessage(explanationMessage(clicked.explanation)); break;
    }
}

// Built from the texts on show, not the stored numbers, so the report agrees with the window. The
// file is named only while one is in use.
std::string Driver::reportText() const
{
    RoomReportInputs in;
    in.roomLength = view_.inputText(Box::RL);
    in.roomWidth = view_.inputText(Box::RW);
    in.cavityHeight = view_.inputText(Box::RCH);
    in.lengthUnit = view_.caption(Caption::Unit);
    in.area = view_.caption(Caption::RA);
    in.areaUnit = view_.caption(Caption::Area);
    in.cavityRatio = view_.caption(Caption::RCR);
    in.utilization = view_.inputText(Box::COU);
    in.lampDepreciation = view_.inputText(Box::LLD);
    in.dirtDepreciation = view_.inputText(Box::LDD);
    in.lampLumens = view_.inputText(Box::LL);
    in.lampsPerFixture = view_.inputText(Box::NOL);
    in.fixtures = view_.inputText(Box::NOF);
    in.level = view_.inputText(Box::LLV);
    in.levelUnit = view_.caption(Caption::LU);
    if (file_)
        in.photometricFile = fileInUseText(file_->file, file_->cu);
    return roomReport(in);
}

std::string Driver::timeStatus() const
{
    std::string text = view_.caption(Caption::LabelTime);
    if (file_)
        text += "   Photometric file: " + fileInUseText(file_->file, file_->cu);
    return text;
}

// Only notes the path; the next tick reads the file. A second call before that replaces the first,
// and the folder is remembered even if the file is then refused.
void Driver::openPhotometryFile(const std::string& path)
{
    pendingFile_ = path;
    photometryFolder_ = photometry::folderOf(path);
}

// Read errors are shown at once and leave the file in use as it was. A warning about a file that
// was accepted is returned, for tick to show after recalculating.
std::string Driver::openPendingFile()
{
    if (!pendingFile_)
        return {};
    // The request is cleared before reading, so a file that fails is tried once and not again on
    // each tick.
    const std::string path = std::move(*pendingFile_);
    pendingFile_.reset();
    LuminaireFile file;
    try {
        file = luminaireFile(path, photometry::readPhotometryFile(path));
    } catch (const photometry::ReadError& e) {
        view_.showMessage({e.what(), std::string(kAppTitle), Icon::Exclamation});
        return {};
    } catch (const std::exception& e) {
        // The path is put in front here, while a ReadError's own text is shown as it is.
        view_.showMessage({path + ": " + e.what(), std::string(kAppTitle), Icon::Exclamation});
        return {};
    }
    // Must come before the next line, which moves file away. The CU starts empty there and
    // followFile fills it in the same tick.
    const std::string warning = brokenFileWarning(path, file);
    file_ = FileInUse{std::move(file), {}};
    writeFileLamps();
    // The status line names the file from now on.
    statusFollowsTime_ = true;
    return warning;
}

void Driver::writeFileLamps()
{
    // Needs a file in use. The lamps are copied, so the second write does not depend on what
    // handling the first one did to file_.
    const FileLamps lamps = file_->file.lamps;
    var(Box::LL) = lamps.lampLumens.value;
    view_.writeInput(Box::LL, lamps.lampLumens.text);
    var(Box::NOL) = lamps.lampsPerFixture.value;
    view_.writeInput(Box::NOL, lamps.lampsPerFixture.text);
}

void Driver::followFile()
{
    if (!file_)
        return;
    // Worked out anew on each tick, so the CU follows the room as the cavity ratio caption
    // changes.
    file_->cu = fileUtilization(file_->file.zonal, view_.caption(Caption::RCR));
    const BoxValue& cu = file_->cu.cu;
    // An unchanged text is not written again, which leaves the box alone on most ticks.
    if (view_.inputText(Box::COU) == cu.text)
        return;
    var(Box::COU) = cu.value;
    // Without the flag, boxChanged would take this write for the user's and call endFile,
    // destroying the object cu refers to. It works because the change is handled before writeInput
    // returns.
    writingFileCu_ = true;
    view_.writeInput(Box::COU, cu.text);
    writingFileCu_ = false;
}

void Driver::endFile()
{
    file_.reset();
    // Takes the file's name off the status line now instead of at the next tick.
    if (statusFollowsTime_)
        view_.setCaption(Caption::Stat, timeStatus());
}

}  // namespace lumora
