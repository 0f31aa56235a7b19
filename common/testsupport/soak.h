// Pieces of the seeded random soak tests: a replayable random source, an
// action log printed on failure, random texts users type or paste, and the
// check that no shown text is a broken number. The soaks keep the windows'
// real timers (WindowFixture::realTimers): their waits and held spin arrows
// are real time in which the timers tick.
#pragma once

#include "common/testsupport/fakenotepad.h"
#include "common/ui/spinbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <limits>

namespace soak {

// The number of actions to run: SOAK_ACTIONS, else the default.
inline int actionCount(int defaultActions)
{
    bool ok = false;
    const int n = qEnvironmentVariable("SOAK_ACTIONS").toInt(&ok);
    return ok && n > 0 ? n : defaultActions;
}

// QtTest ends a test function that runs longer than QTEST_FUNCTION_TIMEOUT
// (milliseconds, five minutes unless set), read as the first test function
// starts. Unless it is set already, a soak sets it to those five minutes
// plus msPerAction for each of its actions (the windows take 8 to 16 ms an
// action unsanitized), so that a long soak runs to its end and a hung one
// still ends. Call it before QtTest starts, from a static initialiser of
// the test. Returns the limit in milliseconds.
inline qint64 setTimeLimit(int defaultActions, int msPerAction = 60)
{
    bool ok = false;
    const qint64 set = qEnvironmentVariable("QTEST_FUNCTION_TIMEOUT").toLongLong(&ok);
    if (ok && set > 0)
        return set;
    constexpr qint64 qtDefault = 5 * 60 * 1000;
    const qint64 limit = std::min<qint64>(qtDefault + qint64(actionCount(defaultActions)) * msPerAction,
                                          std::numeric_limits<int>::max());
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(limit));
    return limit;
}

struct Run {
    quint32 seed = 1;
    int actions = 2000;
    QRandomGenerator random;
    QStringList log;

    // SOAK_SEED and SOAK_ACTIONS override the fixed defaults.
    Run(quint32 defaultSeed, int defaultActions)
    {
        bool ok = false;
        const quint32 s = qEnvironmentVariable("SOAK_SEED").toUInt(&ok);
        seed = ok ? s : defaultSeed;
        actions = actionCount(defaultActions);
        random.seed(seed);
        qInfo("%d actions, seed %u, time limit %s ms", actions, seed,
              qPrintable(qEnvironmentVariable("QTEST_FUNCTION_TIMEOUT", QStringLiteral("300000"))));
    }
    int below(int n) { return n <= 0 ? 0 : int(random.bounded(quint32(n))); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const QList<T>& list) { return list[below(list.size())]; }
    void note(const QString& action)
    {
        log << action;
        if (log.size() > 20)
            log.removeFirst();
    }
    QString report() const
    {
        return QStringLiteral("seed %1 (replay with SOAK_SEED=%1); last actions:\n  ").arg(seed) +
               log.join(QStringLiteral("\n  "));
    }

    // A text a user might type or paste into a number field.
    QString numberishText()
    {
        static const QStringList samples = {
            QStringLiteral("0"),       QStringLiteral("."),        QStringLiteral(""),
            QStringLiteral("-5"),      QStringLiteral("1e308"),    QStringLiteral("1e-308"),
            QStringLiteral("9e99"),    QStringLiteral("1,234,567"), QStringLiteral("999999999999999"),
            QStringLiteral("0.000000001"), QStringLiteral("abc"),  QStringLiteral("12ft"),
            QStringLiteral("1e"),      QStringLiteral("--1"),      QStringLiteral("1.2.3"),
            QStringLiteral(",,,"),     QStringLiteral("+"),        QStringLiteral("0.05"),
            QStringLiteral("32767.5"), QStringLiteral("4e9"),      QStringLiteral("NaN"),
            QStringLiteral("inf"),     QStringLiteral("1E+300"),   QStringLiteral("   7   "),
            // grouped thousands, negative numbers, exponents beyond a double's range
            QStringLiteral("3,200"),   QStringLiteral("10,000"),   QStringLiteral("1,500"),
            QStringLiteral("-50"),     QStringLiteral("-0.5"),     QStringLiteral("-1,000"),
            QStringLiteral("1e400"),   QStringLiteral("-1E999"),   QStringLiteral("2.5e309"),
        };
        if (chance(50))
            return pick(samples);
        static const QString chars = QStringLiteral("0123456789.,-+eE x");
        QString text;
        const int length = 1 + below(14);
        for (int i = 0; i < length; ++i)
            text += chars[below(chars.size())];
        return text;
    }
};

