#include "widgets3d.h"

#include <QPainter>
#include <QPalette>

namespace ui3d {

QFont uiFont(double points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

void drawBevel(QPainter& painter, const QRect& rect, bool raised)
{
    const QColor light = Qt::white;
    const QColor dark = shadowGrey;
    const QRect r = rect.adjusted(0, 0, -1, -1);
    painter.setPen(raised ? light : dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(raised ? dark : light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

Frame3D::Frame3D(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    setFont(uiFont(7.8));
}

void Frame3D::setText(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void Frame3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect box = rect().adjusted(0, top, 0, 0);
    // Etched border: a dark line inside a light one.
    drawBevel(painter, box, false);
    drawBevel(painter, box.adjusted(1, 1, -1, -1), true);
    if (caption_.isEmpty())
        return;
    const int left = 6;
    const QRect textRect(left, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
    painter.fillRect(textRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

OptionButton3D::OptionButton3D(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFont(uiFont(7.8));
}

CheckBox3D::CheckBox3D(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setFont(uiFont(7.8));
}

CommandButton3D::CommandButton3D(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFont(uiFont(7.8));
}

Panel3D::Panel3D(QWidget* parent) : QLabel(parent)
{
    setFont(uiFont(7.8));
    setContentsMargins(4, 0, 4, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Panel3D::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawBevel(painter, rect(), false);
}

}  // namespace ui3d
