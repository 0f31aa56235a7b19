#include "application.h"

#include "widgets3d.h"

#include <QApplication>
#include <QStyleFactory>

void setUpApplication(QApplication& app, const QString& name)
{
    app.setApplicationName(name);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(ui3d::uiFont(7.8));
}
