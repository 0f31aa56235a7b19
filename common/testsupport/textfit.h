// Whether every text of a window shows whole: each caption, label, button,
// option, text box, list entry, menu title and printed line measured with its font against the room
// its control gives it (the style's own content rectangles), and against the
// controls above it and the frames around it. Used at a device pixel ratio
// of 2 (QT_SCALE_FACTOR=2), where the fonts are drawn at twice the pixels.
#pragma once

#include "common/ui/printwindow.h"
#include "common/ui/widgets3d.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>

namespace textfit {

struct Clipped {
    QString where;  // objectName (class name if none)
    QString text;
    QRect need;     // the text's rectangle, in the control's coordinates
    QRect room;     // where it may be drawn
};

namespace detail {

inline QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The text laid out in `room` as the control draws it (mnemonics shown as
// their letter).
inline QRect textRect(const QWidget* w, const QRect& room, int flags, QString text)
{
    return w->fontMetrics().boundingRect(room, flags, text.remove(QLatin1Char('&')));
}

// A visible sibling drawn above `w` (created later or raised) that covers
// part of `rect`, in w's coordinates.
inline const QWidget* coveredBy(const QWidget* w, const QRect& rect)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return nullptr;
    const QRect inParent = rect.translated(w->pos());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        auto* s = qobject_cast<const QWidget*>(siblings[i]);
        // Neighbours may share their edge pixel.
        if (s && s->isVisible() && !s->isWindow() && s->geometry().adjusted(1, 1, -1, -1).intersects(inParent))
            return s;
    }
    return nullptr;
}

// The part of `rect` (in w's coordinates) that w's ancestors up to its
// window leave visible.
inline QRect visiblePart(const QWidget* w, QRect rect)
{
    QRect visible = rect.intersected(w->rect());
    QPoint offset;
    for (const QWidget* c = w; c && !c->isWindow(); c = c->parentWidget()) {
        offset += c->pos();
        const QWidget* parent = c->parentWidget();
        if (parent)
            visible = visible.intersected(parent->rect().translated(-offset));
    }
    return visible;
}

// The pixels the text really covers when drawn in `room` as the control
// draws it, at the control's device pixel ratio, in its coordinates
// (rounded outwards to whole pixels).
inline QRect inkRect(const QWidget* w, const QRect& room, int flags, const QString& text)
{
    const qreal dpr = w->devicePixelRatioF();
    const QRect canvas = room.adjusted(-40, -20, 40, 20);  // room for any overhang
    QImage image(canvas.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(w->font());
        painter.setPen(Qt::black);
        painter.translate(-canvas.topLeft());
        painter.drawText(room, flags | Qt::TextDontClip, text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 32) {  // antialiasing fringes aside
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return {};
    const QRectF ink(left / dpr, top / dpr, (right - left + 1) / dpr, (bottom - top + 1) / dpr);
    return ink.translated(canvas.topLeft()).toAlignedRect();
}

// `layout` is the rectangle the control lays the text out in, `room` where
// its pixels may go (the same unless the control draws beyond it).
inline void check(QList<Clipped>& out, const QWidget* w, const QString& text, const QRect& layout, int flags,
                  QRect room = {})
{
    if (room.isNull())
        room = layout;
    if (text.trimmed().isEmpty())
        return;
    QString shownText = text;
    if (flags & Qt::TextShowMnemonic)
        shownText.remove(QLatin1Char('&'));
    // The advances by the font's metrics (across: a line's box is higher
    // than its glyphs), then the drawn pixels.
    const QRect advance = textRect(w, layout, flags, text);
    const QRect need(advance.x(), layout.y(), advance.width(), layout.height());
    const QRect ink = inkRect(w, layout, flags, shownText);
    for (const QRect& r : {need, ink}) {
        const QRect shown = r.intersected(w->rect());
        if (!room.contains(r) || !w->rect().contains(r) || visiblePart(w, shown) != shown || coveredBy(w, shown)) {
            out.append({nameOf(w), text, r, room});
            return;
        }
    }
}

}  // namespace detail

// Every text that `root` and its visible controls show, cut or covered.
inline QList<Clipped> clippedTexts(QWidget* root)
{
    using namespace detail;
    QList<Clipped> out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || (w != root && w->window() != root))
            continue;
        if (auto* frame = qobject_cast<ui3d::Frame3D*>(w)) {
            // The caption in the top border, laid out from 8 pixels in on a
            // strip a font height high (Frame3D::paintEvent), inside the
            // frame's right edge.
            const QRect room(8, 0, w->fontMetrics().horizontalAdvance(frame->text()) + 2, w->fontMetrics().height());
            check(out, w, frame->text(), room, Qt::AlignLeft | Qt::AlignVCenter, w->rect().adjusted(0, 0, -2, 0));
            // The frame's own controls must leave it free too.
            const QRect need = textRect(w, room, Qt::AlignLeft | Qt::AlignVCenter, frame->text());
            for (const QObject* child : w->children())
                if (auto* c = qobject_cast<const QWidget*>(child); c && c->isVisible() && c->geometry().intersects(need) &&
                                                                   !frame->text().trimmed().isEmpty() &&
                                                                   qobject_cast<const QAbstractButton*>(c) &&
                                                                   !static_cast<const QAbstractButton*>(c)->text().isEmpty())
                    out.append({nameOf(w) + QStringLiteral(" under ") + nameOf(c), frame->text(), need, c->geometry()});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            const int m = label->margin();
            const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
            int flags = int(label->alignment()) | Qt::TextExpandTabs;
            if (label->wordWrap())
                flags |= Qt::TextWordWrap;
            check(out, w, label->text(), room, flags);
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            const QRect room = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
            check(out, w, push->text(), room, Qt::AlignCenter | Qt::TextShowMnemonic);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {  // options and check boxes
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool radio = button->inherits("QRadioButton");
            const QRect room = w->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, w);
            check(out, w, button->text(), room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->hasFrame() ? 1 : 0;
            const QMargins margins = edit->textMargins();
            const QRect room = w->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, w)
                                   .marginsRemoved(margins)
                                   .adjusted(2, 0, -2, 0);  // the line edit's own horizontal margin
            check(out, w, edit->text(), room, int(edit->alignment()));
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions())
                check(out, w, action->text(), bar->actionGeometry(action), Qt::AlignCenter | Qt::TextShowMnemonic);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QRect room =
                w->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w);
            for (int i = 0; i < combo->count(); ++i)  // any entry may be the one shown
                check(out, w, combo->itemText(i), room, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (auto* page = qobject_cast<PrintWindow*>(root)) {
        // Printed lines, each below the last, above the OK button.
        int y = 0;
        for (const PrintedLine& line : page->printed()) {
            const QFontMetrics metrics(line.font);
            const QRect need(0, y, metrics.horizontalAdvance(line.text), metrics.height());
            if (!line.text.trimmed().isEmpty() && (need.right() >= root->width() || need.bottom() >= root->height()))
                out.append({detail::nameOf(root), line.text, need, root->rect()});
            y += metrics.height();
        }
    }
    return out;
}

// The window as the screen gets it: at the ratio's pixels (twice its
// size at 2), saved as NAME@2x.png into SCREENSHOT_DIR when that is set.
inline bool rendersAt(QWidget* window, qreal ratio, const char* name)
{
    const QPixmap shot = window->grab();
    const QByteArray dir = qgetenv("SCREENSHOT_DIR");
    if (!dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/%1@%2x.png").arg(QLatin1String(name)).arg(ratio));
    return shot.devicePixelRatio() == ratio && shot.size() == window->size() * ratio;
}

inline QString report(const QList<Clipped>& clipped)
{
    QStringList lines;
    for (const Clipped& c : clipped)
        lines << QStringLiteral("%1 \"%2\": needs %3,%4 %5x%6 in %7,%8 %9x%10")
                     .arg(c.where, c.text)
                     .arg(c.need.x())
                     .arg(c.need.y())
                     .arg(c.need.width())
                     .arg(c.need.height())
                     .arg(c.room.x())
                     .arg(c.room.y())
                     .arg(c.room.width())
                     .arg(c.room.height());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace textfit

// Fails the test with the list of the texts cut in `widget`.
#define TEXTFIT_VERIFY_WHOLE(widget)                                               \
    do {                                                                           \
        const QList<textfit::Clipped> cut_ = textfit::clippedTexts(widget);        \
        QVERIFY2(cut_.isEmpty(), qPrintable(textfit::report(cut_)));               \
    } while (false)
