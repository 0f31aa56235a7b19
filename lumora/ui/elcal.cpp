// State and event wiring of the main window.
#include "elcal.h"

#include "helpwindows.h"
#include "aboutbox.h"
#include "events.h"
#include "dialogplacement.h"
#include "numbertext.h"
#include "pastedriver.h"
#include "qtext.h"
#include "report.h"
#include "spinbutton.h"
#include "stepping.h"
#include "textbox.h"
#include "widgets3d.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using lumora::Box;
using lumora::Direction;

namespace {


BoxIcon boxIcon(lumora::Icon icon)
{
    switch (icon) {
    case lumora::Icon::None: return BoxIcon::None;
    case lumora::Icon::Information: return BoxIcon::Information;
    case lumora::Icon::Exclamation: return BoxIcon::Exclamation;
    case lumora::Icon::Stop: return BoxIcon::Stop;
    }
    return BoxIcon::None;
}

void setTimer(QTimer* timer, bool enabled)
{
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}

}  // namespace

Elcal::Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent)
    : QMainWindow(parent), gate_(dialogs, this)
{
    buildLayout();
    paste_ = std::make_unique<PasteDriver>(lumora::pasteSettings(), gate_, notepad,
                                           PastePanel{RmNmLabel, RmName, Prompt, CmdPrint}, this);
    for (Box b : lumora::kAllBoxes)
        values_[index(b)] = lumora::checkBoxChange(b, ss(box(b)->text())).value;
    connectHandlers();
    placeOnScreen(this, 2);
    syncTimers();
    connectHelp();
}

Elcal::~Elcal() = default;


void Elcal::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &Elcal::recalcFixturesFromLevel);
    connect(Timer2, &QTimer::timeout, this, &Elcal::recalcLevelFromFixtures);
    connect(Timer3, &QTimer::timeout, this, &Elcal::resumeRecalc);
    connect(Timer4, &QTimer::timeout, this, &Elcal::focusAfterMenuPick);

    for (Box b : lumora::kAllBoxes) {
        TextBox* tb = box(b);
        const auto direction = lumora::directionForBox(b);
        connect(tb, &QLineEdit::textChanged, this, [this, b] { boxChanged(b); });
        connect(tb, &TextBox::gotFocus, this, [this, b] { selectBoxText(b); });
        tb->keyDownHandler = [this, b, direction](QKeyEvent* event) {
            if (direction)
                selectDirection(*direction);
            if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
                stepInput(b, event->key() == Qt::Key_Up);
                return true;
            }
            return false;
        };
        if (direction)
            connect(tb, &TextBox::mousePressed, this, [this, d = *direction] { selectDirection(d); });
        connect(spin(b), &SpinButton::spinUp, this, [this, b] { stepInput(b, true); });
        connect(spin(b), &SpinButton::spinDown, this, [this, b] { stepInput(b, false); });
    }
    connect(Imperial, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseLengthSystem(lumora::LengthSystem::Imperial);
    });
    connect(Metric, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseLengthSystem(lumora::LengthSystem::Metric);
    });
    Imperial->installEventFilter(this);
    Metric->installEventFilter(this);
    connect(LU, &QPushButton::clicked, this, &Elcal::toggleLevelUnit);
    connect(CmdPrint, &QPushButton::clicked, this, &Elcal::pasteRoomReport);
    // Focus marks: the caption drawn in 3-D text style while focused.
    const std::pair<QWidget*, QWidget*> marks[] = {{CmdPrint, CmdPrint}, {Prompt, RmNmLabel}, {Imperial, Imperial},
                                                   {Metric, Metric},     {LU, LU}};
    for (const auto& mark : marks) {
        QWidget* const marked = mark.second;
        const int style = mark.first == LU ? 2 : 1;
        events::onFocusChange(
            mark.first, [marked, style] { marked->setProperty("textStyle", style); },
            [marked] { marked->setProperty("textStyle", 0); });
    }
}

