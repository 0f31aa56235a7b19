#include "notepad/notepadserver.h"
#include "notepad/notepadwindow.h"
#include "notepad/recoverystore.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("elcal-notepad"));
    NotepadWindow window;
    window.show();
    // Listening first: the calculator that started this editor is served
    // while the recovery question is open.
    NotepadServer server(window);
    QString error;
    if (!server.listen(&error))
        qWarning("elcal-notepad: the calculators cannot reach this editor: %s", qPrintable(error));
    if (std::unique_ptr<RecoveryStore> store = RecoveryStore::create(&error))
        window.keepRecoveryCopies(std::move(store));
    else
        qWarning("elcal-notepad: unsaved text is not kept safe: %s", qPrintable(error));
    window.offerRecovery();
    return app.exec();
}
