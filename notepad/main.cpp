#include "notepadserver.h"
#include "notepadwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("elcal-notepad"));
    NotepadWindow window;
    window.show();
    NotepadServer server(window);
    QString error;
    if (!server.listen(&error))
        qWarning("elcal-notepad: the calculators cannot reach this editor: %s", qPrintable(error));
    return app.exec();
}
