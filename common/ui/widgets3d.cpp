/*
 * Gives Qt's standard controls a bevelled grey look and draws what the style does not: etched
 * frames, sunken panels and raised captions. Colours are carried by palettes, so the painting code
 * reads them back from the widget instead of keeping its own. drawBevel is the shared edge routine
 * of Frame3D and Panel3D. The controls with a textStyle_ repaint only when it changes and paint
 * their offset caption copies before the caption itself. Option buttons also manage the tab stops
 * of their whole group.
 */
#include "common/ui/widgets3d.h"

#include "common/ui/accessibility.h"

#include <QKeyEvent>
#include <algorithm>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace ui3d {

QFont uiFont(double points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // The hint lets Qt choose another sans-serif font where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

void setWindowColours(QWidget* window, const QColor& base)
{
    QPalette palette = window->palette();
    // The Disabled group keeps the colours it had, so disabled controls can still look different
    // from enabled ones.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, windowGrey);
        palette.setColor(group, QPalette::Button, windowGrey);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, base);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::Light, Qt::white);
        palette.setColor(group, QPalette::Midlight, QColor(224, 224, 224));
        palette.setColor(group, QPalette::Mid, shadowGrey);
        palette.setColor(group, QPalette::Dark, shadowGrey);
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void fillWith(QWidget* widget, const QColor& colour)
{
    // A plain child widget paints no background of its own unless this is set, and the colour
    // would not show.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    // Ticks set the colour of results 20 times a second: only a change
    // touches the palette.
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::ButtonText) == colour &&
        palette.color(QPalette::Text) == colour)
        return;
    // Different kinds of control take their text from different roles, so all three are kept
    // equal. Without a group argument setColor writes the active, inactive and disabled groups
    // alike.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

// One role is enough to read, since setTextColour writes the three text roles together.
QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

void drawBevel(QPainter& painter, const QRect& rect, bool raised)
{
    const QColor light = Qt::white;
    const QColor dark = shadowGrey;
    // The strips stay one pixel inside the right and bottom edges of rect: for a 10 by 10 rect at
    // 0,0 they lie in rows 0 and 8 and columns 0 and 8.
    const QRect r = rect.adjusted(0, 0, -1, -1);
    const QColor& topLeft = raised ? light : dark;
    const QColor& bottomRight = raised ? dark : light;
    // One-pixel strips, filled: at any pixel ratio each covers whole pixels
    // of its own row or column (a one-pixel line is centred on the pixel's
    // edge and at twice the pixels would straddle two rows).
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // Drawn after the top and left strips, so the shared top right and bottom left corner pixels
    // take this colour.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

Frame3D::Frame3D(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    a11y::installInterfaces();  // a group named by the caption
    setFont(uiFont(7.8));
    a11y::name(this, caption_);
}

void Frame3D::setText(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    a11y::name(this, caption_);
    // The frame does not own these controls; the QPointer of one deleted meanwhile is null and is
    // passed over.
    for (const QPointer<QWidget>& control : labelled_)
        if (control)
            a11y::name(control, caption_);
    update();
}

void Frame3D::setTextStyle(int style)
{
    if (style != textStyle_) {
        textStyle_ = style;
        update();
    }
}

void Frame3D::labels(QWidget* control)
{
    labelled_.append(control);
    a11y::name(control, caption_);
}

void Frame3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The border starts at half the text height, so its upper edge runs through the middle of the
    // caption: with a height of 14 it lies in row 7 of a strip covering rows 0 to 13.
    const int top = metrics.height() / 2;
    const QRect box = rect().adjusted(0, top, 0, 0);
    // Etched border: a dark line inside a light one.
    drawBevel(painter, box, false);
    drawBevel(painter, box.adjusted(1, 1, -1, -1), true);
    if (caption_.isEmpty())
        return;
    const int left = 6;
    // The 4 extra pixels leave 2 on each side of the text, which starts at 6 + 2 = 8.
    const QRect textRect(left, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
    // Erases the border behind the caption, so it has to come after the bevels and before the
    // text.
    painter.fillRect(textRect, palette().color(QPalette::Window));
    // Not cut to the strip: at twice the pixels descenders reach below it.
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    // The light copy lies one pixel right and down and is drawn first, so the caption covers it
    // where they overlap. Styles 1 and 2 look the same here.
    if (textStyle_ > 0) {
        painter.setPen(Qt::white);
        painter.drawText(textRect.adjusted(3, 1, 1, 1), flags, caption_);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect.adjusted(2, 0, 0, 0), flags, caption_);
}

// Draws only the light copies; the caller paints the caption over them afterwards. Style 1 gives
// one copy at offset 1, style 2 a second at offset 2, and higher values count as 2. The painter
// ends on return, which frees the widget for the caller's own painter.
void drawRaisedText(QWidget* widget, const QRect& textRect, const QString& text, Qt::Alignment align, int style)
{
    if (style <= 0)
        return;
    QPainter painter(widget);
    painter.setFont(widget->font());
    painter.setPen(Qt::white);
    for (int offset = 1; offset <= qMin(style, 2); ++offset)
        painter.drawText(textRect.translated(offset, offset), int(align), text);
}

OptionButton3D::OptionButton3D(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFont(uiFont(7.8));
    // The button being switched off needs no handling: the one switched on sets the tab stops of
    // the whole group.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            updateTabStops();
    });
}

