// Thousands of seeded random user actions on the real lumora window; after
// each one the window must be sane: no broken number shown, at most one
// direction timer (none while suspended), texts of bounded length.
#include "lumora/ui/elcal.h"
#include "common/testsupport/fakenotepad.h"
#include "common/testsupport/windowfixture.h"
#include "common/testsupport/soak.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"

#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <cmath>

using lumora::Elcal;

using lumora::Box;

namespace {
// Used for both the time limit and the run, so the two stay in step when the default changes.
constexpr int defaultActions = 2000;
// Set before QtTest reads it; SOAK_ACTIONS=50000 takes minutes.
[[maybe_unused]] const qint64 timeLimit = soak::setTimeLimit(defaultActions);
}  // namespace

// One window lives through the whole run, so faults that need a long history of actions can show
// up, not just those of a single step.
class TestLumoraSoak : public WindowFixture<Elcal> {
    Q_OBJECT

public:
    // The real timers tick between the random actions and during the waits.
    TestLumoraSoak() { realTimers = true; }

private slots:
    // Each turn draws a box and an action, lets the pending events run and then checks the whole
    // window. A failure prints the run's report, which is why actions done here directly are noted
    // before they are carried out.
    void randomUse()
    {
        // The fixed seed repeats the same choices from run to run; the real timers still let the
        // timing between them differ.
        soak::Run run(20261223, defaultActions);
        child<QTimer>("Timer3")->setInterval(200);  // the resume after a data error, shortened
        // Has to live as long as the loop: a chosen menu entry can open a modal box, which would
        // hold up the run.
        soak::ModalCloser closer;

        // A menu's entries are made when it first opens: open each menu once.
        QList<QMenu*> submenus = w->findChildren<QMenu*>();
        // Goes by index because the list grows inside the loop: with menus A and B, opening A may
        // create C, which is appended and opened on the third turn. The contains() test adds a
        // menu once only, so the loop ends.
        for (qsizetype m = 0; m < submenus.size(); ++m) {
            emit submenus[m]->aboutToShow();
            for (QMenu* menu : w->findChildren<QMenu*>())
                if (!submenus.contains(menu))
                    submenus << menu;
        }
        // Collected after the menus were opened, since the entries do not exist before. Submenu
        // titles and unnamed actions are left out, and mnuEx is never chosen. The pointers are
        // kept for the whole run, so the entries must not be deleted when a menu opens again.
        QList<QAction*> items;
        for (QAction* action : w->findChildren<QAction*>())
            if (!action->menu() && !action->objectName().isEmpty() && action->objectName() != QLatin1String("mnuEx"))
                items << action;
        // The last text typed or pasted into each box, kept to tell the user's own text from what
        // the program wrote.
        QHash<Box, QString> typed;

        for (int i = 0; i < run.actions; ++i) {
            // Drawn on every turn, also for actions that use no box. The bound must not exceed the
            // number of entries in kAllBoxes.
            const Box b = lumora::kAllBoxes[run.below(10)];
            TextBox* box = w->box(b);
            // The cases set the weights: typing has two of the twelve numbers (0 and 1), waiting
            // two (10 and 11, by default), and the other actions one each.
            switch (run.below(12)) {
            case 0:
            case 1: typed[b] = soak::typeRandomText(run, box); break;
            case 2: typed[b] = soak::pasteRandomText(run, box); break;
            case 3: soak::pressArrowKey(run, box); break;
            case 4: soak::pressSpin(run, w->spin(b)); break;
            case 5: {
                QAbstractButton* button = run.pick(QList<QAbstractButton*>{
                    child<QRadioButton>("Imperial"), child<QRadioButton>("Metric"), child<QPushButton>("LU")});
                run.note(QStringLiteral("click %1").arg(button->objectName()));
                button->click();
                break;
            }
            case 6: {
                QMenu* menu = run.pick(submenus);
                run.note(QStringLiteral("open menu %1").arg(menu->objectName()));
                emit menu->aboutToShow();
                break;
            }
            case 7: {
                QAction* item = run.pick(items);
                run.note(QStringLiteral("choose %1").arg(item->objectName()));
                item->trigger();
                // Windows that are not modal would otherwise pile up over thousands of turns.
                // Hidden top-level widgets, such as closed menus, are passed over.
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top != w.get() && top->isVisible())
                        top->close();  // read-me, How-to
                break;
            }
            case 8: soak::pasteWithEditor(run, notepad, child<QPushButton>("CmdPrint")); break;
            case 9: {
                run.note(QStringLiteral("click into %1").arg(box->objectName()));
                QTest::mouseClick(box, Qt::LeftButton);
                break;
            }
            default: soak::waitAWhile(run, 5); break;
            }
            // Queued changes have to arrive before the checks, or they would look at a
            // half-updated window.
            QCoreApplication::processEvents();

            // Names the boxes that still show exactly what the user put in, so odd text there is
            // not taken for a broken result. A box without an entry gives a null string, which
            // equals an empty text, so an empty box is listed too.
            QStringList userTexts;
            for (Box each : lumora::kAllBoxes)
                if (typed.value(each) == w->box(each)->text())
                    userTexts << w->box(each)->objectName();
            const QString broken = soak::firstBrokenText(w.get(), userTexts);
            QVERIFY2(broken.isEmpty(), qPrintable(broken + QLatin1Char('\n') + run.report()));
            QVERIFY2(!(child<QTimer>("Timer1")->isActive() && child<QTimer>("Timer2")->isActive()),
                     qPrintable(run.report()));
            // Neither direction runs only while a data error waits for the resume.
            QVERIFY2(child<QTimer>("Timer1")->isActive() || child<QTimer>("Timer2")->isActive() ||
                         child<QTimer>("Timer3")->isActive(),
                     qPrintable(run.report()));
            // All boxes are checked, not just the one acted on, since a change in one recalculates
            // others. The driver's number is tested apart from the text: isfinite() rejects NaN
            // and both infinities.
            for (Box each : lumora::kAllBoxes) {
                TextBox* edit = w->box(each);
                QVERIFY2(edit->text().size() <= 420, qPrintable(edit->objectName() + QLatin1Char('\n') + run.report()));
                QVERIFY2(std::isfinite(w->driver().value(each)), qPrintable(edit->objectName() + QLatin1Char('\n') + run.report()));
            }
            // The results are labels, not boxes, so the loop above does not reach them; they keep
            // to the same length bound.
            for (QLabel* result : {child<QLabel>("RA"), child<QLabel>("RCR"), child<QLabel>("LLF"), child<QLabel>("FS"),
                                   child<QLabel>("Uniformity")})
                QVERIFY2(result->text().size() <= 420, qPrintable(result->objectName() + QLatin1Char('\n') + run.report()));
        }
    }
};

QTEST_MAIN(TestLumoraSoak)
#include "tst_soak.moc"
