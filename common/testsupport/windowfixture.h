// The fixture of the window tests of both calculators: the main window
// built headless with scripted dialogs on an editor platform (a recording
// one unless the test brings its own), shown and active; its controls by
// objectName; typing; and deterministic ticks.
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
#include <QPalette>
#include <QLineEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>
#include <memory>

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

    // Builds and shows the window; false when it does not become active.
    [[nodiscard]] bool openWindow(NotepadPlatform& editor)
    {
        w = std::make_unique<Window>(*dialogs, editor);
        return showActive(w.get());
    }
    [[nodiscard]] bool openWindow() { return openWindow(notepad); }
    void closeWindow()
    {
        w.reset();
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
        QCoreApplication::sendEvent(timer, &event);
    }

private:
    FakeNotepad darkNotepad_;
};
