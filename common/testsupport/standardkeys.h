// The standard keys of both windows (README, Keyboard), pressed where the
// focus is.
#pragma once

#include <QApplication>
#include <QtTest>

namespace standardkeys {

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
inline void pressPrint() { press(Qt::Key_P, Qt::ControlModifier); }
inline void pressWhatsThis() { press(Qt::Key_F1, Qt::ShiftModifier); }
inline void pressQuit() { press(Qt::Key_Q, Qt::ControlModifier); }

}  // namespace standardkeys
