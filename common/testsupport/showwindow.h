// Shows a window in a test and waits until it is the active window, so
// that focus moves and key events reach its controls.
#pragma once

#include <QWidget>
#include <QtTest>

[[nodiscard]] inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