bool Elcal::eventFilter(QObject* watched, QEvent* event)
{
    // Every arrow key chooses the other length system and moves the focus
    // there, once per key press (the buttons' own arrow handling would move
    // only towards a neighbour that lies in the key's direction).
    if ((watched == Imperial || watched == Metric) && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            QRadioButton* other = watched == Imperial ? Metric : Imperial;
            other->setChecked(true);
            other->setFocus(Qt::TabFocusReason);
            return true;
        }
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Elcal::message(const lumora::Message& m) { gate_.message(qs(m.text), qs(m.title), boxIcon(m.icon)); }

void Elcal::syncTimers()
{
    setTimer(Timer1, timers.timer1);
    setTimer(Timer2, timers.timer2);
    setTimer(Timer3, timers.timer3);
}

void Elcal::selectDirection(Direction direction)
{
    timers.select(direction);
    syncTimers();
}

void Elcal::write(Box b, const std::string& text) { box(b)->setProgramText(qs(text)); }

void Elcal::boxChanged(Box b)
{
    const lumora::ChangeOutcome o = lumora::checkBoxChange(b, ss(box(b)->text()));
    if (o.message)
        message(*o.message);
    values_[index(b)] = o.value;
    if (o.writeText)
        write(b, *o.writeText);
    if (o.selectText)
        selectBoxText(b);
    switch (o.followUp) {
    case lumora::FollowUp::None: break;
    case lumora::FollowUp::CavityHeightChange: boxChanged(Box::RCH); break;
    case lumora::FollowUp::RecalcRoomCavity: recalcRoomCavity(); break;
    case lumora::FollowUp::LampDepreciationChange: boxChanged(Box::LLD); break;
    case lumora::FollowUp::RecalcLightLossFactor: {
        const lumora::LightLossResult r =
            lumora::recalcLightLossFactor(value(Box::LLD), ss(box(Box::LDD)->text()));
        values_[index(Box::LDD)] = r.dirtDepreciation;
        lightLossFactor = r.lightLossFactor;
        LLF->setText(qs(r.text));
        break;
    }
    }
}

void Elcal::selectBoxText(Box b)
{
    const lumora::Selection s = lumora::boxSelection(b, ss(box(b)->text()));
    box(b)->selectRange(s.start, s.length);
}

void Elcal::recalcRoomCavity()
{
    const lumora::RoomCavityResult r =
        lumora::recalcRoomCavity(ss(box(Box::RL)->text()), ss(box(Box::RW)->text()), ss(box(Box::RCH)->text()));
    values_[index(Box::RL)] = r.roomLength;
    values_[index(Box::RW)] = r.roomWidth;
    values_[index(Box::RCH)] = r.cavityHeight;
    roomArea = r.roomArea;
    RA->setText(qs(r.areaText));
    if (r.message) {
        message(*r.message);
        values_[index(Box::RCH)] = r.roomArea;
        write(Box::RCH, *r.heightText);
        selectBoxText(Box::RCH);
        return;
    }
    if (r.ratioText) {
        cavityRatio = *r.cavityRatio;
        RCR->setText(qs(*r.ratioText));
    }
}

void Elcal::tick(Direction direction)
{
    if (gate_.boxOpen())
        return;
    lumora::TickInputs in;
    in.lampLumens = ss(box(Box::LL)->text());
    in.lampsPerFixture = ss(box(Box::NOL)->text());
    in.utilization = ss(box(Box::COU)->text());
    in.lightLossFactor = ss(LLF->text());
    in.roomArea = ss(RA->text());
    in.lightingLevel = ss(box(Box::LLV)->text());
    in.fixtureCount = ss(box(Box::NOF)->text());
    in.cavityHeight = ss(box(Box::RCH)->text());
    in.levelUnit = levelUnit;
    in.lengthSystem = lengthSystem;
    const lumora::TickResult r = lumora::recalc(direction, in);

    const Box output = direction == Direction::FixturesFromLevel ? Box::NOF : Box::LLV;
    if (r.outputText) {
        values_[index(output)] = r.outputValue;
        write(output, *r.outputText);
    }
    if (r.rewriteTime) {
        const std::time_t now = QDateTime::currentSecsSinceEpoch();
        std::tm local{};
        localtime_r(&now, &local);
        LabelTime->setText(qs(lumora::tickTimeText(direction, local)));
    }
    if (r.spacingText) {
        if (r.fixtureSpacing)
            fixtureSpacing = *r.fixtureSpacing;
        if (r.uniformityRatio)
            uniformityRatio = *r.uniformityRatio;
        FS->setText(qs(*r.spacingText));
        Uniformity->setText(qs(*r.uniformityText));
    }
    switch (r.flow) {
    case lumora::Flow::None: break;
    case lumora::Flow::DataError:
        message(lumora::dataErrorMessage());
        timers.suspend(direction);
        syncTimers();
        break;
    case lumora::Flow::OutOfRange:
        timers.afterOutOfRange(direction);
        syncTimers();
        message(lumora::outOfRangeMessage());
        for (const lumora::BoxText& reset : lumora::kOutOfRangeReset)
            write(reset.box, std::string(reset.text));
        RA->setText(qs(lumora::kOutOfRangeResetArea));
        roomArea = lumora::readBoxText(ss(RA->text())).value;
        break;
    }
}

void Elcal::resumeRecalc()
{
    if (gate_.boxOpen())
        return;
    timers.resumeRecalc();
    syncTimers();
}

void Elcal::focusAfterMenuPick()
{
    if (gate_.boxOpen())
        return;
    if (const auto target = lumora::focusAfterMenuPick(menuFocusTarget)) {
        box(*target)->setFocus();
        selectBoxText(*target);
    }
    Timer4->stop();
}

void Elcal::stepInput(Box b, bool up)
{
    if (const auto direction = lumora::directionForBox(b))
        selectDirection(*direction);
    write(b, lumora::stepBoxText(b, up ? lumora::StepDirection::Up : lumora::StepDirection::Down,
                                 ss(box(b)->text())));
    box(b)->setFocus();
    selectBoxText(b);
}

void Elcal::chooseLengthSystem(lumora::LengthSystem chosen)
{
    if (!lumora::lengthSystemChangeConverts(lengthSystem, chosen))
        return;
    lengthSystem = chosen;
    const lumora::LengthCaptions captions = lumora::lengthCaptions(chosen);
    for (QLabel* unit : Unit)
        unit->setText(qs(captions.length));
    Area->setText(qs(captions.area));
    for (Box b : {Box::RL, Box::RW, Box::RCH}) {
        const lumora::BoxValue c = lumora::convertLength(value(b), chosen);
        values_[index(b)] = c.value;
        write(b, c.text);
    }
}

void Elcal::toggleLevelUnit()
{
    const lumora::LevelUnitToggle t = lumora::toggleLevelUnit(levelUnit, ss(box(Box::LLV)->text()));
    levelUnit = t.unit;
    levelUnitFactor = t.levelUnitFactor;
    LU->setText(qs(lumora::levelUnitCaption(t.unit)));
    values_[index(Box::LLV)] = t.level.value;
    write(Box::LLV, t.level.text);
    box(Box::LLV)->setFocus();
}

void Elcal::applyMenuEffect(const lumora::MenuEffect& e)
{
    if (e.focusTarget)
        menuFocusTarget = *e.focusTarget;
    if (e.selectFixturesFromLevel)
        selectDirection(Direction::FixturesFromLevel);
    if (e.stopFocusTimer)
        Timer4->stop();
    if (e.lampLumens) {
        values_[index(Box::LL)] = e.lampLumens->value;
        write(Box::LL, e.lampLumens->text);
    }
    if (e.lampLumenDepreciation) {
        values_[index(Box::LLD)] = e.lampLumenDepreciation->value;
        write(Box::LLD, e.lampLumenDepreciation->text);
    }
    if (e.lightingLevel) {
        values_[index(Box::LLV)] = e.lightingLevel->value;
        write(Box::LLV, e.lightingLevel->text);
    }
    if (e.message)
        message(*e.message);
    if (e.startFocusTimer)
        Timer4->start();
    if (e.command == lumora::MenuCommand::ShowAbout)
        showAbout();
    if (e.command == lumora::MenuCommand::Exit)
        close();  // the last main window closed ends the program
    if (e.command == lumora::MenuCommand::ShowReadMe)
        showReadMe(this);
    if (e.command == lumora::MenuCommand::ShowHowTo)
        showHowTo(this);
}

QString Elcal::reportText() const
{
    lumora::RoomReportInputs in;
    in.roomLength = ss(box(Box::RL)->text());
    in.roomWidth = ss(box(Box::RW)->text());
    in.cavityHeight = ss(box(Box::RCH)->text());
    in.lengthUnit = ss(Unit[1]->text());
    in.area = ss(RA->text());
    in.areaUnit = ss(Area->text());
    in.cavityRatio = ss(RCR->text());
    in.utilization = ss(box(Box::COU)->text());
    in.lampDepreciation = ss(box(Box::LLD)->text());
    in.dirtDepreciation = ss(box(Box::LDD)->text());
    in.lampLumens = ss(box(Box::LL)->text());
    in.lampsPerFixture = ss(box(Box::NOL)->text());
    in.fixtures = ss(box(Box::NOF)->text());
    in.level = ss(box(Box::LLV)->text());
    in.levelUnit = ss(LU->text());
    return QString::fromStdString(lumora::roomReport(in));
}

void Elcal::pasteRoomReport() { paste_->paste(reportText()); }

void Elcal::showAbout()
{
    AboutInfo info;
    info.productName = productName;
    info.version = productVersion;
    info.offsetTwips = 240;
    info.readMe = [](QWidget* about) {
        ReadMeWindow readMe(about);
        readMe.exec();
    };
    info.showStatus = [this](const QString& text) { Stat->setText(text); };
    showAboutBox(info, this);
}
