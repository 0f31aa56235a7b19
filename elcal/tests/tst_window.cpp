// The same feeders typed into the real ohmfall window (headless, its ticks
// called directly) and given to elcal: every number elcal writes is the
// window's.
#include "common/ui/application.h"
#include "ohmfall/ui/elcal.h"
#include "common/testsupport/fakenotepad.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "elcal/feeders.h"
#include "elcal/fields.h"
#include "common/core/numbertext.h"
#include "elcal/tests/runelcal.h"

using ohmfall::Elcal;

namespace {

constexpr const char* header =
    "name,system,voltage,current,power,pf,material,conduit,rating,code,insulation,runs,length,unit,wire,maxdrop";

// Comparing as QString lets QCOMPARE print both values when they differ.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The length field's text, as typed.
void typeLength(Elcal& w, const std::string& length)
{
    w.findChild<TextBox*>(QStringLiteral("L"))->setProgramText(q(length));
}

}  // namespace

// Each data row runs elcal once and then drives a fresh window with the same inputs, so no setting
// leaks from one feeder into the next.
class TestElcalAgainstWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("ohmfall")); }

    // A row holds the header's columns without name, which the test puts in front. Exactly one of
    // current and power is filled, and an empty current makes the feeder power-driven. Fields are
    // split at commas, so none may contain one.
    void sameFeederSameNumbers_data()
    {
        QTest::addColumn<QString>("row");
        // system, voltage, current, power, pf, material, conduit, rating, code, insulation, runs, length,
        // unit, wire, maxdrop
        QTest::newRow("start") << "3,208,10,,1,cu,magnetic,90,nec,xlpe,1,10,ft,14 AWG,3";
        QTest::newRow("motor feeder") << "3,480,65,,0.8,cu,magnetic,75,nec,xlpe,1,200,ft,4 AWG,3";
        QTest::newRow("single-phase") << "1,120,16,,0.8,cu,magnetic,75,nec,xlpe,1,50,ft,12 AWG,3";
        QTest::newRow("aluminium, CEC, 2 runs, m") << "3,600,400,,0.9,al,nonmagnetic,90,cec,xlpe,2,100,m,250 MCM,3";
        QTest::newRow("power given") << "3,208,,50000,1,cu,magnetic,90,nec,xlpe,1,100,ft,1/0 AWG,3";
        // 150 W at 240 V and a power factor of 0.8 is 150 / 192, about 0.78 A.
        QTest::newRow("power below 1 A") << "1,240,,150,0.8,al,magnetic,75,nec,thin,1,12.5,ft,10 AWG,2";
        QTest::newRow("overloaded") << "3,208,30,,1,cu,magnetic,90,nec,xlpe,1,50,ft,14 AWG,3";
        QTest::newRow("no conduit size") << "1,120,100,,1,cu,magnetic,90,nec,thin,1,100,ft,500 MCM,3";
        // With "auto" elcal picks the size. The window is then set to the size elcal reports, so
        // the row checks the numbers for that size, not the window's own choice.
        QTest::newRow("auto") << "3,480,65,,0.8,cu,magnetic,75,nec,xlpe,1,200,ft,auto,3";
        QTest::newRow("auto, 6 runs") << "3,4160,1500,,0.9,al,nonmagnetic,75,cec,thin,6,300,m,auto,1";
    }

    // Runs elcal first, because the window needs its answer for the wire size. Then the window is
    // set up, ticked by hand and compared field by field, and last the longest length is tried on
    // both sides of the limit.
    void sameFeederSameNumbers()
    {
        QFETCH(QString, row);
        // split keeps empty parts, so a blank current or power does not shift the indexes: f[0] is
        // system, f[13] wire and f[14] maxdrop.
        const QStringList f = row.split(QLatin1Char(','));
        // The columns compared, in this order.
        const ElcalRun run = runElcal({"feeders", "--csv", "--columns",
                                       "name,wire,current,power,drop_v,drop_pct,ampacity_conduit,ampacity_air,"
                                       "load_pct,verdict,max_length,conduit,conduit_plus1",
                                       "-"},
                                      // The window's table is the 1996 edition's.
                                      std::string(header) + ",edition\nfeeder," + row.toStdString() + ",1996\n");
        QCOMPARE(run.status, 0);
        const auto records = csvRecords(run.out);
        QCOMPARE(int(records.size()), 1);
        // Indexes into e follow the --columns list: e[1] is wire, e[6] the ampacity in conduit,
        // e[10] max_length.
        const std::vector<std::string>& e = records[0];
        // "none" names no size, and the lookup further down is dereferenced without another check.
        QVERIFY(e[1] != "none");
        const bool copper = f[5] == QLatin1String("cu");
        const double maxDrop = f[14].toDouble();

        ScriptedDialogs dialogs;
        FakeNotepad notepad;
        Elcal w(dialogs, notepad);
        // With both timers stopped, a recalculation happens only where the test calls for it.
        w.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        w.findChild<QTimer*>(QStringLiteral("Timer2"))->stop();
        // The options as a user picks them, then the typed numbers.
        if (f[0] == QLatin1String("1"))
            w.findChild<QRadioButton*>(QStringLiteral("SPh"))->setChecked(true);
        (f[4] == QLatin1String("0.8")   ? w.findChild<QRadioButton*>(QStringLiteral("OptPF08"))
         : f[4] == QLatin1String("0.9") ? w.findChild<QRadioButton*>(QStringLiteral("OptPF09"))
                                        : w.findChild<QRadioButton*>(QStringLiteral("OptPF1")))
            ->setChecked(true);
        // From here on only the choices that differ from the window's starting state are clicked;
        // copper, magnetic, 90, nec, xlpe and ft are taken as already set.
        if (!copper)
            w.findChild<QRadioButton*>(QStringLiteral("OptAL"))->setChecked(true);
        if (f[6] == QLatin1String("nonmagnetic"))
            w.findChild<QRadioButton*>(QStringLiteral("OptNONM"))->setChecked(true);
        // Object names do not follow the row's values: a rating of 75 is the button Opt60C.
        if (f[7] == QLatin1String("75"))
            w.findChild<QRadioButton*>(QStringLiteral("Opt60C"))->setChecked(true);
        if (f[8] == QLatin1String("cec"))
            w.findChild<QPushButton*>(QStringLiteral("NECCommd"))->click();
        if (f[9] == QLatin1String("thin"))
            w.findChild<QRadioButton*>(QStringLiteral("OpT"))->setChecked(true);
        // One run has a name pattern of its own; 6 runs give OptionNOF6.
        w.findChild<QRadioButton*>(f[10] == QLatin1String("1") ? QStringLiteral("OptionNOR1") : "OptionNOF" + f[10])
            ->setChecked(true);
        // Clicked before the length is typed, so that the number typed is already in metres.
        if (f[12] == QLatin1String("m"))
            w.findChild<QPushButton*>(QStringLiteral("CmdUnit"))->click();
        w.findChild<TextBox*>(QStringLiteral("V"))->setProgramText(f[1]);
        typeLength(w, f[11].toStdString());
        // The index is looked up for the row's material, so the material option has to be set
        // before this. The combo's text is compared with the size's name after the ticks.
        w.findChild<QComboBox*>(QStringLiteral("ComWS"))->setCurrentIndex(*elcal::findWireSize(copper, e[1]));
        const bool powerDriven = f[2].isEmpty();
        if (powerDriven) {
            emit w.findChild<TextBox*>(QStringLiteral("W"))->gotFocus();  // as the user clicks into W: power-driven
            w.findChild<TextBox*>(QStringLiteral("W"))->setProgramText(f[3]);
        } else {
            w.findChild<TextBox*>(QStringLiteral("A"))->setProgramText(f[2]);
        }
        // Stopped once more after all the clicks and typing, so that only the calls below
        // recalculate.
        w.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        w.findChild<QTimer*>(QStringLiteral("Timer2"))->stop();
        // The quantity that was typed stays the input, and the tick computes the other one from
        // it.
        const auto tick = [&] {
            if (powerDriven)
                w.recalcCurrentFromPower();
            else
                w.recalcPowerFromCurrent();
        };
        // The first tick after a typed power computes with the current as
        // its field then shows it; the next ones (what the window goes on
        // showing) with the current itself.
        tick();
        tick();
        tick();
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("ComWS"))->currentText().trimmed(), q(e[1]));

        QCOMPARE(q(e[2]), q(elcal::fixed(w.state().current, 2)));
        if (powerDriven) {
            QCOMPARE(q(e[3]), q(elcal::fixed(w.state().power, 2)));
        } else {
            // The power field shows the same power, in its own format.
            const double power = std::stod(e[3]);
            // Under 100 the field has two decimals, from 100 on grouped whole units: 1250.40 is
            // shown as 1,250.
            QCOMPARE(w.findChild<TextBox*>(QStringLiteral("W"))->text(),
                     q(numtext::formatNumber(power, power < 100 ? "##.00" : "###,###")));
        }
        QCOMPARE(q(e[4]), q(elcal::fixed(w.state().voltageDrop, 2)));
        QCOMPARE(q(e[5]), q(elcal::fixed(w.state().voltageDropPercent, 2)));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Ampacit"))->text(), q("In conduit " + e[6] + " A"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Ampacitf"))->text(), q("(In Free Air " + e[7] + " A)"));
        // The load is the current as a percentage of the ampacity in conduit: 40 A on 50 A gives
        // 80.00.
        QCOMPARE(q(e[8]), q(elcal::fixed(w.state().current / w.state().lastAmpacity->inConduit * 100, 2)));
        const QColor colour = ui3d::textColour(w.findChild<QLabel*>(QStringLiteral("Ampacit")));
        // Green stands for "ok" and red for "over"; any other verdict must leave the label in the
        // window's plain text colour.
        const QColor expectedColour = e[9] == "ok"     ? QColor(0, 128, 0)
                                      : e[9] == "over" ? QColor(255, 0, 0)
                                                       : w.palette().color(QPalette::WindowText);
        QCOMPARE(colour, expectedColour);
        // Label8 is held against the conduit column, Label11 against conduit_plus1.
        for (auto [label, size] : {std::pair{w.findChild<QLabel*>(QStringLiteral("Label8")), e[11]},
                                   std::pair{w.findChild<QLabel*>(QStringLiteral("Label11")), e[12]}}) {
            // An empty label corresponds to "NA" in elcal's output. Otherwise the last character
            // is cut off before the size is converted.
            const QString shown = label->text().trimmed();
            // elcal writes the caption's size in ASCII ("1¼" as 1-1/4).
            QCOMPARE(shown.isEmpty() ? QStringLiteral("NA") : q(elcal::asciiTradeSize(shown.chopped(1).toStdString())),
                     q(size));
        }

        // The longest length: within maxdrop in the window, a tenth more is not.
        const double tenths = std::round(std::stod(e[10]) * 10);
        QVERIFY(tenths < 99999);  // the field takes lengths below 10000
        typeLength(w, e[10]);
        tick();
        QVERIFY2(w.state().voltageDropPercent <= maxDrop, e[10].c_str());
        // For "123.4" tenths is 1234, and 1235 / 10 is typed as 123.5. Counting in rounded tenths
        // keeps binary fractions out of the step.
        typeLength(w, elcal::fixed((tenths + 1) / 10, 1));
        tick();
        QVERIFY2(w.state().voltageDropPercent > maxDrop, e[10].c_str());
        // No dialog may have mentioned a range, or the comparisons could rest on values the window
        // had refused.
        QVERIFY(dialogs.texts().filter(QStringLiteral("range")).isEmpty());
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it.
QTEST_MAIN(TestElcalAgainstWindow)
#include "tst_window.moc"
