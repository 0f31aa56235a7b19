#include "common/ui/application.h"

#include "common/ui/widgets3d.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Fusion with option and check indicators small enough for the 13-pixel
// rows of the calculators' option groups.
class CalculatorStyle : public QProxyStyle {
public:
    CalculatorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return 12;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    // The menu bar's overflow button never shows in the fixed-size windows;
    // its icon alone would load the image format plugins at start.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

void setUpApplication(QApplication& app, const QString& name)
{
    app.setApplicationName(name);
    app.setStyle(new CalculatorStyle);
    app.setFont(ui3d::uiFont(7.8));
}
