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
// The time limit and the run of randomUse both start from this count and must keep sharing it, or
// the limit would be set for a run of another length.
constexpr int defaultActions = 2000;

// Reads the text as a property, so one helper serves boxes, labels and buttons. A combo box has no
// such property, which is why the wire-size list is read through currentText. The control is
// dereferenced unchecked, so a wrong object name, for which findChild gives null, crashes here.
std::string shown(const QObject* control) { return control->property("text").toString().toStdString(); }

// The record with what the window shows in place of what the state says:
// the texts of its power unit, drop labels, unit button and wire-size list.
QString shownReport(const Elcal& w)
{
    // The four box texts go by position, V, A, W, L, which is not the order of the boxes list in
    // randomUse. They all have the same type, so two swapped texts would still compile.
    ohmfall::FeederReportInputs in = ohmfall::reportInputs(
        w.state(),
        {shown(w.findChild<TextBox*>(QStringLiteral("V"))), shown(w.findChild<TextBox*>(QStringLiteral("A"))),
         shown(w.findChild<TextBox*>(QStringLiteral("W"))), shown(w.findChild<TextBox*>(QStringLiteral("L")))});
    // From here the values taken from the state are replaced by those on the screen. Without this
    // the comparison with reportText would set the state against itself, and a caption left behind
    // by a change would go unnoticed.
    in.powerUnit = shown(w.findChild<QLabel*>(QStringLiteral("VA")));
    in.voltageDropText = shown(w.findChild<QLabel*>(QStringLiteral("VDL")));
    in.percentDropText = shown(w.findChild<QLabel*>(QStringLiteral("VDPR")));
    in.lengthUnit = shown(w.findChild<QPushButton*>(QStringLiteral("CmdUnit")));
    in.wireSizeText = w.findChild<QComboBox*>(QStringLiteral("ComWS"))->currentText().toStdString();
    return QString::fromStdString(ohmfall::feederReport(in));
}

// Set before QtTest reads it; SOAK_ACTIONS=50000 takes minutes.
[[maybe_unused]] const qint64 timeLimit = soak::setTimeLimit(defaultActions);
}  // namespace

