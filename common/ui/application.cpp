#include "common/ui/application.h"

#include "common/ui/boxicons.h"
#include "common/ui/widgets3d.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Fusion with option and check indicators small enough for the 13-pixel
// rows of the calculators' option groups, and message box icons of its own.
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
        case PM_MessageBoxIconSize: return 32;  // the bitmaps' own size, not Fusion's 48
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    // The menu bar's overflow button never shows in the fixed-size windows;
    // its icon alone would load the image format plugins at start. The
    // message boxes' icons are drawn at the boxes' pixel ratio where
    // Fusion's 32-pixel bitmaps would be scaled.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        const auto drawn = [&](msg::Icon kind) {
            return boxIcon(kind, QProxyStyle::standardIcon(icon, option, widget));
        };
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton: return {};
        case SP_MessageBoxWarning: return drawn(msg::Icon::Exclamation);
        case SP_MessageBoxInformation: return drawn(msg::Icon::Information);
        case SP_MessageBoxCritical: return drawn(msg::Icon::Stop);
        default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }
};

}  // namespace

void setUpApplication(QApplication& app, const QString& name)
{
    app.setApplicationName(name);
    app.setStyle(new CalculatorStyle);
    app.setFont(ui3d::uiFont(7.8));
}
