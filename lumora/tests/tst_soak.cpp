// Thousands of seeded random user actions on the real lumora window; after
// each one the window must be sane: no broken number shown, at most one
// direction timer (none while suspended), texts of bounded length.
#include "elcal.h"
#include "fakenotepad.h"
#include "scripteddialogs.h"
#include "soak.h"
#include "spinbutton.h"
#include "textbox.h"

#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <cmath>

using lumora::Box;

class TestLumoraSoak : public QObject {
    Q_OBJECT

private slots:
    void randomUse()
    {
        soak::Run run(20261223, 2000);
        ScriptedDialogs dialogs;
        FakeNotepad notepad;
        Elcal w(dialogs, notepad);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Timer3->setInterval(200);  // the resume after a data error, shortened
        // The user closes every modal window (the About box) soon after it opens.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(20);

        QList<QAction*> items;
        QList<QMenu*> submenus;
        for (QAction* action : w.findChildren<QAction*>())
            if (!action->menu() && !action->objectName().isEmpty() && action->objectName() != QLatin1String("mnuEx"))
                items << action;
        for (QMenu* menu : w.findChildren<QMenu*>())
            submenus << menu;
        QHash<Box, QString> typed;

        for (int i = 0; i < run.actions; ++i) {
            const Box b = lumora::kAllBoxes[run.below(10)];
            TextBox* box = w.box(b);
            switch (run.below(12)) {
            case 0:
            case 1: {
                const QString text = run.numberishText();
                run.note(QStringLiteral("type \"%1\" into %2").arg(text, box->objectName()));
                box->setFocus();
                if (run.chance(60))
                    box->selectAll();
                QTest::keyClicks(box, text);
                typed[b] = box->text();
                break;
            }
            case 2: {
                const QString text = run.numberishText();
                run.note(QStringLiteral("paste \"%1\" into %2").arg(text, box->objectName()));
                box->setFocus();
                box->selectAll();
                box->insert(text);
                typed[b] = box->text();
                break;
            }
            case 3: {
                const bool up = run.chance(50);
                run.note(QStringLiteral("arrow %1 in %2").arg(up ? "up" : "down", box->objectName()));
                box->setFocus();
                QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
                break;
            }
            case 4: {
                SpinButton* spin = w.spin(b);
                const bool up = run.chance(50);
                const int hold = run.chance(15) ? 200 + run.below(300) : 0;
                run.note(QStringLiteral("spin %1 %2 for %3 ms").arg(spin->objectName(), up ? "up" : "down").arg(hold));
                const QPoint at(spin->width() / 2, up ? 2 : spin->height() - 2);
                QTest::mousePress(spin, Qt::LeftButton, {}, at);
                if (hold)
                    QTest::qWait(hold);
                QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
                break;
            }
            case 5: {
                QAbstractButton* button = run.pick(QList<QAbstractButton*>{w.Imperial, w.Metric, w.LU});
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
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top != &w && top->isVisible())
                        top->close();  // read-me, How-to
                break;
            }
            case 8: {
                const int editor = run.below(4);
                run.note(QStringLiteral("paste with the editor %1").arg(editor == 0 ? "closed" : editor == 1 ? "missing" : "alive"));
                if (editor == 0)
                    notepad.close();
                if (editor == 1 && run.chance(10))
                    notepad.canStart = false;
                w.CmdPrint->click();
                break;
            }
            case 9: {
                run.note(QStringLiteral("click into %1").arg(box->objectName()));
                QTest::mouseClick(box, Qt::LeftButton);
                break;
            }
            default: {
                const int ms = run.below(5) * 30;
                run.note(QStringLiteral("wait %1 ms").arg(ms));
                QTest::qWait(ms);
                break;
            }
            }
            QCoreApplication::processEvents();

            QStringList userTexts;
            for (Box each : lumora::kAllBoxes)
                if (typed.value(each) == w.box(each)->text())
                    userTexts << w.box(each)->objectName();
            const QString broken = soak::firstBrokenText(&w, userTexts);
            QVERIFY2(broken.isEmpty(), qPrintable(broken + QLatin1Char('\n') + run.report()));
            QVERIFY2(!(w.Timer1->isActive() && w.Timer2->isActive()), qPrintable(run.report()));
            // Neither direction runs only while a data error waits for the resume.
            QVERIFY2(w.Timer1->isActive() || w.Timer2->isActive() || w.Timer3->isActive(), qPrintable(run.report()));
            for (Box each : lumora::kAllBoxes) {
                TextBox* edit = w.box(each);
                QVERIFY2(edit->text().size() <= 420, qPrintable(edit->objectName() + QLatin1Char('\n') + run.report()));
                QVERIFY2(std::isfinite(w.value(each)), qPrintable(edit->objectName() + QLatin1Char('\n') + run.report()));
            }
            for (QLabel* result : {w.RA, w.RCR, w.LLF, w.FS, w.Uniformity})
                QVERIFY2(result->text().size() <= 420, qPrintable(result->objectName() + QLatin1Char('\n') + run.report()));
        }
    }
};

QTEST_MAIN(TestLumoraSoak)
#include "tst_soak.moc"
