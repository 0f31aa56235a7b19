// lumora on a real X desktop with a window manager: the start position of
// the main window, the About box and the message and input boxes placed by
// their outer frames; the How-to and read-me windows centred on the screen;
// the paste button's focus mark after a paste.
#include "common/ui/aboutbox.h"
#include "common/ui/application.h"
#include "lumora/ui/elcal.h"
#include "lumora/ui/helpwindows.h"
#include "common/ui/textbox.h"
#include "xtest/xchecks.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <memory>

using lumora::Box;
using lumora::Elcal;

using xchecks::MainAt;

class TestLumoraOnX : public xchecks::XWindowFixture<Elcal> {
    Q_OBJECT

private:
    // The entries of the Help menu are made as it first opens.
    void trigger(const char* action)
    {
        emit w->menu("mnuHelp")->aboutToShow();
        w->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }

private slots:
    void initTestCase()
    {
        if (!xframe::connection())
            QSKIP("needs an X display (QT_QPA_PLATFORM=xcb)");
        setUpApplication(*qApp, QStringLiteral("lumora"));
    }

    void startPosition() { xchecks::verifyPlacedOnScreen(w.get(), 2); }

    void aboutBoxOverTheMainWindow_data()
    {
        QTest::addColumn<MainAt>("where");
        QTest::newRow("main window in the middle") << MainAt::Middle;
        QTest::newRow("main window half off right and bottom") << MainAt::HalfOffRightBottom;
        QTest::newRow("main window half off left and top") << MainAt::HalfOffLeftTop;
    }
    void aboutBoxOverTheMainWindow()
    {
        QFETCH(MainAt, where);
        QVERIFY(xchecks::moveMainWindow(w.get(), where));
        bool done = false;
        xchecks::whenShown([] { return qobject_cast<AboutBox*>(QApplication::activeModalWidget()); },
                           [this, where](QWidget* about) { xchecks::verifyPlacedOver(where, about, w.get()); },
                           done);
        trigger("mnuAbout");
        QTRY_VERIFY_WITH_TIMEOUT(done, 6000);
    }

    // An out-of-range level's message, and the job and room name prompts
    // of the first paste.
    void boxesOverTheMainWindow_data()
    {
        xchecks::addBoxPlacementRows();
    }
    void boxesOverTheMainWindow()
    {
        xchecks::verifyBoxesPlacedOver(w.get(), [this] {
            typeInto(w->box(Box::RCH), QStringLiteral("7"));
            typeInto(w->box(Box::LLV), QStringLiteral("9999999"));
            tick();  // out of range: the box opens and is checked and closed inside the tick
        });
    }

    // The paste from the keyboard: its name prompts take the activation,
    // the paste moves the focus to the room name meanwhile, and once the
    // calculator is active again the paste button is no longer marked.
    void pasteButtonMarkLeavesWithTheFocus()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        child<QPushButton>("CmdPrint")->setFocus();
        QCOMPARE(child<QPushButton>("CmdPrint")->property("textStyle").toInt(), 1);
        int closed = 0;
        xchecks::whenBoxesShown(2, [](QWidget*) {}, closed);
        QTest::keyClick(child<QPushButton>("CmdPrint"), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(closed, 2, 12000);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTRY_COMPARE(QApplication::focusWidget(), child<TextBox>("RmName"));
        QCOMPARE(child<QPushButton>("CmdPrint")->property("textStyle").toInt(), 0);
    }

    void helpWindowsCentredOnTheScreen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("How-to") << "mnuHou" << "Howto";
        QTest::newRow("read-me") << "mnureadme1" << "Discl";
    }
    void helpWindowsCentredOnTheScreen()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        // Away from the middle, so that centring over it would show.
        QVERIFY(xchecks::moveOuterTo(w.get(), QPoint(10, 10)));
        bool done = false;
        xchecks::whenShown([this, window] { return w->findChild<PrintWindow*>(window); },
                           [](QWidget* help) { xchecks::verifyPlacedOnScreen(help, 2); }, done);
        trigger(qPrintable(action));
        QTRY_VERIFY_WITH_TIMEOUT(done, 6000);
    }
};

QTEST_MAIN(TestLumoraOnX)
#include "tst_lumora_x.moc"