// Recomputes the tab stops of all auto-exclusive radio buttons directly under the same parent,
// plain QRadioButtons included. With none checked each of them remains a stop, as the group could
// not be reached by Tab otherwise.
void OptionButton3D::updateTabStops()
{
    if (!autoExclusive() || !parentWidget())
        return;
    const auto group = parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anyChecked = std::any_of(group.begin(), group.end(), [](const QRadioButton* b) {
        return b->autoExclusive() && b->isChecked();
    });
    for (QRadioButton* b : group) {
        if (!b->autoExclusive())
            continue;
        const bool stop = b->isChecked() || !anyChecked;
        // Only the Tab bit changes, so clicking still gives focus: a strong focus policy, 11,
        // becomes 10 and returns to 11 when the button is selected.
        b->setFocusPolicy(stop ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                               : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
    }
}

// A button added unchecked emits no toggled signal, so its tab stop is settled when Qt polishes
// it, before it is first shown.
bool OptionButton3D::event(QEvent* event)
{
    // Buttons created after the selected one of their group.
    if (event->type() == QEvent::Polish)
        updateTabStops();
    return QRadioButton::event(event);
}

void OptionButton3D::setTextStyle(int style)
{
    if (style != textStyle_) {
        textStyle_ = style;
        update();
    }
}

void OptionButton3D::paintEvent(QPaintEvent* event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style's own contents rectangle makes the light copies line up with the caption that the
    // base class paints on top.
    const QRect textRect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    drawRaisedText(this, textRect, text(), Qt::AlignLeft | Qt::AlignVCenter, textStyle_);
    QRadioButton::paintEvent(event);
}

CheckBox3D::CheckBox3D(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setFont(uiFont(7.8));
}

CommandButton3D::CommandButton3D(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFont(uiFont(7.8));
}

void CommandButton3D::setTextStyle(int style)
{
    if (style != textStyle_) {
        textStyle_ = style;
        update();
    }
}

void CommandButton3D::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() does nothing on a disabled button. Returning without the base class leaves the
        // event accepted, so Enter does not also reach the parent, such as a dialog with a default
        // button.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton3D::paintEvent(QPaintEvent* event)
{
    if (textStyle_ <= 0) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button without its caption, then the caption where the style puts
    // it, once, over a dark copy a pixel down and right (both styles alike).
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton bare = option;
    bare.text.clear();
    painter.drawControl(QStyle::CE_PushButton, bare);
    QStyleOptionButton caption = option;
    // The bare button has already drawn the icon; left in, it would be drawn again with each copy
    // of the caption.
    caption.icon = QIcon();
    caption.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Taken once the caption's rectangle and icon are settled, so the copy differs only in colour
    // and offset.
    QStyleOptionButton copy = caption;
    copy.palette.setColor(QPalette::ButtonText, shadowGrey);
    copy.rect.translate(1, 1);
    painter.drawControl(QStyle::CE_PushButtonLabel, copy);
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);
}

Panel3D::Panel3D(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);  // covers the lines drawn on the window
    setFont(uiFont(7.8));
    setContentsMargins(4, 0, 4, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Panel3D::paintEvent(QPaintEvent* event)
{
    // The label paints its background and text first; the bevel and the focus frame would be
    // covered otherwise.
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawBevel(painter, rect(), false);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace ui3d
