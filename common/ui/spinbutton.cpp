/*
 * Draws two stacked arrow halves and turns a held left mouse button into repeated step signals. A
 * press records its half in pressed_, starts the timer and calls fire(); each timeout calls fire()
 * again, which picks the signal from pressed_. release() ends this when the button goes up or the
 * widget is hidden, and paintEvent shows the half in pressed_ as sunken.
 */
#include "common/ui/spinbutton.h"

#include "common/ui/widgets3d.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

SpinButton::SpinButton(QWidget* parent) : QWidget(parent), repeat_(this)
{
    setFocusPolicy(Qt::NoFocus);
    repeat_.setObjectName(QStringLiteral("repeat"));
    repeat_.setInterval(150);
    connect(&repeat_, &QTimer::timeout, this, &SpinButton::fire);
}

void SpinButton::fire()
{
    if (pressed_ == Arrow::Up)
        emit spinUp();
    else if (pressed_ == Arrow::Down)
        emit spinDown();
}

void SpinButton::release()
{
    repeat_.stop();
    pressed_ = Arrow::None;
    update();
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Must be set before fire(), which emits nothing while it is None.
    pressed_ = event->position().y() < height() / 2.0 ? Arrow::Up : Arrow::Down;
    update();
    repeat_.start();
    fire();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

// A widget hidden while pressed may get no release event, and the timer would go on stepping.
void SpinButton::hideEvent(QHideEvent*) { release(); }

void SpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int half = height() / 2;
    const QRect up(0, 0, width(), half);
    // The lower half takes the odd pixel: a height of 21 gives 10 and 11.
    const QRect down(0, half, width(), height() - half);
    for (const QRect& r : {up, down}) {
        const bool sunken = (r == up && pressed_ == Arrow::Up) || (r == down && pressed_ == Arrow::Down);
        painter.fillRect(r, ui3d::windowGrey);
        ui3d::drawBevel(painter, r, !sunken);
        // A width of 17 gives an arrow 5 wide and 2 high; the minimums keep it visible on a narrow
        // button.
        const int w = qMax(3, r.width() / 3);
        const int h = qMax(2, w / 2);
        const int cx = r.center().x() + (sunken ? 1 : 0);
        const int cy = r.center().y() + (sunken ? 1 : 0);
        QPolygon arrow;
        if (r == up)
            arrow << QPoint(cx - w / 2, cy + h / 2) << QPoint(cx + w / 2, cy + h / 2) << QPoint(cx, cy - h / 2);
        else
            arrow << QPoint(cx - w / 2, cy - h / 2) << QPoint(cx + w / 2, cy - h / 2) << QPoint(cx, cy + h / 2);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow);
    }
}
