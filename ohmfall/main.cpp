#include "application.h"
#include "dialogs.h"
#include "elcal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app, QStringLiteral("ohmfall"));
    QtDialogs dialogs;
    Elcal window(dialogs);
    window.show();
    return app.exec();
}
