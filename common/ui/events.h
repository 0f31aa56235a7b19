// Small event hooks for the status-line help: the pointer moving over a
// control, a control getting or losing the focus, a click on a control that
// is not a button. Each hook belongs to its own control: moving over a child
// control is that child's event, not its frame's; focus changes caused by a
// modal box or a popup taking the activation are not focus moves, but the
// focus moved elsewhere meanwhile has left when the window is back.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace events {

void onPointerOver(QWidget* widget, std::function<void()> handler);
// The pointer moving over the widget or over any control inside it that
// has no pointer handler of its own (a frame explains the boxes it holds).
void onPointerOverArea(QWidget* area, std::function<void()> handler);
void onFocusChange(QWidget* widget, std::function<void()> gotFocus, std::function<void()> lostFocus = {});
void onClick(QWidget* widget, std::function<void()> handler);

// The keyboard's way to a click: runs the click handler (of onClick) of
// `control`, else of the nearest container of it below `area` that has one
// itself or on a control it holds (a frame explains through its caption or
// a label beside the box). False when there is none.
bool clickNearest(QWidget* control, const QWidget* area);

// The focus mark: while `focused` has the focus, `marked` (often the same
// control) draws its caption in 3-D text style `style`, else flat.
void markFocus(QWidget* focused, QWidget* marked, int style = 1);

}  // namespace events
