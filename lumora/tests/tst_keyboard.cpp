// The lumora window used from the keyboard alone: the standard keys of the
// paste, the explanations and the status-line quit, the menus' access keys
// to the About box, the Tab order to the paste button; and the focus marks,
// which follow the focus also when the paste moves it while another window
// is active.
#include "common/testsupport/standardkeys.h"
#include "common/testsupport/placementchecks.h"
#include "common/testsupport/windowednotepad.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/aboutbox.h"
#include "common/ui/application.h"
#include "common/ui/pastedriver.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"
#include "lumora/ui/elcal.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using lumora::Box;
using lumora::Elcal;

namespace {

int textStyle(const QWidget* w) { return w->property("textStyle").toInt(); }

}  // namespace

Q_DECLARE_METATYPE(lumora::Box)

using namespace standardkeys;

class TestLumoraKeyboard : public WindowFixture<Elcal> {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("lumora")); }

    // Ctrl+P pastes from wherever the focus is, without typing into that
    // box.
    void printKeyPastes()
    {
        w->box(Box::NOF)->setFocus();
        pressPrint();
        QCOMPARE(w->paste().pasteCount(), 1);
        QVERIFY(!notepad.typed.isEmpty());
        QCOMPARE(w->box(Box::NOF)->text(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), child<TextBox>("RmName"));  // as after a click
    }

    // Shift+F1 gives what a click in the focused box's frame gives: its
    // caption (LDD, Coefficient of Utilization) or the unit label beside the
    // box (the room's length, width and height, as the spacing follows from
    // the room area) explains; elsewhere nothing opens.
    void whatsThisKeyExplains_data()
    {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QString>("title");
        QTest::newRow("LDD") << Box::LDD << "LDD - Lamp Dirt Depreciation";
        QTest::newRow("COU") << Box::COU << "Coefficient of Utilization";
        QTest::newRow("RL") << Box::RL << "Equal Fixture Spacing";
        QTest::newRow("RCH") << Box::RCH << "Equal Fixture Spacing";
        QTest::newRow("LLD") << Box::LLD << "";
        QTest::newRow("NOF") << Box::NOF << "";
    }
    void whatsThisKeyExplains()
    {
        QFETCH(Box, box);
        QFETCH(QString, title);
        w->box(box)->setFocus();
        pressWhatsThis();
        if (title.isEmpty()) {
            QVERIFY(dialogs->shown.isEmpty());
            return;
        }
        QCOMPARE(dialogs->shown.size(), 1);
        QCOMPARE(dialogs->shown[0].title, title);
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Information);
    }

    void whatsThisKeyOnAButtonOpensNothing()
    {
        child<QPushButton>("LU")->setFocus();
        pressWhatsThis();
        QVERIFY(dialogs->shown.isEmpty());
        QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("FC"));
    }

    // Ctrl+Q ends the program, as a click on the status line does.
    void quitKeyCloses()
    {
        w->box(Box::RL)->setFocus();
        pressQuit();
        QVERIFY(!w->isVisible());
        QVERIFY(dialogs->shown.isEmpty());
    }

    // Alt+H opens the Help menu; A is "&About Lumora".
    void accessKeysOpenTheAboutBox()
    {
        w->box(Box::RL)->setFocus();
        QTest::keyClick(w.get(), Qt::Key_H, Qt::AltModifier);
        QMenu* help = w->menu("mnuHelp");
        QTRY_VERIFY(help->isVisible());
        bool aboutShown = false;
        placementcheck::onModal([help] { QTest::keyClick(help, Qt::Key_A); },
                                [&aboutShown](QWidget* modal) { aboutShown = qobject_cast<AboutBox*>(modal); });
        QVERIFY(aboutShown);
    }

    // Tab from the first box reaches the paste button, and Space pastes.
    void tabReachesThePasteButton()
    {
        w->box(Box::RL)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 30 && QApplication::focusWidget() != child<QPushButton>("CmdPrint"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("CmdPrint"));
        QTest::keyClick(child<QPushButton>("CmdPrint"), Qt::Key_Space);
        QCOMPARE(w->paste().pasteCount(), 1);
    }

    // The paste button's mark stays while another window has the
    // activation and the focus is still the button's.
    void focusMarkKeptWhileAnotherWindowIsActive()
    {
        child<QPushButton>("CmdPrint")->setFocus();
        QCOMPARE(textStyle(child<QPushButton>("CmdPrint")), 1);
        QWidget other;
        QVERIFY(showActive(&other));
        QCOMPARE(textStyle(child<QPushButton>("CmdPrint")), 1);
        QVERIFY(showActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("CmdPrint"));
        QCOMPARE(textStyle(child<QPushButton>("CmdPrint")), 1);
        QTest::keyClick(child<QPushButton>("CmdPrint"), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(textStyle(child<QPushButton>("CmdPrint")), 0);
    }

    // A paste into an editor window of its own: the driver moves the focus
    // to the room name while the editor is still active; once the
    // calculator is back, the paste button is no longer marked.
    void focusMarkLeavesAfterAPasteIntoAnEditorWindow()
    {
        WindowedNotepad editor;
        closeWindow();
        QVERIFY(openWindow(editor));
        child<QPushButton>("CmdPrint")->setFocus();
        QTest::keyClick(child<QPushButton>("CmdPrint"), Qt::Key_Return);
        QCOMPARE(w->paste().pasteCount(), 1);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTRY_COMPARE(QApplication::focusWidget(), child<TextBox>("RmName"));
        QCOMPARE(textStyle(child<QPushButton>("CmdPrint")), 0);
        // The marks keep following the focus afterwards.
        child<QPushButton>("CmdPrint")->setFocus();
        QCOMPARE(textStyle(child<QPushButton>("CmdPrint")), 1);
        child<ui3d::CheckBox3D>("Prompt")->setFocus();
        QCOMPARE(textStyle(child<QPushButton>("CmdPrint")), 0);
        QCOMPARE(textStyle(child<ui3d::Frame3D>("RmNmLabel")), 1);
        closeWindow();  // before the editor platform goes
    }
};

QTEST_MAIN(TestLumoraKeyboard)
#include "tst_keyboard.moc"
