// "Paste to Notepad" of the ohmfall window into the real editor program,
// started headless in a private runtime directory; the editor's whole
// document is compared.
#include "ohmfall/ui/elcal.h"
#include "common/ui/notepaddriver.h"
#include "common/ui/pastedriver.h"
#include "common/testsupport/pastefixture.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <memory>

using ohmfall::Elcal;

namespace {

QString startBlock(const QString& name)
{
    // The spaces before the line ends and the double ones after # are part of the comparison, so
    // an editor that strips trailing blanks on saving breaks the tests.
    return QStringLiteral("\nFeeder - ") + name + QLatin1Char('\n') +
           QStringLiteral("Voltage = 208 V, 3 Phase, I = 10.0 Ampers, PF = 1, P = 3,598 VA\n"
                          "Voltage Drop = 0.54 Volt, = 0.26 percent of the supply voltage.\n"
                          "For 10 FT long, single run of #  14 AWG Copper, Rated 90°C. \n"
                          "Installed in Magnetic conduit. \n"
                          "Minimum Conduit Size for 3 #  14 AWG is  ½\" \n"
                          "Minimum Conduit Size for 4 #  14 AWG is  ¾\" \n"
                          "For XLPE or standard PVC insulation wires. \n") +
           ruleLine;
}

// Heading of a document's first paste, with the job name and the date on separate lines and the
// conduit note between two separators. The heading after a restart is shorter and is spelled out
// in restartAfterTheEditorIsClosed().
const QString firstHeader = QStringLiteral("\nVoltage Drop Calculations for No name\nDate: D\n") + separatorLine +
                            QStringLiteral("The Minimum Conduit Size data is based a 40 percent fill, average\n"
                                           "cable dimensions. Verify with data for the actual cable used.\n") +
                            separatorLine;

}  // namespace

// Each test calls open() with the path of the editor to start, then drives the window's own
// controls. Questions take their replies from dialogs->answers in order; with none queued the
// default offered stands, which is how "No name" gets into firstHeader.
class TestOhmfallPaste : public PasteFixture<Elcal> {
    Q_OBJECT

private slots:
    // With no replies queued, the job name is asked first and the feeder name second, and both
    // defaults go into the document. The feeder name's frame stays hidden until this paste has
    // succeeded.
    void firstPaste()
    {
        open(QStringLiteral(ELCAL_NOTEPAD));
        QVERIFY(!child<ui3d::Frame3D>("FeedNoLabel")->isVisible());
        child<QPushButton>("CmdPrint")->click();
        QCOMPARE(document(), firstHeader + startBlock(QStringLiteral("01")));
        QVERIFY(child<ui3d::Frame3D>("FeedNoLabel")->isVisible());
        QCOMPARE(child<QPushButton>("CmdPrint")->text(), QStringLiteral("Paste to Notepad-Untitled"));
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Please type a job name or number."));
        QCOMPARE(dialogs->shown[0].defaultText, QStringLiteral("No name"));
        QCOMPARE(dialogs->shown[1].title, QStringLiteral("Feeder name or number ?"));
        // Retried while events run, as the focus may arrive only after the click has returned.
        QTRY_COMPARE(QApplication::focusWidget(), child<TextBox>("FeedNo"));
        QCOMPARE(w->paste().pasteCount(), 1);
    }

