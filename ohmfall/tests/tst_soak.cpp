// Thousands of seeded random user actions on the real ohmfall window; after
// each one the window must be sane: no broken number shown, no negative
// power, drop or percent shown or in the record, at most one direction
// timer, indices inside their lists, texts of bounded length.
#include "ohmfall/ui/elcal.h"
#include "common/testsupport/fakenotepad.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/testsupport/windowfixture.h"
#include "common/testsupport/soak.h"
#include "common/ui/spinbutton.h"
#include "ohmfall/core/report.h"
#include "ohmfall/core/tables.h"
#include "common/ui/textbox.h"

#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

using ohmfall::Elcal;

namespace {
constexpr int defaultActions = 2000;

std::string shown(const QObject* control) { return control->property("text").toString().toStdString(); }

// The record with what the window shows in place of what the state says:
// the texts of its power unit, drop labels, unit button and wire-size list.
QString shownReport(const Elcal& w)
{
    ohmfall::FeederReportInputs in = ohmfall::reportInputs(w.state(), {shown(w.V), shown(w.A), shown(w.W), shown(w.L)});
    in.powerUnit = shown(w.VA);
    in.voltageDropText = shown(w.VDL);
    in.percentDropText = shown(w.VDPR);
    in.lengthUnit = shown(w.CmdUnit);
    in.wireSizeText = w.ComWS->currentText().toStdString();
    return QString::fromStdString(ohmfall::feederReport(in));
}

// Set before QtTest reads it; SOAK_ACTIONS=50000 takes minutes.
[[maybe_unused]] const qint64 timeLimit = soak::setTimeLimit(defaultActions);
}  // namespace

class TestOhmfallSoak : public WindowFixture<Elcal> {
    Q_OBJECT

public:
    // The real timers tick between the random actions and during the waits.
    TestOhmfallSoak() { realTimers = true; }

private slots:
    // A window no tick has reached yet: the drop labels still show their
    // first captions.
    void recordBeforeTheFirstTick()
    {
        ScriptedDialogs quiet;
        FakeNotepad editor;
        const Elcal fresh(quiet, editor);
        QCOMPARE(shownReport(fresh), fresh.reportText());
        QVERIFY(fresh.reportText().contains(QStringLiteral("Voltage Drop = vd Volt, = To high percent")));
    }