// The user's actions shared by both windows. Each notes itself in the log
// and returns what the box holds afterwards where that matters.
inline QString typeRandomText(Run& run, QLineEdit* box)
{
    const QString text = run.numberishText();
    run.note(QStringLiteral("type \"%1\" into %2").arg(text, box->objectName()));
    box->setFocus();
    if (run.chance(60))
        box->selectAll();
    QTest::keyClicks(box, text);
    return box->text();
}

inline QString pasteRandomText(Run& run, QLineEdit* box)
{
    const QString text = run.numberishText();
    run.note(QStringLiteral("paste \"%1\" into %2").arg(text, box->objectName()));
    box->setFocus();
    box->selectAll();
    box->insert(text);
    return box->text();
}

inline void pressArrowKey(Run& run, QWidget* box)
{
    const bool up = run.chance(50);
    run.note(QStringLiteral("arrow %1 in %2").arg(up ? "up" : "down", box->objectName()));
    box->setFocus();
    QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
}

// Now and then held down long enough to repeat.
inline void pressSpin(Run& run, SpinButton* spin)
{
    const bool up = run.chance(50);
    const int hold = run.chance(15) ? 200 + run.below(300) : 0;
    run.note(QStringLiteral("spin %1 %2 for %3 ms").arg(spin->objectName(), up ? "up" : "down").arg(hold));
    const QPoint at(spin->width() / 2, up ? 2 : spin->height() - 2);
    QTest::mousePress(spin, Qt::LeftButton, {}, at);
    if (hold)
        QTest::qWait(hold);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, at);
}

// The paste button, with the editor alive, closed by the user, or (rarely,
// since pasting then stays disabled) impossible to start.
inline void pasteWithEditor(Run& run, FakeNotepad& notepad, QAbstractButton* pasteButton)
{
    const int editor = run.below(4);
    run.note(QStringLiteral("paste with the editor %1").arg(editor == 0 ? "closed" : editor == 1 ? "missing" : "alive"));
    if (editor == 0)
        notepad.close();
    if (editor == 1 && run.chance(10))
        notepad.canStart = false;
    pasteButton->click();
}

inline void waitAWhile(Run& run, int steps)
{
    const int ms = run.below(steps) * 30;
    run.note(QStringLiteral("wait %1 ms").arg(ms));
    QTest::qWait(ms);
}

// The user closes every modal window (the About box) soon after it opens.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

// A shown text that is not a finite number in any form.
inline bool brokenNumber(const QString& text)
{
    const QString lower = text.toLower();
    return lower.contains(QStringLiteral("nan")) || lower.contains(QStringLiteral("inf")) ||
           lower.contains(QStringLiteral("1.#"));
}

// Every line edit, label and captioned widget of the window and its
// children; returns the first broken text with its control name.
inline QString firstBrokenText(QWidget* window, const QStringList& allowedTypedBoxes = {})
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (allowedTypedBoxes.contains(edit->objectName()))
                continue;  // the user's own typing may spell anything
            if (brokenNumber(edit->text()))
                return edit->objectName() + QStringLiteral(": ") + edit->text();
        } else {
            const QVariant caption = w->property("text");
            if (caption.isValid() && brokenNumber(caption.toString()))
                return w->objectName() + QStringLiteral(": ") + caption.toString();
        }
    }
    return {};
}

}  // namespace soak
