/*
 * Keeps a page as a list of lines and paints that list whenever Qt asks for it. Activation places
 * the window and rebuilds the list through printPage(), which calls the subclass's printText();
 * that in turn adds lines with print(). Losing the activation closes the window.
 */
#include "common/ui/printwindow.h"

#include "common/ui/accessibility.h"
#include "common/ui/widgets3d.h"
#include "common/window/dialogplacement.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

QFont printFont(double points)
{
    QFont font = ui3d::uiFont(points);
    font.setBold(false);
    return font;
}

PrintWindow::PrintWindow(QWidget* parent, const char* name, int widthTwips, int heightTwips, QRect okTwips,
                         const QString& okCaption)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setModal(false);
    setFixedSize(ui3d::px(widthTwips), ui3d::px(heightTwips));
    ui3d::setWindowColours(this);
    // The window's own font (also the button's): the captions' font, bold.
    QFont own = ui3d::uiFont(7.8);
    own.setBold(true);
    setFont(own);

    const QRect ok = ui3d::twipRect(okTwips.x(), okTwips.y(), okTwips.width(), okTwips.height());
    Command3 = ui3d::place<QPushButton>(this, "Command3", ok, okCaption);
    a11y::name(Command3, okCaption);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void PrintWindow::setPrintLayout(int top, bool lineSpacing)
{
    top_ = top;
    lineSpacing_ = lineSpacing;
}

void PrintWindow::cls()
{
    printed_.clear();
    update();
}

void PrintWindow::print(const QString& text, const QFont& font, const QColor& colour)
{
    // Nothing is drawn here: the line is stored and a repaint requested, so the text survives
    // being covered.
    printed_.append({text, font, colour});
    update();
}

void PrintWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        place();
        printPage();
    } else if (windowHandle() && windowHandle()->isVisible()) {  // not while hiding anyway
        close();
    }
}

void PrintWindow::printPage()
{
    // Without clearing first, each activation would add the whole text once more below the last.
    cls();
    printText();
    QStringList lines;
    for (const PrintedLine& line : printed_)
        lines << line.text;
    a11y::describePage(this, lines);
}

// A reader told of the window before it is active finds its text already.
void PrintWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // If the activation came first, the page is already there and is not built again.
    if (printed_.isEmpty())
        printPage();
}

void PrintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int y = top_;
    for (const PrintedLine& line : printed_) {
        const QFontMetrics metrics(line.font);
        painter.setFont(line.font);
        painter.setPen(line.colour);
        // drawText() takes the baseline, while y is the line's top. With top 10, ascent 12 and
        // height 15, the first baseline is at 22 and the next line's top at 25.
        painter.drawText(0, y + metrics.ascent(), line.text);
        y += lineSpacing_ ? metrics.lineSpacing() : metrics.height();
    }
}

void PrintWindow::place() { placeOnScreen(this, 2); }
