/*
 * Builds the timers of the windows as children of the given parent, which deletes them with
 * itself.
 */
#include "common/ui/timers.h"

#include "common/ui/dialogs.h"

#include <QTimer>

QTimer* namedTimer(QObject* parent, const char* name, int intervalMs)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}

QTimer* gatedTimer(QObject* parent, const char* name, int intervalMs, const ModalGate& gate, std::function<void()> tick)
{
    QTimer* timer = namedTimer(parent, name, intervalMs);
    // The gate is captured by reference and must outlive the timer; a tick that falls while a box
    // is open is dropped, not delayed.
    QObject::connect(timer, &QTimer::timeout, timer, [&gate, tick = std::move(tick)] {
        if (!gate.boxOpen())
            tick();
    });
    return timer;
}

void runTimer(QTimer* timer, bool enabled)
{
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}
