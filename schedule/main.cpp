/*
 * Starts the schedule program either as a one-shot PDF export whose result is the exit code, or as
 * a window that may open one list; wrong arguments exit with 2.
 */
#include "common/ui/application.h"
#include "common/ui/dialogs.h"
#include "schedule/ui/schedulepdf.h"
#include "schedule/ui/schedulewindow.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // elcal-schedule --export-pdf OUT.pdf IN.csv: the pages without a window.
    const bool exporting = argc >= 2 && std::strcmp(argv[1], "--export-pdf") == 0;
    // Qt picks its platform while QApplication is constructed, so this must come first; a platform
    // already set in the environment wins.
    if (exporting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpApplication(app, QStringLiteral("elcal-schedule"));
    // QApplication has by now removed Qt's own options, such as -style, so they don't count below.
    const QStringList args = app.arguments().mid(1);
    if (exporting) {
        if (args.size() != 3) {
            std::fprintf(stderr, "usage: elcal-schedule --export-pdf OUT.pdf IN.csv\n");
            return 2;
        }
        return sched::exportPdfFile(args[2], args[1]);
    }
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(u'-'))) {
        std::fprintf(stderr, "usage: elcal-schedule [FILE.csv]\n       elcal-schedule --export-pdf OUT.pdf IN.csv\n");
        return 2;
    }
    QtDialogs dialogs;
    sched::ScheduleWindow window(dialogs);
    window.show();
    if (args.size() == 1)
        window.openFile(args[0]);
    return app.exec();
}
