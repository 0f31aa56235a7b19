#include "common/ui/events.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

namespace events {
namespace {

bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The control directly under a point of the window (the window itself over
// its bare background).
QWidget* controlAt(QWidget* anyChild, const QPointF& globalPos)
{
    QWidget* window = anyChild->window();
    QWidget* hit = window->childAt(window->mapFromGlobal(globalPos.toPoint()));
    return hit ? hit : window;
}

// Marks a control that has a pointer handler of its own.
const char* const ownPointerHelp = "events_ownPointerHelp";

// True when the pointer over `hit` belongs to `area`: no control from `hit`
// up to the area has a pointer handler of its own.
bool belongsToArea(QWidget* hit, QWidget* area)
{
    for (QWidget* w = hit; w && w != area; w = w->parentWidget())
        if (w->property(ownPointerHelp).toBool())
            return false;
    return hit == area || area->isAncestorOf(hit);
}

class Hook : public QObject {
public:
    Hook(QWidget* widget, QEvent::Type type, QWidget* area = nullptr)
        : QObject(widget), widget_(widget), type_(type), area_(area)
    {
    }
    std::function<void()> first, second;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            if (type_ == QEvent::MouseMove) {
                QWidget* hit = controlAt(widget_, static_cast<QMouseEvent*>(event)->globalPosition());
                if (hit == widget_ && (!area_ || belongsToArea(hit, area_)))
                    first();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (type_ == QEvent::MouseButtonRelease) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton && widget_->rect().contains(mouse->position().toPoint()) &&
                    controlAt(widget_, mouse->globalPosition()) == widget_)
                    first();
            }
            break;
        case QEvent::FocusIn:
            if (type_ == QEvent::FocusIn) {
                const bool resumed = suspended_ && isWindowSwitch(static_cast<QFocusEvent*>(event)->reason());
                suspended_ = false;
                disconnect(resumeCheck_);
                if (!resumed && first)
                    first();
            }
            break;
        case QEvent::FocusOut:
            if (type_ == QEvent::FocusIn) {
                if (isWindowSwitch(static_cast<QFocusEvent*>(event)->reason()))
                    suspend();
                else if (second)
                    second();
            }
            break;
        default: break;
        }
        return false;
    }

    // The click handler of a control hooked by onClick, or null.
    static const std::function<void()>* clickHandler(const QWidget* widget)
    {
        for (const QObject* child : widget->children())
            if (const auto* hook = dynamic_cast<const Hook*>(child); hook && hook->type_ == QEvent::MouseButtonRelease)
                return &hook->first;
        return nullptr;
    }

private:
    // The window lost the activation while the widget had the focus. The
    // focus may move on while it is inactive (no focus event tells): the
    // first focus change after that settles whether it left the widget.
    void suspend()
    {
        suspended_ = true;
        if (!resumeCheck_)
            resumeCheck_ = connect(qApp, &QApplication::focusChanged, this, [this] {
                if (!suspended_ || widget_->window()->focusWidget() == widget_)
                    return;
                suspended_ = false;
                disconnect(resumeCheck_);
                if (second)
                    second();
            });
    }

    QWidget* widget_;
    QEvent::Type type_;
    QWidget* area_;  // for a hook of an area, on the area or a control inside it
    bool suspended_ = false;
    QMetaObject::Connection resumeCheck_;
};

}  // namespace

void onPointerOver(QWidget* widget, std::function<void()> handler)
{
    widget->setProperty(ownPointerHelp, true);
    widget->setMouseTracking(true);
    auto* hook = new Hook(widget, QEvent::MouseMove);
    hook->first = std::move(handler);
    widget->installEventFilter(hook);
}

void onPointerOverArea(QWidget* area, std::function<void()> handler)
{
    // A move is delivered to the control under the pointer, so every control
    // of the area watches for it; each decides at the move whether a handler
    // of its own takes it.
    QList<QWidget*> controls = area->findChildren<QWidget*>();
    controls.prepend(area);
    for (QWidget* w : controls) {
        if (w->window() != area->window())
            continue;  // the popup of a list
        w->setMouseTracking(true);
        auto* hook = new Hook(w, QEvent::MouseMove, area);
        hook->first = handler;
        w->installEventFilter(hook);
    }
}

void onFocusChange(QWidget* widget, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    auto* hook = new Hook(widget, QEvent::FocusIn);
    hook->first = std::move(gotFocus);
    hook->second = std::move(lostFocus);
    widget->installEventFilter(hook);
}

void onClick(QWidget* widget, std::function<void()> handler)
{
    auto* hook = new Hook(widget, QEvent::MouseButtonRelease);
    hook->first = std::move(handler);
    widget->installEventFilter(hook);
}

bool clickNearest(QWidget* control, const QWidget* area)
{
    for (QWidget* w = control; w && w != area && !w->isWindow(); w = w->parentWidget()) {
        const std::function<void()>* handler = Hook::clickHandler(w);
        for (int i = 0; !handler && i < w->children().size(); ++i)
            if (auto* child = qobject_cast<QWidget*>(w->children()[i]); child && !child->isWindow())
                handler = Hook::clickHandler(child);
        if (handler) {
            (*handler)();
            return true;
        }
    }
    return false;
}

void markFocus(QWidget* focused, QWidget* marked, int style)
{
    onFocusChange(
        focused, [marked, style] { marked->setProperty("textStyle", style); },
        [marked] { marked->setProperty("textStyle", 0); });
}

}  // namespace events
