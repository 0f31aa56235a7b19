#include "application.h"
#include "dialogs.h"
#include "elcal.h"
#include "notepaddriver.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app, QStringLiteral("ohmfall"));
    QtDialogs dialogs;
    LocalNotepad notepad;  // the editor shipped beside this program
    Elcal window(dialogs, notepad);
    window.show();
    return app.exec();
}
