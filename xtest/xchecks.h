// Placement checks on a real X desktop, shared by the tests of both
// programs: where a window's outer frame ends up as the X server shows it.
#pragma once

#include "common/testsupport/placementchecks.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/dialogs.h"
#include "xtest/xframe.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace xchecks {

using placementcheck::MainAt;

// The window of WindowFixture shown on the X desktop, framed by the window
// manager and settled before each test; its message and input boxes are
// the real ones, its timers held back as in WindowFixture.
template <typename Window>
class XWindowFixture : public WindowFixture<Window> {
protected:
    QtDialogs qtDialogs;

    void setUpTest() override
    {
        this->w = std::make_unique<Window>(qtDialogs, this->notepad);
        this->holdTimers(this->w.get());
        this->w->show();
        QVERIFY(xframe::waitSettled(this->w.get()));
    }
};

inline QRect screen() { return QRect(QPoint(0, 0), xframe::screenSize()); }

// Waits (bounded) until the condition on the window's shown frame holds;
// the last frame seen is left in `last`.
inline bool waitShown(const QWidget* w, const std::function<bool(const xframe::Shown&)>& condition,
                      xframe::Shown& last, int timeoutMs = 2000)
{
    return QTest::qWaitFor([&] {
        last = xframe::shown(w);
        return last.viewable && last.framed && condition(last);
    }, timeoutMs);
}

// Moves a shown top-level window so that its outer frame's top-left corner
// is at `at`, and waits until the window manager has done it.
inline bool moveOuterTo(QWidget* w, QPoint at)
{
    w->move(at);
    xframe::Shown s;
    return waitShown(w, [at](const xframe::Shown& f) { return f.outer.topLeft() == at; }, s);
}

inline bool moveMainWindow(QWidget* main, MainAt where)
{
    return moveOuterTo(main, placementcheck::outerPosition(where, xframe::shown(main).outer.size(), screen()));
}

// Polls from the event loop (so also inside a modal box's own loop) until
// `find` yields a window the window manager has framed, then runs `check`
// on it and closes it unless told not to. Gives up after five seconds and
// then closes the modal box that is open, so a failure never hangs.
inline void whenShown(const std::function<QWidget*()>& find, const std::function<void(QWidget*)>& check,
                      bool& done, bool closeAfter = true)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    const QDeadlineTimer deadline(5000);
    QObject::connect(poll, &QTimer::timeout, qApp, [=, &done] {
        QWidget* w = find();
        const bool ready = w && w->isVisible() && [w] {
            const xframe::Shown s = xframe::shown(w);
            return s.viewable && s.framed;
        }();
        if (!ready && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!ready) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        check(w);
        if (closeAfter)
            w->close();
        done = true;
    });
    poll->start();
}

// Runs `check` on each of the next `count` message or input boxes as soon
// as the window manager has framed it, then closes it; `checked` counts
// them. After ten seconds it closes every box that still opens for two
// seconds more, so a failure never hangs.
inline void whenBoxesShown(int count, const std::function<void(QWidget*)>& check, int& checked)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    const QDeadlineTimer deadline(10000);
    const QDeadlineTimer giveUp(12000);
    QObject::connect(poll, &QTimer::timeout, qApp, [=, &checked] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool box = (qobject_cast<QMessageBox*>(modal) || qobject_cast<QInputDialog*>(modal)) &&
                         modal->isVisible();
        if (box && deadline.hasExpired()) {
            modal->close();
        } else if (box && checked < count) {
            const xframe::Shown s = xframe::shown(modal);
            if (s.viewable && s.framed) {
                check(modal);
                modal->close();
                ++checked;
            }
        }
        if (checked == count || giveUp.hasExpired()) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

// The rows of a box placement test: the out-of-range box, or the two name
// prompts of a first paste ("prompts"), with the main window in three places.
inline void addBoxPlacementRows()
{
    QTest::addColumn<bool>("prompts");
    QTest::addColumn<MainAt>("where");
    for (const bool prompts : {false, true}) {
        const char* boxes = prompts ? "name prompts" : "out of range";
        QTest::addRow("%s, main window in the middle", boxes) << prompts << MainAt::Middle;
        QTest::addRow("%s, main window half off right and bottom", boxes) << prompts << MainAt::HalfOffRightBottom;
        QTest::addRow("%s, main window half off left and top", boxes) << prompts << MainAt::HalfOffLeftTop;
    }
}

// The outer frame of a dialog shown over `main`, checked against where it
// belongs; prints the offsets measured.
inline void verifyPlacedOver(MainAt where, QWidget* dialog, QWidget* main)
{
    const QRect mainOuter = xframe::shown(main).outer;
    xframe::Shown d;
    const bool ok = waitShown(dialog, [&](const xframe::Shown& s) {
        return placementcheck::placedOver(where, s.outer, mainOuter, screen());
    }, d);
    const QString measured = placementcheck::offsets(d.outer, mainOuter, screen());
    const QString name = dialog->objectName().isEmpty() ? dialog->windowTitle() : dialog->objectName();
    qInfo("%s: %s", qPrintable(name), qPrintable(measured));
    QVERIFY2(ok, qPrintable(measured));
}

// The test of the rows of addBoxPlacementRows: each box the row asks for
// checked over `main` placed where the row says; the name prompts come from
// the paste button (CmdPrint), the out-of-range box from `openOutOfRange`.
inline void verifyBoxesPlacedOver(QWidget* main, const std::function<void()>& openOutOfRange)
{
    QFETCH(bool, prompts);
    QFETCH(MainAt, where);
    QVERIFY(xchecks::moveMainWindow(main, where));
    const int expected = prompts ? 2 : 1;
    int checked = 0;
    whenBoxesShown(expected, [main, where](QWidget* box) { verifyPlacedOver(where, box, main); }, checked);
    if (prompts)
        main->findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
    else
        openOutOfRange();
    QTRY_COMPARE_WITH_TIMEOUT(checked, expected, 12000);
}

// A window's outer frame centred across the screen and 1/verticalShare of
// the free height below the top (2 centres it).
inline void verifyPlacedOnScreen(QWidget* window, int verticalShare)
{
    auto offBy = [verticalShare](const QRect& outer) {
        return outer.topLeft() - placementcheck::onScreen(outer.size(), screen(), verticalShare);
    };
    xframe::Shown s;
    const bool ok = waitShown(window, [&](const xframe::Shown& f) {
        const QPoint d = offBy(f.outer);
        return qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
    }, s);
    const QPoint d = offBy(s.outer);
    const QString measured =
        QStringLiteral("outer %1, off by %2,%3 px").arg(placementcheck::text(s.outer)).arg(d.x()).arg(d.y());
    qInfo("%s on the screen: %s", qPrintable(window->objectName()), qPrintable(measured));
    QVERIFY2(ok, qPrintable(measured));
}

}  // namespace xchecks