    void randomUse()
    {
        soak::Run run(20261222, defaultActions);

        soak::ModalCloser closer;
        QHash<QString, QString> typed;  // what the user last put into each box
        const QList<TextBox*> boxes = {w->A, w->W, w->V, w->L};
        const QList<SpinButton*> spins = {w->AS, w->PS, w->VS, w->LS, w->VDPS, w->AmpS};
        QList<QAbstractButton*> buttons = {w->TPh,     w->SPh,   w->OptPF1, w->OptPF09, w->OptPF08, w->OptCU,
                                           w->OptAL,   w->OptMAG, w->OptNONM, w->Opt60C, w->Opt90C,  w->OpRRW,
                                           w->OpT,     w->NECCommd, w->CmdUnit, w->CmdAbout};
        for (QRadioButton* runs : w->runsOption)
            buttons << runs;

        QCOMPARE(shownReport(*w), w->reportText());
        for (int i = 0; i < run.actions; ++i) {
            switch (run.below(11)) {
            case 0:
            case 1: {
                TextBox* box = run.pick(boxes);
                typed[box->objectName()] = soak::typeRandomText(run, box);
                break;
            }
            case 2: {
                TextBox* box = run.pick(boxes);
                typed[box->objectName()] = soak::pasteRandomText(run, box);
                break;
            }
            case 3: soak::pressArrowKey(run, run.pick(boxes)); break;
            case 4: soak::pressSpin(run, run.pick(spins)); break;
            case 5: {
                QAbstractButton* button = run.pick(buttons);
                run.note(QStringLiteral("click %1").arg(button->objectName()));
                button->click();
                break;
            }
            case 6: {
                const int index = run.below(w->ComWS->count());  // a user always picks an entry
                run.note(QStringLiteral("wire size entry %1").arg(index));
                w->ComWS->setCurrentIndex(index);
                break;
            }
            case 7: {
                if (w->ComHP->count() == 0)
                    break;
                const int row = run.below(w->ComHP->count());
                run.note(QStringLiteral("motor %1").arg(row));
                if (run.chance(50)) {
                    w->ComHP->setCurrentIndex(row);
                    emit w->ComHP->activated(row);
                } else {
                    w->ComHP->setFocus();
                    QTest::keyClick(w->ComHP, run.chance(50) ? Qt::Key_Up : Qt::Key_Down);
                }
                break;
            }
            case 8: {
                QWidget* target = run.pick(QList<QWidget*>{w->A, w->W, w->V, w->L, w->TPh, w->CmdUnit, w->NECCommd});
                run.note(QStringLiteral("focus %1").arg(target->objectName()));
                target->setFocus(Qt::TabFocusReason);
                break;
            }
            case 9: soak::pasteWithEditor(run, notepad, w->CmdPrint); break;
            default: soak::waitAWhile(run, 4); break;
            }
            QCoreApplication::processEvents();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();

            QStringList userTexts;
            for (TextBox* box : boxes)
                if (typed.value(box->objectName()) == box->text())
                    userTexts << box->objectName();
            const QString broken = soak::firstBrokenText(w.get(), userTexts);
            QVERIFY2(broken.isEmpty(), qPrintable(broken + QLatin1Char('\n') + run.report()));
            QVERIFY2(!(w->Timer1->isActive() && w->Timer2->isActive()), qPrintable(run.report()));
            const int sizes = w->OptCU->isChecked() ? ohmfall::copperSizeCount : ohmfall::aluminiumSizeCount;
            QVERIFY2(w->state().wireSizeIndex >= 0 && w->state().wireSizeIndex < sizes, qPrintable(run.report()));
            QVERIFY2(w->ComWS->count() == sizes, qPrintable(run.report()));
            QVERIFY2(w->ComHP->currentIndex() >= -1 && w->ComHP->currentIndex() < w->ComHP->count(), qPrintable(run.report()));
            // The longest number text is the largest double written out in
            // full (309 digits and their separators); typing stays within
            // each box's limit.
            for (TextBox* box : boxes)
                QVERIFY2(box->text().size() <= 420 && (box->typingLimit() == 0 || box->maxLength() >= box->typingLimit()), qPrintable(box->objectName() + QStringLiteral(" too long: ") +
                                                               box->text().left(40) + QLatin1Char('\n') + run.report()));
            // "-" alone is the drop of 50 % or more.
            for (QObject* result : QList<QObject*>{w->W, w->VDL, w->VDPR}) {
                const QString shown = result->property("text").toString();
                QVERIFY2(!shown.startsWith(QLatin1Char('-')) || shown == QLatin1String("-"),
                         qPrintable(result->objectName() + QStringLiteral(" negative: ") + shown + QLatin1Char('\n') +
                                    run.report()));
            }
            static const QRegularExpression negativeInRecord(QStringLiteral("(P|Drop) = -[0-9.]|= -[0-9.]+ percent"));
            QVERIFY2(!negativeInRecord.match(w->reportText()).hasMatch(), qPrintable(w->reportText() + run.report()));
            // The record, built from the state, says what the window shows, byte for byte.
            QVERIFY2(shownReport(*w) == w->reportText(), qPrintable(shownReport(*w) + '\n' + w->reportText() + run.report()));
            QVERIFY2(std::isfinite(w->state().current) && std::isfinite(w->state().power) && std::isfinite(w->state().supplyVoltage),
                     qPrintable(QStringLiteral("I %1 P %2 U %3 ").arg(w->state().current).arg(w->state().power).arg(w->state().supplyVoltage) +
                                run.report()));
        }
    }
};

QTEST_MAIN(TestOhmfallSoak)
#include "tst_soak.moc"

