#include "events.h"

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

class Hook : public QObject {
public:
    Hook(QWidget* widget, QEvent::Type type) : QObject(widget), widget_(widget), type_(type) {}
    std::function<void()> first, second;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            if (type_ == QEvent::MouseMove &&
                controlAt(widget_, static_cast<QMouseEvent*>(event)->globalPosition()) == widget_)
                first();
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
                if (!resumed && first)
                    first();
            }
            break;
        case QEvent::FocusOut:
            if (type_ == QEvent::FocusIn) {
                if (isWindowSwitch(static_cast<QFocusEvent*>(event)->reason()))
                    suspended_ = true;
                else if (second)
                    second();
            }
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget* widget_;
    QEvent::Type type_;
    bool suspended_ = false;
};

}  // namespace

void onPointerOver(QWidget* widget, std::function<void()> handler)
{
    widget->setMouseTracking(true);
    auto* hook = new Hook(widget, QEvent::MouseMove);
    hook->first = std::move(handler);
    widget->installEventFilter(hook);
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

}  // namespace events
