// The ohmfall window used from the keyboard alone: the standard keys of the
// paste, the explanation, the system pictures and the status-line quit;
// picking a system in the pictures; the Tab order to the paste and About
// buttons.
#include "common/testsupport/standardkeys.h"
#include "common/testsupport/textrows.h"
#include "common/testsupport/placementchecks.h"
#include "common/testsupport/windowednotepad.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/aboutbox.h"
#include "common/ui/application.h"
#include "common/ui/pastedriver.h"
#include "common/ui/textbox.h"
#include "ohmfall/ui/elcal.h"
#include "ohmfall/ui/phaseswindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using ohmfall::Elcal;
using ohmfall::PhasesWindow;

using namespace standardkeys;

class TestOhmfallKeyboard : public WindowFixture<Elcal> {
    Q_OBJECT

private:
    PhasesWindow* phases() const { return w->findChild<PhasesWindow*>(); }

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("ohmfall")); }

    // Ctrl+P pastes from wherever the focus is, without typing into that
    // box; after the editor could not be started it does nothing.
    void printKeyPastes()
    {
        tick(3);
        child<TextBox>("V")->setFocus();
        pressPrint();
        QCOMPARE(w->paste().pasteCount(), 1);
        QVERIFY(!notepad.typed.isEmpty());
        QCOMPARE(child<TextBox>("V")->text(), QStringLiteral("208"));
        QCOMPARE(QApplication::focusWidget(), child<TextBox>("FeedNo"));  // as after a click

        closeWindow();
        notepad.canStart = false;
        QVERIFY(openWindow());
        pressPrint();
        QVERIFY(w->paste().disabled());
        const qsizetype boxes = dialogs->shown.size();
        pressPrint();
        QCOMPARE(dialogs->shown.size(), boxes);
        notepad.canStart = true;
    }

    // Ctrl+P is a click on the button: the focus goes there first, so the
    // field left reformats as on any leaving, also when the editor is a
    // window of its own (the paste then moves the focus while the
    // calculator is inactive).
    void printKeyLeavesTheFieldFirst()
    {
        WindowedNotepad editor;
        closeWindow();
        QVERIFY(openWindow(editor));
        tick(3);
        typeInto(child<TextBox>("V"), QStringLiteral("4160"));
        pressPrint();
        QCOMPARE(w->paste().pasteCount(), 1);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTRY_COMPARE(QApplication::focusWidget(), child<TextBox>("FeedNo"));
        QCOMPARE(child<TextBox>("V")->text(), QStringLiteral("4,160"));
        closeWindow();  // before the editor platform goes
    }

    // Shift+F1 gives what a click in the focused control's frame gives:
    // "Max. Ampacity" explains (from its NEC/CEC button), "System" shows the
    // system pictures (from either option); elsewhere nothing opens.
    void whatsThisKey_data()
    {
        addTextRows("control", "opens",
                    {{"NECCommd", "Maximum Conductor Ampacity"},
                     {"TPh", "pictures"},
                     {"SPh", "pictures"},
                     {"V", ""},
                     {"CmdPrint", ""}});
    }
    void whatsThisKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, opens);
        if (control == QLatin1String("SPh"))
            child<QRadioButton>("SPh")->setChecked(true);
        child<QWidget>(qPrintable(control))->setFocus();
        pressWhatsThis();
        QCOMPARE(phases() != nullptr, opens == QLatin1String("pictures"));
        if (opens.isEmpty() || opens == QLatin1String("pictures")) {
            QVERIFY(dialogs->shown.isEmpty());
            return;
        }
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].title, opens);
        QCOMPARE(child<QPushButton>("NECCommd")->text(), QStringLiteral("NEC"));  // explained, not switched
    }

    // In the pictures the focus starts on the system selected; the arrow
    // keys and Tab move it to the other side, which shows it, and Space or
    // Enter picks the focused side.
    void systemPicturesFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("startSingle");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("pick");
        QTest::addColumn<bool>("threePhase");
        QTest::newRow("Down, Space") << false << int(Qt::Key_Down) << int(Qt::Key_Space) << false;
        QTest::newRow("Tab, Enter") << false << int(Qt::Key_Tab) << int(Qt::Key_Return) << false;
        QTest::newRow("single: Up, Enter") << true << int(Qt::Key_Up) << int(Qt::Key_Enter) << true;
        QTest::newRow("single: Space") << true << 0 << int(Qt::Key_Space) << false;
    }
    void systemPicturesFromTheKeyboard()
    {
        QFETCH(bool, startSingle);
        QFETCH(int, move);
        QFETCH(int, pick);
        QFETCH(bool, threePhase);
        QRadioButton* start = startSingle ? child<QRadioButton>("SPh") : child<QRadioButton>("TPh");
        start->setChecked(true);
        start->setFocus();
        pressWhatsThis();
        QVERIFY(phases());
        PhasesWindow* p = phases();
        QTRY_COMPARE(QApplication::activeWindow(), p);
        QWidget* first = startSingle ? p->Panel1ph : p->Panel3ph;
        QWidget* other = startSingle ? p->Panel3ph : p->Panel1ph;
        QCOMPARE(QApplication::focusWidget(), first);
        const QImage unfocused = other->grab().toImage();
        if (move) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(move));
            QCOMPARE(QApplication::focusWidget(), other);
            QVERIFY(other->grab().toImage() != unfocused);  // the focus shows
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(pick));
        QTRY_VERIFY(!phases());
        QCOMPARE(child<QRadioButton>("TPh")->isChecked(), threePhase);
        QCOMPARE(child<QRadioButton>("SPh")->isChecked(), !threePhase);
    }

    // Ctrl+Q ends the program, as a click on the status line does.
    void quitKeyCloses()
    {
        child<TextBox>("A")->setFocus();
        pressQuit();
        QVERIFY(!w->isVisible());
        QVERIFY(dialogs->shown.isEmpty());
    }

    // Tab from the first option reaches the paste and About buttons (the
    // lists on the way open on focus and Tab leaves them); Space opens the
    // About box, where Tab goes from OK to "Read Me".
    void tabReachesPasteAndAbout()
    {
        tick(3);
        child<QRadioButton>("TPh")->setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (int i = 0; i < 40 && QApplication::focusWidget() != child<QPushButton>("CmdAbout"); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget());
            reached << QApplication::focusWidget()->objectName();
        }
        QVERIFY2(reached.contains(QStringLiteral("CmdPrint")), qPrintable(reached.join(u' ')));
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("CmdAbout"));
        bool readMeReached = false;
        placementcheck::onModal([this] { QTest::keyClick(child<QPushButton>("CmdAbout"), Qt::Key_Space); },
                                [&readMeReached](QWidget* modal) {
                                    auto* about = qobject_cast<AboutBox*>(modal);
                                    QVERIFY(about);
                                    QTRY_COMPARE(QApplication::focusWidget(), about->Command3);
                                    QTest::keyClick(about->Command3, Qt::Key_Tab);
                                    readMeReached = QApplication::focusWidget() == about->Command2;
                                });
        QVERIFY(readMeReached);
    }
};

QTEST_MAIN(TestOhmfallKeyboard)
#include "tst_keyboard.moc"
