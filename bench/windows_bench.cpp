// One tick of each direction of both windows, offscreen: cost and repaints;
// and the cost of making lumora's menu entries, which wait for the window's
// first frame (or the first menu opened).
#include "bench/windowbench.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/ui/textbox.h"
#include "lumora/ui/elcal.h"
#include "ohmfall/ui/elcal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

struct Tick {
    const char* name;
    std::function<void()> run;
};

// The window built as the program builds it, left alone for a second with
// its own timers, then its ticks called with the timers stopped.
template <typename Window>
bool benchWindow(const char* program, const std::function<std::vector<Tick>(Window&)>& ticks,
                 const std::function<void(Window&)>& change)
{
    ScriptedDialogs dialogs;  // records boxes, never shows one
    windowbench::NoNotepad notepad;
    Window window(dialogs, notepad);
    if (!windowbench::showSettled(&window)) {
        std::fprintf(stderr, "%s window not exposed\n", program);
        return false;
    }
    constexpr int idleMs = 1000;
    QString names;
    const int paints = windowbench::paintsWhileRunning(&window, idleMs, &names);
    window.template findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    window.template findChild<QTimer*>(QStringLiteral("Timer2"))->stop();
    const std::vector<Tick> all = ticks(window);
    for (const Tick& t : all)
        windowbench::printTick(t.name, windowbench::measureTick(&window, t.run));
    const int changed = windowbench::paintsAfterChange(&window, [&] { change(window); }, all.front().run);
    windowbench::printRunning(program, idleMs, paints, names, int(dialogs.shown.size()), changed);
    return true;
}

// Every menu of lumora opened once, submenus as they appear, in a window
// never shown: the first opened makes all entries.
void benchLumoraMenus()
{
    ScriptedDialogs dialogs;
    windowbench::NoNotepad notepad;
    lumora::Elcal window(dialogs, notepad);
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
    std::printf("lumora: %lld menu entries made after the first frame, %.2f ms in all (%lld at start)\n",
                static_cast<long long>(window.findChildren<QAction*>().size() - before), ms,
                static_cast<long long>(before));
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    windowbench::printHeader();
    const bool ohmfall = benchWindow<ohmfall::Elcal>(
        "ohmfall",
        [](ohmfall::Elcal& w) {
            return std::vector<Tick>{{"ohmfall recalcPowerFromCurrent", [&w] { w.recalcPowerFromCurrent(); }},
                                     {"ohmfall recalcCurrentFromPower", [&w] { w.recalcCurrentFromPower(); }}};
        },
        [](ohmfall::Elcal& w) { w.findChild<TextBox*>(QStringLiteral("L"))->setProgramText(QStringLiteral("250")); });
    const bool lumora = benchWindow<lumora::Elcal>(
        "lumora",
        [](lumora::Elcal& w) {
            return std::vector<Tick>{{"lumora recalcFixturesFromLevel", [&w] { w.recalcFixturesFromLevel(); }},
                                     {"lumora recalcLevelFromFixtures", [&w] { w.recalcLevelFromFixtures(); }}};
        },
        [](lumora::Elcal& w) { w.box(lumora::Box::LLV)->setProgramText(QStringLiteral("70")); });
    benchLumoraMenus();
    return ohmfall && lumora ? 0 : 1;
}
