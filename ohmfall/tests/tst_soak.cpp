// Thousands of seeded random user actions on the real ohmfall window; after
// each one the window must be sane: no broken number shown, at most one
// direction timer, indices inside their lists, texts of bounded length.
#include "elcal.h"
#include "fakenotepad.h"
#include "scripteddialogs.h"
#include "soak.h"
#include "spinbutton.h"
#include "tables.h"
#include "textbox.h"

#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

class TestOhmfallSoak : public QObject {
    Q_OBJECT

private slots:
    void randomUse()
    {
        soak::Run run(20261222, 2000);
        ScriptedDialogs dialogs;
        FakeNotepad notepad;
        Elcal w(dialogs, notepad);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // The user closes every modal window (the About box) soon after it opens.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(20);
        QHash<QString, QString> typed;  // what the user last put into each box
        const QList<TextBox*> boxes = {w.A, w.W, w.V, w.L};
        const QList<SpinButton*> spins = {w.AS, w.PS, w.VS, w.LS, w.VDPS, w.AmpS};
        QList<QAbstractButton*> buttons = {w.TPh,     w.SPh,   w.OptPF1, w.OptPF09, w.OptPF08, w.OptCU,
                                           w.OptAL,   w.OptMAG, w.OptNONM, w.Opt60C, w.Opt90C,  w.OpRRW,
                                           w.OpT,     w.NECCommd, w.CmdUnit, w.CmdAbout};
        for (QRadioButton* runs : w.runsOption)
            buttons << runs;

        for (int i = 0; i < run.actions; ++i) {
            switch (run.below(11)) {
            case 0:
            case 1: {
                TextBox* box = run.pick(boxes);
                const QString text = run.numberishText();
                run.note(QStringLiteral("type \"%1\" into %2").arg(text, box->objectName()));
                box->setFocus();
                if (run.chance(50))
                    box->selectAll();
                QTest::keyClicks(box, text);
                typed[box->objectName()] = box->text();
                break;
            }
            case 2: {
                TextBox* box = run.pick(boxes);
                const QString text = run.numberishText();
                run.note(QStringLiteral("paste \"%1\" into %2").arg(text, box->objectName()));
                box->setFocus();
                box->selectAll();
                box->insert(text);
                typed[box->objectName()] = box->text();
                break;
            }
            case 3: {
                TextBox* box = run.pick(boxes);
                const bool up = run.chance(50);
                run.note(QStringLiteral("arrow %1 in %2").arg(up ? "up" : "down", box->objectName()));
                box->setFocus();
                QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
                break;
            }
            case 4: {
                SpinButton* spin = run.pick(spins);
                const bool up = run.chance(50);
                const int hold = run.chance(20) ? 200 + run.below(300) : 0;
                run.note(QStringLiteral("spin %1 %2 for %3 ms").arg(spin->objectName(), up ? "up" : "down").arg(hold));
                const QPoint at(spin->width() / 2, up ? 2 : spin->height() - 2);
                QTest::mousePress(spin, Qt::LeftButton, {}, at);
                if (hold)
                    QTest::qWait(hold);
                QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
                break;
            }
            case 5: {
                QAbstractButton* button = run.pick(buttons);
                run.note(QStringLiteral("click %1").arg(button->objectName()));
                button->click();
                break;
            }
            case 6: {
                const int index = run.below(w.ComWS->count());  // a user always picks an entry
                run.note(QStringLiteral("wire size entry %1").arg(index));
                w.ComWS->setCurrentIndex(index);
                break;
            }
            case 7: {
                if (w.ComHP->count() == 0)
                    break;
                const int row = run.below(w.ComHP->count());
                run.note(QStringLiteral("motor %1").arg(row));
                if (run.chance(50)) {
                    w.ComHP->setCurrentIndex(row);
                    emit w.ComHP->activated(row);
                } else {
                    w.ComHP->setFocus();
                    QTest::keyClick(w.ComHP, run.chance(50) ? Qt::Key_Up : Qt::Key_Down);
                }
                break;
            }
            case 8: {
                QWidget* target = run.pick(QList<QWidget*>{w.A, w.W, w.V, w.L, w.TPh, w.CmdUnit, w.NECCommd});
                run.note(QStringLiteral("focus %1").arg(target->objectName()));
                target->setFocus(Qt::TabFocusReason);
                break;
            }
            case 9: {
                const int editor = run.below(4);
                run.note(QStringLiteral("paste with the editor %1").arg(editor == 0 ? "closed" : editor == 1 ? "missing" : "alive"));
                if (editor == 0)
                    notepad.close();
                if (editor == 1 && run.chance(10))
                    notepad.canStart = false;
                w.CmdPrint->click();
                break;
            }
            default: {
                const int ms = run.below(4) * 30;
                run.note(QStringLiteral("wait %1 ms").arg(ms));
                QTest::qWait(ms);
                break;
            }
            }
            QCoreApplication::processEvents();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();

            QStringList userTexts;
            for (TextBox* box : boxes)
                if (typed.value(box->objectName()) == box->text())
                    userTexts << box->objectName();
            const QString broken = soak::firstBrokenText(&w, userTexts);
            QVERIFY2(broken.isEmpty(), qPrintable(broken + QLatin1Char('\n') + run.report()));
            QVERIFY2(!(w.Timer1->isActive() && w.Timer2->isActive()), qPrintable(run.report()));
            const int sizes = w.OptCU->isChecked() ? ohmfall::copperSizeCount : ohmfall::aluminiumSizeCount;
            QVERIFY2(w.wireSizeIndex >= 0 && w.wireSizeIndex < sizes, qPrintable(run.report()));
            QVERIFY2(w.ComWS->count() == sizes, qPrintable(run.report()));
            QVERIFY2(w.motorIndex >= 0 && w.motorIndex < ohmfall::threePhaseMotorCount, qPrintable(run.report()));
            // The longest number text is the largest double written out in
            // full (309 digits and their separators); typing stays within
            // each box's limit.
            for (TextBox* box : boxes)
                QVERIFY2(box->text().size() <= 420 && (box->typingLimit() == 0 || box->maxLength() >= box->typingLimit()), qPrintable(box->objectName() + QStringLiteral(" too long: ") +
                                                               box->text().left(40) + QLatin1Char('\n') + run.report()));
            QVERIFY2(std::isfinite(w.current) && std::isfinite(w.power) && std::isfinite(w.supplyVoltage),
                     qPrintable(QStringLiteral("I %1 P %2 U %3 ").arg(w.current).arg(w.power).arg(w.supplyVoltage) +
                                run.report()));
        }
    }
};

QTEST_MAIN(TestOhmfallSoak)
#include "tst_soak.moc"
