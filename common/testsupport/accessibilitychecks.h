// What a screen reader gets from a window: its focusable controls and their
// accessible texts, asked for through QAccessible as a reader asks.
#pragma once

#include <QAccessible>
#include <QList>
#include <QWidget>

namespace a11ycheck {

// The controls of a window that the focus can reach, hidden ones too (the
// paste panel shows later); the lists' popups are windows of their own.
inline QList<QWidget*> focusableControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* c : window->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus && c->window() == window)
            controls << c;
    return controls;
}

inline QAccessibleInterface* interfaceOf(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

inline QString accessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* a = interfaceOf(object);
    return a ? a->text(text) : QString();
}

// A status text as a reader speaks it: without its leading blanks.
inline QString spoken(QString text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    return text;
}

}  // namespace a11ycheck
