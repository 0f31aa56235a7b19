// One tick of each direction of the lumora window, offscreen: cost and
// repaints; and the cost of making the menu entries, which wait for their
// menu to open first.
#include "lumora/ui/elcal.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/ui/textbox.h"
#include "bench/windowbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

using lumora::Elcal;

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;  // records boxes, never shows one
    windowbench::NoNotepad notepad;
    Elcal window(dialogs, notepad);
    if (!windowbench::showSettled(&window)) {
        std::fprintf(stderr, "lumora window not exposed\n");
        return 1;
    }
    constexpr int idleMs = 1000;
    QString names;
    const int paints = windowbench::paintsWhileRunning(&window, idleMs, &names);

    window.Timer1->stop();
    window.Timer2->stop();
    windowbench::printHeader();
    windowbench::printTick("lumora recalcFixturesFromLevel",
                           windowbench::measureTick(&window, [&] { window.recalcFixturesFromLevel(); }));
    windowbench::printTick("lumora recalcLevelFromFixtures",
                           windowbench::measureTick(&window, [&] { window.recalcLevelFromFixtures(); }));
    const int changed = windowbench::paintsAfterChange(
        &window, [&] { window.box(lumora::Box::LLV)->setProgramText(QStringLiteral("70")); },
        [&] { window.recalcFixturesFromLevel(); });
    windowbench::printRunning("lumora", idleMs, paints, names, int(dialogs.shown.size()), changed);

    // Every menu opened once, submenus as they appear: all entries made.
    const qsizetype before = window.findChildren<QAction*>().size();
    QElapsedTimer clock;
    clock.start();
    QList<QMenu*> menus = window.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < menus.size(); ++i) {
        emit menus[i]->aboutToShow();
        for (QAction* entry : menus[i]->actions())
            if (entry->menu())
                menus << entry->menu();
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    std::printf("lumora: %lld menu entries made on first open of their menus, %.2f ms in all (%lld at start)\n",
                static_cast<long long>(window.findChildren<QAction*>().size() - before), ms,
                static_cast<long long>(before));
    return 0;
}
