/*
 * Shows the two supply systems side by side in a small tool window and reports which one the user
 * picks. Clicks, keys and the screen reader's choice all end in choose, which closes the window
 * and then calls the pick function handed in by the main window. The pictures are painted by
 * SystemPicture from a single flag. The window keeps no selection itself: for screen readers it
 * asks the threePhase function each time. It deletes itself on closing, so a new one is built for
 * the next showing.
 */
#include "ohmfall/ui/phaseswindow.h"

#include "common/ui/accessibility.h"
#include "common/window/dialogplacement.h"
#include "common/ui/events.h"
#include "common/ui/widgets3d.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ohmfall {

using namespace ui3d;

namespace {

const QColor teal(0, 128, 128);

QLabel* textLabel(QWidget* parent, const char* name, const QString& text, QRect rect)
{
    // The explanations are longer than one line of their rectangle and need the word wrap.
    QLabel* l = place<QLabel>(parent, name, rect, text);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// An arrow head at `tip` pointing along (dx, dy).
void arrowHead(QPainter& p, QPointF tip, QPointF direction, qreal size)
{
    // Scaled to length 1, so only the angle of direction counts; it must not be zero. With tip
    // (118, 40), direction (1, 0) and size 8, the back corners are (110, 44) and (110, 36).
    const QPointF d = direction / std::hypot(direction.x(), direction.y());
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - d * size + n * size * 0.5);
    head.lineTo(tip - d * size - n * size * 0.5);
    head.closeSubpath();
    p.fillPath(head, Qt::black);
}

}  // namespace

SystemPicture::SystemPicture(bool threePhase, QWidget* parent) : QWidget(parent), threePhase_(threePhase) {}

void SystemPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Filled before the scaling, because rect() is in widget pixels.
    p.fillRect(rect(), teal);
    // Drawn on a 160 x 120 grid, scaled to the widget.
    p.scale(width() / 160.0, height() / 120.0);
    // Pen widths are in grid units and grow with the picture: at 320 x 240 the factor is 2 and a
    // wire is 6 pixels wide.
    QPen wire(QColor(255, 255, 0), 3);
    QPen black(Qt::black, 1.5);
    QFont font = uiFont(7);
    // Replaces the point size, so the text is 11 grid units high and keeps its proportion to the
    // drawing.
    font.setPixelSize(11);
    p.setFont(font);
    if (threePhase_) {
        p.setPen(wire);
        for (int y : {60, 75, 90})
            p.drawLine(QPointF(10, y), QPointF(118, y));
        // The load is drawn after the wires and covers their ends: they run to 118, and the circle
        // starts at 135 - 18 = 117.
        p.setBrush(QColor(192, 192, 192));
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(QPointF(135, 75), 18, 18);
        p.setPen(black);
        // The shaft stops short of both tips and ends inside the heads: the left head reaches from
        // 12 to 20, and the line starts at 18.
        p.drawLine(QPointF(18, 40), QPointF(112, 40));
        arrowHead(p, QPointF(12, 40), QPointF(-1, 0), 8);
        arrowHead(p, QPointF(118, 40), QPointF(1, 0), 8);
        p.drawText(QRectF(10, 18, 110, 16), Qt::AlignCenter, QStringLiteral("Voltage drop"));
    } else {
        p.setPen(wire);
        for (int y : {60, 90})
            p.drawLine(QPointF(10, y), QPointF(122, y));
        p.setBrush(QColor(192, 192, 192));
        p.setPen(QPen(Qt::black, 1.5));
        p.drawRect(QRectF(122, 50, 28, 50));
        p.setPen(black);
        // drawPath also fills, even an open path; with the grey brush still set it would paint
        // over the wires and the load.
        p.setBrush(Qt::NoBrush);
        // Out along one conductor, round the load, back along the other.
        QPainterPath path;
        path.moveTo(14, 52);
        path.lineTo(114, 52);
        path.lineTo(114, 98);
        path.lineTo(20, 98);
        p.drawPath(path);
        arrowHead(p, QPointF(12, 98), QPointF(-1, 0), 8);
        p.drawText(QRectF(10, 18, 110, 16), Qt::AlignCenter, QStringLiteral("Voltage drop"));
        p.drawLine(QPointF(60, 34), QPointF(60, 50));
        arrowHead(p, QPointF(60, 52), QPointF(0, 1), 6);
    }
}

