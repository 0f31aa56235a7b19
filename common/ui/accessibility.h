// What the windows tell a screen reader beyond Qt's own interfaces: a 3-D
// frame is a group named by its caption, and a result label reads as one
// read-only text of its captions, its value and its unit
// ("Voltage drop (Vd) 4.21 V"), with a description of its own. Names and
// descriptions of results are read when asked for, so the ticks pay nothing
// for them.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace a11y {

// Installs the interfaces below for the whole program; once is enough, more
// calls do nothing. Frames and exposeResult call it.
void installInterfaces();

struct Result {
    QList<const QWidget*> before;              // read before the value (frame caption, row caption)
    QList<const QWidget*> after;               // read after it (the unit label)
    std::function<QString()> description;      // may be empty
};

// Makes `value` read as its result (call before its interface is first
// asked for). The pieces' texts are their "text" properties, trimmed.
void exposeResult(QLabel* value, Result result);

// The description of a control, set only when it changed (a reader is told
// of every change).
void describe(QWidget* control, const QString& description);

}  // namespace a11y
