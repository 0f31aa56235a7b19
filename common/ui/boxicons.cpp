/*
 * Draws the three message box icons as vector shapes on a 32 by 32 grid and wraps them in an icon
 * engine. boxIcon picks the engine's kind and hands it the ready-made bitmaps. When a pixmap is
 * asked for, the engine first looks for a bitmap of exactly that size and otherwise paints into a
 * transparent image. Painting scales the grid to the target rectangle and calls the drawing
 * function of the kind, which lays down shadow, body and then the mark inside.
 */
#include "common/ui/boxicons.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The colours of the bitmaps these icons replace.
const QColor shadow(128, 128, 128);
const QColor outline(0, 0, 0);
const QColor warningYellow(255, 255, 0);
const QColor informationBlue(0, 0, 255);
const QColor stopRed(255, 0, 0);

// Shapes on a 32 x 32 grid; each casts a grey shadow down and right.
constexpr qreal grid = 32;
// Shapes must end by 30 on the grid or their shadow is cut off: the tail of the bubble reaches 30,
// its shadow 32.
constexpr QPointF shadowOffset(2, 2);

QPainterPath warningShape()
{
    QPainterPath path;
    // The first point is repeated because addPolygon leaves the path open; without it the left
    // side would get no outline.
    path.addPolygon(QPolygonF{{14.5, 1.5}, {28.5, 27.5}, {0.8, 27.5}, {14.5, 1.5}});
    return path;
}

QPainterPath informationShape()
{
    QPainterPath bubble;
    bubble.addEllipse(QRectF(1.5, 1.5, 27, 23));
    QPainterPath tail;
    tail.addPolygon(QPolygonF{{10, 22}, {18, 23}, {18, 30}, {10, 22}});
    // United into one path, so the outline runs round bubble and tail together and not across
    // their join.
    return bubble.united(tail);
}

QPainterPath stopShape()
{
    QPainterPath path;
    path.addEllipse(QRectF(0.5, 0.5, 29, 29));
    return path;
}

void drawShape(QPainter& p, const QPainterPath& shape, const QColor& fill, const QPen& pen)
{
    // The shadow goes first: the shape then covers all of it but a strip at the right and bottom.
    p.fillPath(shape.translated(shadowOffset), shadow);
    p.setPen(pen);
    p.setBrush(fill);
    p.drawPath(shape);
}

void drawWarning(QPainter& p)
{
    QPen pen(outline, 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    drawShape(p, warningShape(), warningYellow, pen);
    p.setPen(Qt::NoPen);
    p.setBrush(outline);
    p.drawPolygon(QPolygonF{{12.6, 8.5}, {16.4, 8.5}, {15.4, 19.5}, {13.6, 19.5}});
    p.drawEllipse(QPointF(14.5, 8.7), 1.9, 1.1);
    p.drawEllipse(QPointF(14.5, 23), 2.1, 2.1);
}

void drawInformation(QPainter& p)
{
    QPen pen(outline, 1.2);
    pen.setJoinStyle(Qt::RoundJoin);
    drawShape(p, informationShape(), Qt::white, pen);
    p.setPen(Qt::NoPen);
    p.setBrush(informationBlue);
    p.drawEllipse(QPointF(15.5, 6.8), 2.5, 2.1);
    p.drawRect(QRectF(13.8, 10.5, 3.6, 10));
    p.drawRect(QRectF(11.6, 10.5, 2.4, 1.8));  // the serif at the top left
    p.drawRect(QRectF(11.2, 19.5, 8.8, 2));    // the foot
}

void drawStop(QPainter& p)
{
    drawShape(p, stopShape(), stopRed, Qt::NoPen);
    // Flat caps end the arms at the given points; square ones would add 2 units, half the pen
    // width, at each end.
    QPen cross(Qt::white, 4, Qt::SolidLine, Qt::FlatCap);
    p.setPen(cross);
    p.drawLine(QPointF(9, 9), QPointF(21, 21));
    p.drawLine(QPointF(21, 9), QPointF(9, 21));
}

class BoxIconEngine final : public QIconEngine {
public:
    BoxIconEngine(msg::Icon icon, QIcon bitmaps) : icon_(icon), bitmaps_(std::move(bitmaps)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // The grid is a qreal, so the division keeps its fraction: 48 pixels give a scale of 1.5,
        // not 1.
        painter->scale(rect.width() / grid, rect.height() / grid);
        switch (icon_) {
        case msg::Icon::Exclamation: drawWarning(*painter); break;
        case msg::Icon::Information: drawInformation(*painter); break;
        case msg::Icon::Stop: drawStop(*painter); break;
        case msg::Icon::None: break;
        }
        painter->restore();
    }

    // A bitmap of just the size asked for as it is, any other size drawn,
    // on a transparent ground (QIconEngine's own pixmap leaves it undefined).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (bitmaps_.availableSizes(mode, state).contains(size))
            return bitmaps_.pixmap(size, mode, state);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is moved into the pixmap.
            QPainter painter(&image);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        return QPixmap::fromImage(std::move(image));
    }

    QIconEngine* clone() const override { return new BoxIconEngine(icon_, bitmaps_); }

private:
    msg::Icon icon_;
    QIcon bitmaps_;
};

}  // namespace

QIcon boxIcon(msg::Icon icon, const QIcon& bitmaps)
{
    if (icon == msg::Icon::None)
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new BoxIconEngine(icon, bitmaps));
}
