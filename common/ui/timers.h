// The timers of the main windows.
#pragma once

#include <functional>

class ModalGate;
class QObject;
class QTimer;

QTimer* namedTimer(QObject* parent, const char* name, int intervalMs);

// A named timer whose ticks do nothing while one of the window's message
// boxes is open (Qt keeps delivering timer events inside a modal loop).
QTimer* gatedTimer(QObject* parent, const char* name, int intervalMs, const ModalGate& gate, std::function<void()> tick);

// Starts or stops a timer to match `enabled`; a running timer keeps its phase.
void runTimer(QTimer* timer, bool enabled);
