// The window as the driver's view, and its events handed to the driver.
#include "lumora/ui/elcal.h"

#include "common/ui/aboutbox.h"
#include "common/window/dialogplacement.h"
#include "common/ui/events.h"
#include "lumora/ui/helpwindows.h"
#include "common/ui/pastedriver.h"
#include "lumora/core/report.h"
#include "common/ui/qtext.h"
#include "common/ui/shortcuts.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"
#include "common/ui/timers.h"
#include "common/ui/widgets3d.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace lumora {


namespace {

// The first local file among the dropped ones, empty when none.
QString droppedFile(const QMimeData* data)
{
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}

// Modifiers are not looked at, so Shift+Up counts as Up; letters, digits and Enter all become
// Other.
lumora::BoxKey boxKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: return lumora::BoxKey::Up;
    case Qt::Key_Down: return lumora::BoxKey::Down;
    default: return lumora::BoxKey::Other;
    }
}

}  // namespace

// driver_ receives this window as its view while the control pointers are still null, so no view
// method that touches a control may run before buildLayout() has returned.
Elcal::Elcal(Dialogs& dialogs, NotepadPlatform& notepad, QWidget* parent)
    : QMainWindow(parent), gate_(dialogs, this), driver_(*this)
{
    // The start texts and the check on Imperial are set in here, before connectHandlers(), so they
    // do not reach the driver as changes made by the user.
    buildLayout();
    paste_ = std::make_unique<PasteDriver>(lumora::pasteSettings(), gate_, notepad,
                                           PastePanel{RmNmLabel, RmName, Prompt, CmdPrint}, this);
    connectHandlers();
    placeOnScreen(this, 2);
    // Must follow connectHandlers(), so that whatever the driver writes into a box from here on
    // comes back to it through boxChanged().
    driver_.start();
    connectHelp();
    // Fills described_. Until then describeControls() loops over an empty list, so a level unit
    // caption set earlier describes nothing; this call catches up with the caption LU has by now.
    connectAccessibility();
}

// Defaulted here and not in the header, where PasteDriver is only forward declared: unique_ptr
// needs the complete type to delete it.
Elcal::~Elcal() = default;

void Elcal::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &Elcal::recalcFixturesFromLevel);
    connect(Timer2, &QTimer::timeout, this, &Elcal::recalcLevelFromFixtures);
    connect(Timer3, &QTimer::timeout, this, [this] { driver_.resumeRecalc(); });
    connect(Timer4, &QTimer::timeout, this, [this] { driver_.focusAfterMenuPick(); });

    // Each lambda captures b by value, so every handler keeps the box it was made for after the
    // loop has moved on.
    for (Box b : lumora::kAllBoxes) {
        TextBox* tb = box(b);
        connect(tb, &QLineEdit::textChanged, this, [this, b] { driver_.boxChanged(b); });
        connect(tb, &TextBox::gotFocus, this, [this, b] { driver_.boxFocused(b); });
        tb->keyDownHandler = [this, b](QKeyEvent* event) { return driver_.keyDown(b, boxKey(event)); };
        connect(tb, &TextBox::mousePressed, this, [this, b] { driver_.boxClicked(b); });
        connect(spin(b), &SpinButton::spinUp, this, [this, b] { driver_.step(b, lumora::StepDirection::Up); });
        connect(spin(b), &SpinButton::spinDown, this, [this, b] { driver_.step(b, lumora::StepDirection::Down); });
    }
    // A switch of units toggles both buttons, and only the one turned on may report. Choosing
    // Metric sends toggled(false) from Imperial, which is ignored, and toggled(true) from Metric,
    // which makes the one driver call. Unlike clicked, toggled also fires for the setChecked() in
    // eventFilter().
    connect(Imperial, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            driver_.chooseLengthSystem(lumora::LengthSystem::Imperial);
    });
    connect(Metric, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            driver_.chooseLengthSystem(lumora::LengthSystem::Metric);
    });
    Imperial->installEventFilter(this);
    Metric->installEventFilter(this);
    connect(LU, &QPushButton::clicked, this, [this] { driver_.toggleLevelUnit(); });
    connect(CmdPrint, &QPushButton::clicked, this, &Elcal::pasteRoomReport);
    // Focus marks: the caption drawn in 3-D text style while focused.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdPrint, Imperial, Metric})
        events::markFocus(w, w);
    // The check box itself has an empty caption; the text beside it belongs to the frame, so the
    // frame carries the mark.
    events::markFocus(Prompt, RmNmLabel);
    events::markFocus(LU, LU, 2);
    shortcuts::addStandardKeys(this, centralWidget(), CmdPrint);

    // A file dropped on a text box opens it too, instead of typing its name.
    setAcceptDrops(true);
    // The search is recursive but sees only the line edits that exist now, the ten input boxes and
    // the room name among them; one created later would need its own filter.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

// encodeName() turns the path into the bytes the file system uses; choosePhotometryFile() undoes
// this with decodeName() for the folder. Both must stay a pair, or names with non-ASCII letters
// may break.
void Elcal::openPhotometryFile(const QString& path) { driver_.openPhotometryFile(QFile::encodeName(path).toStdString()); }

void Elcal::choosePhotometryFile()
{
    const QString folder = QFile::decodeName(QByteArray::fromStdString(driver_.photometryFolder()));
    // A cancelled dialog gives no value, and the driver is then not called at all.
    if (const auto file = gate_.openFile(QStringLiteral("Open Photometric File"), folder,
                                         QStringLiteral("Photometric files (*.ies *.IES *.ldt *.LDT)\n"
                                                        "All files (*)")))
        openPhotometryFile(*file);
}