PhasesWindow::PhasesWindow(QWidget* mainWindow, std::function<void(bool)> pick,
                           std::function<void(const QString&)> status, std::function<bool()> threePhase)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mainWindow_(mainWindow),
      pick_(std::move(pick))
{
    setObjectName(QStringLiteral("Phases"));
    a11y::exposeWindow(this);
    setWindowTitle(QStringLiteral("Ohmfall"));
    setAccessibleName(QStringLiteral("System pictures"));
    // close() therefore also frees the window, and no pointer to it may be kept after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(5424), px(3552));
    setWindowColours(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, teal);
    setPalette(palette);
    setFont(uiFont(7.8));

    auto panel = [this](const char* name, QRect rect) {
        Panel3D* p = place<Panel3D>(this, name, rect);
        fillWith(p, windowGrey);
        return p;
    };
    Panel3ph = panel("Panel3ph", twipRect(60, 60, 5292, 1692));
    Panel1ph = panel("Panel1ph", twipRect(60, 1800, 5292, 1692));
    Picture1 = place<SystemPicture>(Panel3ph, "Picture1", twipRect(120, 120, 1920, 1440), true);
    Picture2 = place<SystemPicture>(Panel1ph, "Picture2", twipRect(120, 120, 1920, 1440), false);
    Label2 = textLabel(Panel3ph, "Label2", QStringLiteral("3 - Phase system"), twipRect(2100, 180, 2952, 252));
    Label1 = textLabel(Panel3ph, "Label1",
                       QStringLiteral("The voltage drop calculated will represent a drop along the phase (hot) "
                                      "wires of a balanced three, or four wire system."),
                       twipRect(2100, 420, 2952, 1032));
    Label3 = textLabel(Panel1ph, "Label3", QStringLiteral("1 - Phase system"), twipRect(2100, 180, 2892, 252));
    Label4 = textLabel(Panel1ph, "Label4",
                       QStringLiteral("The voltage drop calculated will represent a drop between the phase to "
                                      "phase or phase to neutral wire of a two wire system."),
                       twipRect(2100, 420, 2952, 1032));

    const QString hint = QStringLiteral(" Click the picture or the system selected");
    for (QWidget* w : std::initializer_list<QWidget*>{Panel3ph, Picture1, Label1, Label2, Panel1ph, Picture2, Label3, Label4}) {
        // Pictures and labels cover much of their panel, so each gets its own handlers; the parent
        // tells which side a widget belongs to.
        const bool threePhase = w == Panel3ph || w->parentWidget() == Panel3ph;
        events::onClick(w, [this, threePhase] { choose(threePhase); });
        events::onPointerOver(w, [status, hint] { status(hint); });
    }
    for (QWidget* side : {Panel3ph, Panel1ph})
        side->setFocusPolicy(Qt::StrongFocus);  // marked by Panel3D while focused
    // Each side reads as its option: "3 - Phase system", explained.
    const std::pair<QWidget*, std::pair<QLabel*, QLabel*>> sides[] = {{Panel3ph, {Label2, Label1}},
                                                                      {Panel1ph, {Label3, Label4}}};
    for (const auto& [side, texts] : sides) {
        const bool isThreePhase = side == Panel3ph;
        side->setAccessibleName(texts.first->text());
        side->setAccessibleDescription(texts.second->text());
        // With no threePhase function given, neither side reads as selected; the test comes first
        // because calling an empty std::function throws.
        a11y::exposeOption(
            side, [threePhase, isThreePhase] { return threePhase && threePhase() == isThreePhase; },
            [this, isThreePhase] { choose(isThreePhase); });
    }
    setTabOrder(Panel3ph, Panel1ph);
    // The window can stand without a main window; with one, eventFilter watches it.
    if (mainWindow)
        mainWindow->installEventFilter(this);
    centreOverMainWindow(this, mainWindow);
}

void PhasesWindow::choose(bool threePhase)
{
    // Closing first is allowed: WA_DeleteOnClose defers the deletion to the event loop, so pick_
    // still exists on the next line.
    close();
    pick_(threePhase);
}

void PhasesWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys of the number pad carry KeypadModifier, so its Enter still counts as a plain key. With
    // Shift, Ctrl or Alt held, the key goes to the base class.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape: close(); break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    // With two sides, every arrow means the other one; if neither has the focus, it goes to
    // Panel3ph.
    case Qt::Key_Right: (Panel3ph->hasFocus() ? Panel1ph : Panel3ph)->setFocus(Qt::TabFocusReason); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a focused side there is nothing to pick, and the window stays open.
        if (Panel3ph->hasFocus() || Panel1ph->hasFocus())
            choose(Panel3ph->hasFocus());
        break;
    default: QWidget::keyPressEvent(event);
    }
}

// Only looks on: it returns false in every case, so the main window still gets its events.
bool PhasesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Closes with the main window (a minimised main window hides it by itself).
    if (watched == mainWindow_ && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    return false;
}

}  // namespace ohmfall
