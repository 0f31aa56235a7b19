#include "common/window/dialogplacement.h"

#include "common/core/placement.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace {

// A window whose frame the window manager has drawn: its margins are known.
bool isFramed(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed();
}

// The window manager's frame around `window`: its own once framed; before
// that the frame of `likeWindow` (a framed window of the same program), or
// none. Qt reports the inner size as the frame size until then.
QMargins frameMargins(const QWidget* window, const QWidget* likeWindow)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (isFramed(window))
        return window->windowHandle()->frameMargins();
    if (likeWindow && isFramed(likeWindow))
        return likeWindow->windowHandle()->frameMargins();
    return {};
}

QRect outerGeometry(const QWidget* window, const QWidget* likeWindow)
{
    return window->geometry().marginsAdded(frameMargins(window, likeWindow));
}

// Puts the window's outer frame's top-left corner at `at`, the frame being
// `margins` until the window manager has drawn it. QWidget::move() places
// the frame of a window Qt has not created yet, but the client area of one
// created and not yet framed; once framed, Qt may still go by no frame for
// a while, while the window's handle knows it.
void moveOuterTo(QWidget* window, QPoint at, const QMargins& margins)
{
    QWindow* handle = window->windowHandle();
    if (!handle)
        window->move(at);
    else if (!isFramed(window))
        window->move(at + QPoint(margins.left(), margins.top()));
    else
        handle->setFramePosition(at);
}

// Runs `place` again on the window's first expose, when the window manager
// has framed it and its frame margins are known.
class PlaceWhenFramed : public QObject {
public:
    static constexpr const char* name = "placeWhenFramed";

    PlaceWhenFramed(QWidget* window, std::function<void()> place)
        : QObject(window), window_(window), place_(std::move(place))
    {
        setObjectName(QLatin1String(name));
        window->installEventFilter(this);
        if (QWindow* handle = window->windowHandle())  // already shown, not yet framed
            handle->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle())
            window_->windowHandle()->installEventFilter(this);
        else if (watched == window_->windowHandle() && event->type() == QEvent::Expose && isFramed(window_)) {
            window_->removeEventFilter(this);
            watched->removeEventFilter(this);
            place_();
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> place_;
};

// Places now, and again once framed when the frame is not known yet.
void placeNowAndWhenFramed(QWidget* window, const std::function<void()>& place)
{
    place();
    if (isFramed(window) || (window->windowFlags() & Qt::FramelessWindowHint))
        return;
    if (!window->findChild<QObject*>(QLatin1String(PlaceWhenFramed::name), Qt::FindDirectChildrenOnly))
        new PlaceWhenFramed(window, place);
}

void placeOnScreenNow(QWidget* window, int verticalShare)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = outerGeometry(window, nullptr).size();
    moveOuterTo(window,
                QPoint(area.x() + (area.width() - size.width()) / 2,
                       area.y() + (area.height() - size.height()) / verticalShare),
                frameMargins(window, nullptr));
}

// Places the dialog each time it is shown.
class PlaceWhenShown : public QObject {
public:
    PlaceWhenShown(QWidget* dialog, const QWidget* mainWindow) : QObject(dialog), dialog_(dialog), main_(mainWindow)
    {
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_ && event->type() == QEvent::Show && main_)
            centreOverMainWindow(dialog_, main_);
        return false;
    }

private:
    QWidget* dialog_;
    QPointer<const QWidget> main_;
};

void centreOverMainWindowNow(QWidget* dialog, const QWidget* mainWindow)
{
    const QScreen* screen = mainWindow->screen();
    if (!screen)
        return;
    constexpr int tw = placement::twipsPerPixel;
    const QRect main = outerGeometry(mainWindow, nullptr);
    const QRect area = screen->geometry();
    const QSize size = outerGeometry(dialog, mainWindow).size();
    const placement::Point at = placement::centreOverMainWindow(
        {(main.left() - area.left()) * tw, (main.top() - area.top()) * tw, main.width() * tw, main.height() * tw},
        size.width() * tw, size.height() * tw, area.width() * tw, area.height() * tw);
    moveOuterTo(dialog, QPoint(area.left() + at.x / tw, area.top() + at.y / tw), frameMargins(dialog, mainWindow));
}

}  // namespace

void placeOnScreen(QWidget* window, int verticalShare)
{
    if (!window || verticalShare <= 0)
        return;
    placeNowAndWhenFramed(window, [window, verticalShare] { placeOnScreenNow(window, verticalShare); });
}

void centreOverMainWindow(QWidget* dialog, const QWidget* mainWindow)
{
    if (!dialog || !mainWindow)
        return;
    placeNowAndWhenFramed(dialog, [dialog, main = QPointer<const QWidget>(mainWindow)] {
        if (main)
            centreOverMainWindowNow(dialog, main);
    });
}

void centreOverMainWindowWhenShown(QWidget* dialog, const QWidget* mainWindow)
{
    if (dialog && mainWindow)
        new PlaceWhenShown(dialog, mainWindow);
}