    void severalPastesWithNotesAndMotor()
    {
        open(QStringLiteral(ELCAL_NOTEPAD));
        child<QPushButton>("CmdPrint")->click();
        // A typed feeder name is used without a question; 24 A is over 80 % of 25 A.
        child<TextBox>("FeedNo")->setProgramText(QStringLiteral("F2"));
        child<TextBox>("A")->setProgramText(QStringLiteral("24"));
        tick(3);
        // An unchanged count of boxes after the next click proves that the typed name F2 was taken
        // without a question.
        const int asked = dialogs->shown.size();
        child<QPushButton>("CmdPrint")->click();
        QCOMPARE(dialogs->shown.size(), asked);
        // The 50 HP motor at 480 V over 200 FT of 4 AWG.
        child<TextBox>("V")->setProgramText(QStringLiteral("480"));
        child<TextBox>("L")->setProgramText(QStringLiteral("200"));
        child<QComboBox>("ComWS")->setCurrentIndex(5);
        tick(3);
        child<QComboBox>("ComHP")->setCurrentIndex(14);
        // In Qt, setCurrentIndex() does not emit activated(), which stands for a choice by the
        // user, so the test emits it itself. The motor then replaces the typed 24 A: the block
        // expects 65.0 A at PF .8, and 1.73 × 480 × 65 × .8 = 43,181 W.
        emit child<QComboBox>("ComHP")->activated(14);
        tick(3);
        // F2 is not used again: the heading "M(1)" can come only from this reply, so the third
        // paste must ask for a name.
        dialogs->answers << QStringLiteral("M(1)");
        child<QPushButton>("CmdPrint")->click();

        const QStringList lines = document().split(QLatin1Char('\n'));
        // indexOf() with a regular expression matches whole lines only, hence the closing ".*" for
        // the note behind the name. The check that follows also keeps a result of -1 from being
        // used as an index.
        const int second = lines.indexOf(QRegularExpression(QStringLiteral("^Feeder - F2.*")));
        QVERIFY(second > 0);
        QCOMPARE(lines[second], QStringLiteral("Feeder - F2    NOTE! Current over 80 percent of the wire ampacity "));
        QCOMPARE(lines[second + 1], QStringLiteral("Voltage = 208 V, 3 Phase, I = 24 Ampers, PF = 1, P = 8,636 VA"));
        const int third = lines.indexOf(QStringLiteral("Feeder - M(1)"));
        QVERIFY(third > second);
        QCOMPARE(lines.mid(third + 1, 8),
                 (QStringList{QStringLiteral("Sizing for  50 HP motor "),
                              QStringLiteral("Voltage = 480 V, 3 Phase, I = 65.0 Ampers, PF = .8, P = 43,181 W"),
                              QStringLiteral("Voltage Drop = 6.05 Volt, = 1.26 percent of the supply voltage."),
                              QStringLiteral("For 200 FT long, single run of #   4 AWG Copper, Rated 75°C. "),
                              QStringLiteral("Installed in Magnetic conduit. "),
                              QStringLiteral("Minimum Conduit Size for 3 #   4 AWG is 1¼\"  "),
                              QStringLiteral("For XLPE or standard PVC insulation wires. "), ruleLine.trimmed()}));
        QCOMPARE(w->paste().pasteCount(), 3);
    }

    void restartAfterTheEditorIsClosed()
    {
        open(QStringLiteral(ELCAL_NOTEPAD));
        child<QPushButton>("CmdPrint")->click();
        QVERIFY(EditorSandbox::kill(editor->startedPid()));
        // The feeder name is asked first; the editor is found gone only then.
        dialogs->answers << QStringLiteral("07") << QStringLiteral("Second job");
        child<QPushButton>("CmdPrint")->click();
        // The new document holds just the short heading, with the date on the job's line and no
        // conduit note, and the one feeder.
        QCOMPARE(document(), QStringLiteral("\nVoltage Drop Calculations for Second job Date: D\n") + separatorLine +
                                 startBlock(QStringLiteral("07")));
        QCOMPARE(w->paste().jobName(), QStringLiteral("Second job"));
        // The count starts afresh with the new editor: 1, not 2.
        QCOMPARE(w->paste().pasteCount(), 1);
    }

    void startFailure()
    {
        // The message names the program looked for and its directory.
        open(sandbox->root() + QStringLiteral("/bin/elcal-notepad"));
        child<QPushButton>("CmdPrint")->click();
        // The last box is the one checked, since questions may come before the failure is found.
        QCOMPARE(dialogs->shown.last().text,
                 QStringLiteral("An unexpected error occurred while trying to activate the Notepad application (it "
                                "may be installed in a non-typical directory). Please verify the location of the "
                                "elcal-notepad file in ") +
                     sandbox->root() + QStringLiteral("/bin end restart the Ohmfall to enable pasting."));
        QCOMPARE(dialogs->shown.last().icon, BoxIcon::None);
        QVERIFY(!child<QPushButton>("CmdPrint")->isEnabled());
        QCOMPARE(child<QPushButton>("CmdPrint")->text(), QStringLiteral("Paste to Notepad"));
        QVERIFY(!child<ui3d::Frame3D>("FeedNoLabel")->isVisible());

        verifyDisabledCaptionShows(child<QPushButton>("CmdPrint"), 4);
    }

    void jobNameArrivesAsTyped()
    {
        // These characters have a meaning of their own in SendKeys-style key strings; if one were
        // read as a key or a modifier, the name in the document would differ.
        const QString job = QStringLiteral("A+B (1) {x} ^%~[] 10%");
        dialogs->answers << job;
        open(QStringLiteral(ELCAL_NOTEPAD));
        child<TextBox>("L")->setProgramText(QStringLiteral("10"));
        child<QPushButton>("CmdPrint")->click();
        QVERIFY(document().startsWith(QStringLiteral("\nVoltage Drop Calculations for ") + job + QLatin1Char('\n')));
    }
};

QTEST_MAIN(TestOhmfallPaste)
#include "tst_paste.moc"

