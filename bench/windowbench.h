// Measures the timer ticks of a real main window, built offscreen: the cost
// of one tick, and which controls repaint when a tick finds nothing changed.
//
// windows_bench.cpp runs them on both windows.
#pragma once

#include "common/ui/notepaddriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMap>
#include <QStringList>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace windowbench {

// No editor: nothing is ever pasted.
class NoNotepad final : public NotepadPlatform {
public:
    bool start() override { return false; }
    bool activate(const QString&) override { return false; }
    bool typeKeys(const QString&) override { return false; }
    void returnTo(QWidget*) override {}
};

// Counts the paint events of one window and its controls.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == window_ || window_->isAncestorOf(widget))
                ++paints_[name(widget)];
        }
        return false;
    }

    void reset() { paints_.clear(); }
    int total() const
    {
        int n = 0;
        for (int count : paints_)
            n += count;
        return n;
    }
    // "VDL x3, Stat x1"
    QString names() const
    {
        QStringList list;
        for (auto it = paints_.cbegin(); it != paints_.cend(); ++it)
            list << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        return list.join(QStringLiteral(", "));
    }

private:
    static QString name(const QWidget* widget)
    {
        const QString object = widget->objectName();
        return object.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : object;
    }

    QWidget* window_;
    QMap<QString, int> paints_;
};

// Runs the event loop (timers included) for the given time.
inline void runEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Delivers what is pending now, repaints included, without waiting.
inline void deliverPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The window shown and settled: exposed, first paints and ticks done.
// The caret does not blink, so every paint counted comes from the window.
inline bool showSettled(QWidget* window)
{
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        runEvents(10);
    runEvents(300);
    return window->windowHandle() && window->windowHandle()->isExposed();
}

// Repaints while the window's own timers run for the given time.
inline int paintsWhileRunning(QWidget* window, int milliseconds, QString* names)
{
    PaintCounter counter(window);
    runEvents(milliseconds);
    *names = counter.names();
    return counter.total();
}

struct TickFigures {
    double microsPerTick = 0;          // the call alone, median of the batches
    double microsWithEvents = 0;       // the call and the events it leaves behind
    double repaintsPerIdleTick = 0;    // paint events per tick, inputs unchanged
    QString repainted;                 // which controls, when any
};

// Median over a few batches of the time per call, in microseconds.
inline double microsPerCall(const std::function<void()>& call)
{
    using clock = std::chrono::steady_clock;
    // Size a batch to about 50 ms.
    int batch = 64;
    for (;;) {
        const auto start = clock::now();
        for (int i = 0; i < batch; ++i)
            call();
        const auto took = clock::now() - start;
        if (took > std::chrono::milliseconds(50) || batch >= (1 << 24))
            break;
        batch *= 2;
    }
    std::vector<double> perCall;
    for (int round = 0; round < 7; ++round) {
        const auto start = clock::now();
        for (int i = 0; i < batch; ++i)
            call();
        const std::chrono::duration<double, std::micro> took = clock::now() - start;
        perCall.push_back(took.count() / batch);
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

// One tick function of a settled window whose timers are stopped.
inline TickFigures measureTick(QWidget* window, const std::function<void()>& tick)
{
    // A tick of this direction may still write its first results.
    for (int i = 0; i < 20; ++i) {
        tick();
        deliverPending();
    }
    TickFigures f;
    {
        PaintCounter counter(window);
        constexpr int idleTicks = 200;
        for (int i = 0; i < idleTicks; ++i) {
            tick();
            deliverPending();
        }
        f.repaintsPerIdleTick = double(counter.total()) / idleTicks;
        f.repainted = counter.names();
    }
    f.microsPerTick = microsPerCall(tick);
    f.microsWithEvents = microsPerCall([&] {
        tick();
        deliverPending();
    });
    return f;
}

// Paint events of the tick after an input changed: shows that the counter
// sees the repaints a tick causes.
inline int paintsAfterChange(QWidget* window, const std::function<void()>& change, const std::function<void()>& tick)
{
    PaintCounter counter(window);
    change();
    tick();
    deliverPending();
    return counter.total();
}

inline void printHeader()
{
    std::printf("%-34s %12s %14s %18s\n", "window tick", "us/tick", "us/tick+events", "repaints/idle tick");
}

inline void printTick(const char* name, const TickFigures& f)
{
    std::printf("%-34s %12.2f %14.2f %18.2f", name, f.microsPerTick, f.microsWithEvents, f.repaintsPerIdleTick);
    if (!f.repainted.isEmpty())
        std::printf("   (%s)", qPrintable(f.repainted));
    std::printf("\n");
}

inline void printRunning(const char* program, int milliseconds, int paints, const QString& names, int boxes,
                         int paintsAfterChange)
{
    std::printf("%s: %d paint events in %d ms left alone with its timers running%s%s; %d message boxes;"
                " %d paint events after one changed input\n",
                program, paints, milliseconds, names.isEmpty() ? "" : ": ", qPrintable(names), boxes,
                paintsAfterChange);
}

}  // namespace windowbench
