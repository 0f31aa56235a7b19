// elcal-schedule's window, offscreen: a list of N feeders (bench/feeder_list.awk)
// opened until the table is painted, then edits of a current, each timed
// from the edit to the repainted row; the peak memory with the list open.
//
//   bench_schedule LIST.csv
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/testsupport/scripteddialogs.h"
#include "common/ui/application.h"
#include "schedule/ui/plots.h"
#include "schedule/ui/schedulepage.h"
#include "schedule/ui/schedulewindow.h"

namespace {

// Paints of a widget, counted by an event filter.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(object, event);
    }
};

long peakKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_schedule LIST.csv\n");
        return 2;
    }
    QApplication app(argc, argv);
    setUpApplication(app, QStringLiteral("elcal-schedule"));
    ScriptedDialogs dialogs;
    sched::ScheduleWindow window(dialogs);
    window.show();
    QApplication::processEvents();
    QTableView* table = window.page(sched::Kind::Feeders)->table();
    PaintCounter counter;
    table->viewport()->installEventFilter(&counter);

    QElapsedTimer clock;
    clock.start();
    if (!window.openFile(QString::fromLocal8Bit(argv[1])))
        return 1;
    const qint64 readMs = clock.elapsed();
    const int before = counter.paints;
    while (counter.paints == before)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 shownMs = clock.elapsed();
    sched::ScheduleModel& model = window.page(sched::Kind::Feeders)->model();
    std::printf("%-44s %8d rows\n", "list", model.rowCount());
    std::printf("%-44s %8lld ms\n", "read and computed (elcal's reader)", readMs);
    std::printf("%-44s %8lld ms\n", "opened until the table is painted", shownMs);

    // The first picture: the drop chart made and drawn (Qt Charts).
    QElapsedTimer chart;
    chart.start();
    table->setCurrentIndex(table->model()->index(1, 0));
    window.page(sched::Kind::Feeders)->plot()->repaint();
    QApplication::processEvents();
    std::printf("%-44s %8.2f ms\n", "the first drop chart made and drawn", double(chart.nsecsElapsed()) / 1e6);

    // Edits of a visible row's current: the edit, its recompute and the repaint.
    const int column = model.inputColumn("current");
    std::vector<double> micros;
    for (int i = 0; i < 101; ++i) {
        const int row = i % 20;
        const QString text = QString::number(10 + i % 40);
        const int painted = counter.paints;
        QElapsedTimer edit;
        edit.start();
        model.setData(model.index(row, column), text, Qt::EditRole);
        table->viewport()->repaint();
        QApplication::processEvents();
        micros.push_back(double(edit.nsecsElapsed()) / 1000);
        if (counter.paints == painted)
            std::fprintf(stderr, "edit %d not repainted\n", i);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%-44s %8.2f ms (median), %.2f ms (slowest)\n", "an edit recomputed and repainted",
                micros[micros.size() / 2] / 1000, micros.back() / 1000);
    std::printf("%-44s %8ld KiB\n", "peak memory with the list open", peakKiB());
    return 0;
}
