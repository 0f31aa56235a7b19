// Status-line help, explanation boxes, system pictures and the About box of
// the ohmfall window, driven by pointer moves, focus and clicks.
#include "common/ui/aboutbox.h"
#include "ohmfall/ui/disclaimerwindow.h"
#include "common/ui/application.h"
#include "ohmfall/ui/elcal.h"
#include "ohmfall/ui/phaseswindow.h"
#include "common/testsupport/accessibilitychecks.h"
#include "common/testsupport/placementchecks.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

using ohmfall::Elcal;
using ohmfall::PhasesWindow;
using ohmfall::DisclaimerWindow;
using ohmfall::SystemPicture;

namespace {

// A point of the widget that no child covers.
QPoint barePoint(QWidget* w)
{
    // The scan starts at 1, steps by 2 and stops short of the far edge, so border pixels are left
    // out. It goes row by row, so the topmost bare point wins, and the leftmost within that row. A
    // childless widget of 100 by 20 gives (1, 1) at once.
    for (int y = 1; y < w->height() - 1; y += 2)
        for (int x = 1; x < w->width() - 1; x += 2)
            if (!w->childAt(x, y))
                return {x, y};
    // Reached when children cover every sampled point, or when the widget is too small to be
    // sampled at all, as with a width of 2. The centre may then lie under a child, but the event
    // is still sent to the widget itself.
    return {w->width() / 2, w->height() / 2};
}

// The pointer moving over a bare point of the widget, delivered to it the way
// the window system delivers a move (also to windows that are not on top).
void hover(QWidget* w)
{
    // The point is in the widget's own coordinates. The event carries it both this way and mapped
    // to the screen.
    const QPoint at = barePoint(w);
    // No button is held, so the widget sees a plain move and not a drag.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent returns after the handlers have run, so a caller may compare the status line on
    // its next statement. The real cursor stays where it is.
    QApplication::sendEvent(w, &move);
}

// Aims at a bare point so that the position belongs to the frame or panel itself and not to a
// control inside it. Press and release are both delivered before the call returns.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, barePoint(w)); }

// The two colours the status line is expected to take: red for the note on multiple conduit runs,
// window text for the other pointer texts tested here.
const QColor red(255, 0, 0);
const QColor windowText(Qt::black);

using placementcheck::MainAt;
using placementcheck::onModal;

}  // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one of
// the same name ending in _data. Helpers therefore stay in the plain private section, since as
// slots without arguments they would be run as tests themselves.
class TestOhmfallHelp : public WindowFixture<Elcal> {
    Q_OBJECT

private:
    // Looks up the control a data row names. "Elcal" stands for the calculator window, which needs
    // its own case because findChild searches descendants and would not return the window it is
    // called on.
    QWidget* control(const QString& name)
    {
        QWidget* c = name == QLatin1String("Elcal") ? w.get() : w->findChild<QWidget*>(name);
        // A misspelt name in a table ends the whole run with a message that shows the name,
        // instead of a null pointer reaching hover().
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    // Reads the panel afresh at each call, so a comparison sees what the last event left there.
    QString status() { return child<ui3d::Panel3D>("Stat")->text(); }
    QColor statusColour() { return ui3d::textColour(child<ui3d::Panel3D>("Stat")); }

    // Runs `check` on the modal window that `open` shows, then closes it.
    void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& check)
    {
        // The timer has to be started before open(), which blocks in the modal window's own event
        // loop; the callback fires inside that loop. It holds references to the locals and
        // parameters here, so open() must not return before the window has been dealt with. Calls
        // may be nested: a check can open a second modal window with its own withModal().
        bool seen = false;
        QTimer::singleShot(100, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A failed check here returns from the callback alone, not from the test slot, which
            // is why the outcome is carried out through seen.
            QVERIFY(modal);
            seen = true;
            check(modal);
            // The check may have closed the window already, as a click on its OK button or Escape
            // does. The pointers are compared before anything is called on the window, so one that
            // has gone is left alone.
            if (QApplication::activeModalWidget() == modal)
                modal->close();
        });
        open();
        // Without this a callback that found no modal window would leave the test passing with
        // nothing checked.
        QVERIFY(seen);
    }

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("ohmfall")); }  // the programs' own look

    // Each row names a control, a state to bring about first, and the exact text and colour
    // expected. An empty setup keeps the start state. Leading spaces count in the comparison, and
    // some texts have one while others do not.
    void pointerHelp_data()
    {
        QTest::addColumn<QString>("controlName");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QColor>("colour");
        // The row's tag joins control and setup, as in "Frame3D1 single", so the same control can
        // appear once per state. Colour defaults to window text, and a row states it just where it
        // differs.
        auto row = [](const char* name, const char* setup, const QString& text, QColor colour = windowText) {
            QTest::newRow(qPrintable(QString::fromLatin1(name) + QLatin1Char(' ') + QString::fromLatin1(setup)))
                << QString::fromLatin1(name) << QString::fromLatin1(setup) << text << colour;
        };
        // The window's bare area blanks the line with one space, not with an empty string. Other
        // tests rely on this to wipe a text left by an earlier hover.
        row("Elcal", "", QStringLiteral(" "));
        row("Frame3D1", "", QStringLiteral("For Three Phase system always chose the phase to phase voltage."));
        row("Frame3D1", "single",
            QStringLiteral("For Single Phase system chose the phase to phase or phase to neutral voltage as required."));
        row("Frame3D2", "", QStringLiteral(" Use the current of the most heavily loaded wire as an input."));
        row("Frame3D2", "powerDriven",
            QStringLiteral(" Verify the Full Load Current (also FLA - Full Load Amps) value with the motor manufacturer data."));
        row("Frame3D9", "", QStringLiteral(" Set the maximum rated conductor temperature."));
        row("Frame3D9", "powerDriven",
            QStringLiteral(" The Code may require to size the ampacity of motor feeder based on 75°C (167°F) rated conductors."));
        row("Frame3D3", "",
            QStringLiteral(" Power - Represents the total load - use power as the input value only for a balanced load."));
        row("Frame3D4", "", QStringLiteral(" Power factor is the ratio of real power over apparent power, kW/kVA."));
        row("Frame3D6", "", QStringLiteral(" Use keyboard arrows and Tab Key to modify values"));
        row("Frame3D7", "", QStringLiteral("Select the conduit material."));
        row("Frame3D8", "",
            QStringLiteral(" Insert length of the feeder (one way) from the supply to the utilization point."));
        row("Frame3D10", "",
            QStringLiteral("The amount of voltage loss from the supply voltage due to feeder resistance and impedance."));
        row("Frame3D11", "",
            QStringLiteral(" Percent of Voltage drop - Voltage drop expressed as a percentage of the supply voltage."));
        row("Frame3D12", "", QStringLiteral(" Select the wire material."));
        row("Frame3D13", "", QStringLiteral(" Click the word - System - for explanation."));
        row("Frame3D14", "",
            QStringLiteral(" Based on National Electric Code. Click the word - Max. Ampacity - for explanation"));
        row("Frame3D14", "cec",
            QStringLiteral(" Based on Canadian Electrical Code. Click the word - Max. Ampacity - for explanation"));
        // The one row that expects red. It needs the two-run setup, because with a single run this
        // frame shows a blank.
        row("Frame3D15", "twoRuns", QStringLiteral("See Maximum Ampacity definition for multiple conduit runs."), red);
        row("Frame3D16", "",
            QStringLiteral(" Select Motor size to use it as input value. (NOTE - Select the appropriate LINE voltage "
                           "first i.e. 208, 240, etc.)"));
        row("Frame3D16", "single",
            QStringLiteral(" Select Motor size to use it as input value. (NOTE - Select the appropriate LINE voltage "
                           "first i.e. 120, 208, 240 etc.)"));
        row("FrameCS", "",
            QStringLiteral(" Based on a 40% conduit fill. For a particular cable type verify with manufacturer information."));
        // The colour words are part of the text, while the status line itself stays in window
        // text. Which of the three sentences appears depends on the input current set against the
        // ampacity.
        row("Ampacit", "",
            QStringLiteral(" Green colour indicates that the input current is less than 80% of the allowable wire ampacity."));
        row("Ampacit", "overloaded",
            QStringLiteral(" Red colour indicates that the input current exceeds the maximum allowable wire ampacity."));
        // The near setup enters 24 A. Against the 25 A that the start wire carries in conduit this
        // is 96 %: above the 80 % mark of 20 A, yet not over the limit.
        row("Ampacit", "near",
            QStringLiteral(" Black colour indicates that the input current exceeds 80 % of the maximum allowable wire ampacity."));
        // The 60 A of the overloaded setup also exceeds the 35 A in free air, so both labels
        // report red. This text has no leading space, unlike the one for Ampacit.
        row("Ampacitf", "overloaded",
            QStringLiteral("Red colour indicates that the input current exceeds the maximum allowable wire ampacity."));
        row("Label5", "", QStringLiteral(" Use keyboard arrows and Tab Key to modify values"));
        row("Label6", "", QStringLiteral(" Use keyboard arrows and Tab Key to modify values"));
        row("NECCommd", "",
            QStringLiteral("Click this button to toggle between the NEC (USA) and CEC (Canada) ampacity tables."));
        row("CmdUnit", "", QStringLiteral("Click this button to toggle between the metric and imperial system."));
        row("OpRRW", "", QStringLiteral(" I.E. - RH, RHW, RHW-2, RHH"));
        row("OpRRW", "cec", QStringLiteral(" I.E. - R90, RW75, RW90, RW75(XLPE), RW90(XLPE)"));
        row("OpT", "", QStringLiteral(" I.E. - THHN, THWN or THWN-2"));
        row("OpT", "cec", QStringLiteral(" I.E. - T90"));
        row("OptMAG", "", QStringLiteral(" Magnetic - For example: EMT, Rigid steel."));
        row("OptNONM", "", QStringLiteral(" Non-Magnetic - For example: PVC, Aluminum."));
        row("OptPF08", "", QStringLiteral(" P.F. = 0.8 - Heavily inductive load. For example induction motors."));
        row("OptPF09", "",
            QStringLiteral(" P.F. = 0.9 - Mixed resistive and inductive load, power corrected fluorescent lighting e.t.c."));
        row("OptPF1", "", QStringLiteral(" P.F. = 1.0 - Resistive load. For example heating and/or incandescent lighting."));
        row("SPh", "", QStringLiteral(" Click the word - System - for explanation."));
        // The text is preceded by exactly 48 spaces, so a change to that padding has to be made
        // here too.
        row("Stat", "",
            QString(48, QLatin1Char(' ')) +
                QStringLiteral("C L I C K   H E R E   T O   C L O S E    T H E   C A L C U L A T O R"));
    }
    void pointerHelp()
    {
        QFETCH(QString, controlName);
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        QFETCH(QColor, colour);
        // The results are worked out on ticks, so the window is first brought to its settled start
        // state before the setup alters it.
        tick(3);
        if (setup == QLatin1String("single"))
            child<QRadioButton>("SPh")->click();
        else if (setup == QLatin1String("cec"))
            child<QPushButton>("NECCommd")->click();
        else if (setup == QLatin1String("twoRuns")) {
            // Clicking the option is part of the setup, not of what is tested. The text is emptied
            // and the colour put back afterwards, so that the red note has to come from the hover.
            child<QRadioButton>("OptionNOF2")->click();
            child<ui3d::Panel3D>("Stat")->setText(QString());
            ui3d::setTextColour(child<ui3d::Panel3D>("Stat"), windowText);
        } else if (setup == QLatin1String("powerDriven"))
            child<TextBox>("W")->setFocus();
        else if (setup == QLatin1String("overloaded"))
            child<TextBox>("A")->setProgramText(QStringLiteral("60"));
        else if (setup == QLatin1String("near"))
            child<TextBox>("A")->setProgramText(QStringLiteral("24"));
        // Lets the results catch up with the setup. The Ampacit rows need this: their sentence
        // depends on the ampacity being compared with the current just entered.
        tick(3);
        // A colour that no row expects. If the hover wrote the text but left the colour alone, the
        // last comparison would fail.
        ui3d::setTextColour(child<ui3d::Panel3D>("Stat"), QColor(1, 2, 3));
        hover(control(controlName));
        QCOMPARE(status(), expected);
        QCOMPARE(statusColour(), colour);
    }

    // A control without a pointer text of its own explains the frame it sits in.
    void controlsExplainTheirFrame_data()
    {
        // Pairs of a control and the frame whose text it should bring up. No texts are given here:
        // the frame's own text is read at run time, and the wording is checked by pointerHelp().
        QTest::addColumn<QString>("controlName");
        QTest::addColumn<QString>("frameName");
        const char* const rows[][2] = {
            {"V", "Frame3D1"},         {"VS", "Frame3D1"},        {"Label1", "Frame3D1"},   {"A", "Frame3D2"},
            {"AS", "Frame3D2"},        {"W", "Frame3D3"},         {"VA", "Frame3D3"},       {"ComHP", "Frame3D16"},
            {"TPh", "Frame3D13"},      {"OptCU", "Frame3D12"},    {"L", "Frame3D8"},        {"LS", "Frame3D8"},
            {"Opt60C", "Frame3D9"},    {"VDL", "Frame3D10"},      {"Label9", "Frame3D10"},  {"VDPR", "Frame3D11"},
            {"VDPS", "Frame3D11"},     {"ComWS", "Frame3D6"},     {"AmpS", "Frame3D14"},    {"Label12", "FrameCS"},
            {"Label8", "FrameCS"},     {"OptionNOF3", "Frame3D15"},
        };
        // The control alone names the row, so a failure report shows which child did not pass its
        // hover on to the frame.
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void controlsExplainTheirFrame()
    {
        QFETCH(QString, controlName);
        QFETCH(QString, frameName);
        // Two runs are chosen for every row, though the OptionNOF3 row is the one that needs it:
        // with a single run its frame gives a blank text and the check for a non-empty one below
        // would fail.
        child<QRadioButton>("OptionNOF2")->click();  // the runs frame in red
        tick(3);
        // The frame is hovered first, at a point no child covers, to record its text and colour as
        // the reference.
        hover(control(frameName));
        const QString frameText = status();
        const QColor frameColour = statusColour();
        // A blank reference would prove little, since a bare hover over the window leaves a blank
        // too.
        QVERIFY(!frameText.trimmed().isEmpty());
        // Overwrites text and colour, so that a control which ignores the pointer is caught.
        // Otherwise the frame's text from the hover above would still be there and match.
        child<ui3d::Panel3D>("Stat")->setText(QStringLiteral("marker"));
        ui3d::setTextColour(child<ui3d::Panel3D>("Stat"), QColor(1, 2, 3));
        hover(control(controlName));
        QCOMPARE(status(), frameText);
        QCOMPARE(statusColour(), frameColour);
    }

    // Red belongs to one frame's text and must not stick to the next one. The slot goes from the
    // red frame to an ordinary one, then back to the first with a single run chosen.
    void runsTextTurnsBackToWindowText()
    {
        child<QRadioButton>("OptionNOF2")->click();
        hover(child<ui3d::Frame3D>("Frame3D15"));
        QCOMPARE(statusColour(), red);
        hover(child<ui3d::Frame3D>("Frame3D3"));
        QCOMPARE(statusColour(), windowText);
        child<QRadioButton>("OptionNOR1")->click();
        // Any text that is not blank will do. It shows that hovering the frame with a single run
        // replaces what was there with one space and does not merely leave the line as it was.
        child<ui3d::Panel3D>("Stat")->setText(QStringLiteral("x"));
        hover(child<ui3d::Frame3D>("Frame3D15"));
        QCOMPARE(status(), QStringLiteral(" "));
    }

    // The textStyle property is 1 while an option has the focus and 0 once it has lost it. Gaining
    // focus also writes a help text to the status line; losing it writes nothing.
    void focusMarks()
    {
        child<QRadioButton>("Opt90C")->setFocus();
        QCOMPARE(child<QRadioButton>("Opt90C")->property("textStyle").toInt(), 1);
        QCOMPARE(status(), QStringLiteral(" Use keyboard arrows and Tab Key to modify values"));
        child<ui3d::Panel3D>("Stat")->setText(QString());
        // Moving the focus to another option must take the mark off the one that had it.
        child<QRadioButton>("OptCU")->setFocus();
        QCOMPARE(child<QRadioButton>("Opt90C")->property("textStyle").toInt(), 0);
        // click() selects the option but does not itself move the focus, so setFocus() follows as
        // a separate step.
        child<QRadioButton>("OptAL")->click();
        child<QRadioButton>("OptAL")->setFocus();
        QCOMPARE(child<QRadioButton>("OptAL")->property("textStyle").toInt(), 1);
        // The marker text shows that clearFocus() removes the mark without touching the status
        // line.
        child<ui3d::Panel3D>("Stat")->setText(QStringLiteral("kept"));
        child<QRadioButton>("OptAL")->clearFocus();
        QCOMPARE(child<QRadioButton>("OptAL")->property("textStyle").toInt(), 0);
        QCOMPARE(status(), QStringLiteral("kept"));
        child<QPushButton>("CmdUnit")->setFocus();
        // The button has two texts: the focus one speaks of the space bar, while the pointer one
        // in pointerHelp() speaks of clicking.
        QCOMPARE(status(), QStringLiteral(" Press space bar to toggle between the metric and imperial system."));
    }

    // Message boxes are recorded in dialogs->shown in the order they are raised, so the test reads
    // them back by index without having to close anything.
    void maxAmpacityExplanation()
    {
        // The frame and the label inside it must both open the explanation. The casts give the
        // braced list one element type.
        for (QWidget* target : {static_cast<QWidget*>(child<ui3d::Frame3D>("Frame3D14")),
                                static_cast<QWidget*>(child<QLabel>("Ampacit"))})
            click(target);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[0].title, QStringLiteral("Maximum Conductor Ampacity"));
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Information);
        // Checked by line count and a few telling lines. Indices count from 0, so nec[5] is the
        // sixth of 17 lines, and the trailing space in nec[12] is part of the text.
        const QStringList nec = dialogs->shown[0].text.split(QLatin1Char('\n'));
        QCOMPARE(nec.size(), 17);
        QCOMPARE(nec[5], QStringLiteral("1996 National Electric Code"));
        QCOMPARE(nec[12], QStringLiteral("See Rule 318-11(a) Exception No.2 "));
        child<QPushButton>("NECCommd")->click();
        click(child<QLabel>("Ampacitf"));
        // Index 2, because the two clicks above filled 0 and 1. The CEC text is one line shorter
        // and is blank at index 12, where the NEC text names its rule; a switch that changed just
        // the heading would fail here.
        const QStringList cec = dialogs->shown[2].text.split(QLatin1Char('\n'));
        QCOMPARE(cec.size(), 16);
        QCOMPARE(cec[4], QStringLiteral("SOURCE:   Tables 1-4 "));
        QCOMPARE(cec[5], QStringLiteral("1994 Canadian Electrical Code - Part I."));
        QCOMPARE(cec[12], QString());
    }

    // Picks a system by clicking the pictures, first the one that is not selected and then the one
    // that is. The first must change phase and voltage, the second must close the window and
    // change nothing.
    void systemPictures()
    {
        child<TextBox>("V")->setProgramText(QStringLiteral("480"));
        click(child<ui3d::Frame3D>("Frame3D13"));
        // The pictures window is a child of the calculator, so it can be found by type and also be
        // seen to be gone later.
        auto* phases = w->findChild<PhasesWindow*>();
        QVERIFY(phases);
        QTRY_VERIFY(phases->isVisible());
        // Being non-modal, the window leaves the click above free to return, and the test can go
        // on without withModal().
        QVERIFY(!phases->isModal());
        // The pointer is over the pictures window, but the help appears on the calculator's status
        // line.
        hover(phases->Picture1);
        QCOMPARE(status(), QStringLiteral(" Click the picture or the system selected"));
        QTest::mouseClick(phases->Label4, Qt::LeftButton);
        QTRY_VERIFY(!w->findChild<PhasesWindow*>());  // closed and gone
        QVERIFY(child<QRadioButton>("SPh")->isChecked());
        // Picking single phase turns 480 into 277, which agrees with phase to neutral voltage: 480
        // / √3 is about 277.1.
        QCOMPARE(child<TextBox>("V")->text(), QStringLiteral("277"));

        child<QRadioButton>("TPh")->click();
        click(child<ui3d::Frame3D>("Frame3D13"));
        phases = w->findChild<PhasesWindow*>();
        QVERIFY(phases);
        // Read after the switch back to three phase, which may itself have altered the voltage.
        // The picture clicked next is the system already selected, so this value has to survive.
        const QString volts = child<TextBox>("V")->text();
        QTest::mouseClick(phases->Picture1, Qt::LeftButton);
        QTRY_VERIFY(!w->findChild<PhasesWindow*>());
        QVERIFY(child<QRadioButton>("TPh")->isChecked());
        QCOMPARE(child<TextBox>("V")->text(), volts);
    }

    // One pictures window: another click on "System" brings the open one
    // to the front.
    void onePicturesWindow()
    {
        click(child<ui3d::Frame3D>("Frame3D13"));
        QTRY_VERIFY(w->findChild<PhasesWindow*>());
        auto* phases = w->findChild<PhasesWindow*>();
        // Activation is up to the window system and arrives through the event loop, so it is
        // awaited and not compared at once.
        QTRY_COMPARE(QApplication::activeWindow(), phases);
        // The calculator is brought to the front first. Without this the pictures window would be
        // active already, and the second click could not be seen to raise it.
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
        click(child<ui3d::Frame3D>("Frame3D13"));
        // Compared before any waiting, so even a second window that was about to close again would
        // be counted.
        QCOMPARE(w->findChildren<PhasesWindow*>().size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), phases);
        QTest::mouseClick(phases->Label4, Qt::LeftButton);
        QTRY_VERIFY(w->findChildren<PhasesWindow*>().isEmpty());  // none stays behind
        QVERIFY(child<QRadioButton>("SPh")->isChecked());
    }

    // A tool window of the calculator with a frame: Escape closes it
    // without a pick, and it closes with the calculator, which then ends
    // the program as before.
    void picturesBelongToTheCalculator()
    {
        // A known voltage and three phase are the state Escape has to preserve; a pick of single
        // phase would turn the 480 into 277.
        child<TextBox>("V")->setProgramText(QStringLiteral("480"));
        click(child<ui3d::Frame3D>("Frame3D13"));
        QTRY_VERIFY(w->findChild<PhasesWindow*>());
        auto* phases = w->findChild<PhasesWindow*>();
        QCOMPARE(phases->windowType(), Qt::Tool);
        QVERIFY(!(phases->windowFlags() & Qt::FramelessWindowHint));
        // The native window handle exists only once the window has been created on the platform,
        // so it is awaited before being used on the next line.
        QTRY_VERIFY(phases->windowHandle());
        // The transient parent tells the window system which window this one belongs to, which
        // lets it be kept above the calculator.
        QCOMPARE(phases->windowHandle()->transientParent(), w->windowHandle());
        QTRY_COMPARE(QApplication::activeWindow(), phases);
        QTest::keyClick(phases, Qt::Key_Escape);
        QTRY_VERIFY(!w->findChild<PhasesWindow*>());
        QVERIFY(child<QRadioButton>("TPh")->isChecked());
        QCOMPARE(child<TextBox>("V")->text(), QStringLiteral("480"));

        // Closed with the calculator, also while another window keeps the
        // program running.
        click(child<ui3d::Frame3D>("Frame3D13"));
        QTRY_VERIFY(w->findChild<PhasesWindow*>());
        // A QPointer turns null when its object is destroyed, so the test can tell a deleted
        // window from a merely hidden one without touching freed memory.
        QPointer<PhasesWindow> open = w->findChild<PhasesWindow*>();
        {
            // With this second top-level window visible, closing the calculator does not close the
            // last window. The pictures must therefore go because the calculator went, not because
            // the program is ending. The braces destroy it before the next part, which needs it
            // gone.
            QWidget other;
            other.show();
            click(child<ui3d::Panel3D>("Stat"));
            QTRY_VERIFY(!open);
        }
        // Without one the program ends, as without the pictures.
        QVERIFY(showActive(w.get()));
        click(child<ui3d::Frame3D>("Frame3D13"));
        QTRY_VERIFY(w->findChild<PhasesWindow*>());
        open = w->findChild<PhasesWindow*>();
        // Queued before exec() so that the click happens inside the running event loop. A quit
        // asked for before exec() has started would be lost, and the loop would then run on.
        QTimer::singleShot(0, w.get(), [this] { click(child<ui3d::Panel3D>("Stat")); });
        // Keeps a failure from hanging the run: if the loop is still going after 5 seconds it is
        // left with code 1, and the comparison with 0 below fails.
        QTimer bound;  // the program did not end
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, qApp, [] { qApp->exit(1); });
        bound.start(5000);
        QCOMPARE(qApp->exec(), 0);
        QTRY_VERIFY(!open);
    }

    // Every secondary window by its outer frame (the platform's frame
    // included): centred over the calculator's, and wholly on the screen.
    void placedOverTheCalculator_data()
    {
        // Seven rows in all: three windows at two calculator positions, plus the top-left case for
        // the disclaimer. With the calculator half off the screen the two demands conflict, as
        // centring alone would push the window over the edge.
        QTest::addColumn<QString>("window");
        QTest::addColumn<MainAt>("where");
        for (const char* window : {"About", "Phases", "Discl"}) {
            QTest::addRow("%s, calculator in the middle", window) << window << MainAt::Middle;
            QTest::addRow("%s, calculator half off right and bottom", window) << window << MainAt::HalfOffRightBottom;
        }
        QTest::newRow("Discl larger than the calculator at the top-left") << "Discl" << MainAt::TopLeft;
    }
    void placedOverTheCalculator()
    {
        QFETCH(QString, window);
        QFETCH(MainAt, where);
        // The calculator is moved before the second window is opened, since that window takes its
        // place from where the calculator stands then. The returned rectangle is the screen area
        // the result is judged by.
        const QRect screen = placementcheck::moveMainWindow(w.get(), where);
        bool checked = false;
        // Shared by all three windows. The wait allows for frame sizes that the window system
        // reports late. On a failure the macro leaves the lambda before checked is set, so the
        // slot fails at its end as well.
        auto check = [&](QWidget* dialog) {
            QTRY_VERIFY2(placementcheck::placedOver(where, dialog->frameGeometry(), w->frameGeometry(), screen),
                         qPrintable(placementcheck::offsets(dialog->frameGeometry(), w->frameGeometry(), screen)));
            checked = true;
        };
        // The modal windows are checked from inside their own event loops. The disclaimer is
        // reached through the About box, so its check runs two modal levels deep.
        if (window == QLatin1String("About"))
            onModal([this] { child<QPushButton>("CmdAbout")->click(); }, check);
        else if (window == QLatin1String("Discl"))
            onModal([this] { child<QPushButton>("CmdAbout")->click(); },
                    [&](QWidget* about) { onModal([about] { static_cast<AboutBox*>(about)->Command2->click(); }, check); });
        else {
            // The pictures window is not modal, so the check is called directly, once the window
            // is exposed, and the test closes the window itself.
            click(child<ui3d::Frame3D>("Frame3D13"));
            QTRY_VERIFY(w->findChild<PhasesWindow*>());
            auto* phases = w->findChild<PhasesWindow*>();
            QVERIFY(QTest::qWaitForWindowExposed(phases));
            check(phases);
            phases->close();
        }
        // Covers the case where a dialog did not open and the check was therefore not run.
        QVERIFY(checked);
    }

    // The calculator starts centred across the screen, a third of the free
    // height below the top, by its outer frame.
    void startPosition()
    {
        const QRect frame = w->frameGeometry();
        // The 3 is the share of free height above the window: on a screen 1080 high a frame of 480
        // leaves 600 free, and its top belongs at 200.
        const QPoint expected = placementcheck::onScreen(frame.size(), w->screen()->geometry(), 3);
        // Allows one pixel of rounding over both axes together; one pixel off in x and also in y
        // adds up to 2 and fails.
        QVERIFY2((frame.topLeft() - expected).manhattanLength() <= 1,
                 qPrintable(placementcheck::text(frame) + QStringLiteral(" expected at %1,%2").arg(expected.x()).arg(expected.y())));
    }

    // Renders the picture without showing it and counts the pixels that are exactly pure yellow.
    // Smoothed or blended edges give other shades, which do not count, so a blurred enlargement
    // lowers the total.
    void pictureIsDrawnCrisp()
    {
        SystemPicture picture(true, nullptr);
        picture.resize(320, 240);
        const QImage image = picture.grab().toImage();
        int yellow = 0;
        // The loop uses the image's own size, which can exceed 320 by 240 on a display with a
        // higher pixel ratio. Each comparison adds 0 or 1.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                yellow += image.pixelColor(x, y) == QColor(255, 255, 0);
        QVERIFY(yellow > 500);  // three conductors at twice the size
    }

    void aboutBoxAndDisclaimer()
    {
        withModal([this] { child<QPushButton>("CmdAbout")->click(); },
                  [this](QWidget* modal) {
                      // qobject_cast gives null for a window of another type, so the check below
                      // stops here before any of its members are used.
                      auto* about = qobject_cast<AboutBox*>(modal);
                      QVERIFY(about);
                      QCOMPARE(about->windowTitle(), QStringLiteral("About Ohmfall"));
                      QCOMPARE(about->Lbl_Program->text(), QStringLiteral("Ohmfall"));
                      QCOMPARE(about->Lbl_Version->text(), QStringLiteral("Version 2.0"));
                      const QStringList info = about->Lbl_Info->text().split(QLatin1Char('\n'));
                      QCOMPARE(info, (QStringList{QStringLiteral("386 Enhanced Mode"), QStringLiteral("Free Memory:"),
                                                  QStringLiteral("Math Co-processor:")}));
                      // Captions and values are two labels whose lines pair up by index. The first
                      // caption has no value, so its line is empty, but it must be there to keep
                      // the other two level with theirs.
                      const QStringList values = about->Lbl_InfoValues->text().split(QLatin1Char('\n'));
                      QCOMPARE(values.size(), 3);
                      QCOMPARE(values[0], QString());
                      // The amount of memory differs between machines, so just the unit is
                      // compared.
                      QVERIFY(values[1].endsWith(QStringLiteral(" KB")));
                      QCOMPARE(values[2], QStringLiteral("Present"));
                      hover(about->Command2);
                      // Hovering a button in the About box writes to the calculator's status line.
                      // The accessible description below is the same sentence without the leading
                      // space.
                      QCOMPARE(status(), QStringLiteral(" Please click this button to read important information."));
                      QCOMPARE(a11ycheck::accessibleText(about->Command2, QAccessible::Description),
                               QStringLiteral("Please click this button to read important information."));
                      // Runs inside the About box's check, so the disclaimer opens on top of it,
                      // and both event loops unwind in turn as the windows close.
                      withModal([about] { about->Command2->click(); },
                                [](QWidget* second) {
                                    auto* disclaimer = qobject_cast<DisclaimerWindow*>(second);
                                    QVERIFY(disclaimer);
                                    QCOMPARE(disclaimer->windowTitle(), QStringLiteral("Ohmfall"));
                                    // The lines are printed when the window becomes active, not
                                    // when it is built, so the count is awaited before the text is
                                    // read.
                                    QTRY_COMPARE(disclaimer->printed().size(), 30);
                                    QCOMPARE(disclaimer->printed().first().text, QStringLiteral("     DISCLAIMER"));
                                    // Keeps one rendering to set against a second after a forced
                                    // repaint. Text drawn over itself would darken its smoothed
                                    // edges, and the images would differ.
                                    const QImage once = disclaimer->grab().toImage();
                                    disclaimer->update();
                                    QCOMPARE(disclaimer->grab().toImage(), once);  // drawn anew, never twice
                                    disclaimer->Command3->click();
                                    QVERIFY(!disclaimer->isVisible());
                                });
                  });
        // Escape closes the disclaimer as well.
        withModal([this] {
            // exec() blocks until the window is closed, which gives withModal() the event loop its
            // timer needs. The window is on the stack and is gone when this lambda returns.
            DisclaimerWindow disclaimer(w.get());
            disclaimer.exec();
        },
                  [](QWidget* modal) {
                      QTest::keyClick(modal, Qt::Key_Escape);
                      QVERIFY(!modal->isVisible());
                  });
        // lines() is static and gives the text without a window. Its count of 30 is the one that
        // printed() reached above, so no line was dropped in printing.
        QCOMPARE(DisclaimerWindow::lines().first(), QStringLiteral("     DISCLAIMER"));
        QCOMPARE(DisclaimerWindow::lines().size(), 30);
    }

    // Every control the focus reaches has a name and, as its description,
    // the status text the pointer brings up over it (else a text of its
    // own where the status line stays blank), in each state the texts
    // depend on.
    void controlsDescribedAsTheStatusLineExplainsThem()
    {
        using namespace a11ycheck;
        // The list is collected once and used again for the second state, so a control has to stay
        // described through every switch.
        const QList<QWidget*> controls = focusableControls(w.get());
        // A control added to or taken out of the tab order changes this number, which is a prompt
        // to check that the newcomer has a name and a description.
        QCOMPARE(controls.size(), 31);  // the tab order's stops, the paste panel's included
        auto verifyAll = [&](const char* when) {
            verifyEveryControlDescribed(controls, when, [&](QWidget* c, const QString& description,
                                                            const QByteArray& where) {
                // Many status texts begin with a space as padding; a description has to come
                // without it.
                QVERIFY2(!description.startsWith(QLatin1Char(' ')), where);
                // Passing over the bare window first blanks the line. Otherwise a control with no
                // text of its own could be compared with the text of the one before it.
                hover(w.get());
                hover(c);
                // Where the line stays blank there is nothing to compare with, and the description
                // stands by itself. Elsewhere it must equal the status text in its spoken form.
                if (!status().trimmed().isEmpty())
                    QVERIFY2(description == spoken(status()), where + ": " + description.toUtf8());
            });
        };
        verifyAll("at start");
        QCOMPARE(accessibleText(child<TextBox>("V"), QAccessible::Description),
                 QStringLiteral("For Three Phase system always chose the phase to phase voltage."));
        QCOMPARE(accessibleText(child<QRadioButton>("OpT"), QAccessible::Description),
                 QStringLiteral("I.E. - THHN, THWN or THWN-2"));
        // With one run chosen the status line stays blank for this frame, yet the option is still
        // described, using the text the pointer would show with more runs.
        QCOMPARE(accessibleText(child<QRadioButton>("OptionNOR1"), QAccessible::Description),
                 QStringLiteral("See Maximum Ampacity definition for multiple conduit runs."));
        QCOMPARE(accessibleText(child<QPushButton>("CmdPrint"), QAccessible::Description),
                 QStringLiteral("Click to copy and paste the feeder data to the Notepad."));

        // Single phase, the CEC tables, the power-driven mode (the current
        // frame shows its formula).
        child<QRadioButton>("SPh")->setChecked(true);
        // Together with the single-phase option above and the power typed below, this changes
        // three states at once, so texts depending on any of them are compared in their other
        // wording.
        child<QPushButton>("NECCommd")->click();
        typeInto(child<TextBox>("W"), QStringLiteral("5000"));
        tick(2);
        // The changed caption proves that the typed power has taken over as the input. Without
        // this check the second pass could run in the old mode.
        QVERIFY(child<ui3d::Frame3D>("Frame3D2")->text() != QStringLiteral("Current ( I )"));
        verifyAll("single phase, CEC, power-driven");
        QCOMPARE(accessibleText(child<TextBox>("V"), QAccessible::Description),
                 QStringLiteral("For Single Phase system chose the phase to phase or phase to neutral voltage as required."));
        QCOMPARE(accessibleText(child<QRadioButton>("OpT"), QAccessible::Description), QStringLiteral("I.E. - T90"));
        // The name is built from the frame's live caption, which holds a formula in this mode, so
        // the expected text is put together the same way.
        QCOMPARE(accessibleText(child<TextBox>("A"), QAccessible::Name),
                 child<ui3d::Frame3D>("Frame3D2")->text() + QStringLiteral(", amperes"));
        QCOMPARE(accessibleText(child<TextBox>("A"), QAccessible::Description),
                 QStringLiteral("Verify the Full Load Current (also FLA - Full Load Amps) value with the motor "
                                "manufacturer data."));
    }

    // The results read as one read-only text with their captions and units
    // (the start feeder: 0.54 V, 0.26 %, 25 A in conduit, ½" conduit).
    void resultsReadWithTheirUnits()
    {
        using namespace a11ycheck;
        tick(3);
        // Pairs a result label with the full sentence a screen reader should announce for it:
        // caption, number and unit together.
        struct Reading {
            QLabel* label;
            QString name;
        };
        const Reading readings[] = {
            {child<QLabel>("VDL"), QStringLiteral("Voltage drop (Vd) 0.54 V")},
            {child<QLabel>("VDPR"), QStringLiteral("Percent of Vd 0.26 %")},
            {child<QLabel>("Ampacit"), QStringLiteral("Max. Ampacity In conduit 25 A")},
            {child<QLabel>("Ampacitf"), QStringLiteral("Max. Ampacity (In Free Air 35 A)")},
            {child<QLabel>("Label8"), QStringLiteral("Minimum Conduit Size for #  14 AWG For 3 Wires - ½\"")},
        };
        for (const Reading& r : readings) {
            QAccessibleInterface* a = interfaceOf(r.label);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), r.name);
            // A result is plain text to a reader: it can be read but not edited, and the Tab key
            // does not stop at it.
            QCOMPARE(a->role(), QAccessible::StaticText);
            QVERIFY(a->state().readOnly);
            QVERIFY(!a->state().focusable);
        }
        // The value leaves the caption out and gives the number with its unit, whereas the name
        // holds all three.
        QCOMPARE(accessibleText(child<QLabel>("VDL"), QAccessible::Value), QStringLiteral("0.54 V"));
        QCOMPARE(accessibleText(child<QLabel>("VDL"), QAccessible::Description),
                 QStringLiteral("The amount of voltage loss from the supply voltage due to feeder resistance and "
                                "impedance."));
        QCOMPARE(accessibleText(child<QLabel>("Ampacit"), QAccessible::Description),
                 QStringLiteral("Green colour indicates that the input current is less than 80% of the allowable "
                                "wire ampacity."));

        // They follow the ticks: 30 A is over the 25 A of 14 AWG in conduit.
        typeInto(child<TextBox>("A"), QStringLiteral("30"));
        // The typed current reaches the results on a tick, so the texts are read after it.
        tick(2);
        // Built from what the label shows now, so this proves that name and label agree. The check
        // that follows rules out both of them being stale at 0.54.
        QCOMPARE(accessibleText(child<QLabel>("VDL"), QAccessible::Name),
                 QStringLiteral("Voltage drop (Vd) ") + child<QLabel>("VDL")->text() + QStringLiteral(" V"));
        QVERIFY(child<QLabel>("VDL")->text() != QStringLiteral("0.54"));
        QCOMPARE(accessibleText(child<QLabel>("Ampacit"), QAccessible::Description),
                 QStringLiteral("Red colour indicates that the input current exceeds the maximum allowable wire "
                                "ampacity."));
        // A frame is a group named by its caption.
        QCOMPARE(interfaceOf(child<ui3d::Frame3D>("Frame3D4"))->role(), QAccessible::Grouping);
        QCOMPARE(accessibleText(child<ui3d::Frame3D>("Frame3D4"), QAccessible::Name),
                 QStringLiteral("Power Factor (PF)"));
    }

    // The lists are named by their captions and hold their entry as value;
    // their entries read without their padding, and the popup list's
    // selection is on the entry also while it is closed (where a reader
    // finds the entry), after every refill too.
    void listsReadAsCaptionAndEntry()
    {
        using namespace a11ycheck;
        tick(3);
        auto* wires = child<QComboBox>("ComWS");
        QAccessibleInterface* list = interfaceOf(wires);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Wire size"));
        // The list box offers its popup view as its one child, closed or not, and the entries are
        // children of that view.
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->object(), wires->view());
        // Order matters here: the cached interface of the popup is deleted first and child(0)
        // fetched after it, which builds a new one from the current entries. A pointer kept from
        // before the deletion would dangle, so popup is local to each call.
        auto verifyEntry = [&](const QString& entry) {
            // Without a reader listening, the popup's interface is not told
            // of refills: a fresh one reads the list as a reader is told it.
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(list->child(0)));
            QAccessibleInterface* popup = list->child(0);
            QCOMPARE(list->text(QAccessible::Value), entry);
            QAccessibleInterface* shown = popup->child(wires->currentIndex());
            QCOMPARE(shown->text(QAccessible::Name), entry);
            QVERIFY(shown->state().selected);
            for (int i = 0; i < wires->count(); ++i) {
                QCOMPARE(popup->child(i)->text(QAccessible::Name), wires->itemText(i).trimmed());
                // Exactly the current row may be marked as selected; a mark left behind on an
                // earlier row fails here.
                QCOMPARE(popup->child(i)->state().selected, i == wires->currentIndex());
            }
        };
        // The entry itself is padded with two spaces for display, and the interface has to give it
        // as "14 AWG".
        QCOMPARE(wires->currentText(), QStringLiteral("  14 AWG"));
        verifyEntry(QStringLiteral("14 AWG"));
        wires->setCurrentIndex(5);
        verifyEntry(QStringLiteral("4 AWG"));
        // Changing the material refills the list, and which entry is then current is not fixed
        // here. The expected name is therefore taken from the box itself.
        child<QRadioButton>("OptAL")->click();  // another list
        verifyEntry(wires->currentText().trimmed());

        QAccessibleInterface* motors = interfaceOf(child<QComboBox>("ComHP"));
        QCOMPARE(motors->text(QAccessible::Name), QStringLiteral("Motor Input"));
        QCOMPARE(motors->text(QAccessible::Value), QString());  // none picked yet
        // The first child(0) is the popup and the second its first entry. Entries can be read
        // although nothing has been picked and the value is empty.
        QCOMPARE(motors->child(0)->child(0)->text(QAccessible::Name), QStringLiteral("1/2 HP"));
    }

    // The main window reads as a window; the system pictures as a window of
    // their own name whose two sides read as the options they pick; the
    // disclaimer as its printed text. No name is padded.
    void windowsReadAsWhatTheyShow()
    {
        using namespace a11ycheck;
        QCOMPARE(interfaceOf(w.get())->role(), QAccessible::Window);
        QCOMPARE(accessibleText(w.get(), QAccessible::Name), w->windowTitle());
        verifyNamesTrimmed(interfaceOf(w.get()));

        // Opened by a direct call, since this slot is about how the window reads and not about the
        // click that opens it.
        w->showPhases();
        QPointer<PhasesWindow> phases = w->findChild<PhasesWindow*>();
        QVERIFY(phases);
        QAccessibleInterface* window = interfaceOf(phases);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("System pictures"));
        // The two sides are the whole content for a reader. Their inner labels are folded into
        // name and description, as the childCount() of 0 below confirms.
        QCOMPARE(window->childCount(), 2);
        const std::pair<QWidget*, const char*> sides[] = {{phases->Panel3ph, "3 - Phase system"},
                                                          {phases->Panel1ph, "1 - Phase system"}};
        for (const auto& [side, name] : sides) {
            QAccessibleInterface* option = interfaceOf(side);
            QCOMPARE(option->role(), QAccessible::RadioButton);
            QCOMPARE(option->text(QAccessible::Name), QString::fromLatin1(name));
            QVERIFY(option->text(QAccessible::Description).startsWith(QLatin1String("The voltage drop calculated")));
            QVERIFY(option->state().focusable);
            QCOMPARE(option->state().checked, side == phases->Panel3ph);  // three-phase is selected
            QCOMPARE(option->childCount(), 0);  // the texts are its name and description
        }
        verifyNamesTrimmed(window);
        // Pressing through the action interface is the way a screen reader picks an option. It has
        // to do the same as a mouse click: select the system and close the window.
        QAccessibleActionInterface* pick = interfaceOf(phases->Panel1ph)->actionInterface();
        QVERIFY(pick);
        pick->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(child<QRadioButton>("SPh")->isChecked());
        QTRY_VERIFY(!phases);

        // Shown without exec(), so the call returns and the test can read the window straight
        // away. It has to be active first, because that is when its text is printed.
        DisclaimerWindow disclaimer(w.get());
        QVERIFY(showActive(&disclaimer));
        QCOMPARE(accessibleText(&disclaimer, QAccessible::Name), QStringLiteral("Ohmfall"));
        const QStringList read = accessibleText(&disclaimer, QAccessible::Description).split(QLatin1Char('\n'));
        QStringList printed;
        for (const QString& line : DisclaimerWindow::lines())
            if (!line.trimmed().isEmpty())
                printed << line.trimmed();
        QCOMPARE(read, printed);  // every line, in reading order
        QCOMPARE(read.first(), QStringLiteral("DISCLAIMER"));
        QCOMPARE(read[1], QStringLiteral("This calculator is intended for use by electrical tradesmen who posses "
                                         "the knowledge to correctly interpret"));
        QCOMPARE(read.size(), 24);  // the 29 lines below the title without the 6 blank ones
        verifyNamesTrimmed(interfaceOf(&disclaimer));
        QCOMPARE(accessibleText(disclaimer.Command3, QAccessible::Name), QStringLiteral("OK"));
    }

    // Writes pictures for a person to look at and compares nothing. It is skipped unless the
    // environment variable names a folder, which has to exist, as save() fails otherwise and the
    // test with it.
    void screenshots()
    {
        const QByteArray dir = qgetenv("SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("SCREENSHOT_DIR not set");
        const QString path = QString::fromLocal8Bit(dir);
        // The two callbacks do nothing, because the window is drawn and not clicked. grab()
        // renders it without it being shown.
        PhasesWindow phases(w.get(), [](bool) {}, [](const QString&) {});
        QVERIFY(phases.grab().save(path + QStringLiteral("/ohmfall-phases.png")));
        AboutInfo info;
        info.productName = QStringLiteral("Ohmfall");
        info.version = QStringLiteral("Version 2.0");
        AboutBox about(info, w.get());
        QVERIFY(about.grab().save(path + QStringLiteral("/ohmfall-about.png")));
        DisclaimerWindow disclaimer(w.get());
        QVERIFY(showActive(&disclaimer));  // the page is printed as it becomes active
        // Waits for all the lines, since a grab taken earlier could show the page half empty.
        QTRY_COMPARE(disclaimer.printed().size(), 30);
        QVERIFY(disclaimer.grab().save(path + QStringLiteral("/ohmfall-disclaimer.png")));
    }

    // One click on the status line closes the calculator, and the empty record of message boxes
    // shows that no question is asked first.
    void statusLineClickEndsTheProgram()
    {
        click(child<ui3d::Panel3D>("Stat"));
        QVERIFY(!w->isVisible());
        QVERIFY(dialogs->shown.isEmpty());
    }
};

// Supplies main(), creating the application object before the slots run. The class is declared in
// this source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(TestOhmfallHelp)
#include "tst_help.moc"

