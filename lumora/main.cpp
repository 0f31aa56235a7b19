#include "common/ui/application.h"
#include "common/ui/dialogs.h"
#include "common/ui/filehandover.h"
#include "lumora/ui/elcal.h"
#include "common/ui/notepaddriver.h"
#include "common/ui/singleinstance.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app, QStringLiteral("lumora"));
    // `lumora FILE`: a photometric file to open (Qt's own options are gone).
    const QStringList arguments = app.arguments();
    const QString file = arguments.size() > 1 ? arguments.at(1) : QString();
    QtDialogs dialogs;
    SingleInstance instance(QStringLiteral("lumora"));
    if (!instance.acquired()) {
        QString error;
        if (!file.isEmpty() && FileHandover::handOver(QStringLiteral("lumora"), instance.directory(), file, &error))
            return 0;
        dialogs.message(nullptr, QStringLiteral("lumora Already running "), QStringLiteral("lumora"),
                        BoxIcon::Exclamation);
        return 0;
    }
    LocalNotepad notepad;  // the editor shipped beside this program
    lumora::Elcal window(dialogs, notepad);
    // Later copies hand their file to this window; without the channel
    // they are refused as running copies always are.
    FileHandover handover(QStringLiteral("lumora"), instance.directory());
    QString error;
    if (handover.listen(&error))
        QObject::connect(&handover, &FileHandover::fileHandedOver, &window, [&window](const QString& path) {
            window.openPhotometryFile(path);
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
            window.raise();
            window.activateWindow();
        });
    if (!file.isEmpty())
        window.openPhotometryFile(file);
    window.show();
    return app.exec();
}
