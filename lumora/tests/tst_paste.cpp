// "Paste to Notepad" of the lumora window into the real editor program,
// started headless in a private runtime directory; the editor's whole
// document is compared. Also the About box of the window.
#include "common/ui/aboutbox.h"
#include "lumora/ui/elcal.h"
#include "lumora/ui/helpwindows.h"
#include "common/ui/notepaddriver.h"
#include "common/ui/pastedriver.h"
#include "common/testsupport/pastefixture.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>

using lumora::Elcal;
using lumora::ReadMeWindow;

using lumora::Box;

namespace {

// Gives the block one paste adds for the start values; only the room name varies. The literal also
// pins the arithmetic: RCR = 5 x 6 x (10 + 10) / 100 = 6, and 100 SqFt x 60 FC / (2850 x 2 x .55 x
// .90 x .85) is about 2.5 fixtures. A changed start value or number format must be changed here
// too.
QString startBlock(const QString& room)
{
    return QStringLiteral("\nRoom - ") + room +
           QStringLiteral("\nL = 10 Ft\tW = 10 Ft\tRCH = 6 Ft\tArea = 100 SqFt\n"
                          "RCR = 6 \tCOU = .55\tLLD = .90\tLDD = .85\n"
                          "Lamp Lumens = 2850\t\tNo of lamps = 2\n"
                          "Number of fixtures = 2.5\n"
                          "Lighting Level = 60FC\n") +
           ruleLine;
}

}  // namespace

// Each test calls open() itself, because the editor to start is part of the case: two use the real
// one throughout, and restartAndStartFailure() later names a program that does not exist.
class TestLumoraPaste : public PasteFixture<Elcal> {
    Q_OBJECT

private slots:
    // No answers are queued, so both questions of the first paste end with their defaults: "No
    // name" for the job and "001" for the room.
    void firstPasteWithTheStartValues()
    {
        open(QStringLiteral(ELCAL_NOTEPAD));
        // The room name's frame is hidden until a paste has succeeded; the same check is turned
        // round after the paste.
        QVERIFY(!child<ui3d::Frame3D>("RmNmLabel")->isVisible());
        child<QPushButton>("CmdPrint")->setFocus();
        QTest::keyClick(child<QPushButton>("CmdPrint"), Qt::Key_Return);  // Enter pastes like a click
        QCOMPARE(document(), QStringLiteral("\nLighting Calculations for No name Date: D\n") + separatorLine +
                                 startBlock(QStringLiteral("001")));
        QVERIFY(child<ui3d::Frame3D>("RmNmLabel")->isVisible());
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[1].text, QStringLiteral("Please type a room name or number."));
        QCOMPARE(dialogs->shown[1].defaultText, QStringLiteral("001"));
        // The focus may arrive only after further events, so this waits for it. The name is then
        // selected, and typing the next room replaces it.
        QTRY_COMPARE(QApplication::focusWidget(), child<TextBox>("RmName"));
        QCOMPARE(child<TextBox>("RmName")->selectedText(), QStringLiteral("001"));
    }

    // The first paste gets the heading and its questions out of the way, so the second one adds
    // only a room block, in the other units.
    void luxMetricAndATypedRoomName()
    {
        open(QStringLiteral(ELCAL_NOTEPAD));
        child<QPushButton>("CmdPrint")->click();
        child<QRadioButton>("Metric")->click();
        child<QPushButton>("LU")->click();
        // The new units reach the boxes through the window's ticks, so the paste has to come after
        // them.
        tick(3);
        // The brackets have to reach the document as plain characters; the search below matches
        // the whole line exactly.
        child<TextBox>("RmName")->setProgramText(QStringLiteral("Lab [2]"));
        const int asked = dialogs->shown.size();
        child<QPushButton>("CmdPrint")->click();
        QCOMPARE(dialogs->shown.size(), asked);  // a typed name is used without a question
        const QStringList lines = document().split(QLatin1Char('\n'));
        const int room = lines.indexOf(QStringLiteral("Room - Lab [2]"));
        QVERIFY(room > 0);
        // The area is the product of the rounded sides, 3.05 x 3.05 = 9.3025; from the exact 3.048
        // m it would be about 9.29. The level is 60 FC x 10.764, rounded to 646 Lux.
        QCOMPARE(lines[room + 1], QStringLiteral("L = 3.05 m\tW = 3.05 m\tRCH = 1.83 m\tArea = 9.3025 Sqm"));
        QCOMPARE(lines[room + 5], QStringLiteral("Lighting Level = 646Lux"));
        QCOMPARE(w->paste().pasteCount(), 2);
    }

    void restartAndStartFailure()
    {
        open(QStringLiteral(ELCAL_NOTEPAD));
        child<QPushButton>("CmdPrint")->click();
        // With the editor gone, the next paste has to start a new one. Its document must hold a
        // fresh heading and only the second room, so both questions come again and take the two
        // answers queued below, job first.
        QVERIFY(EditorSandbox::kill(editor->startedPid()));
        dialogs->answers << QStringLiteral("002") << QStringLiteral("Job 2");
        child<QPushButton>("CmdPrint")->click();
        QCOMPARE(document(), QStringLiteral("\nLighting Calculations for Job 2 Date: D\n") + separatorLine +
                                 startBlock(QStringLiteral("002")));

        // The old window goes before open() makes the next one. The program path lies inside the
        // sandbox, where no such file exists, so the start must fail.
        w.reset();
        open(sandbox->root() + QStringLiteral("/no-editor-here"));
        child<QPushButton>("CmdPrint")->click();
        // The program looked for and its directory are named.
        QVERIFY(dialogs->shown.last().text.endsWith(QStringLiteral("the location of the no-editor-here file in ") +
                                                    sandbox->root() +
                                                    QStringLiteral(" end restart the Lumora to enable pasting.")));
        QVERIFY(!child<QPushButton>("CmdPrint")->isEnabled());
        QVERIFY(!child<ui3d::Frame3D>("RmNmLabel")->isVisible());
        verifyDisabledCaptionShows(child<QPushButton>("CmdPrint"), 6);
    }

    void aboutBox()
    {
        open(QStringLiteral(ELCAL_NOTEPAD));
        bool seen = false;
        // The check is queued before the menu entry is triggered, because a modal box keeps
        // trigger() from returning until it is closed. A failed QVERIFY leaves only the lambda, so
        // `seen` tells the test itself whether the box was found.
        QTimer::singleShot(100, [&] {
            auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
            QVERIFY(about);
            seen = true;
            QCOMPARE(about->windowTitle(), QStringLiteral("About Lumora"));
            QCOMPARE(about->Lbl_Version->text(), QStringLiteral("Version 2.1"));
            // The read-me window is modal as well, so its check is queued before the click that
            // opens it. It is closed first, then the About box.
            QTimer::singleShot(100, [&] {
                QVERIFY(qobject_cast<ReadMeWindow*>(QApplication::activeModalWidget()));
                QApplication::activeModalWidget()->close();
            });
            about->Command2->click();
            about->close();
        });
        emit w->menu("mnuHelp")->aboutToShow();  // its entries are made as it opens
        w->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
        QVERIFY(seen);
    }
};

QTEST_MAIN(TestLumoraPaste)
#include "tst_paste.moc"
