/*
 * Sets up the Qt application, shows the calculator window and runs the event loop.
 */
#include "common/ui/application.h"
#include "common/ui/dialogs.h"
#include "ohmfall/ui/elcal.h"
#include "common/ui/notepaddriver.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app, QStringLiteral("ohmfall"));
    // Declared before the window, so they are destroyed after it.
    QtDialogs dialogs;
    LocalNotepad notepad;  // the editor shipped beside this program
    ohmfall::Elcal window(dialogs, notepad);
    window.show();
    return app.exec();
}
