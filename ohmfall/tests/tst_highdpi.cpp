// The ohmfall window, its status texts, About box, system pictures and
// disclaimer, and the editor with a feeder record, at a device pixel ratio of 2 (QT_SCALE_FACTOR=2, set before
// the application starts unless given): every text shows whole, by its
// font's advances and by the pixels it is drawn with at that ratio, inside
// its control, its frames and clear of the controls above it; the spin
// buttons hide their frames' lines and the About box's buttons share a row.
#include "common/testsupport/highdpifixture.h"
#include "common/ui/aboutbox.h"
#include "common/ui/application.h"
#include "ohmfall/core/helptexts.h"
#include "ohmfall/ui/disclaimerwindow.h"
#include "ohmfall/ui/elcal.h"
#include "ohmfall/ui/phaseswindow.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using ohmfall::Elcal;

namespace {

// The About box's facts as the window gives them.
AboutInfo aboutInfo()
{
    AboutInfo info;
    info.productName = QStringLiteral("Ohmfall");
    info.version = QStringLiteral("Version 2.0");
    return info;
}

}  // namespace

class TestOhmfallHighDpi : public HighDpiFixture<Elcal> {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("ohmfall")); }

    // In each state whose captions and lists differ: start; power-driven
    // (formula captions), single phase with its motors, metres, CEC,
    // aluminium, thin insulation and several runs; the paste panel shown.
    void mainWindowShowsEveryTextWhole()
    {
        verifyMainWindowShowsWhole("FeedNoLabel", "ohmfall", [this] {
            typeInto(child<TextBox>("W"), QStringLiteral("25000"));
            tick(3);
            QVERIFY(child<ui3d::Frame3D>("Frame3D2")->text().startsWith(QStringLiteral("Current =")));
            child<QRadioButton>("SPh")->setChecked(true);
            child<QRadioButton>("OptAL")->setChecked(true);
            child<QRadioButton>("OpT")->setChecked(true);
            child<QRadioButton>("OptionNOF6")->setChecked(true);
            child<QPushButton>("CmdUnit")->click();
            child<QPushButton>("NECCommd")->click();
            tick(3);
            QVERIFY(child<QComboBox>("ComHP")->count() > 0);
            QCOMPARE(child<QPushButton>("CmdUnit")->text(), QStringLiteral("m"));
        });
    }

    // Every help text the status line shows, in both systems and tables.
    void statusLineShowsEveryHelpWhole()
    {
        ohmfall::FeederState state = w->state();
        for (bool second : {false, true}) {
            state.system = second ? ohmfall::System::SinglePhase : ohmfall::System::ThreePhase;
            state.code = second ? ohmfall::AmpacityCode::CEC : ohmfall::AmpacityCode::NEC;
            state.parallelRuns = second ? 2 : 1;
            state.currentCaption = second ? ohmfall::CurrentCaption::MotorCurrent : ohmfall::CurrentCaption::Current;
            for (const ohmfall::StatusHelp& help : ohmfall::statusHelpTable()) {
                const std::string_view text = help.text(state).text;
                child<ui3d::Panel3D>("Stat")->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
                TEXTFIT_VERIFY_WHOLE(child<ui3d::Panel3D>("Stat"));
            }
        }
    }

    void secondaryWindowsShowEveryTextWhole()
    {
        AboutBox about(aboutInfo(), w.get());
        about.show();
        TEXTFIT_VERIFY_WHOLE(&about);
        QVERIFY(textfit::rendersAt(&about, ratio, "ohmfall-about"));

        ohmfall::PhasesWindow phases(w.get(), [](bool) {}, [](const QString&) {});
        phases.show();
        TEXTFIT_VERIFY_WHOLE(&phases);
        QVERIFY(textfit::rendersAt(&phases, ratio, "ohmfall-phases"));

        ohmfall::DisclaimerWindow disclaimer(w.get());
        QVERIFY(showActive(&disclaimer));  // the page is printed as it becomes active
        QTRY_COMPARE(disclaimer.printed().size(), 30);
        TEXTFIT_VERIFY_WHOLE(&disclaimer);
        QVERIFY(textfit::rendersAt(&disclaimer, ratio, "ohmfall-disclaimer"));
    }

    // The spin buttons over their frames' top edges, the feeder length's
    // among them, hide the edge's line and show whole edges of their own.
    void spinButtonsCoverTheirFramesLines() { verifySpinButtonsCoverFrameLines(); }

    void aboutBoxButtonsShareOneRow()
    {
        AboutBox about(aboutInfo(), w.get());
        about.show();
        verifyButtonsOnOneRow(&about, about.Command3, about.Command2);
    }

    // The record's longest line shows without scrolling sideways.
    void editorShowsTheRecordWhole()
    {
        verifyEditorShowsTheRecordWhole(QStringLiteral("Voltage Drop = 0.54 Volt"), "notepad-ohmfall");
    }

    // The check itself finds a text cut by its own rectangle, by the frame
    // around it and by a button over a caption.
    void cutTextsAreFound()
    {
        QWidget page;
        page.resize(300, 100);
        auto* narrow = new QLabel(QStringLiteral("Voltage drop (Vd)"), &page);
        narrow->setGeometry(0, 0, 40, 20);
        auto* frame = new ui3d::Frame3D(QStringLiteral("Max. Ampacity"), &page);
        frame->setGeometry(100, 0, 150, 60);
        auto* option = new QRadioButton(QStringLiteral("Non-Magnetic"), frame);
        option->setGeometry(100, 30, 100, 16);  // runs past the frame's right edge
        auto* button = new QPushButton(QStringLiteral("NEC"), frame);
        button->setGeometry(20, 0, 40, 16);     // over the caption
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QStringList found;
        for (const textfit::Clipped& c : textfit::clippedTexts(&page))
            found << c.where;
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("QLabel"), QStringLiteral("QRadioButton"),
                                     QStringLiteral("ui3d::Frame3D under QPushButton")}));
    }
};

HIGHDPI_TEST_MAIN(TestOhmfallHighDpi)

#include "tst_highdpi.moc"
