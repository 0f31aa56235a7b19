/*
 * Creates stopped timers owned by their parent, and switches a timer only when its state differs
 * from the wanted one.
 */
#include "common/ui/timers.h"

#include <QTimer>

QTimer* namedTimer(QObject* parent, const char* name, int intervalMs)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}

void runTimer(QTimer* timer, bool enabled)
{
    // start() on a running QTimer begins its interval anew, so frequent calls would keep putting
    // off the timeout.
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}
