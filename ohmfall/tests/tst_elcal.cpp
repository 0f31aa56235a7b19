// The ohmfall main window, driven headless through real widgets, focus,
// keys, mouse presses and its 50 ms timers.
#include "common/ui/application.h"
#include "ohmfall/ui/elcal.h"
#include "ohmfall/core/captions.h"
#include "ohmfall/core/report.h"
#include "ohmfall/core/helptexts.h"
#include "common/ui/qtext.h"
#include "common/testsupport/windowfixture.h"
#include "common/testsupport/textrows.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <utility>

using ohmfall::Elcal;

// Drives a window through its widgets and reads back texts, timers and state. The tests count on
// the start values: copper 14 AWG, three phases, 208 V, 10.0 A, power factor 1, NEC table, 10 FT,
// a single run. Power is then 1.73 * 208 * 10 = 3,598, and the product 1.73 * 208 = 359.84 returns
// in several expected figures. Computed texts follow an entry on the timer ticks, so a test ticks
// between typing and checking.
class TestElcal : public WindowFixture<Elcal> {
    Q_OBJECT

private:
    // The direction of the calculation shows in which of two timers runs: with Timer1 the power
    // follows the current, with Timer2 the current follows the power. Both helpers also demand
    // that the other timer is stopped, so when neither runs, as after an unusable voltage, both
    // return false.
    bool currentDriven() { return child<QTimer>("Timer1")->isActive() && !child<QTimer>("Timer2")->isActive(); }
    bool powerDriven() { return !child<QTimer>("Timer1")->isActive() && child<QTimer>("Timer2")->isActive(); }
    void pickMotor(int row)
    {
        QComboBox* list = child<QComboBox>("ComHP");
        list->setCurrentIndex(row);
        // setCurrentIndex emits no activated, the signal Qt keeps for a user's choice, so the
        // helper emits it to stand for the pick.
        emit list->activated(row);
    }
    void setVoltage(const QString& volts)
    {
        // The ticks let the window work with the new voltage before a test goes on to pick a
        // motor, whose current depends on it.
        typeInto(child<TextBox>("V"), volts);
        tick(2);
    }

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("ohmfall")); }  // the programs' own look

    void namedControlsExist()
    {
        const char* names[] = {"A",         "W",         "V",          "L",          "ComWS",      "ComHP",
                               "VDL",       "VDPR",      "Ampacit",    "Ampacitf",   "FrameCS",    "Label8",
                               "Label11",   "Label12",   "Label13",    "OptCU",      "OptAL",      "OptMAG",
                               "OptNONM",   "Opt60C",    "Opt90C",     "OpRRW",      "OpT",        "OptPF08",
                               "OptPF09",   "OptPF1",    "SPh",        "TPh",        "OptionNOR1", "OptionNOF2",
                               "OptionNOF3", "OptionNOF4", "OptionNOF5", "OptionNOF6", "NECCommd", "CmdUnit",
                               "VA",        "Stat",      "AS",         "PS",         "VS",         "LS",
                               "VDPS",      "AmpS",      "CmdPrint",   "CmdAbout",   "FeedNoLabel", "FeedNo",
                               "Prompt"};
        // Searched as plain widgets with the name as failure message, so a missing or renamed
        // control is reported by its name.
        for (const char* name : names)
            QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name)), name);
        for (int i = 1; i <= 16; ++i) {
            if (i == 5)
                continue;  // no Frame3D5 in this window
            const QString name = QStringLiteral("Frame3D%1").arg(i);
            auto* frame = w->findChild<ui3d::Frame3D*>(name);
            QVERIFY2(frame, qPrintable(name));
            QVERIFY(!frame->property("text").toString().isEmpty());
        }
        QVERIFY(w->findChild<QTimer*>(QStringLiteral("Timer1")));
        QVERIFY(w->findChild<QTimer*>(QStringLiteral("Timer2")));
        QCOMPARE(w->objectName(), QStringLiteral("Elcal"));
        // The loop above proves that the names exist; these casts pin the kind of widget behind
        // three of them.
        QVERIFY(qobject_cast<QLineEdit*>(child<QWidget>("A")));
        QVERIFY(qobject_cast<QAbstractButton*>(child<QWidget>("OptCU")));
        QVERIFY(qobject_cast<QAbstractButton*>(child<QWidget>("CmdUnit")));
    }

    void windowFrame()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Ohmfall - Three Conductors in Cable or Conduit  - AC - 60Hz"));
        QCOMPARE(w->size(), QSize(565, 330));
        // Equal minimum and maximum sizes are what keep the window from being resized, in line
        // with the missing maximize button.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!child<QWidget>("FeedNoLabel")->isVisible());
        QVERIFY(!child<QWidget>("FeedNo")->isVisible());
        QVERIFY(!child<QWidget>("Prompt")->isVisible());
    }

    void startState()
    {
        // Read before the first tick on purpose: the ticks fill the motor list, which further down
        // holds 21 entries with none selected.
        QCOMPARE(child<QComboBox>("ComHP")->count(), 0);
        QVERIFY(currentDriven());
        tick(3);
        QCOMPARE(text("W"), QStringLiteral("3,598"));
        QCOMPARE(text("Ampacit"), QStringLiteral("In conduit 25 A"));
        // The ratios are 10 / 25 = 0.4 and 10 / 35 = 0.29; both are at most 0.8, so verdictFor
        // gives green for both labels.
        QCOMPARE(ui3d::textColour(child<QLabel>("Ampacit")), QColor(0, 128, 0));
        QCOMPARE(text("Ampacitf"), QStringLiteral("(In Free Air 35 A)"));
        QCOMPARE(ui3d::textColour(child<QLabel>("Ampacitf")), QColor(0, 128, 0));
        QCOMPARE(text("VDL"), QStringLiteral("0.54"));
        // The percentage belongs to the drop above: 100 * 0.54 / 208 = 0.26.
        QCOMPARE(text("VDPR"), QStringLiteral("0.26"));
        QCOMPARE(text("FrameCS"), QStringLiteral("Minimum Conduit Size for #  14 AWG"));
        QCOMPARE(text("Label12"), QStringLiteral("For 3 Wires - "));
        QCOMPARE(text("Label8"), QStringLiteral(" ½\""));
        QCOMPARE(text("Label13"), QStringLiteral("For 4 Wires - "));
        QCOMPARE(text("Label11"), QStringLiteral(" ¾\""));
        QCOMPARE(text("A"), QStringLiteral("10.0"));
        QCOMPARE(child<QComboBox>("ComHP")->count(), 21);
        QCOMPARE(child<QComboBox>("ComHP")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>("ComWS")->count(), 21);
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral("  14 AWG"));
        QCOMPARE(qs(ohmfall::recordLines(w->state()).motor), QString());
        QCOMPARE(qs(ohmfall::recordLines(w->state()).insulation), QStringLiteral("For XLPE or standard PVC insulation wires."));
        QVERIFY(dialogs->shown.isEmpty());
    }

    void colourIsDrawn()
    {
        tick(3);
        // The other tests ask the label for its text colour; this one renders the label and looks
        // at pixels, so a colour that is set but not painted is noticed.
        const QImage image = child<QLabel>("Ampacit")->grab().toImage();
        bool green = false;
        for (int y = 0; y < image.height() && !green; ++y)
            for (int x = 0; x < image.width() && !green; ++x)
            {
                const QColor c = image.pixelColor(x, y);
                // Green must lead red and blue by more than 60 steps, so grey background and black
                // text, whose channels are about equal, do not count. One such pixel ends both
                // loops.
                green = c.green() > c.red() + 60 && c.green() > c.blue() + 60;
            }
        QVERIFY(green);
    }

    void motorListFollowsPhaseOnlyWhenItChanges()
    {
        // The ticks must come before the pick because they fill the list; an index set on an empty
        // QComboBox stays at -1.
        tick(3);
        pickMotor(3);
        tick(3);
        QCOMPARE(child<QComboBox>("ComHP")->currentIndex(), 3);  // ticks do not empty the list
        child<QRadioButton>("SPh")->click();
        tick(3);
        // Single phase has a list of its own with 12 entries, so this change of phase does call
        // for a refill, unlike the plain ticks before.
        QCOMPARE(child<QComboBox>("ComHP")->count(), 12);
        QCOMPARE(child<QComboBox>("ComHP")->itemText(0), QStringLiteral(" 1/6 HP"));
    }

    void systemChangeMapsVoltages_data()
    {
        // The first three pairs differ by the square root of 3: 480 / 1.732 is 277, 208 / 1.732 is
        // 120 and 27600 / 1.732 is 15935. The last row has no counterpart and must keep its text
        // both ways.
        addTextRows("threePhase", "singlePhase", {{"480", "277"}, {"208", "120"}, {"27600", "15935"}, {"440", "440"}});
    }
    void systemChangeMapsVoltages()
    {
        QFETCH(QString, threePhase);
        QFETCH(QString, singlePhase);
        child<TextBox>("V")->setProgramText(threePhase);
        child<QRadioButton>("SPh")->click();
        QCOMPARE(child<TextBox>("V")->text(), singlePhase);
        QCOMPARE(text("Frame3D1"), QStringLiteral("Voltage (U)"));
        // The factor for the voltage drop is 2 in single phase, for the way out and back, against
        // 1.73 in three phases.
        QCOMPARE(w->state().phaseFactor(), 2.0);
        QCOMPARE(w->state().wireCountIndex(), 0);
        QCOMPARE(qs(ohmfall::systemText(w->state())), QStringLiteral("1 Phase"));
        child<QRadioButton>("TPh")->click();
        // Going back must give the original text exactly. Multiplying the rounded value would miss
        // it: 277 * 1.732 is 479.8, not 480.
        QCOMPARE(child<TextBox>("V")->text(), threePhase);
        QCOMPARE(text("Frame3D1"), QStringLiteral("Voltage (U) (Phase to Phase)"));
        QCOMPARE(w->state().wireCountIndex(), 1);
        QVERIFY(currentDriven());
    }

    void materialChangeKeepsPhysicalSize()
    {
        child<QRadioButton>("OptAL")->click();
        // Copper lists 21 sizes from 14 AWG, aluminium 20 from 12 AWG, so the same size sits at
        // different indexes. The switch has to carry the size, not the index: 14 AWG has no
        // aluminium entry and becomes 12 AWG, and the way back then stays at 12 AWG.
        QCOMPARE(child<QComboBox>("ComWS")->count(), 20);
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral("  12 AWG"));
        QCOMPARE(ui3d::textColour(child<QComboBox>("ComWS")), QColor(0, 0, 128));
        QCOMPARE(w->state().impedanceRow(), 2);
        QCOMPARE(qs(ohmfall::materialText(w->state())), QStringLiteral(" Aluminium"));
        child<QRadioButton>("OptCU")->click();
        QCOMPARE(child<QComboBox>("ComWS")->count(), 21);
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral("  12 AWG"));
        QCOMPARE(ui3d::textColour(child<QComboBox>("ComWS")), QColor(128, 0, 0));
        child<QComboBox>("ComWS")->setCurrentIndex(5);
        child<QRadioButton>("OptNONM")->click();
        child<QRadioButton>("OptAL")->click();
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral("   4 AWG"));
        // Rows put copper before aluminium and magnetic before non-magnetic conduit: aluminium is
        // 2 in magnetic and 3 in non-magnetic conduit, copper in non-magnetic conduit is 1.
        QCOMPARE(w->state().impedanceRow(), 3);
        child<QRadioButton>("OptCU")->click();
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral("   4 AWG"));
        QCOMPARE(w->state().impedanceRow(), 1);
    }

    void wireSizeStepsStopAtTheEnds()
    {
        // Two pixels from the top or bottom edge hit the wanted arrow. The release follows at
        // once, because an arrow held down repeats its step.
        auto press = [](SpinButton* spin, bool up) {
            const QPoint at(spin->width() / 2, up ? 2 : spin->height() - 2);
            QTest::mousePress(spin, Qt::LeftButton, {}, at);
            QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
        };
        tick(3);
        // The two spin buttons move the wire size in opposite directions: up on VDPS means more
        // drop and so a smaller wire, up on AmpS means more ampacity and so a larger one. At
        // either end of the list a step must leave the selection where it is, neither wrapping
        // round nor clearing it.
        press(child<SpinButton>("VDPS"), true);  // smaller at the first entry
        QCOMPARE(child<QComboBox>("ComWS")->currentIndex(), 0);
        child<QComboBox>("ComWS")->setCurrentIndex(20);
        tick(2);
        press(child<SpinButton>("AmpS"), true);
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral("1000 MCM"));
        child<QRadioButton>("OptAL")->click();
        tick(2);
        // Still 1000 MCM: index 20 in copper's list is index 19 in the shorter aluminium list.
        QCOMPARE(child<QComboBox>("ComWS")->currentIndex(), 19);
        press(child<SpinButton>("VDPS"), false);
        QCOMPARE(child<QComboBox>("ComWS")->currentIndex(), 19);
        press(child<SpinButton>("AmpS"), false);
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral(" 750 MCM"));
    }

    void motorPick()
    {
        setVoltage(QStringLiteral("480"));
        tick(3);
        // Row 14 is the 50 HP motor. 480 V is among the typical three-phase voltages, so no advice
        // box may appear.
        pickMotor(14);
        QVERIFY(dialogs->shown.isEmpty());
        // A pick overwrites the user's options as well as the current: power factor 1 becomes 0.8,
        // and the rating moves from Opt90C to Opt60C, whose text reads 75°C. The power unit
        // follows the factor and turns to W.
        QVERIFY(child<QRadioButton>("OptPF08")->isChecked());
        QVERIFY(child<QRadioButton>("Opt60C")->isChecked());
        QCOMPARE(w->state().powerFactor(), 0.8);
        QCOMPARE(w->state().ratingIndex(), 0);
        QCOMPARE(qs(ohmfall::ratingText(w->state())), QStringLiteral("Rated 75°C. "));
        QCOMPARE(text("VA"), QStringLiteral("W"));
        QCOMPARE(text("A"), QStringLiteral("65.0"));
        QCOMPARE(w->state().current, 65.0);
        QCOMPARE(qs(ohmfall::recordLines(w->state()).motor), QStringLiteral("Sizing for  50 HP motor {ENTER}"));
        QVERIFY(currentDriven());
        tick(3);
        // The current is there right after the pick, while the frame's caption is checked once the
        // ticks have run.
        QCOMPARE(text("Frame3D2"), QStringLiteral("Motor Full Load Current ( I )"));
        QCOMPARE(qs(ohmfall::recordLines(w->state()).conduit2), QStringLiteral("{BS}"));
    }

    void motorAdvice()
    {
        tick(3);
        setVoltage(QStringLiteral("120"));
        child<QComboBox>("ComHP")->setFocus();
        // A real key instead of pickMotor: nothing is selected yet, so Down goes from -1 to row 0,
        // and Qt itself emits the signal of a user's choice.
        QTest::keyClick(child<QComboBox>("ComHP"), Qt::Key_Down);  // picks the first size
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].title, QStringLiteral("Message"));
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Information);
        QCOMPARE(dialogs->shown[0].text,
                 QStringLiteral("Typical Voltage systems for three phase motors are\n - 200 (208) Volt\n"
                                " - 230 (240) Volt\n - 460 (480) Volt\n - 575 (600) Volt\n"
                                "Please verify voltage and/or FLA with motor supplier."));
        QCOMPARE(text("A"), QStringLiteral("4.0"));  // 2.0 A at 240 V, times 2

        child<QRadioButton>("SPh")->click();
        tick(3);
        pickMotor(5);  // 1 HP single-phase at 120 V: no advice
        // The count stays at 1: 120 V is unusual for a three-phase motor but accepted for a
        // single-phase one, so the advice depends on the phase too.
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(text("A"), QStringLiteral("16.0"));
        setVoltage(QStringLiteral("400"));
        pickMotor(5);
        // The advice comes again for a later unsuitable pick, unlike the note on parallel runs,
        // which is shown once.
        QCOMPARE(dialogs->shown.size(), 2);
        QVERIFY(dialogs->shown[1].text.startsWith(QStringLiteral("Typical Voltage systems for single phase motors\n")));
    }

    void motorPickAtZeroVoltsLeavesCurrent()
    {
        tick(3);
        setVoltage(QStringLiteral("0"));
        // A motor's current is converted from its table voltage to the supply, as 2.0 A at 240 V
        // becomes 4.0 A at 120 V. At 0 V that would divide by zero, so the pick has to leave the
        // 10.0 A alone.
        pickMotor(3);
        QCOMPARE(w->state().current, 10.0);
        QCOMPARE(text("A"), QStringLiteral("10.0"));
        tick(3);
        // A division by the zero voltage would reach the boxes and labels as "nan" or "inf", so
        // the shown texts are searched for both.
        for (const char* name : {"A", "W", "VDL", "VDPR"}) {
            QVERIFY2(!text(name).contains(QStringLiteral("nan"), Qt::CaseInsensitive), name);
            QVERIFY2(!text(name).contains(QStringLiteral("inf"), Qt::CaseInsensitive), name);
        }
    }

    void absurdEntriesAreCaughtByMagnitude()
    {
        tick(3);
        // The keys arrive one by one: "-5" is refused and the old text comes back selected, then
        // "e9" is typed over it. One entry therefore raises one box.
        typeInto(child<TextBox>("A"), QStringLiteral("-5e9"));
        QTRY_COMPARE(dialogs->shown.size(), 1);  // a negative current is out of range
        child<TextBox>("L")->setFocus();
        child<TextBox>("L")->selectAll();
        child<TextBox>("L")->insert(QStringLiteral("-9e99"));  // pasted
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(text("L"), QStringLiteral("10"));  // a negative length too: its last usable text
        // A supply far below one volt gives no infinite motor current.
        typeInto(child<TextBox>("V"), QStringLiteral("1e-308"));
        pickMotor(3);
        QVERIFY(std::isfinite(w->state().current));
        tick(3);
        // A finite double can still be near 1e308 and take over 300 digits when written out, so a
        // bound on the length catches what the check for infinity lets through.
        for (const char* name : {"A", "W", "VDL", "VDPR"})
            QVERIFY2(text(name).size() < 40, name);
    }

    // Negative entries and numbers beyond a double's range are out of range
    // in every field; a negative one gets back the last usable text, selected.
    void outOfRangeEntries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("A -50") << "A" << "-50" << "10.0";
        // Minus zero compares equal to 0, so a plain test for a value below zero would accept it;
        // this row requires the sign itself to be noticed.
        QTest::newRow("A -0") << "A" << "-0" << "10.0";
        QTest::newRow("A -1e400") << "A" << "-1e400" << "10.0";
        QTest::newRow("W -5") << "W" << "-5" << "3,598";
        QTest::newRow("V -20") << "V" << "-20" << "208";
        QTest::newRow("L -20") << "L" << "-20" << "10";
        // Above the range the field gets its upper limit instead of its last text, and the limit
        // differs by field. The same entry in A is tested on its own further down, because there
        // it also turns the direction of the calculation.
        QTest::newRow("W 1e400") << "W" << "1e400" << "999,999,999,999";
        QTest::newRow("V 1e400") << "V" << "1e400" << "999,999";
        QTest::newRow("L 1e400") << "L" << "1e400" << "9999";
    }
    void outOfRangeEntries()
    {
        QFETCH(QString, field);
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        tick(3);
        auto* box = child<TextBox>(qPrintable(field));
        box->setFocus();
        box->selectAll();
        // insert hands over the entry as one change. Typed key by key, a negative one would be
        // refused at its first digit and the remaining keys would replace the restored text.
        box->insert(entry);  // pasted
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Sorry you are out of this calculator range")});
        QCOMPARE(text(qPrintable(field)), shown);
        if (entry.startsWith(QLatin1Char('-')))
            QCOMPARE(box->selectedText(), shown);  // the next key replaces it
        tick(3);
        // A result that is just "-" passes; the check is aimed at negative numbers.
        for (const char* result : {"W", "VDL", "VDPR"})
            QVERIFY2(!text(result).startsWith(QLatin1Char('-')) || text(result) == QLatin1String("-"), result);
        QVERIFY(w->state().current >= 0 && w->state().power >= 0 && w->state().voltageDrop >= 0);
    }

    // A current beyond a double's range is answered as 200,000,000 A.
    void currentBeyondTheDoubleRange()
    {
        tick(3);
        typeInto(child<TextBox>("A"), QStringLiteral("1e400"));
        // One tick at a time, because each of these two turns the direction. The first puts W at
        // its limit and hands over to the power; the second derives about 2.78 billion amperes
        // from that, puts A at its limit and hands back. The two boxes differ in wording, which
        // tells the steps apart.
        tick();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Sorry you are out of this calculator range"));
        QCOMPARE(text("W"), QStringLiteral("999,999,999,999"));
        QVERIFY(powerDriven());
        tick();
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[1].text, QStringLiteral("Sorry this value is out of this calculator range"));
        QCOMPARE(text("A"), QStringLiteral("99,999,999"));
        QVERIFY(currentDriven());
    }

    void negativeCurrentTyped()
    {
        tick(3);
        typeInto(child<TextBox>("A"), QStringLiteral("-50"));
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(text("A"), QStringLiteral("0"));  // "-5" refused, "10.0" put back and selected, "0" typed over it
        tick(3);
        QCOMPARE(text("VDPR"), QStringLiteral("0.00"));
        // A lone minus sign is let through, as the start of a number. "-7" is then refused and the
        // last usable text comes back selected, so the "5" replaces it and the current is 5.
        typeInto(child<TextBox>("A"), QStringLiteral("-"));
        QTest::keyClicks(child<TextBox>("A"), QStringLiteral("75"));
        QCOMPARE(text("A"), QStringLiteral("5"));
        tick(3);
        QCOMPARE(text("W"), QStringLiteral("1,799"));  // 1.73 * 208 * 5
    }

    void powerDrivenMode()
    {
        tick(3);
        child<TextBox>("W")->setFocus();
        // Focus alone turns the direction; nothing has been typed in W yet.
        QVERIFY(powerDriven());
        typeInto(child<TextBox>("W"), QStringLiteral("12000"));
        tick(3);
        QCOMPARE(text("Frame3D2"), QStringLiteral("Current = P / (1.73 * U * PF)"));
        QCOMPARE(text("Frame3D3"), QStringLiteral("Power (P)"));
        QCOMPARE(text("A"), QStringLiteral("33.35"));  // 12000 / (1.73 * 208)
        QVERIFY(qAbs(w->state().current - 33.348) < 0.001);
        typeInto(child<TextBox>("W"), QStringLiteral("."));
        QCOMPARE(text("W"), QString());  // a lone point is erased
        tick(3);
        // An empty power box keeps the last current instead of setting it to zero. A lone point in
        // A behaves differently: it stays in the box and counts as 0 A.
        QCOMPARE(text("A"), QStringLiteral("33.35"));
        // These keys are added at the cursor without clearing the box first, so the result "15"
        // also shows that the point is really gone.
        QTest::keyClicks(child<TextBox>("W"), QStringLiteral("15"));
        QCOMPARE(text("W"), QStringLiteral("15"));
        tick(3);
        // 15 / 359.84 = 0.0416851934: a small current is shown with more digits than the 33.35
        // above, enough for the way back to give 15.00.
        QCOMPARE(text("A"), QStringLiteral("0.0416851934"));
        child<TextBox>("A")->setFocus();
        QVERIFY(currentDriven());
        tick(3);
        QCOMPARE(text("Frame3D3"), QStringLiteral("Power = 1.73 * U * I * PF"));
        QCOMPARE(text("W"), QStringLiteral("15.00"));  // A holds the shown 0.0416851934
    }

    void overflowFlows()
    {
        tick(3);
        // 200,000,000 A would be 1.73 * 208 * 200,000,000 = 71,968,000,000, which is below the
        // limit text that W receives. The overflow is therefore found by the size of the current,
        // not by that of the power.
        typeInto(child<TextBox>("A"), QStringLiteral("200000000"));
        tick(1);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Sorry you are out of this calculator range"));
        QCOMPARE(dialogs->shown[0].title, QStringLiteral("Out of range"));
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Exclamation);
        QCOMPARE(text("W"), QStringLiteral("999,999,999,999"));
        QVERIFY(powerDriven());
        // The focus moves along with the direction, to the box that now drives the calculation,
        // and returns to A with the next tick.
        QCOMPARE(QApplication::focusWidget(), child<TextBox>("W"));
        tick(1);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[1].text, QStringLiteral("Sorry this value is out of this calculator range"));
        QCOMPARE(text("A"), QStringLiteral("99,999,999"));
        QVERIFY(currentDriven());
        QCOMPARE(QApplication::focusWidget(), child<TextBox>("A"));
        // More ticks show that the exchange ends here: 99,999,999 A counts as within range and
        // gives about 36 billion in W, so neither side overflows again.
        tick(4);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(text("A"), QStringLiteral("99,999,999"));
    }

    void noTickWhileABoxIsOpen()
    {
        tick(3);
        int ticksSeen = 0;
        int timeoutsDuringBoxes = 0;
        QString powerDuringBox;
        bool boxOpen = false;
        // The handler runs while a message box counts as open, which makes it the place to let
        // time pass and watch for ticks that get through.
        dialogs->onMessage = [&](const ShownBox&) {
            // The flag stops the handler from nesting without end if a tick inside the box opened
            // another one. Such a box still adds to the shown list, so the count of 2 below would
            // fail.
            if (std::exchange(boxOpen, true))
                return;  // a box from a tick inside the box (counted in shown)
            powerDuringBox = child<TextBox>("W")->text();
            const QString before = child<QLabel>("VDL")->text();
            timeoutsDuringBoxes += elapse(300);  // the timeouts of 300 ms, delivered inside the box
            // A tick would have recomputed the results, so a changed drop label counts as one that
            // got through; adding the bool adds 1 or 0.
            ticksSeen += child<QLabel>("VDL")->text() != before;
            boxOpen = false;
            QCOMPARE(child<TextBox>("W")->text(), powerDuringBox);
        };
        typeInto(child<TextBox>("A"), QStringLiteral("200000000"));
        tick(2);
        QCOMPARE(dialogs->shown.size(), 2);
        // 300 ms hold six timeouts of a 50 ms timer, and there are two boxes. Without this line
        // the test would also pass if the timers were merely stopped; with it, the unchanged label
        // means that the timeouts arrived and were ignored.
        QVERIFY(timeoutsDuringBoxes >= 2 * 6);  // a direction timer ran while each box was open
        tick(3);
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(ticksSeen, 0);
    }

    void lengthUnitToggle()
    {
        child<QPushButton>("CmdUnit")->click();
        QCOMPARE(text("CmdUnit"), QStringLiteral("m"));
        // 10 * 0.3048 = 3.048, shown as 3.05. The way back starts from that rounded text: 3.05 /
        // 0.3048 = 10.007, shown as 10.0.
        QCOMPARE(text("L"), QStringLiteral("3.05"));
        QCOMPARE(w->state().lengthFactor(), 1.0);
        QCOMPARE(QApplication::focusWidget(), child<TextBox>("L"));
        child<QPushButton>("CmdUnit")->click();
        QCOMPARE(text("CmdUnit"), QStringLiteral("FT"));
        QCOMPARE(text("L"), QStringLiteral("10.0"));
        QCOMPARE(w->state().lengthFactor(), 0.3048);
        // The toggle converts the number the text starts with: 12 * 0.3048 = 3.6576. No tick may
        // come between the text and the click, since ticks replace a length that is not a number
        // with 0.
        child<TextBox>("L")->setProgramText(QStringLiteral("12ft"));
        child<QPushButton>("CmdUnit")->click();
        QCOMPARE(text("L"), QStringLiteral("3.66"));
        // 3048 m are 10000.0 FT: one message for the one overflow.
        typeInto(child<TextBox>("L"), QStringLiteral("3048"));
        child<QPushButton>("CmdUnit")->click();
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Sorry you are out of this calculator range")});
        QCOMPARE(text("L"), QStringLiteral("9999"));
    }

    void runsNoteOnce()
    {
        tick(3);
        child<QRadioButton>("OptionNOF2")->click();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].title, QStringLiteral("Maximum Conductor Ampacity"));
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Information);
        // The explanation depends on the code in force: 17 lines for NEC here, 16 for CEC at the
        // end of the test.
        QCOMPARE(dialogs->shown[0].text.split(QLatin1Char('\n')).size(), 17);
        QCOMPARE(text("Stat"), QStringLiteral("See Maximum Ampacity definition for multiple conduit runs."));
        QCOMPARE(ui3d::textColour(child<ui3d::Panel3D>("Stat")), QColor(255, 0, 0));
        QCOMPARE(w->state().parallelRuns, 2);
        QCOMPARE(qs(ohmfall::runsText(w->state())), QStringLiteral("two parallel runs of #"));
        tick(3);
        // Two runs double the ampacity, 2 * 25, and halve the drop from 0.54 to 0.27. The halving
        // is exact because the load correction does not move: its ratio sets the whole 10 A
        // against one run's 15 A in the CEC table, 0.67 with either number of runs, which gives
        // the factor 1.
        QCOMPARE(text("Ampacit"), QStringLiteral("In conduit 50 A"));
        QCOMPARE(text("VDL"), QStringLiteral("0.27"));
        child<QRadioButton>("OptionNOF6")->click();
        // Changing between numbers of parallel runs brings no second note.
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(w->state().parallelRuns, 6);
        child<QRadioButton>("OptionNOR1")->click();
        // Returning to a single run clears the status line to one blank and also takes back its
        // red colour.
        QCOMPARE(text("Stat"), QStringLiteral(" "));
        QCOMPARE(ui3d::textColour(child<ui3d::Panel3D>("Stat")), QColor(Qt::black));
        QCOMPARE(qs(ohmfall::runsText(w->state())), QStringLiteral("single run of #"));
        QCOMPARE(QString::fromStdString(ohmfall::maxAmpacityExplanation(ohmfall::AmpacityCode::CEC).text).split(QLatin1Char('\n')).size(), 16);
    }

    void necToggleAndOptions()
    {
        tick(3);
        child<QPushButton>("NECCommd")->click();
        QCOMPARE(text("NECCommd"), QStringLiteral("CEC"));
        tick(3);
        // Same wire and rating as before, 25 A by the NEC table and 15 A by the CEC table, so the
        // toggle has to reach the lookup and not just the button's caption.
        QCOMPARE(text("Ampacit"), QStringLiteral("In conduit 15 A"));
        child<QPushButton>("NECCommd")->click();
        QCOMPARE(text("NECCommd"), QStringLiteral("NEC"));
        child<QRadioButton>("OpT")->click();
        QCOMPARE(w->state().insulationIndex(), 2);
        QCOMPARE(qs(ohmfall::recordLines(w->state()).insulation), QStringLiteral("For thin PVC insulation with nylon jacket wires."));
        child<QRadioButton>("OptPF09")->click();
        QCOMPARE(w->state().powerFactorIndex(), 1);
        QCOMPARE(text("VA"), QStringLiteral("W"));
        child<QRadioButton>("OptPF1")->click();
        // The unit of the power box depends on the factor: VA at 1, W below it.
        QCOMPARE(text("VA"), QStringLiteral("VA"));
        child<QRadioButton>("OptNONM")->click();
        QCOMPARE(qs(ohmfall::conduitText(w->state())), QStringLiteral("Installed in Non-magnetic conduit."));
        QCOMPARE(w->state().impedanceRow(), 1);
    }

    void zeroCurrentKeepsAmpacityShowsZeroDrop()
    {
        tick(3);
        typeInto(child<TextBox>("A"), QStringLiteral("."));
        QCOMPARE(text("A"), QStringLiteral("."));
        // The power goes to 0 as soon as the text changes, before any tick, while the drop below
        // is read after the ticks.
        QCOMPARE(text("W"), QStringLiteral("0"));
        QCOMPARE(w->state().current, 0.0);
        tick(3);
        QCOMPARE(text("VDL"), QStringLiteral("0.00"));
        QCOMPARE(text("VDPR"), QStringLiteral("0.00"));
        // The ampacity belongs to the wire, not to the load, so it stays when the current is zero.
        QCOMPARE(text("Ampacit"), QStringLiteral("In conduit 25 A"));
        // The conduit sizes follow the wire size even without a current.
        child<QComboBox>("ComWS")->setCurrentIndex(20);
        tick(3);
        QCOMPARE(text("FrameCS"), QStringLiteral("Minimum Conduit Size for #1000 MCM"));
        QCOMPARE(text("Label8"), QStringLiteral("4½\""));
    }

    void unusableVoltageStopsCurrentDrivenTimer()
    {
        tick(3);
        typeInto(child<TextBox>("V"), QStringLiteral("x"));
        // Text that is no number is left in the voltage box but counts as 0 V. The power falls to
        // 0 and both timers stop, so neither currentDriven nor powerDriven would hold here.
        QCOMPARE(text("V"), QStringLiteral("x"));
        QCOMPARE(w->state().supplyVoltage, 0.0);
        QCOMPARE(text("W"), QStringLiteral("0"));
        QVERIFY(!child<QTimer>("Timer1")->isActive());
        QVERIFY(!child<QTimer>("Timer2")->isActive());
        // A usable voltage starts the stopped timer again. 1,000,000 is the first whole number
        // above the limit of 999,999, so the entry also raises the range message, and the limit
        // takes its place.
        typeInto(child<TextBox>("V"), QStringLiteral("1000000"));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Sorry you are out of this calculator range")});
        QCOMPARE(text("V"), QStringLiteral("999,999"));
        QCOMPARE(w->state().supplyVoltage, 999999.0);
        QVERIFY(currentDriven());
    }

    void voltageAndPowerReformatOnLeaving()
    {
        tick(3);
        typeInto(child<TextBox>("V"), QStringLiteral("4160"));
        // Grouping commas are put in when the box loses the focus, not while typing, so the tests
        // move to another box before reading the text.
        child<TextBox>("A")->setFocus();
        QCOMPARE(text("V"), QStringLiteral("4,160"));
        child<TextBox>("W")->setFocus();
        typeInto(child<TextBox>("W"), QStringLiteral("5.5"));
        child<TextBox>("A")->setFocus();
        // Leaving the box must not round the entry: the decimals of 5.5 stay, and the whole number
        // below gets its commas.
        QCOMPARE(text("W"), QStringLiteral("5.5"));
        child<TextBox>("W")->setFocus();
        typeInto(child<TextBox>("W"), QStringLiteral("1234567"));
        child<TextBox>("L")->setFocus();
        QCOMPARE(text("W"), QStringLiteral("1,234,567"));
    }

    void powerLimit()
    {
        child<TextBox>("W")->setFocus();
        // One more than the largest power, 999,999,999,999. The limit goes into the state as well
        // as into the box, and the power keeps driving the calculation.
        typeInto(child<TextBox>("W"), QStringLiteral("1000000000000"));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Sorry you are out of this calculator range")});
        QCOMPARE(text("W"), QStringLiteral("999,999,999,999"));
        QCOMPARE(w->state().power, 999999999999.0);
        QVERIFY(powerDriven());
    }

    void lengthLimitAndCheck()
    {
        tick(3);
        child<TextBox>("L")->setProgramText(QStringLiteral("9990"));
        child<TextBox>("L")->setFocus();
        // The step from 9990 would pass 9999, so the box gets the limit, selected for the next
        // entry. A second Up finds it already there and must change nothing and show no further
        // message.
        QTest::keyClick(child<TextBox>("L"), Qt::Key_Up);
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Sorry you are out of this calculator range")});
        QCOMPARE(text("L"), QStringLiteral("9999"));
        QCOMPARE(child<TextBox>("L")->selectedText(), QStringLiteral("9999"));
        QCOMPARE(text("Stat"), QStringLiteral(" Use keyboard arrows and Tab Key to modify values"));
        QTest::keyClick(child<TextBox>("L"), Qt::Key_Up);
        QCOMPARE(text("L"), QStringLiteral("9999"));
        QCOMPARE(dialogs->shown.size(), 1);
        // A length that does not read as a number, an empty one included, becomes "0" in the box
        // at a tick. The voltage box treats "x" differently and leaves it standing.
        for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("12 ft"), QString(), QStringLiteral(".")}) {
            typeInto(child<TextBox>("L"), typed);
            tick(3);
            QCOMPARE(text("L"), QStringLiteral("0"));  // the tick replaces a non-number
            QCOMPARE(text("VDL"), QStringLiteral("0.00"));
        }
        // A grouped length is a number: kept as typed, the drop of its value.
        typeInto(child<TextBox>("L"), QStringLiteral("1000"));
        tick(3);
        const QString dropOf1000 = text("VDL");
        QVERIFY(dropOf1000 != QLatin1String("0.00"));
        typeInto(child<TextBox>("L"), QStringLiteral("1,000"));
        tick(3);
        QCOMPARE(text("L"), QStringLiteral("1,000"));
        QCOMPARE(text("VDL"), dropOf1000);
    }

    void typingLimits()
    {
        typeInto(child<TextBox>("A"), QStringLiteral("123456789012345"));
        // The limits count characters, the decimal point included: 11 in A and 6 in L. Further
        // keys are dropped.
        QCOMPARE(text("A"), QStringLiteral("12345678901"));
        typeInto(child<TextBox>("L"), QStringLiteral("1.23456789"));
        QCOMPARE(text("L"), QStringLiteral("1.2345"));
        // A text written by the program is shown whole.
        child<TextBox>("A")->setProgramText(QStringLiteral("2,778,990,105"));
        QCOMPARE(text("A"), QStringLiteral("2,778,990,105"));
        // The text has 13 characters, more than can be typed. Deleting one must give the remaining
        // 12 and not cut the text down to the typing limit of 11.
        QTest::keyClick(child<TextBox>("A"), Qt::Key_End);
        QTest::keyClick(child<TextBox>("A"), Qt::Key_Backspace);
        QCOMPARE(text("A"), QStringLiteral("2,778,990,10"));
    }

    void enterBeepsAndChangesNothing()
    {
        typeInto(child<TextBox>("V"), QStringLiteral("240"));
        // Return must neither move the focus nor alter the text, even though the entry has just
        // been typed and the box would reformat on leaving.
        QTest::keyClick(child<TextBox>("V"), Qt::Key_Return);
        QCOMPARE(text("V"), QStringLiteral("240"));
        QCOMPARE(QApplication::focusWidget(), child<TextBox>("V"));
    }

    void arrowKeysAndSpinButtonsStep()
    {
        tick(3);
        child<TextBox>("A")->setFocus();
        QTest::keyClick(child<TextBox>("A"), Qt::Key_Up);
        // The step depends on the value: Up adds 5 to 10.0, while the two Downs that follow take
        // off 6 in total and end at 9.00. The stepped text is selected, so typing replaces it.
        QCOMPARE(text("A"), QStringLiteral("15"));
        QCOMPARE(w->state().current, 15.0);
        QCOMPARE(child<TextBox>("A")->selectedText(), QStringLiteral("15"));
        QTest::keyClick(child<TextBox>("A"), Qt::Key_Down);
        QTest::keyClick(child<TextBox>("A"), Qt::Key_Down);
        QCOMPARE(text("A"), QStringLiteral("9.00"));

        const QPoint up(child<SpinButton>("VS")->width() / 2, 3);
        child<TextBox>("W")->setFocus();
        QVERIFY(powerDriven());
        QTest::mousePress(child<SpinButton>("VS"), Qt::LeftButton, {}, up);
        QTest::mouseRelease(child<SpinButton>("VS"), Qt::LeftButton, {}, up);
        // The voltage arrows go through a list of supply voltages instead of adding a fixed
        // amount: 208, 240, 277, 480, 600.
        QCOMPARE(text("V"), QStringLiteral("240"));
        QCOMPARE(QApplication::focusWidget(), child<TextBox>("V"));
        QVERIFY(currentDriven());  // through the focus handling of V

        // Held down, the arrow repeats every 125 ms: 277 at once, then 480, 600, ...
        QCOMPARE(child<SpinButton>("VS")->repeatDelay(), 125);
        // A press without its release holds the arrow down. The press itself makes the first step,
        // to 277, and 250 ms hold two repeats of 125 ms, to 480 and 600.
        QTest::mousePress(child<SpinButton>("VS"), Qt::LeftButton, {}, up);
        QCOMPARE(text("V"), QStringLiteral("277"));
        elapse(250);
        QCOMPARE(text("V"), QStringLiteral("600"));
        QTest::mouseRelease(child<SpinButton>("VS"), Qt::LeftButton, {}, up);
        const QString released = text("V");
        QVERIFY(!child<SpinButton>("VS")->findChild<QTimer*>(QStringLiteral("repeat"))->isActive());
        // 300 ms would be long enough for two more repeats, so an unchanged voltage shows that the
        // release stopped them.
        elapse(300);
        QCOMPARE(text("V"), released);  // no step after the release

        const QPoint down(child<SpinButton>("LS")->width() / 2, child<SpinButton>("LS")->height() - 3);
        QTest::mousePress(child<SpinButton>("LS"), Qt::LeftButton, {}, down);
        QTest::mouseRelease(child<SpinButton>("LS"), Qt::LeftButton, {}, down);
        QCOMPARE(text("L"), QStringLiteral("9"));
        QCOMPARE(child<SpinButton>("LS")->repeatDelay(), 150);

        child<TextBox>("W")->setFocus();
        typeInto(child<TextBox>("W"), QStringLiteral("1,234,567"));
        // The step is taken from the grouped text and the result grouped again: 1,234,567 -
        // 100,000 = 1,134,567.
        QTest::keyClick(child<TextBox>("W"), Qt::Key_Down);
        QCOMPARE(text("W"), QStringLiteral("1,134,567"));
    }

    void focusSelection()
    {
        child<TextBox>("A")->setProgramText(QStringLiteral("0.05"));
        // The focus has to go elsewhere first: the selection is made when A receives the focus,
        // and setFocus on a box that already has it sends no such event.
        child<TextBox>("L")->setFocus();
        child<TextBox>("A")->setFocus();
        // For a value below 1 the digits after the point are selected, so typing keeps the "0.";
        // the voltage is selected whole.
        QCOMPARE(child<TextBox>("A")->selectedText(), QStringLiteral("05"));
        child<TextBox>("V")->setFocus();
        QCOMPARE(child<TextBox>("V")->selectedText(), QStringLiteral("208"));
    }

    void wireSizeListOpensOnFocus()
    {
        child<QComboBox>("ComWS")->setFocus(Qt::TabFocusReason);
        // The list may open some time after the focus arrives, so the check waits in the event
        // loop. It is closed again at the end of the test.
        QTRY_VERIFY(child<QComboBox>("ComWS")->view()->isVisible());
        child<QComboBox>("ComWS")->hidePopup();
    }

    // Tab and Shift+Tab close the open list, keep its shown entry and move on.
    void tabLeavesTheWireSizeList()
    {
        for (const bool forward : {true, false}) {
            child<QComboBox>("ComWS")->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(child<QComboBox>("ComWS")->view()->isVisible());
            QWidget* list = child<QComboBox>("ComWS")->view();
            // With the list open, the keys go to its view and not to the combo box.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            const int shown = child<QComboBox>("ComWS")->view()->currentIndex().row();
            if (forward)
                QTest::keyClick(list, Qt::Key_Tab);
            else
                QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_VERIFY(!child<QComboBox>("ComWS")->view()->isVisible());
            QCOMPARE(child<QComboBox>("ComWS")->currentIndex(), shown);
            QCOMPARE(QApplication::focusWidget(),
                     forward ? static_cast<QWidget*>(child<QPushButton>("NECCommd")) : child<QRadioButton>("OptMAG"));
        }
        // Two Downs in each of the two rounds: index 0 to 2, then 2 to 4. The second round starts
        // from the entry kept by the first, so the sum shows that Tab really took the choice over.
        QCOMPARE(child<QComboBox>("ComWS")->currentText(), QStringLiteral("   6 AWG"));
    }

    // Within an option group only the selected button is a tab stop, also
    // when the program selected it.
    void tabStopsAreTheSelectedOptions()
    {
        // Sends a real Tab or Shift+Tab from the given widget and returns where the focus lands,
        // so the tests below check Qt's actual handling of the keys.
        auto tabFrom = [](QWidget* from, bool forward = true) {
            from->setFocus(Qt::TabFocusReason);
            if (forward)
                QTest::keyClick(from, Qt::Key_Tab);
            else
                QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            return QApplication::focusWidget();
        };
        QCOMPARE(tabFrom(child<TextBox>("L")), child<QRadioButton>("Opt90C"));
        QCOMPARE(tabFrom(child<TextBox>("A")), child<QRadioButton>("OptPF1"));
        tick(3);
        pickMotor(3);  // selects PF 0.8 and 75 °C
        // The program has selected other options than at the start, so the tab stop within both
        // groups must have moved with the selection.
        QCOMPARE(tabFrom(child<TextBox>("L")), child<QRadioButton>("Opt60C"));
        QCOMPARE(tabFrom(child<TextBox>("A")), child<QRadioButton>("OptPF08"));
        QCOMPARE(tabFrom(child<TextBox>("W"), false), child<QRadioButton>("OptPF08"));
        child<QRadioButton>("SPh")->setChecked(true);  // as a click on the single-phase picture
        QCOMPARE(tabFrom(child<TextBox>("V"), false), child<QRadioButton>("SPh"));
        child<QRadioButton>("OptAL")->click();
        QCOMPARE(tabFrom(child<QPushButton>("CmdUnit"), false), child<QRadioButton>("OptAL"));
        QCOMPARE(tabFrom(child<QRadioButton>("OptAL")), child<QPushButton>("CmdUnit"));  // the other member is no stop
    }

    void tabOrder()
    {
        child<QRadioButton>("TPh")->setFocus();
        const char* expected[] = {"V", "A", "OptPF1", "W", "ComHP", "OptCU", "CmdUnit", "L", "Opt90C",
                                  "OptMAG", "ComWS"};
        for (const char* name : expected) {
            // Follows the focus chain by hand and skips what Tab would pass over: widgets without
            // tab focus, hidden or disabled ones, and radio buttons that are not selected. The
            // chain is circular, so the search ends as long as one widget qualifies.
            QWidget* next = QApplication::focusWidget()->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() ||
                   (qobject_cast<QRadioButton*>(next) && !qobject_cast<QRadioButton*>(next)->isChecked()))
                next = next->nextInFocusChain();
            next->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            // The wire size list opens when it gets the focus, so it is closed before the test
            // goes on.
            if (qobject_cast<QComboBox*>(next))
                static_cast<QComboBox*>(next)->hidePopup();
        }
    }

    // Inputs are named by their frame's caption and their unit spoken, the
    // unit and code buttons by what they set and show, the lists by their
    // caption; the names follow the captions and the units.
    void accessibleNames()
    {
        tick(3);
        const std::pair<const char*, QString> atStart[] = {
            {"V", QStringLiteral("Voltage (U) (Phase to Phase), volts")},
            {"A", QStringLiteral("Current ( I ), amperes")},
            {"W", QStringLiteral("Power = 1.73 * U * I * PF, volt-amperes")},
            {"L", QStringLiteral("Feeder Length, feet")},
            {"CmdUnit", QStringLiteral("Length unit: feet")},
            {"NECCommd", QStringLiteral("Ampacity table: NEC")},
            {"ComWS", QStringLiteral("Wire size")},
            {"LS", QStringLiteral("Feeder Length")},
            {"Prompt", QStringLiteral("Prompt for feeder name")},
            {"FeedNo", QStringLiteral("Feeder name")},
        };
        for (const auto& [name, accessibleName] : atStart)
            QCOMPARE(child<QWidget>(name)->accessibleName(), accessibleName);

        child<QRadioButton>("SPh")->click();
        child<QPushButton>("CmdUnit")->click();
        child<QPushButton>("NECCommd")->click();
        child<QRadioButton>("OptPF08")->click();
        // Focus in W turns the direction, which swaps the captions: the formula moves from the
        // power frame to the current frame. Single phase leaves the 1.73 out of it, and the ticks
        // bring the captions, and with them the names, up to date.
        child<TextBox>("W")->setFocus();
        tick(3);
        const std::pair<const char*, QString> changed[] = {
            {"V", QStringLiteral("Voltage (U), volts")},
            {"A", QStringLiteral("Current = P / (U * PF), amperes")},
            {"W", QStringLiteral("Power (P), watts")},
            {"L", QStringLiteral("Feeder Length, metres")},
            {"CmdUnit", QStringLiteral("Length unit: metres")},
            {"NECCommd", QStringLiteral("Ampacity table: CEC")},
        };
        for (const auto& [name, accessibleName] : changed)
            QCOMPARE(child<QWidget>(name)->accessibleName(), accessibleName);
    }

    void darkDesktopKeepsOwnColours()
    {
        const auto dark = windowUnderDarkTheme();
        const Elcal& darkWindow = *dark;
        QCOMPARE(darkWindow.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(darkWindow.palette().color(QPalette::WindowText), QColor(Qt::black));
        // The boxes and option buttons are checked apart from the window, because a palette set on
        // the window alone could leave their background and text dark from the desktop.
        QCOMPARE(darkWindow.findChild<TextBox*>(QStringLiteral("A"))->palette().color(QPalette::Base),
                 QColor(192, 192, 192));
        QCOMPARE(darkWindow.findChild<TextBox*>(QStringLiteral("A"))->palette().color(QPalette::Text),
                 QColor(Qt::black));
        QCOMPARE(darkWindow.findChild<QRadioButton*>(QStringLiteral("OptPF1"))->palette().color(QPalette::Base),
                 QColor(Qt::white));
        QCOMPARE(ui3d::textColour(darkWindow.findChild<QRadioButton*>(QStringLiteral("OptCU"))), QColor(128, 0, 0));
        QCOMPARE(ui3d::textColour(darkWindow.findChild<QLabel*>(QStringLiteral("Label1"))), QColor(Qt::white));
    }

    void screenshot() { saveScreenshot("ohmfall.png"); }
};

// Supplies a main that creates the QApplication and runs the private slots in order. The class is
// declared in a .cpp file, so its moc output has to be included after it, or its Q_OBJECT
// functions would be undefined.
QTEST_MAIN(TestElcal)
#include "tst_elcal.moc"

