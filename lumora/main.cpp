#include "application.h"
#include "dialogs.h"
#include "elcal.h"
#include "notepaddriver.h"
#include "singleinstance.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app, QStringLiteral("lumora"));
    QtDialogs dialogs;
    SingleInstance instance(QStringLiteral("lumora"));
    if (!instance.acquired()) {
        dialogs.message(nullptr, QStringLiteral("lumora Already running "), QStringLiteral("lumora"),
                        BoxIcon::Exclamation);
        return 0;
    }
    LocalNotepad notepad;  // the editor shipped beside this program
    Elcal window(dialogs, notepad);
    window.show();
    return app.exec();
}
