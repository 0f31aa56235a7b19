// The lumora main window, driven headless through real widgets, focus,
// keys, mouse presses, menus and its timers.
#include "common/ui/application.h"
#include "lumora/ui/elcal.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/singleinstance.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <utility>

using lumora::Elcal;

using lumora::Box;

// Drives the lumora main window through its real controls and checks what it shows: results,
// messages, unit changes, menus, focus and the lock that keeps a second copy out. Input goes in
// through small helpers; results are read back from boxes and labels by object name, and messages
// from the recorded dialogs. Two timers stand for the two directions of the calculation: Timer1
// works out the fixtures from the level, Timer2 the level from the fixtures, and a tick must pass
// before their results appear. The tests expect a window in its start state, so the order of
// input, tick and check matters.
class TestLumora : public WindowFixture<Elcal> {
    Q_OBJECT

private:

    using WindowFixture::text;
    using WindowFixture::typeInto;
    TextBox* box(Box b) { return w->box(b); }
    // The overloads from here on take a Box. The two using lines above keep the fixture's own text
    // and typeInto in reach; without them these overloads would hide the fixture's, and typeInto
    // could not hand its text box on.
    QString text(Box b) { return w->box(b)->text(); }
    void typeInto(Box b, const QString& typed) { typeInto(box(b), typed); }
    // One timer must run and the other stand still, so both are asked. In the pause after a data
    // error neither runs, and then this and levelFromFixtures are both false.
    bool fixturesFromLevel() { return child<QTimer>("Timer1")->isActive() && !child<QTimer>("Timer2")->isActive(); }
    bool levelFromFixtures() { return !child<QTimer>("Timer1")->isActive() && child<QTimer>("Timer2")->isActive(); }
    // Sends the signal a menu gives as it opens, without popping it up, so a test gets the effects
    // of opening with no popup to close again. A failing QVERIFY2 leaves just this helper; the
    // calling test goes on with its next line.
    void open(const char* menuName)
    {
        QMenu* menu = w->menu(menuName);
        QVERIFY2(menu, menuName);
        emit menu->aboutToShow();
    }
    // Triggers an entry directly by its object name. The entry must have been made already:
    // findChild gives null for one that does not exist, and the check then reports the name.
    void choose(const char* actionName)
    {
        QAction* action = w->findChild<QAction*>(QString::fromLatin1(actionName));
        QVERIFY2(action, actionName);
        action->trigger();
    }
    void pressSpin(Box b, bool up)
    {
        SpinButton* s = w->spin(b);
        // Half way across, and 2 pixels inside the top edge for up or the bottom edge for down,
        // which keeps the point clear of the middle of the button.
        const QPoint at(s->width() / 2, up ? 2 : s->height() - 2);
        QTest::mousePress(s, Qt::LeftButton, {}, at);
        QTest::mouseRelease(s, Qt::LeftButton, {}, at);
    }

private slots:
    // Qt Test runs this once, before the first test. qApp exists by then, because QTEST_MAIN
    // creates the application before it runs the test object.
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("lumora")); }  // the programs' own look

    // The other tests find controls, timers and menu entries by these strings, so a renamed object
    // shows up here as a missing name.
    void namedControlsAndFrame()
    {
        // A box's spin button has the box's name with an S added, so RL goes with RLS.
        for (Box b : lumora::kAllBoxes) {
            const QString name = QString::fromUtf8(lumora::boxName(b).data());
            QVERIFY2(w->findChild<QLineEdit*>(name), qPrintable(name));
            QVERIFY2(w->findChild<SpinButton*>(name + QLatin1Char('S')), qPrintable(name));
        }
        for (const char* name : {"RA", "RCR", "LLF", "FS", "Uniformity", "Area", "LabelTime"})
            QVERIFY2(w->findChild<QLabel*>(QString::fromLatin1(name)), name);
        for (const char* name : {"Imperial", "Metric", "LU", "CmdPrint", "Prompt"})
            QVERIFY2(w->findChild<QAbstractButton*>(QString::fromLatin1(name)), name);
        for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4"})
            QVERIFY2(w->findChild<QTimer*>(QString::fromLatin1(name)), name);
        // Other tests count on these two intervals: 4000 ms is the wait after a data error, 150 ms
        // the delay before the focus moves after a menu choice.
        QCOMPARE(child<QTimer>("Timer3")->interval(), 4000);
        QCOMPARE(child<QTimer>("Timer4")->interval(), 150);
        // The four unit labels share one object name, so they are counted with findChildren and
        // reached elsewhere by index through unit(i).
        QCOMPARE(w->findChildren<QLabel*>(QStringLiteral("Unit")).size(), 4);
        for (int i = 1; i <= 16; ++i)
            QVERIFY(w->findChild<ui3d::Frame3D*>(QStringLiteral("Frame3D%1").arg(i)));

        QCOMPARE(w->windowTitle(), QStringLiteral("Lumora - Zonal Cavity Method"));
        QCOMPARE(w->centralWidget()->size(), QSize(500, 309));
        // Equal minimum and maximum sizes keep the user from resizing the window, which goes with
        // the missing maximize button checked next.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!child<ui3d::Frame3D>("RmNmLabel")->isVisible());
        QStringList titles;
        // The ampersands mark the access keys and are part of the titles.
        // menuEntriesExistBeforeAnyMenuOpens relies on one of them when it opens the lamp menu
        // with Alt+A.
        for (QAction* a : w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Approximate Lamp Lumens"),
                                      QStringLiteral("&Recommended Ltg Levels"), QStringLiteral("&Help")}));
        // Each menu's entries are there once it has opened.
        for (const char* name : {"mnuFile", "mnuLamp", "mnuInc", "mnuMedium", "mnuRec", "mnuRecByt", "mnuHelp"})
            open(name);
        for (const char* name : {"mnuLamp", "mnuRec", "mnuMedium", "mnuHPS"})
            QVERIFY2(w->menu(name), name);
        for (const char* name : {"mnuEx", "mnureadme", "mnu60", "mnuRecByt1", "mnuAbout", "mnuHou", "mnureadme1"})
            QVERIFY2(w->findChild<QAction*>(QString::fromLatin1(name)), name);
    }

    void startState()
    {
        QVERIFY(fixturesFromLevel());
        tick(3);
        // The start room worked through: 60 foot-candles on 100 sq ft need 6000 lumens, and a
        // fixture gives 2 x 2850 x .55 x .76 = 2382.6, so 2.52 fixtures, shown as 2.5. The spacing
        // is the square root of 100 / 2.5, which is 6.3, and 6.3 / 6 = 1.05 shows as 1.1. The
        // cavity ratio is 5 x 6 x (10 + 10) / 100 = 6.
        QCOMPARE(text(Box::NOF), QStringLiteral("2.5"));
        QCOMPARE(child<QLabel>("FS")->text(), QStringLiteral("6.3"));
        QCOMPARE(child<QLabel>("Uniformity")->text(), QStringLiteral("1.1"));
        QCOMPARE(child<QLabel>("RCR")->text(), QStringLiteral("6"));
        QCOMPARE(child<QLabel>("LLF")->text(), QStringLiteral(".76"));
        QCOMPARE(child<QLabel>("RA")->text(), QStringLiteral("100"));
        // The C locale gives English day and month names whatever the machine's language. The
        // comparison stops at the month; what follows it is left open.
        const QDate today = QDate::currentDate();
        QVERIFY(child<QLabel>("LabelTime")
                    ->text()
                    .startsWith(QLatin1Char(' ') + QLocale::c().dayName(today.dayOfWeek()) + QStringLiteral(",  ") +
                                QLocale::c().monthName(today.month())));
        QVERIFY(dialogs->shown.isEmpty());
        // Compares the number the driver holds, not the text in the box.
        QCOMPARE(w->driver().value(Box::LLD), 0.9);
    }

    // Typing in NOF makes it the input and LLV the result. A click into LLV turns this round at
    // once, before anything is typed there.
    void directionFollowsKeysAndClicks()
    {
        tick(3);
        typeInto(Box::NOF, QStringLiteral("2"));
        QVERIFY(levelFromFixtures());
        tick(3);
        // 2 fixtures x 2382.6 lumens / 100 sq ft = 47.65, shown as 48.
        QCOMPARE(text(Box::LLV), QStringLiteral("48"));
        QTest::mouseClick(box(Box::LLV), Qt::LeftButton);
        QVERIFY(fixturesFromLevel());
        typeInto(Box::LLV, QStringLiteral("120"));
        tick(3);
        // 120 x 100 / 2382.6 = 5.04, shown with one decimal.
        QCOMPARE(text(Box::NOF), QStringLiteral("5.0"));
    }

    void dataErrorReturnsEveryFewSeconds()
    {
        QCOMPARE(child<QTimer>("Timer3")->interval(), 4000);
        tick(3);
        typeInto(Box::LLV, QStringLiteral("0"));
        tick();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Verify Data"));
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::None);
        QCOMPARE(dialogs->shown[0].title, QStringLiteral("lumora"));
        // A level of 0 stops both directions and leaves Timer3 running alone, so neither direction
        // can raise the message again before the wait is over.
        QVERIFY(!child<QTimer>("Timer1")->isActive() && !child<QTimer>("Timer2")->isActive() &&
                child<QTimer>("Timer3")->isActive());
        // 3950 ms stays just short of the 4000 ms wait and the next 100 ms carry past it, which
        // pins the resume between the two checks.
        elapse(3950);
        QCOMPARE(dialogs->shown.size(), 1);  // nothing runs until the resume
        elapse(100);
        QCOMPARE(dialogs->shown.size(), 2);  // the data stay wrong: the message returns
        // A key in NOF starts the other direction, but the resume goes back.
        box(Box::NOF)->setFocus();
        // The arrow key changes no text, so the key press by itself is enough to turn the
        // direction. It does not cancel the wait: Timer3 goes on beside Timer2.
        QTest::keyClick(box(Box::NOF), Qt::Key_Right);
        QVERIFY(levelFromFixtures());
        QVERIFY(child<QTimer>("Timer3")->isActive());
        elapse(4000);
        QVERIFY(fixturesFromLevel());
        QVERIFY(!child<QTimer>("Timer3")->isActive());
    }

    // 9999999 x 100 / 2382.6 would be about 420,000 fixtures. With the message the window puts 2
    // into NOF and turns the direction, so the next ticks write a new level over the huge one
    // instead of reading it again.
    void outOfRangeResets()
    {
        tick(3);
        typeInto(Box::RCH, QStringLiteral("7"));
        typeInto(Box::LLV, QStringLiteral("9999999"));
        tick();
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Sorry you are out of this calculator range"));
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Exclamation);
        QVERIFY(levelFromFixtures());
        QCOMPARE(text(Box::LL), QStringLiteral("2850"));
        QCOMPARE(text(Box::NOF), QStringLiteral("2"));
        QCOMPARE(text(Box::RCH), QStringLiteral("7"));  // left as it was
        tick(3);
        QCOMPARE(text(Box::LLV), QStringLiteral("48"));
        QCOMPARE(dialogs->shown.size(), 1);
    }

    // The callback runs while the message counts as open. It lets 250 ms of timeouts pass there
    // and compares the time text, NOF and LLV from before and after, so a calculation that writes
    // its result during the box shows up as a difference.
    void noTickWhileABoxIsOpen()
    {
        tick(3);
        int changesDuringBox = 0;
        int timeoutsDuringBox = 0;
        bool boxOpen = false;
        dialogs->onMessage = [&](const ShownBox&) {
            // exchange sets the flag and hands back its old value, so a box raised inside the
            // first one returns here instead of waiting in its turn and nesting deeper.
            if (std::exchange(boxOpen, true))
                return;  // a box from a tick inside the box (counted in shown)
            const QString before = child<QLabel>("LabelTime")->text() + text(Box::NOF) + text(Box::LLV);
            timeoutsDuringBox += elapse(250);  // the timeouts of 250 ms, delivered inside the box
            // The texts are joined before != compares them, and the outcome is added as 0 or 1.
            changesDuringBox += before != child<QLabel>("LabelTime")->text() + text(Box::NOF) + text(Box::LLV);
            boxOpen = false;
        };
        typeInto(Box::LLV, QStringLiteral("0"));
        tick();
        QCOMPARE(dialogs->shown.size(), 1);
        // Shows that timeouts did arrive inside the box. With none, the zero count of changes
        // below would prove nothing.
        QVERIFY(timeoutsDuringBox > 0);
        // The pause after the error outlasts the box, so these ticks bring no second message
        // although the level is still 0.
        tick(3);
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(changesDuringBox, 0);
    }

    void lengthSystems()
    {
        tick(3);
        child<QRadioButton>("Metric")->click();
        // 10 ft x .3048 = 3.048, shown as 3.05, and 6 ft becomes 1.83. The area is taken from the
        // rounded lengths, 3.05 x 3.05 = 9.3025. The cavity ratio has no unit and stays 6.
        QCOMPARE(text(Box::RL), QStringLiteral("3.05"));
        QCOMPARE(text(Box::RW), QStringLiteral("3.05"));
        QCOMPARE(text(Box::RCH), QStringLiteral("1.83"));
        QCOMPARE(child<QLabel>("RA")->text(), QStringLiteral("9.3025"));
        QCOMPARE(child<QLabel>("RCR")->text(), QStringLiteral("6"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->unit(i)->text(), QStringLiteral("m"));
        QCOMPARE(child<QLabel>("Area")->text(), QStringLiteral("Sqm"));
        tick(3);
        // The number of fixtures must survive the change of unit. The spacing is the square root
        // of 9.3025 / 2.5 = 1.93 m, shown as 1.9, and 1.9 / 1.83 = 1.04 shows as 1.0, where the
        // lengths in feet gave 1.1.
        QCOMPARE(text(Box::NOF), QStringLiteral("2.5"));
        QCOMPARE(child<QLabel>("FS")->text(), QStringLiteral("1.9"));
        QCOMPARE(child<QLabel>("Uniformity")->text(), QStringLiteral("1.0"));
        child<QRadioButton>("Imperial")->click();
        // 3.05 / .3048 = 10.007, written with one decimal.
        QCOMPARE(text(Box::RL), QStringLiteral("10.0"));
        QCOMPARE(w->unit(3)->text(), QStringLiteral("Ft"));
        QCOMPARE(child<QLabel>("Area")->text(), QStringLiteral("SqFt"));
        child<QRadioButton>("Imperial")->click();  // already selected: nothing is converted again
        QCOMPARE(text(Box::RL), QStringLiteral("10.0"));
    }

    // Every arrow key on the selected length option chooses the other one
    // and converts the lengths once.
    void arrowKeysMoveTheLengthSystem_data()
    {
        QTest::addColumn<bool>("fromMetric");
        QTest::addColumn<int>("key");
        const std::pair<const char*, Qt::Key> keys[] = {
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
        // Two rows for every key, one from each system. The key travels as an int and is turned
        // back into a Qt::Key where it is pressed.
        for (const auto& [name, key] : keys) {
            QTest::addRow("Imperial %s", name) << false << int(key);
            QTest::addRow("Metric %s", name) << true << int(key);
        }
    }
    void arrowKeysMoveTheLengthSystem()
    {
        QFETCH(bool, fromMetric);
        QFETCH(int, key);
        // Imperial is selected at the start, so just the metric rows have to switch first.
        if (fromMetric)
            child<QRadioButton>("Metric")->click();
        QRadioButton* from = fromMetric ? child<QRadioButton>("Metric") : child<QRadioButton>("Imperial");
        QRadioButton* to = fromMetric ? child<QRadioButton>("Imperial") : child<QRadioButton>("Metric");
        // The text after exactly one conversion. Converting twice on one key press would give
        // about .93 from feet or 32.8 from metres.
        const QString after = fromMetric ? QStringLiteral("10.0") : QStringLiteral("3.05");
        from->setFocus();
        QTest::keyClick(from, Qt::Key(key));
        QVERIFY(to->isChecked());
        QVERIFY(!from->isChecked());
        // The focus has to go along with the selection, as the next arrow key is meant for the
        // newly selected button.
        QCOMPARE(QApplication::focusWidget(), to);
        QCOMPARE(text(Box::RL), after);
        QCOMPARE(child<QLabel>("Area")->text(), fromMetric ? QStringLiteral("SqFt") : QStringLiteral("Sqm"));
        QTest::keyClick(to, Qt::Key(key));  // and back
        QVERIFY(from->isChecked());
        QCOMPARE(QApplication::focusWidget(), from);
        QCOMPARE(text(Box::RL), fromMetric ? QStringLiteral("3.05") : QStringLiteral("10.0"));
        QVERIFY(dialogs->shown.isEmpty());
    }

    void cavityRatioTooHigh()
    {
        tick(3);
        typeInto(Box::RL, QStringLiteral("5"));
        typeInto(Box::RW, QStringLiteral("5"));
        typeInto(Box::RCH, QStringLiteral("20"));
        // 5 x 20 x (5 + 5) / (5 x 5) = 40. Typing such a room raises no message; that comes with
        // the change of the length system below.
        QCOMPARE(child<QLabel>("RCR")->text(), QStringLiteral("40"));
        QVERIFY(dialogs->shown.isEmpty());
        child<QRadioButton>("Metric")->click();
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Stop);
        QVERIFY(dialogs->shown[0].text.startsWith(QStringLiteral("The RCR value is unrealistically high.")));
        QCOMPARE(text(Box::RL), QStringLiteral("1.52"));
        QCOMPARE(text(Box::RW), QStringLiteral("1.52"));
        QCOMPARE(child<QLabel>("RA")->text(), QStringLiteral("2.3104"));
        // 4.61 fits a height of about .70 m: 5 x .70 x 3.04 / 2.3104 = 4.605. The 20 ft typed
        // above would be 6.1 m and give about 40 again, so that height is no longer in force after
        // the messages.
        QCOMPARE(child<QLabel>("RCR")->text(), QStringLiteral("4.61"));
    }

    void inputChecks_data()
    {
        QTest::addColumn<int>("boxIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A number outside its limits brings one of the messages; an empty or non-numeric text is
        // replaced silently, which the rows mark with an empty message. The last column is the
        // text that stands afterwards: a too small value goes back to the box's default, while RL
        // 12000 is cut to 9999.
        const QString between = QStringLiteral("This Value must be between 0.01 and 1");
        const QString greater = QStringLiteral("This Value must be greater then 0");
        QTest::newRow("LLD 1.5") << int(Box::LLD) << "1.5" << between << ".9";
        QTest::newRow("COU 2") << int(Box::COU) << "2" << between << ".55";
        QTest::newRow("RL 0") << int(Box::RL) << "0" << greater << "10";
        QTest::newRow("RL 12000") << int(Box::RL) << "12000" << QStringLiteral("This Value must be less then 10000")
                                  << "9999";
        QTest::newRow("LL 0") << int(Box::LL) << "0" << greater << "2850";
        QTest::newRow("RCH 0") << int(Box::RCH) << "0" << greater << "6";
        QTest::newRow("RL empty") << int(Box::RL) << "" << QString() << "10";
        QTest::newRow("NOL x") << int(Box::NOL) << "x" << QString() << "1";
    }
    void inputChecks()
    {
        QFETCH(int, boxIndex);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const Box b = static_cast<Box>(boxIndex);
        box(b)->setFocus();
        box(b)->setProgramText(typed);  // handled exactly like typing
        // Comparing the whole list, not just its first entry, also catches a second message for
        // the same text.
        QCOMPARE(dialogs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(dialogs->shown[0].title, QStringLiteral("lumora"));
        QCOMPARE(text(b), shown);
    }

    // The check runs on single keys, not on leaving the box. Emptying RL puts 10 back without a
    // message; a 0 brings the message and puts 10 back selected, ready to be typed over.
    void everyKeystrokeIsChecked()
    {
        box(Box::RL)->setFocus();
        box(Box::RL)->selectAll();
        QTest::keyClick(box(Box::RL), Qt::Key_Delete);
        QCOMPARE(text(Box::RL), QStringLiteral("10"));
        QVERIFY(dialogs->shown.isEmpty());
        box(Box::RL)->selectAll();
        QTest::keyClick(box(Box::RL), Qt::Key_0);
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("This Value must be greater then 0")});
        QCOMPARE(text(Box::RL), QStringLiteral("10"));
        QCOMPARE(box(Box::RL)->selectedText(), QStringLiteral("10"));
    }

    // A text the number check accepts is read with its whole value, by the
    // change handling and by the ticks alike.
    void groupedThousandsAreReadWhole_data()
    {
        QTest::addColumn<int>("boxIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("result");  // control shown after the next tick
        QTest::addColumn<QString>("resultText");
        const QString none;
        // The comma is dropped wherever it stands, so 1,50 counts as 150 and the area is 150 x 10
        // = 1500. LL 3,200 gives 6000 / (2 x 3200 x .55 x .76) = 2.24 fixtures, and LLV 1,000
        // gives 100000 / 2382.6 = 41.97, shown as 42.0.
        QTest::newRow("LL 3,200") << int(Box::LL) << "3,200" << 3200.0 << none << "3,200" << "NOF" << "2.2";
        QTest::newRow("LL 10,000") << int(Box::LL) << "10,000" << 10000.0 << none << "10,000" << "NOF" << "0.7";
        QTest::newRow("RL 1,50") << int(Box::RL) << "1,50" << 150.0 << none << "1,50" << "RA" << "1500";
        QTest::newRow("LLV 1,000") << int(Box::LLV) << "1,000" << 1000.0 << none << "1,000" << "NOF" << "42.0";
        // Typing in NOF turns the direction, so here the level is the result: 1000 x 2382.6 / 100
        // = 23826.
        QTest::newRow("NOF 1,000") << int(Box::NOF) << "1,000" << 1000.0 << none << "1,000" << "LLV" << "23826";
        // Without its comma the text is 15, over the limit of 1, so .9 comes back. Read only as
        // far as the comma it would be 1 and pass.
        QTest::newRow("LLD 1,5") << int(Box::LLD) << "1,5" << 0.9 << "This Value must be between 0.01 and 1"
                                 << ".9" << "LLF" << ".76";
    }
    void groupedThousandsAreReadWhole()
    {
        QFETCH(int, boxIndex);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, result);
        QFETCH(QString, resultText);
        const Box b = static_cast<Box>(boxIndex);
        box(b)->setFocus();
        // Focus can select less than the whole text: in LLD it takes just the digits after the
        // point. Selecting everything by hand makes the typed text replace the old value
        // completely.
        box(b)->setSelection(0, text(b).size());
        QTest::keyClicks(box(b), typed);
        QCOMPARE(dialogs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(text(b), shown);
        QCOMPARE(w->driver().value(b), value);
        // Runs one calculation directly, in the direction the typed box has set, instead of
        // waiting for a tick.
        if (fixturesFromLevel())
            w->recalcFixturesFromLevel();
        else
            w->recalcLevelFromFixtures();
        QWidget* shownResult = w->findChild<QWidget*>(result);
        QVERIFY(shownResult);
        // The result may be a text box or a label. Both have a text property, so the row need not
        // say which it is.
        QCOMPARE(shownResult->property("text").toString(), resultText);
    }

    // After a non-numeric text is replaced, the value stands selected, so the
    // next digit replaces it.
    void refusedCharacterLeavesTheValueSelected_data()
    {
        QTest::addColumn<int>("boxIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // In most boxes the value is put back and selected after the first character, and the
        // digit then overtypes it. For RL x9, the x brings back 10 and the 9 leaves 9; with the
        // cursor merely placed behind the 10 the box would read 109.
        QTest::newRow("LL -5") << int(Box::LL) << "-5" << "5";
        QTest::newRow("RL x9") << int(Box::RL) << "x9" << "9";
        QTest::newRow("RW -7") << int(Box::RW) << "-7" << "7";
        QTest::newRow("RCH x5") << int(Box::RCH) << "x5" << "5";
        // keyClicks turns \b into the Backspace key, which empties the selected box before the 7
        // arrives.
        QTest::newRow("RL emptied, 7") << int(Box::RL) << "\b7" << "7";
        QTest::newRow("NOL .3") << int(Box::NOL) << ".3" << "3";
        QTest::newRow("NOL x4") << int(Box::NOL) << "x4" << "4";
        QTest::newRow("LLV -8") << int(Box::LLV) << "-8" << "8";
    }
    void refusedCharacterLeavesTheValueSelected()
    {
        QFETCH(int, boxIndex);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const Box b = static_cast<Box>(boxIndex);
        box(b)->setFocus();  // selects the whole text
        QCOMPARE(box(b)->selectedText(), text(b));
        QTest::keyClicks(box(b), typed);
        QCOMPARE(text(b), shown);
        QCOMPARE(w->driver().value(b), shown.toDouble());
        QVERIFY(dialogs->shown.isEmpty());
        // The width is still 10, so the area is ten times the length: 9 gives 90.
        if (b == Box::RL)
            QCOMPARE(child<QLabel>("RA")->text(), QString::number(shown.toInt() * 10));
    }

    void lightLossFactorFollowsItsFactors()
    {
        typeInto(Box::LDD, QStringLiteral(".5"));
        // .9 x .5 = .45. The label follows the typing itself; no tick comes in between.
        QCOMPARE(child<QLabel>("LLF")->text(), QStringLiteral(".45"));
        box(Box::LLD)->setFocus();
        QCOMPARE(box(Box::LLD)->selectedText(), QStringLiteral("90"));  // after the point
    }

    void levelUnitToggle()
    {
        tick(3);
        child<QPushButton>("LU")->click();
        QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("Lux"));
        // 60 x 10.764 = 645.8, shown as 646, and 646 / 10.764 brings back 60. The caption names
        // the unit now in force, not the one a click would lead to.
        QCOMPARE(text(Box::LLV), QStringLiteral("646"));
        QCOMPARE(QApplication::focusWidget(), box(Box::LLV));
        child<QPushButton>("LU")->click();
        QCOMPARE(text(Box::LLV), QStringLiteral("60"));
        QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("FC"));
    }

    void stepsByKeysAndSpinButtons()
    {
        tick(3);
        box(Box::RL)->setFocus();
        QTest::keyClick(box(Box::RL), Qt::Key_Up);
        QCOMPARE(text(Box::RL), QStringLiteral("11"));
        QCOMPARE(box(Box::RL)->selectedText(), QStringLiteral("11"));
        QCOMPARE(child<QLabel>("RA")->text(), QStringLiteral("110"));
        // One step takes .01 off .55. The press also moves the focus into the box, with just the
        // digits after the point selected.
        pressSpin(Box::COU, false);
        QCOMPARE(text(Box::COU), QStringLiteral(".54"));
        QCOMPARE(QApplication::focusWidget(), box(Box::COU));
        QCOMPARE(box(Box::COU)->selectedText(), QStringLiteral("54"));
        pressSpin(Box::NOF, true);  // starts level from fixtures
        QVERIFY(levelFromFixtures());
        // From 2.5 a step up leads to the whole number 3, not to 3.5.
        QCOMPARE(text(Box::NOF), QStringLiteral("3"));
        QTest::keyClicks(box(Box::NOF), QStringLiteral("4"));  // the selection is overtyped
        QCOMPARE(text(Box::NOF), QStringLiteral("4"));
        // A press on LLV's spin button makes the level the input again, as a click in its box
        // does.
        pressSpin(Box::LLV, false);
        QVERIFY(fixturesFromLevel());
    }

    void groupedValuesStepAndConvertWhole()
    {
        typeInto(Box::LL, QStringLiteral("3,200"));
        QTest::keyClick(box(Box::LL), Qt::Key_Up);
        // A step at this size is 50, so 3200 becomes 3250. Read only up to the comma, the value
        // would have been 3.
        QCOMPARE(text(Box::LL), QStringLiteral("3250"));
        typeInto(Box::RL, QStringLiteral("1,50"));
        pressSpin(Box::RL, false);
        // 150 goes down by 10, where 10 went up by 1 in stepsByKeysAndSpinButtons: the step is
        // larger at the larger value.
        QCOMPARE(text(Box::RL), QStringLiteral("140"));
        typeInto(Box::LLV, QStringLiteral("1,000"));
        child<QPushButton>("LU")->click();
        QCOMPARE(text(Box::LLV), QStringLiteral("10764"));
        QVERIFY(dialogs->shown.isEmpty());
    }

    void lampAndLevelMenus()
    {
        tick(3);
        // Opening a menu has effects before anything is chosen: mnuLamp sets where the focus will
        // go, and mnuMedium writes .88 into LLD.
        open("mnuLamp");
        QCOMPARE(w->driver().menuFocusTarget(), lumora::FocusTarget::LampLumens);
        open("mnuInc");
        open("mnuMedium");
        QCOMPARE(text(Box::LLD), QStringLiteral(".88"));
        QCOMPARE(child<QLabel>("LLF")->text(), QStringLiteral(".75"));  // .88 x .85 = .748
        choose("mnu60");
        QCOMPARE(text(Box::LL), QStringLiteral("860"));
        // The choice writes the value at once, but the focus moves when Timer4 fires 150 ms later.
        // The timer is then at rest, so it does not pull the focus back again.
        elapse(150);
        QCOMPARE(QApplication::focusWidget(), box(Box::LL));
        QCOMPARE(box(Box::LL)->selectedText(), QStringLiteral("860"));
        QVERIFY(!child<QTimer>("Timer4")->isActive());

        choose("mnureadme");
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Information);

        // Makes the level the result and changes the unit, so that the next menu has something to
        // turn: opening mnuRec must make the level the input again.
        box(Box::NOF)->setFocus();
        QTest::keyClick(box(Box::NOF), Qt::Key_Right);
        QVERIFY(levelFromFixtures());
        child<QPushButton>("LU")->click();
        open("mnuRec");
        QVERIFY(fixturesFromLevel());
        QCOMPARE(w->driver().menuFocusTarget(), lumora::FocusTarget::LightingLevel);
        open("mnuRecByt");
        choose("mnuRecByt3");
        // 807.3225 is 75 x 10.7643: a level chosen while the unit is Lux is converted, and it is
        // written unrounded, unlike the 646 of the unit button.
        QCOMPARE(text(Box::LLV), QStringLiteral("807.3225"));
        QCOMPARE(dialogs->shown.size(), 2);
        QCOMPARE(dialogs->shown[1].text,
                 QStringLiteral("Consider using combination of task and general lighting to achieve the "
                                "lighting level suggested."));
        elapse(150);
        QCOMPARE(QApplication::focusWidget(), box(Box::LLV));
    }

    // Every entry of every menu exists once the window has shown itself,
    // before any menu opened (a screen reader finds them), and the access
    // keys reach them as they always did.
    void menuEntriesExistBeforeAnyMenuOpens()
    {
        QMenu* lamp = w->menu("mnuLamp");
        // The entries are made a little after the window shows, so this first count is retried.
        // The submenus must be full by then without a further wait.
        QTRY_COMPARE(lamp->actions().size(), 7);
        QCOMPARE(w->menu("mnuInc")->actions().size(), 3);
        QCOMPARE(w->menu("mnuMedium")->actions().size(), 5);
        // Goes through the window's own list of entries, so one added there is checked here too. A
        // submenu is looked for as a QMenu, a plain entry as a QAction.
        for (const lumora::MenuEntry& entry : lumora::menuEntries()) {
            const QString name = QString::fromLatin1(entry.objectName.data(), qsizetype(entry.objectName.size()));
            QVERIFY2(entry.submenu ? bool(w->findChild<QMenu*>(name)) : bool(w->findChild<QAction*>(name)),
                     qPrintable(name));
        }
        QCOMPARE(w->driver().menuFocusTarget(), lumora::FocusTarget::None);  // no menu's effect yet
        // From here on real keys open the menus, not the open helper, so each popup has to be
        // visible before the next access key is sent to it.
        QTest::keyClick(w.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(lamp->isVisible());
        QCOMPARE(lamp->actions().size(), 7);
        QCOMPARE(w->driver().menuFocusTarget(), lumora::FocusTarget::LampLumens);
        QTest::keyClick(lamp, Qt::Key_I);  // "&Incandescent"
        QMenu* incandescent = w->menu("mnuInc");
        QVERIFY(incandescent);
        QTRY_VERIFY(incandescent->isVisible());
        QCOMPARE(incandescent->actions().size(), 3);
        QTest::keyClick(incandescent, Qt::Key_M);  // "&Medium" writes its LLD as it opens
        QMenu* medium = w->menu("mnuMedium");
        QVERIFY(medium);
        QTRY_VERIFY(medium->isVisible());
        QCOMPARE(text(Box::LLD), QStringLiteral(".88"));
        QTest::keyClick(medium, Qt::Key_6);  // "&60-watt"
        QCOMPARE(text(Box::LL), QStringLiteral("860"));
        // The choice must close the whole chain of menus, up to the one Alt+A opened.
        QTRY_VERIFY(!lamp->isVisible());
        elapse(150);
        QVERIFY(!child<QTimer>("Timer4")->isActive());  // the focus move after the pick has run

        open("mnuLamp");  // opened again: the same entries, no second copy
        QCOMPARE(lamp->actions().size(), 7);
        QCOMPARE(w->findChildren<QMenu*>(QStringLiteral("mnuInc")).size(), 1);
    }

    void exitEndsTheProgram()
    {
        open("mnuFile");
        choose("mnuEx");
        QVERIFY(!w->isVisible());
    }

    void singleInstance()
    {
        QTemporaryDir dir;
        {
            // Two holders on one directory: the first gets the lock and the second is refused,
            // even within one process. The block ends both before the file is written by hand
            // below.
            SingleInstance first(QStringLiteral("lumora"), dir.path());
            QVERIFY(first.acquired());
            SingleInstance second(QStringLiteral("lumora"), dir.path());
            QVERIFY(!second.acquired());
        }
        // A lock left behind by a copy that crashed does not block.
        QFile stale(dir.filePath(QStringLiteral("lumora.lock")));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // The file is filled like a lock left behind, with an id, the program's name and this
        // machine's name. It is closed again and nobody holds it locked, so its mere presence must
        // not count as a running copy.
        stale.write("999999999\nlumora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        SingleInstance after(QStringLiteral("lumora"), dir.path());
        QVERIFY(after.acquired());
    }

    // A running copy holds the lock; killed, it leaves none behind.
    void singleInstanceOfAnotherProcess()
    {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("lumora.lock"));
        // sh takes the argument after the script as $0, which hands over the path without quoting
        // it into the script. flock locks descriptor 9 without waiting, and "held" is printed only
        // if that worked. The last exec turns the shell itself into sleep, so the process killed
        // below is the one that holds the descriptor; a separate sleep would live on and keep the
        // lock.
        QProcess holder;
        // One process that opens and locks the file, then waits.
        holder.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9>\"$0\"; flock -n 9 && "
                                                                                 "echo held && exec sleep 60"),
                                            lock});
        QVERIFY(holder.waitForReadyRead(5000));  // the lock is held
        // The object is a temporary that ends with this statement, so the try leaves no holder of
        // its own behind.
        QVERIFY(!SingleInstance(QStringLiteral("lumora"), dir.path()).acquired());
        holder.kill();
        // kill just sends the signal. Waiting for the end makes sure the descriptor is closed, and
        // the lock gone with it, before the last try.
        QVERIFY(holder.waitForFinished());
        QVERIFY(SingleInstance(QStringLiteral("lumora"), dir.path()).acquired());
    }

    // The focused control has a non-zero textStyle, 2 on the LU button and 1 on the radio and
    // print buttons, and falls back to 0 when the focus goes on. Each move therefore checks the
    // control left as well as the one entered.
    void focusMarks()
    {
        child<QPushButton>("LU")->setFocus();
        QCOMPARE(child<QPushButton>("LU")->property("textStyle").toInt(), 2);
        child<QRadioButton>("Imperial")->setFocus();
        QCOMPARE(child<QPushButton>("LU")->property("textStyle").toInt(), 0);
        QCOMPARE(child<QRadioButton>("Imperial")->property("textStyle").toInt(), 1);
        child<QPushButton>("CmdPrint")->setFocus();
        QCOMPARE(child<QRadioButton>("Imperial")->property("textStyle").toInt(), 0);
        QCOMPARE(child<QPushButton>("CmdPrint")->property("textStyle").toInt(), 1);
    }

    // Boxes are named by their frame's caption and, where they have one,
    // their unit spoken; the level unit button by what it sets and shows;
    // the names follow the units.
    void accessibleNames()
    {
        QCOMPARE(box(Box::COU)->accessibleName(), QStringLiteral("Coefficient of Utilization"));
        QCOMPARE(w->spin(Box::LLV)->accessibleName(), QStringLiteral("Lighting Level"));
        QCOMPARE(child<TextBox>("RmName")->accessibleName(), QStringLiteral("Room name"));
        QCOMPARE(child<QCheckBox>("Prompt")->accessibleName(), QStringLiteral("Prompt for room name"));
        // Length and level units change independently, so they are passed apart; the last call
        // pairs feet with lux. A failing QCOMPARE leaves just this lambda, not the test.
        auto verifyNames = [&](const QString& length, const QString& level) {
            const std::pair<QWidget*, QString> names[] = {
                {box(Box::RL), QStringLiteral("Room Length, ") + length},
                {box(Box::RW), QStringLiteral("Room Width, ") + length},
                {box(Box::RCH), QStringLiteral("Rm Cavity Height, ") + length},
                {box(Box::LLV), QStringLiteral("Lighting Level, ") + level},
                {child<QPushButton>("LU"), QStringLiteral("Level unit: ") + level},
            };
            for (const auto& [control, name] : names)
                QCOMPARE(control->accessibleName(), name);
        };
        verifyNames(QStringLiteral("feet"), QStringLiteral("foot-candles"));
        // setChecked changes the system without a click, and the names must follow all the same.
        child<QRadioButton>("Metric")->setChecked(true);
        child<QPushButton>("LU")->click();
        verifyNames(QStringLiteral("metres"), QStringLiteral("lux"));
        child<QRadioButton>("Imperial")->setChecked(true);
        verifyNames(QStringLiteral("feet"), QStringLiteral("lux"));
    }

    void darkDesktopKeepsOwnColours()
    {
        // The window is created under a dark theme and must still show its own palette: grey
        // backgrounds, black values and white unit labels.
        const auto dark = windowUnderDarkTheme();
        const Elcal& darkWindow = *dark;
        QCOMPARE(darkWindow.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(darkWindow.box(Box::RL)->palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(darkWindow.box(Box::RL)->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(ui3d::textColour(darkWindow.unit(0)), QColor(Qt::white));
        QCOMPARE(ui3d::textColour(darkWindow.findChild<QLabel*>(QStringLiteral("RA"))), QColor(Qt::black));
    }

    void screenshot() { saveScreenshot("lumora.png"); }
};

// Supplies main() with a QApplication, which widgets need. The class is defined in this .cpp file,
// so its moc output has to be included after it, or the meta-object code would be missing when
// linking.
QTEST_MAIN(TestLumora)
#include "tst_elcal.moc"
