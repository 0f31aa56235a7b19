#include "helpwindows.h"

#include "helptexts.h"
#include "qtext.h"
#include "widgets3d.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using ui3d::px;

namespace {


// "MS Sans Serif" at that size, regular weight.
QFont textFont(double points)
{
    QFont font = ui3d::uiFont(points);
    font.setBold(false);
    return font;
}

template <typename W>
void showWindow(QWidget* mainWindow, const char* name)
{
    auto* window = mainWindow->findChild<W*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new W(mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

PrintWindow::PrintWindow(QWidget* parent, const char* name, int widthTwips, int heightTwips, QRect okTwips)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setModal(false);
    setFixedSize(px(widthTwips), px(heightTwips));
    ui3d::setWindowColours(this);
    // The window's own font (also the button's): the captions' font, bold.
    QFont own = ui3d::uiFont(7.8);
    own.setBold(true);
    setFont(own);

    const QRect ok = ui3d::twipRect(okTwips.x(), okTwips.y(), okTwips.width(), okTwips.height());
    Command3 = ui3d::place<QPushButton>(this, "Command3", ok, qs(lumora::kHelpOkCaption));
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void PrintWindow::cls()
{
    printed_.clear();
    update();
}

void PrintWindow::print(const QString& text, const QFont& font, const QColor& colour)
{
    printed_.append({text, font, colour});
    update();
}

void PrintWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        centreOnScreen();
        cls();
        printText();
    } else if (windowHandle() && windowHandle()->isVisible()) {  // not while hiding anyway
        close();
    }
}

void PrintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int y = 0;
    for (const PrintedLine& line : printed_) {
        const QFontMetrics metrics(line.font);
        painter.setFont(line.font);
        painter.setPen(line.colour);
        painter.drawText(0, y + metrics.ascent(), line.text);
        y += metrics.height();
    }
}

void PrintWindow::centreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

HowToWindow::HowToWindow(QWidget* parent)
    : PrintWindow(parent, "Howto", 6372, 4896, QRect(5100, 4560, 1095, 315))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(qs(lumora::kHowToCaption));
}

void HowToWindow::printText()
{
    const QFont font = textFont(10);
    print(QString(), font);
    for (std::string_view line : lumora::howToLines())
        print(qs(line), font);
}

void HowToWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        close();
}

ReadMeWindow::ReadMeWindow(QWidget* parent)
    : PrintWindow(parent, "Discl", 5676, 4992, QRect(2748, 4632, 1095, 315))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);  // no caption: no title bar
    Line1 = ui3d::place<QWidget>(this, "Line1", QRect(0, px(612), px(5604) + 1, 1));
    Line1->setAutoFillBackground(true);
    QPalette red = Line1->palette();
    red.setColor(QPalette::Window, ui3d::bgr(0x0000FF));
    Line1->setPalette(red);
}

void ReadMeWindow::printText()
{
    print(QString(), font());
    QFont title = font();
    title.setPointSizeF(12);
    print(qs(lumora::kReadMeTitle), title, ui3d::bgr(0x0000FF));
    const QFont body = textFont(10);
    print(QString(), body);
    for (std::string_view line : lumora::readMeLines())
        print(qs(line), body);
}

void showHowTo(QWidget* mainWindow) { showWindow<HowToWindow>(mainWindow, "Howto"); }

void showReadMe(QWidget* mainWindow) { showWindow<ReadMeWindow>(mainWindow, "Discl"); }
