// The lumora window, its menu bar and status texts, the How-to, read-me and
// About windows, and the editor with a room record, at a device pixel ratio
// of 2 (QT_SCALE_FACTOR=2, set before the application starts unless given):
// every text shows whole, by its font's advances and by the pixels it is
// drawn with at that ratio, inside its control, its frames and clear of the
// controls above it; the spin buttons hide their frames' lines and the
// About box's buttons share a row.
#include "common/testsupport/highdpifixture.h"
#include "common/ui/aboutbox.h"
#include "common/ui/application.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"
#include "lumora/core/helptexts.h"
#include "lumora/ui/elcal.h"
#include "lumora/ui/helpwindows.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using lumora::Box;
using lumora::Elcal;

namespace {

// The About box's facts as the window gives them.
AboutInfo aboutInfo()
{
    AboutInfo info;
    info.productName = QStringLiteral("Lumora");
    info.version = QStringLiteral("Version 2.1");
    info.offsetTwips = 240;
    return info;
}

}  // namespace

class TestLumoraHighDpi : public HighDpiFixture<Elcal> {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("lumora")); }

    // At start, then in lux and metres with the level computed from the
    // number of fixtures; the room-name panel shown.
    void mainWindowShowsEveryTextWhole()
    {
        verifyMainWindowShowsWhole("RmNmLabel", "lumora", [this] {
            child<QPushButton>("LU")->click();
            child<QRadioButton>("Metric")->setChecked(true);
            typeInto(w->box(Box::NOF), QStringLiteral("12"));
            tick(3);
            QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("Lux"));
            QCOMPARE(child<QLabel>("Area")->text(), QStringLiteral("Sqm"));
        });
    }

    // Every help text the status line shows (two lines high), the time text
    // and both units' texts of LU.
    void statusLineShowsEveryHelpWhole()
    {
        tick(2);
        QStringList texts;
        for (const lumora::StatusHelp& help : lumora::statusHelpTable())
            texts << QString::fromUtf8(help.text.data(), qsizetype(help.text.size()));
        for (const char* caption : {"FC", "Lux"})
            for (auto trigger : {lumora::HelpTrigger::Focus, lumora::HelpTrigger::PointerOver}) {
                const std::string_view text = lumora::levelUnitHelp(trigger, caption);
                texts << QString::fromUtf8(text.data(), qsizetype(text.size()));
            }
        texts << child<QLabel>("LabelTime")->text();
        for (const QString& text : texts) {
            child<ui3d::Panel3D>("Stat")->setText(text);
            TEXTFIT_VERIFY_WHOLE(child<ui3d::Panel3D>("Stat"));
        }
    }

    void helpWindowsShowEveryTextWhole()
    {
        lumora::HowToWindow howTo(w.get());
        QVERIFY(showActive(&howTo));  // the page is printed as it becomes active
        QTRY_VERIFY(howTo.printed().size() > 10);
        TEXTFIT_VERIFY_WHOLE(&howTo);
        QVERIFY(textfit::rendersAt(&howTo, ratio, "lumora-howto"));
        howTo.close();

        lumora::ReadMeWindow readMe(w.get());
        QVERIFY(showActive(&readMe));
        QTRY_VERIFY(readMe.printed().size() > 5);
        TEXTFIT_VERIFY_WHOLE(&readMe);
        QVERIFY(textfit::rendersAt(&readMe, ratio, "lumora-readme"));
        readMe.close();

        AboutBox about(aboutInfo(), w.get());
        about.show();
        TEXTFIT_VERIFY_WHOLE(&about);
        QVERIFY(textfit::rendersAt(&about, ratio, "lumora-about"));
    }

    // The spin buttons over their frames' top edges hide the edge's line
    // and show whole edges of their own.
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
        verifyEditorShowsTheRecordWhole(QStringLiteral("Lamp Lumens = 2850"), "notepad-lumora");
    }
};

HIGHDPI_TEST_MAIN(TestLumoraHighDpi)

#include "tst_highdpi.moc"
