// What the windows tell a screen reader beyond Qt's own interfaces:
// - a 3-D frame is a group named by its caption; a label reads as its text
//   and the status line as a status bar, without surrounding blanks;
// - a result label reads as one read-only text of its captions, its value
//   and its unit ("Voltage drop (Vd) 4.21 V"), with a description of its
//   own; names and descriptions of results are read when asked for, so the
//   ticks pay nothing for them;
// - a drop-down list is named by its caption and holds its entry as value;
// - an input is named by its caption and the unit it is in, spoken
//   ("Feeder Length, feet"); a unit button by what it sets and shows
//   ("Length unit: feet");
// - a main window reads as a window, a picture that picks an option as
//   that option, a printed page as its text (the window's description).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QComboBox;
class QLabel;
class QWidget;

namespace a11y {

// Installs the interfaces below for the whole program; once is enough, more
// calls do nothing. The functions below call it.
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

// The name of a control without its surrounding blanks, set only when it
// changed.
void name(QWidget* control, const QString& name);

// A unit as the windows show it, spoken: "FT" and "Ft" are "feet", "Lux"
// is "lux". A text that is no unit of theirs comes back trimmed.
QString spokenUnit(const QString& shown);

// An input's name: its caption and its unit spoken, "Feeder Length, feet".
QString nameWithUnit(const QString& caption, const QString& unitShown);

// A unit button's name: what it sets and the unit it shows, spoken,
// "Length unit: feet".
QString unitButtonName(const QString& what, const QString& unitShown);

// A drop-down list as a reader reads it: its entries without their padding
// blanks, now and after every fill, and its popup list's selection on the
// list's entry also while it is closed, so that a reader finds the entry
// there.
void exposeList(QComboBox* list);

// A top-level widget that reads as a window (a frame), not as a filler
// (call before its interface is first asked for).
void exposeWindow(QWidget* window);

// A control that reads as an option button of its group: named and
// described by its own accessible name and description, checked while
// `checked` says so, chosen by a reader's press as by a click. What it
// holds inside is not read apart: its name and description say it.
void exposeOption(QWidget* control, std::function<bool()> checked, std::function<void()> choose);

// The text of a printed page as the window's description: its lines top to
// bottom, each without its surrounding blanks, blank lines left out.
void describePage(QWidget* window, const QStringList& lines);

// While it lives, the focus coming to the given widgets (or to what they
// hold) is not told to screen readers: a drop-down list that opens its
// popup as it gets the focus is heard once, as the list, not again as its
// popup and its entry.
class QuietFocus {
public:
    explicit QuietFocus(std::initializer_list<const QWidget*> widgets);
    ~QuietFocus();
    QuietFocus(const QuietFocus&) = delete;
    QuietFocus& operator=(const QuietFocus&) = delete;

private:
    qsizetype count_;
};

}  // namespace a11y
