// ohmfall on a real X desktop with a window manager: the start position of
// the main window, the About box, the disclaimer, the system pictures and
// the message and input boxes placed by their outer frames, and the system
// pictures kept above the calculator.
#include "common/ui/aboutbox.h"
#include "common/ui/application.h"
#include "ohmfall/ui/disclaimerwindow.h"
#include "ohmfall/ui/elcal.h"
#include "ohmfall/ui/phaseswindow.h"
#include "common/ui/textbox.h"
#include "xtest/xchecks.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

using ohmfall::Elcal;
using ohmfall::PhasesWindow;
using ohmfall::DisclaimerWindow;

using xchecks::MainAt;

class TestOhmfallOnX : public xchecks::XWindowFixture<Elcal> {
    Q_OBJECT

private:
    PhasesWindow* phases() const
    {
        for (PhasesWindow* p : w->findChildren<PhasesWindow*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!xframe::connection())
            QSKIP("needs an X display (QT_QPA_PLATFORM=xcb)");
        setUpApplication(*qApp, QStringLiteral("ohmfall"));
    }

    void startPosition() { xchecks::verifyPlacedOnScreen(w.get(), 3); }

    void placedOverTheMainWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<MainAt>("where");
        for (const char* window : {"About", "Phases", "Discl"}) {
            QTest::addRow("%s, main window in the middle", window) << window << MainAt::Middle;
            QTest::addRow("%s, main window half off right and bottom", window) << window << MainAt::HalfOffRightBottom;
            QTest::addRow("%s, main window half off left and top", window) << window << MainAt::HalfOffLeftTop;
        }
        QTest::newRow("Discl larger than the main window at the top-left") << "Discl" << MainAt::TopLeft;
    }
    void placedOverTheMainWindow()
    {
        QFETCH(QString, window);
        QFETCH(MainAt, where);
        QVERIFY(xchecks::moveMainWindow(w.get(), where));

        bool done = false;
        auto check = [this, where](QWidget* dialog) { xchecks::verifyPlacedOver(where, dialog, w.get()); };
        auto modal = [] { return QApplication::activeModalWidget(); };
        if (window == QLatin1String("About")) {
            xchecks::whenShown([modal] { return qobject_cast<AboutBox*>(modal()); }, check, done);
            child<QPushButton>("CmdAbout")->click();
        } else if (window == QLatin1String("Discl")) {
            // Through the About box's "Read Me", which opens it over the calculator.
            bool aboutShown = false;
            QPointer<QWidget> about;
            xchecks::whenShown(
                [modal] { return qobject_cast<AboutBox*>(modal()); },
                [&about](QWidget* box) {
                    about = box;
                    QTimer::singleShot(0, static_cast<AboutBox*>(box)->Command2, &QPushButton::click);
                },
                aboutShown, false);
            xchecks::whenShown([modal] { return qobject_cast<DisclaimerWindow*>(modal()); },
                               [&](QWidget* disclaimer) {
                                   check(disclaimer);
                                   QTimer::singleShot(0, qApp, [&about] {
                                       if (about)
                                           about->close();
                                   });
                               },
                               done);
            child<QPushButton>("CmdAbout")->click();
            QVERIFY(aboutShown);
        } else {
            xchecks::whenShown([this] { return phases(); }, check, done);
            w->showPhases();
        }
        QTRY_VERIFY_WITH_TIMEOUT(done, 6000);
    }

    // An out-of-range entry's message, and the job and feeder name prompts
    // of the first paste.
    void boxesOverTheMainWindow_data()
    {
        xchecks::addBoxPlacementRows();
    }
    void boxesOverTheMainWindow()
    {
        xchecks::verifyBoxesPlacedOver(w.get(), [this] {
            auto* current = child<TextBox>("A");
            current->setFocus();
            current->selectAll();
            current->insert(QStringLiteral("-50"));
        });
    }

    // The system pictures have a frame, stay above the calculator when the
    // calculator comes to the front, come to the front on another click on
    // "System", and close with the calculator.
    void systemPicturesBelongToTheCalculator()
    {
        w->showPhases();
        QTRY_VERIFY(phases());
        PhasesWindow* p = phases();
        QVERIFY(xframe::waitFramed(p));
        const xframe::Shown shown = xframe::shown(p);
        QVERIFY2(shown.outer.height() > shown.client.height(), qPrintable(placementcheck::text(shown.outer)));

        // Another window over both, then the calculator to the front.
        QWidget other;
        other.resize(200, 200);
        other.show();
        QVERIFY(xframe::waitFramed(&other));
        QTRY_VERIFY(xframe::stackingIndex(&other) > xframe::stackingIndex(w.get()));
        w->raise();
        w->activateWindow();
        QTRY_VERIFY(xframe::stackingIndex(w.get()) > xframe::stackingIndex(&other));
        QTRY_VERIFY2(xframe::stackingIndex(p) > xframe::stackingIndex(w.get()), "the pictures went behind");

        // Covered by another window, another click on "System" brings the
        // open pictures to the front.
        other.raise();
        other.activateWindow();
        QTRY_VERIFY(xframe::stackingIndex(&other) > xframe::stackingIndex(p));
        w->showPhases();
        QTRY_VERIFY(xframe::stackingIndex(p) > xframe::stackingIndex(&other));
        QCOMPARE(w->findChildren<PhasesWindow*>().size(), 1);

        QPointer<PhasesWindow> open = p;
        w->close();
        QTRY_VERIFY(!open || !open->isVisible());
        QTRY_VERIFY(!open || !xframe::shown(open).viewable);
    }
};

QTEST_MAIN(TestOhmfallOnX)
#include "tst_ohmfall_x.moc"

