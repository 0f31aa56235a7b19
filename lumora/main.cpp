/*
 * Starts Qt, makes a second copy say so and leave, and otherwise shows the window and runs the
 * event loop.
 */
#include "common/ui/application.h"
#include "common/ui/dialogs.h"
#include "lumora/ui/elcal.h"
#include "common/ui/notepaddriver.h"
#include "common/ui/singleinstance.h"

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
    // Locals are destroyed in reverse order, so the window goes before the notepad and dialogs
    // handed to it.
    LocalNotepad notepad;  // the editor shipped beside this program
    lumora::Elcal window(dialogs, notepad);
    window.show();
    return app.exec();
}
