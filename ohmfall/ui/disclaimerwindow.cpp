#include "ohmfall/ui/disclaimerwindow.h"

#include "common/ui/dialogplacement.h"
#include "common/ui/widgets3d.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace ohmfall {

using namespace ui3d;

DisclaimerWindow::DisclaimerWindow(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Discl"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ohmfall"));
    setFixedSize(px(8520), px(6420));
    setWindowColours(this);
    Command3 = place<QPushButton>(this, "Command3", twipRect(3492, 6000, 1032, 312), QStringLiteral(" OK"));
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    centreOverMainWindow(this, mainWindow);  // and again on each activation
}

QStringList DisclaimerWindow::lines()
{
    return {
        QStringLiteral("     DISCLAIMER"),
        QString(),
        QStringLiteral("      This calculator is intended for use by electrical tradesmen who posses the knowledge to correctly interpret"),
        QStringLiteral("      data provided by the software. This software must be used in conjunction with the applicable electrical code"),
        QStringLiteral("      and regulations imposed by any other authority having jurisdiction."),
        QString(),
        QStringLiteral("      Voltage drop of a circuit depends upon several factors, the value of which can not be precisely determined."),
        QStringLiteral("      The aim of this software is to provide a fast and convenient way of estimating the voltage drop."),
        QStringLiteral("      The correction factors used by this program were compiled from various manufacturers data tables."),
        QStringLiteral("      For a particular cable with a specific insulation the calculated voltage drop  may differ slightly from "),
        QStringLiteral("      the actual voltage drop; therefore, for critical installations it is always a good idea to verify the "),
        QStringLiteral("      estimate with the cable manufacturer's data. This applies also to the conduit size information provided."),
        QString(),
        QStringLiteral("      Presence of any magnetic materials in proximity to the feeder may increase the value of the voltage drop."),
        QString(),
        QStringLiteral("      The voltage drop values of this program assume that the average circuit operating temperature is 75°Celsius."),
        QStringLiteral("      A correction factor based on the ratio of actual current to the allowable ampacity (in conduit, based on "),
        QStringLiteral("      Canadian Electrical Code tables) is applied as follows:"),
        QStringLiteral("             - more than 80% - correction factor 1.1  (same as for operating temp. of 90 deg C)"),
        QStringLiteral("             - 60% to 80%   - correction factor 1.0"),
        QStringLiteral("             - 60% or less  - correction factor 0.961"),
        QStringLiteral("             - 50% or less  - correction factor 0.943"),
        QStringLiteral("             - 40% or less  - correction factor 0.925"),
        QString(),
        QStringLiteral("      The Full Load Current (FLA) values of electrical motors provided here are approximate."),
        QStringLiteral("      Typical motor voltage systems are very limited. This software assume that the user poses such knowledge"),
        QStringLiteral("      "),
        QStringLiteral("      This software is sold as is and without any warranties as to performance or accuracy or any other warranties "),
        QStringLiteral("      whether expressed or implied. The user must assume the entire risk of using the program. "),
        QStringLiteral("      Any liability of the seller will be limited exclusively to product replacement or refund of the purchase price."),
    };
}

void DisclaimerWindow::paintEvent(QPaintEvent*)
{
    // The whole page is drawn anew each time, so it appears exactly once.
    QPainter p(this);
    p.fillRect(rect(), windowGrey);
    p.setPen(QPen(QColor(255, 0, 0), 4));
    p.drawLine(0, px(350), px(9132), px(350));
    const QStringList text = lines();
    QFont heading = uiFont(12);
    QFont body = uiFont(8);
    body.setBold(false);
    int y = 2;
    for (int i = 0; i < text.size(); ++i) {
        const QFont& font = i == 0 ? heading : body;
        p.setFont(font);
        p.setPen(i == 0 ? QColor(255, 0, 0) : QColor(Qt::black));
        const QFontMetrics metrics(font);
        p.drawText(QPoint(0, y + metrics.ascent()), text[i]);
        y += metrics.lineSpacing();
    }
}

void DisclaimerWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        centreOverMainWindow(this, mainWindow_);
    else if (isVisible())
        reject();  // closes when another window takes the activation
}

}  // namespace ohmfall