// Shared by eventFilter() for the text boxes and by the window's own drag and drop handlers. False
// means the event was left untouched and must go on to the normal handling, so that dragged plain
// text can still land in a text box.
bool Elcal::fileDragged(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases, as QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            return false;
        // Without this acceptance Qt would not deliver the drop that follows.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        drop->acceptProposedAction();
        openPhotometryFile(file);
        return true;
    }
    default: return false;
    }
}

void Elcal::dragEnterEvent(QDragEnterEvent* event)
{
    if (!fileDragged(event))
        QMainWindow::dragEnterEvent(event);
}

void Elcal::dropEvent(QDropEvent* event)
{
    if (!fileDragged(event))
        QMainWindow::dropEvent(event);
}

bool Elcal::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes first because this filter also sits on the two radio buttons, and
    // because fileDragged() acts on a drop instead of merely testing it.
    if (qobject_cast<QLineEdit*>(watched) && fileDragged(event))
        return true;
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
            // Goes through the toggled handler, so the driver learns of the new system exactly as
            // after a click.
            other->setChecked(true);
            other->setFocus(Qt::TabFocusReason);
            // Ends the key press here; passed on, the newly unchecked button could handle the same
            // arrow again.
            return true;
        }
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

std::string Elcal::inputText(Box b) const { return ss(box(b)->text()); }

void Elcal::writeInput(Box b, const std::string& text) { box(b)->setProgramText(qs(text)); }

void Elcal::selectInput(Box b, lumora::Selection s) { box(b)->selectRange(s.start, s.length); }

void Elcal::focusInput(Box b) { box(b)->setFocus(); }

std::string Elcal::caption(Caption c) const
{
    switch (c) {
    case Caption::RA: return ss(RA->text());
    case Caption::RCR: return ss(RCR->text());
    case Caption::LLF: return ss(LLF->text());
    case Caption::FS: return ss(FS->text());
    case Caption::Uniformity: return ss(Uniformity->text());
    // Any of the four would do, since setCaption() writes the same text to all of them.
    case Caption::Unit: return ss(Unit[1]->text());
    case Caption::Area: return ss(Area->text());
    case Caption::LU: return ss(LU->text());
    case Caption::LabelTime: return ss(LabelTime->text());
    case Caption::Stat: return ss(Stat->text());
    }
    return {};
}

void Elcal::setCaption(Caption c, std::string_view text)
{
    const QString t = qs(text);
    switch (c) {
    case Caption::RA: RA->setText(t); break;
    case Caption::RCR: RCR->setText(t); break;
    case Caption::LLF: LLF->setText(t); break;
    case Caption::FS: FS->setText(t); break;
    case Caption::Uniformity: Uniformity->setText(t); break;
    case Caption::Unit:
        for (QLabel* unit : Unit)
            unit->setText(t);
        // Only after the loop: the accessible names are put together from the texts the unit
        // labels show at this moment.
        nameControls();
        break;
    case Caption::Area: Area->setText(t); break;
    case Caption::LU:
        LU->setText(t);
        nameControls();
        // The descriptions depend on the level unit as well, unlike on the length unit, so this
        // case refreshes both names and descriptions.
        describeControls();
        break;
    case Caption::LabelTime: LabelTime->setText(t); break;
    case Caption::Stat: Stat->setText(t); break;
    }
}

void Elcal::showMessage(const lumora::Message& m) { gate_.message(m); }

bool Elcal::modalOpen() const { return gate_.boxOpen(); }

void Elcal::timersChanged(const lumora::Timers& timers)
{
    // Timer4 is left out on purpose of this list: it is started and stopped by the two methods
    // below.
    followTimers(std::array{Timer1, Timer2, Timer3}, timers);
}

// Starting a timer that already runs begins its interval of 150 ms anew, so the focus moves only
// after the last request.
void Elcal::startFocusTimer() { Timer4->start(); }

void Elcal::stopFocusTimer() { Timer4->stop(); }

// Menu actions do not come here directly: they call driver_.menu(), and the driver hands back the
// commands that need the window.
void Elcal::runCommand(lumora::MenuCommand command)
{
    switch (command) {
    case lumora::MenuCommand::ShowAbout: showAbout(); break;
    case lumora::MenuCommand::OpenPhotometricFile: choosePhotometryFile(); break;
    case lumora::MenuCommand::Exit: close(); break;  // the last main window closed ends the program
    case lumora::MenuCommand::ShowReadMe: showReadMe(this); break;
    case lumora::MenuCommand::ShowHowTo: showHowTo(this); break;
    case lumora::MenuCommand::None:
    case lumora::MenuCommand::LampMenuOpened:
    case lumora::MenuCommand::LevelMenuOpened:
    case lumora::MenuCommand::LampReadMe: break;  // applied by the driver
    }
}

QString Elcal::reportText() const { return qs(driver_.reportText()); }

void Elcal::pasteRoomReport() { paste_->paste(reportText()); }

void Elcal::showAbout()
{
    AboutInfo info;
    info.productName = qs(kProductName);
    info.version = qs(kProductVersion);
    info.offsetTwips = 240;
    // The read-me gets the About box as its parent, not the main window. It lives on the stack, so
    // exec() has to block until it is closed.
    info.readMe = [](QWidget* about) {
        ReadMeWindow readMe(about);
        readMe.exec();
    };
    // The About box writes its own help straight into the status line.
    info.showStatus = [this](const QString& text) { Stat->setText(text); };
    // setCaption() writes to Stat too, so the driver's next status text replaces whatever the
    // About box left there.
    showAboutBox(info, this);
}

}  // namespace lumora
