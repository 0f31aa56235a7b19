// The fixture of the window tests of both calculators: the main window
// built headless with scripted dialogs on an editor platform (a recording
// one unless the test brings its own), shown and active; its controls by
// objectName; typing; and deterministic ticks.
//
// The window's own timers start, stop and keep their intervals as the
// window sets them, but their real timeouts are held back: every tick is
// one the test runs (tick, elapse), so a test that runs no tick knows
// that none ran.
//
// A test class derives from WindowFixture<ohmfall::Elcal> (or lumora's);
// every test function gets a fresh window.
#pragma once

#include "common/testsupport/fakenotepad.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/testsupport/showwindow.h"
#include "common/testsupport/windowtest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QLineEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <utility>

// Swallows the timeouts the event loop delivers to the timers it filters;
// only the one timeout WindowFixture::fire sends passes.
class HeldTimers final : public QObject {
public:
    // The window's own timers: the named ones of the window and its
    // controls (the spin buttons' "repeat").
    static QList<QTimer*> timersOf(const QObject* window)
    {
        QList<QTimer*> timers;
        for (QTimer* timer : window->findChildren<QTimer*>())
            if (!timer->objectName().isEmpty())
                timers << timer;
        return timers;
    }
    void hold(const QObject* window)
    {
        for (QTimer* timer : timersOf(window))
            timer->installEventFilter(this);
    }
    // The event being delivered by hand (nested fires restore the outer one).
    static inline const QEvent* manual = nullptr;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::Timer && event != manual;
    }
};

template <typename Window>
class WindowFixture : public WindowTest {
protected:
    void setUpTest() override { QVERIFY(openWindow()); }
    void tearDownTest() override { closeWindow(); }

    // Fresh for every window; a test may script answers before it opens.
    std::unique_ptr<ScriptedDialogs> dialogsOwner = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = dialogsOwner.get();
    FakeNotepad notepad;
    std::unique_ptr<Window> w;

    // The soaks let the window's timers run in real time: random waits
    // between random actions are their point.
    bool realTimers = false;

    // Builds and shows the window; false when it does not become active.
    [[nodiscard]] bool openWindow(NotepadPlatform& editor)
    {
        w = std::make_unique<Window>(*dialogs, editor);
        holdTimers(w.get());
        return showActive(w.get());
    }
    [[nodiscard]] bool openWindow() { return openWindow(notepad); }
    // From now on the window's timers time out only in tick() and elapse().
    void holdTimers(const QObject* window)
    {
        if (!realTimers)
            held_.hold(window);
    }
    void closeWindow()
    {
        w.reset();
        due_.clear();
        dialogsOwner = std::make_unique<ScriptedDialogs>();
        dialogs = dialogsOwner.get();
    }

    template <typename T = QWidget>
    T* child(const char* name) const
    {
        T* c = w->template findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // The caption or text of a control (every control exposes it as "text").
    QString text(const char* name) const { return child<QObject>(name)->property("text").toString(); }

    // Focus, the whole text selected, then the keys typed over it.
    static void typeInto(QLineEdit* box, const QString& typed)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
    }

    // The running direction timer (Timer1 or Timer2) ticks `count` times, as
    // it would on its own, each tick followed by the events it leaves
    // behind. A tick that switches the direction makes the next tick the
    // other timer's.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            for (const char* name : {"Timer1", "Timer2"}) {
                QTimer* timer = child<QTimer>(name);
                if (timer->isActive()) {
                    fire(timer);
                    break;
                }
            }
            QCoreApplication::processEvents();
        }
    }

    // The timeouts the window's running timers would deliver in the next
    // `ms` milliseconds, in the order they would come, each followed by the
    // events it leaves behind. The fixture keeps the time across calls: a
    // timer counts from when a call first sees it running and keeps its
    // phase while it runs. Returns how many timeouts came.
    int elapse(int ms)
    {
        const qint64 end = now_ + ms;
        int timeouts = 0;
        for (;;) {
            QTimer* next = nullptr;
            qint64 at = 0;
            for (QTimer* timer : HeldTimers::timersOf(w.get())) {
                if (!timer->isActive()) {
                    due_.remove(timer);
                    continue;
                }
                if (!due_.contains(timer))
                    due_[timer] = now_ + std::max(1, timer->interval());
                if (!next || due_[timer] < at) {
                    next = timer;
                    at = due_[timer];
                }
            }
            if (!next || at > end)
                break;
            now_ = at;
            due_[next] = now_ + std::max(1, next->interval());
            fire(next);
            QCoreApplication::processEvents();
            ++timeouts;
        }
        now_ = std::max(now_, end);
        return timeouts;
    }

    // A second window built while the desktop's theme is dark (light text
    // on dark surfaces); the desktop's palette is back afterwards.
    std::unique_ptr<Window> windowUnderDarkTheme()
    {
        const QPalette desktop = QApplication::palette();
        QPalette dark(QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        QApplication::setPalette(dark);
        auto window = std::make_unique<Window>(*dialogs, darkNotepad_);
        QApplication::setPalette(desktop);
        holdTimers(window.get());
        return window;
    }

    // The window after its first ticks, saved for the README when
    // SCREENSHOT_DIR is set.
    void saveScreenshot(const char* fileName)
    {
        const QByteArray dir = qgetenv("SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("SCREENSHOT_DIR not set");
        tick(3);
        QVERIFY(w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(fileName)));
    }

    // One timeout of an active timer, delivered as the timer delivers it.
    static void fire(QTimer* timer)
    {
        QTimerEvent event(timer->timerId());
        const QEvent* outer = std::exchange(HeldTimers::manual, &event);
        QCoreApplication::sendEvent(timer, &event);
        HeldTimers::manual = outer;
    }

private:
    HeldTimers held_;
    qint64 now_ = 0;                 // the time of elapse, in milliseconds
    QHash<QTimer*, qint64> due_;     // when each running timer times out next
    FakeNotepad darkNotepad_;
};