// The fixture supplies the window w, the lookup child by object name and the notepad that
// randomUse works with; recordBeforeTheFirstTick builds a window of its own instead.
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
        // The dialogs and the editor are declared before the window because it takes them by
        // reference; destroyed in reverse order, they outlive it. Nothing in this slot runs the
        // event loop, so no timeout can be delivered before the checks.
        ScriptedDialogs quiet;
        FakeNotepad editor;
        const Elcal fresh(quiet, editor);
        QCOMPARE(shownReport(fresh), fresh.reportText());
        // The comparison above would also pass if both records lacked these captions. This one
        // pins their exact wording and spelling.
        QVERIFY(fresh.reportText().contains(QStringLiteral("Voltage Drop = vd Volt, = To high percent")));
    }

    void randomUse()
    {
        // The fixed seed repeats the same draws from run to run. Adding, removing or reordering a
        // draw below changes all later actions, so a failing sequence can then no longer be
        // replayed.
        soak::Run run(20261222, defaultActions);

        soak::ModalCloser closer;
        QHash<QString, QString> typed;  // what the user last put into each box
        const QList<TextBox*> boxes = {child<TextBox>("A"), child<TextBox>("W"), child<TextBox>("V"),
                                       child<TextBox>("L")};
        const QList<SpinButton*> spins = {child<SpinButton>("AS"),   child<SpinButton>("PS"),
                                          child<SpinButton>("VS"),   child<SpinButton>("LS"),
                                          child<SpinButton>("VDPS"), child<SpinButton>("AmpS")};
        // CmdPrint is left out on purpose: it starts the paste into the editor, which case 9
        // drives together with the fake notepad.
        QList<QAbstractButton*> buttons = {
            child<QRadioButton>("TPh"),     child<QRadioButton>("SPh"),     child<QRadioButton>("OptPF1"),
            child<QRadioButton>("OptPF09"), child<QRadioButton>("OptPF08"), child<QRadioButton>("OptCU"),
            child<QRadioButton>("OptAL"),   child<QRadioButton>("OptMAG"),  child<QRadioButton>("OptNONM"),
            child<QRadioButton>("Opt60C"),  child<QRadioButton>("Opt90C"),  child<QRadioButton>("OpRRW"),
            child<QRadioButton>("OpT"),     child<QPushButton>("NECCommd"), child<QPushButton>("CmdUnit"),
            child<QPushButton>("CmdAbout")};
        // The first name ends in NOR1 and the others in NOF2 to NOF6, so the names are listed
        // rather than built from a number.
        for (const char* runs : {"OptionNOR1", "OptionNOF2", "OptionNOF3", "OptionNOF4", "OptionNOF5", "OptionNOF6"})
            buttons << child<QRadioButton>(runs);

        // Checked once before the first action, so a difference that exists from the start is not
        // blamed on a random one.
        QCOMPARE(shownReport(*w), w->reportText());
        for (int i = 0; i < run.actions; ++i) {
            // The draw is 0 to 10. Typing has two of the eleven values, the other actions one
            // each, and 10 falls to the default, which waits.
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
                // Clicking the option already selected in its group toggles nothing, so that
                // action reaches no handler of the window.
                button->click();
                break;
            }
            case 6: {
                const int index = run.below(child<QComboBox>("ComWS")->count());  // a user always picks an entry
                run.note(QStringLiteral("wire size entry %1").arg(index));
                // Picking the entry already shown emits no currentIndexChanged, so the driver
                // hears only of real changes.
                child<QComboBox>("ComWS")->setCurrentIndex(index);
                break;
            }
            case 7: {
                // An empty list has no row to draw, so the action is skipped.
                if (child<QComboBox>("ComHP")->count() == 0)
                    break;
                const int row = run.below(child<QComboBox>("ComHP")->count());
                run.note(QStringLiteral("motor %1").arg(row));
                // Two ways to a motor. The window listens to activated, which setCurrentIndex does
                // not emit, so the first way emits it by hand after setting the row. The second
                // sends a real arrow key, which the window's own key filter handles.
                if (run.chance(50)) {
                    child<QComboBox>("ComHP")->setCurrentIndex(row);
                    emit child<QComboBox>("ComHP")->activated(row);
                } else {
                    child<QComboBox>("ComHP")->setFocus();
                    QTest::keyClick(child<QComboBox>("ComHP"), run.chance(50) ? Qt::Key_Up : Qt::Key_Down);
                }
                break;
            }
            case 8: {
                QWidget* target = run.pick(QList<QWidget*>{
                    child<TextBox>("A"), child<TextBox>("W"), child<TextBox>("V"), child<TextBox>("L"),
                    child<QRadioButton>("TPh"), child<QPushButton>("CmdUnit"), child<QPushButton>("NECCommd")});
                run.note(QStringLiteral("focus %1").arg(target->objectName()));
                target->setFocus(Qt::TabFocusReason);
                break;
            }
            case 9: soak::pasteWithEditor(run, notepad, child<QPushButton>("CmdPrint")); break;
            default: soak::waitAWhile(run, 4); break;
            }
            // Events run before the checks because some work is deferred: the wire-size list, for
            // one, opens from a zero timer after it gets the focus. A popup left open would take
            // the input of the next action, so it is closed.
            QCoreApplication::processEvents();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();

            // Names the boxes that still hold exactly what was typed or pasted, as their text is
            // the user's and not a result. Once the program writes something else, the box is
            // judged like any other. A box never typed in yields a null string, which equals an
            // empty text, so while empty it counts as the user's too.
            QStringList userTexts;
            for (TextBox* box : boxes)
                if (typed.value(box->objectName()) == box->text())
                    userTexts << box->objectName();
            const QString broken = soak::firstBrokenText(w.get(), userTexts);
            QVERIFY2(broken.isEmpty(), qPrintable(broken + QLatin1Char('\n') + run.report()));
            // Both timers may be stopped; only both running at once fails.
            QVERIFY2(!(child<QTimer>("Timer1")->isActive() && child<QTimer>("Timer2")->isActive()),
                     qPrintable(run.report()));
            // The limit follows the option on the screen, not the state. A list that was not
            // refilled after a change of material therefore fails the count check, even when the
            // chosen index would fit both lists.
            const int sizes =
                child<QRadioButton>("OptCU")->isChecked() ? ohmfall::copperSizeCount : ohmfall::aluminiumSizeCount;
            QVERIFY2(w->state().wireSizeIndex >= 0 && w->state().wireSizeIndex < sizes, qPrintable(run.report()));
            QVERIFY2(child<QComboBox>("ComWS")->count() == sizes, qPrintable(run.report()));
            // Index -1 is valid here: it means no motor is chosen, as after each refill of the
            // list.
            QVERIFY2(child<QComboBox>("ComHP")->currentIndex() >= -1 &&
                         child<QComboBox>("ComHP")->currentIndex() < child<QComboBox>("ComHP")->count(),
                     qPrintable(run.report()));
            // The longest number text is the largest double written out in
            // full (309 digits and their separators); typing stays within
            // each box's limit.
            for (TextBox* box : boxes)
                QVERIFY2(box->text().size() <= 420 && (box->typingLimit() == 0 || box->maxLength() >= box->typingLimit()), qPrintable(box->objectName() + QStringLiteral(" too long: ") +
                                                               box->text().left(40) + QLatin1Char('\n') + run.report()));
            // "-" alone is the drop of 50 % or more.
            for (QObject* result : QList<QObject*>{child<TextBox>("W"), child<QLabel>("VDL"), child<QLabel>("VDPR")}) {
                // This local text hides the helper function of the same name until the end of the
                // loop body.
                const QString shown = result->property("text").toString();
                QVERIFY2(!shown.startsWith(QLatin1Char('-')) || shown == QLatin1String("-"),
                         qPrintable(result->objectName() + QStringLiteral(" negative: ") + shown + QLatin1Char('\n') +
                                    run.report()));
            }
            // A minus counts only with a digit or point right after it: "P = -1.5" matches, while
            // "Drop = - Volt" does not, so the lone dash passes. Being static, the pattern is
            // built once for the whole run.
            static const QRegularExpression negativeInRecord(QStringLiteral("(P|Drop) = -[0-9.]|= -[0-9.]+ percent"));
            QVERIFY2(!negativeInRecord.match(w->reportText()).hasMatch(), qPrintable(w->reportText() + run.report()));
            // The record, built from the state, says what the window shows, byte for byte.
            QVERIFY2(shownReport(*w) == w->reportText(), qPrintable(shownReport(*w) + '\n' + w->reportText() + run.report()));
            // Looks at the numbers themselves, since an infinity or NaN in the state need not have
            // reached a text yet.
            QVERIFY2(std::isfinite(w->state().current) && std::isfinite(w->state().power) && std::isfinite(w->state().supplyVoltage),
                     qPrintable(QStringLiteral("I %1 P %2 U %3 ").arg(w->state().current).arg(w->state().power).arg(w->state().supplyVoltage) +
                                run.report()));
        }
    }
};

// Widgets need a QApplication, which this macro creates along with main. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOhmfallSoak)
#include "tst_soak.moc"

