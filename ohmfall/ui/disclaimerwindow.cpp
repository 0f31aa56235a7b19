/*
 * Prints the disclaimer title large and red, with the lines of disclaimerLines() below it in
 * smaller type. The static lines() hands out the same text without a window, so it and printText()
 * must keep reading the same sources in the same order. Painting lays the background and the line
 * first and leaves the rest to PrintWindow.
 */
#include "ohmfall/ui/disclaimerwindow.h"

#include "common/window/dialogplacement.h"
#include "common/ui/qtext.h"
#include "common/ui/widgets3d.h"
#include "ohmfall/core/helptexts.h"

#include <QPainter>

namespace ohmfall {

using namespace ui3d;

DisclaimerWindow::DisclaimerWindow(QWidget* mainWindow, QWidget* parent)
    : PrintWindow(parent ? parent : mainWindow, "Discl", 8520, 6420, QRect(3492, 6000, 1032, 312),
                  qs(kDisclaimerOkCaption)),
      mainWindow_(mainWindow)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(qs(kDisclaimerCaption));
    setFont(uiFont(7.8));
    setPrintLayout(2, true);
    place();  // and again on each activation
}

QStringList DisclaimerWindow::lines()
{
    QStringList all{qs(kDisclaimerTitle)};
    for (std::string_view line : disclaimerLines())
        all << qs(line);
    return all;
}

void DisclaimerWindow::printText()
{
    print(qs(kDisclaimerTitle), uiFont(12), QColor(255, 0, 0));
    const QFont body = printFont(8);
    for (std::string_view line : disclaimerLines())
        print(qs(line), body);
}

void DisclaimerWindow::place() { centreOverMainWindow(this, mainWindow_); }

void DisclaimerWindow::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class paints, as a widget can have
        // only one active painter.
        QPainter p(this);
        p.fillRect(rect(), windowGrey);
        p.setPen(QPen(QColor(255, 0, 0), 4));
        p.drawLine(0, px(350), px(9132), px(350));
    }
    PrintWindow::paintEvent(event);
}

}  // namespace ohmfall
