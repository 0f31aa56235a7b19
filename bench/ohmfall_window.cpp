// One tick of the ohmfall window, offscreen: cost and repaints.
#include "ohmfall/ui/elcal.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/ui/textbox.h"
#include "bench/windowbench.h"

#include <QApplication>
#include <QTimer>

using ohmfall::Elcal;

int main(int argc, char* argv[])
{
    // The platform is read when QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;  // records boxes, never shows one
    // Declared ahead of the window, so both it and the dialogs are destroyed after the window that
    // was given them.
    windowbench::NoNotepad notepad;
    Elcal window(dialogs, notepad);
    if (!windowbench::showSettled(&window)) {
        std::fprintf(stderr, "ohmfall window not exposed\n");
        return 1;
    }
    constexpr int idleMs = 1000;
    QString names;
    // Taken while the window's own timers still run; once they are stopped below, only the
    // explicit calls tick.
    const int paints = windowbench::paintsWhileRunning(&window, idleMs, &names);

    window.Timer1->stop();
    window.Timer2->stop();
    windowbench::printHeader();
    windowbench::printTick("ohmfall recalcPowerFromCurrent",
                           windowbench::measureTick(&window, [&] { window.recalcPowerFromCurrent(); }));
    windowbench::printTick("ohmfall recalcCurrentFromPower",
                           windowbench::measureTick(&window, [&] { window.recalcCurrentFromPower(); }));
    // A changed length must cause paints here, which gives a zero in the idle column its meaning.
    const int changed = windowbench::paintsAfterChange(
        &window, [&] { window.L->setProgramText(QStringLiteral("250")); }, [&] { window.recalcPowerFromCurrent(); });
    windowbench::printRunning("ohmfall", idleMs, paints, names, int(dialogs.shown.size()), changed);
    return 0;
}
