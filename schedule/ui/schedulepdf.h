// The schedule on paper (a PDF file or a printer): landscape pages with the
// title block, the codes the rows use and the program's edition at the top,
// the header repeated on every page, the status cells in their colours and
// "n of m" at the foot. The columns are name, the inputs any row gives and
// the results elcal's table shows.
#pragma once

#include <QString>

class QPagedPaintDevice;

namespace sched {

class ScheduleModel;
struct TitleBlock;

// Lays the pages out for the device and paints them; false when the device
// cannot be painted on.
bool paintSchedule(QPagedPaintDevice& device, const ScheduleModel& model, const TitleBlock& title,
                   const QString& fileName);
bool exportPdf(const QString& outFile, const ScheduleModel& model, const TitleBlock& title, const QString& fileName);
// elcal-schedule --export-pdf: reads the list and its title block, writes
// the PDF; messages on standard error; the exit status (0, or 2).
int exportPdfFile(const QString& listFile, const QString& outFile);

}  // namespace sched
