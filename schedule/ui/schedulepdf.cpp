/*
 * Lays a schedule out in device pixels and paints it page by page, for a PDF writer or a printer
 * alike. paintSchedule first picks the columns and finds a font size at which they fit, then
 * derives the row height and page count, and last draws the title block, column captions, rows and
 * foot of each page. exportPdf wraps it with a PDF writer, and exportPdfFile adds reading the
 * list, so a list can be exported without a window.
 */
#include "schedule/ui/schedulepdf.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "common/ui/widgets3d.h"
#include "schedule/ui/schedulemodel.h"
#include "schedule/ui/schedulepage.h"

#ifndef ELCAL_VERSION
// Used when the build defines no version. It has to be a string literal, since QStringLiteral
// takes it below.
#define ELCAL_VERSION "2.0"
#endif

namespace sched {
namespace {

// The printed columns: name, the inputs some row gives, then elcal's table.
QList<int> printedColumns(const ScheduleModel& model)
{
    // The name column is printed even when no row has a name, so the loop over the inputs starts
    // at 1.
    QList<int> columns{0};
    const Document& doc = model.document();
    for (int c = 1; c < model.inputCount(); ++c)
        if (std::any_of(doc.rows.begin(), doc.rows.end(),
                        [&](const Row& r) { return !r.inputs[std::size_t(c)].empty(); }))
            columns << c;
    for (const std::string& name : model.backend().tableColumns())
        if (const int c = model.resultColumn(name); c >= 0)
            columns << c;
    return columns;
}

QString cellText(const ScheduleModel& model, int row, int column)
{
    // simplified() turns line breaks and runs of spaces into single spaces, so a cell stays on one
    // line. Measuring and drawing both come through here and see the same text.
    return model.data(model.index(row, column), Qt::DisplayRole).toString().simplified();
}

}  // namespace

bool paintSchedule(QPagedPaintDevice& device, const ScheduleModel& model, const TitleBlock& title,
                   const QString& fileName)
{
    // Set before the painter begins, so that the width and height read below are those of the
    // landscape page inside its margins.
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device))
        return false;
    // Laid out in the device's pixels; pt converts points to them.
    const qreal pt = device.logicalDpiY() / 72.0;
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));

    const QList<int> columns = printedColumns(model);
    const int rows = model.rowCount();
    const int status = model.resultColumn("status");
    QFont font = ui3d::uiFont(7);
    QFont bold = font;
    bold.setBold(true);
    // Widths from the texts; the font shrinks until the columns fit.
    QList<qreal> widths;
    const qreal gap = 6 * pt;
    // Eight sizes are tried, from 7 down to 3.5 points, and the first that fits stays in font and
    // bold for the drawing. If none fits, 3.5 stays and the widths are scaled below.
    for (qreal size = 7; size >= 3.5; size -= 0.5) {
        font.setPointSizeF(size);
        bold.setPointSizeF(size);
        const QFontMetricsF fm(font, &device), fb(bold, &device);
        widths.clear();
        qreal total = 0;
        for (const int c : columns) {
            qreal w = fb.horizontalAdvance(model.columnName(c));
            for (int r = 0; r < rows; ++r)
                w = std::max(w, fm.horizontalAdvance(cellText(model, r, c)));
            // One long text may claim at most a quarter of the page; what exceeds it is elided
            // when drawn. The gap is added after the limit and split between both sides of the
            // text.
            w = std::min(w, page.width() / 4) + gap;
            widths << w;
            total += w;
        }
        if (total <= page.width())
            break;
    }
    const qreal total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // Widths of 1200 in all on a page of 1000 are each multiplied by 1000/1200, so the table ends
    // at the right edge.
    if (total > page.width())
        for (qreal& w : widths)
            w *= page.width() / total;
    // At 300 dots per inch pt is about 4.17, so a 7 point font gives rows of 7 * 1.7 * 4.17, about
    // 50 pixels.
    const qreal rowHeight = font.pointSizeF() * 1.7 * pt;
    const qreal headTop = 40 * pt, tableTop = headTop + rowHeight, footHeight = 16 * pt;
    // At least one row a page, however low the page is; a zero would be divided by on the next
    // line.
    const int perPage = std::max(1, int((page.height() - tableTop - footHeight) / rowHeight));
    // Rounded up: 45 rows at 20 a page give (45 + 19) / 20 = 3 pages. An empty list still prints
    // one page, with the title block and captions.
    const int pages = std::max(1, (rows + perPage - 1) / perPage);

    const QString kind = model.backend().kind() == Kind::Feeders ? QStringLiteral("Feeder schedule")
                                                                  : QStringLiteral("Room schedule");
    const QString codes = QString::fromStdString(model.backend().codesUsed(model.document()));
    QFont titleFont = ui3d::uiFont(9);
    titleFont.setBold(true);
    QFont small = ui3d::uiFont(7);
    for (int n = 0; n < pages; ++n) {
        // Beginning the painter has already opened the first page, so a new one is asked for only
        // from the second on.
        if (n > 0)
            device.newPage();
        // The title block.
        p.setPen(Qt::black);
        p.setFont(titleFont);
        p.drawText(QRectF(0, 0, page.width() * 0.6, 14 * pt), Qt::AlignLeft | Qt::AlignVCenter,
                   title.project.isEmpty() ? kind : title.project + QStringLiteral(": ") + kind);
        p.setFont(small);
        p.drawText(QRectF(0, 15 * pt, page.width() * 0.6, 11 * pt), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Designer: %1    Date: %2").arg(title.designer, title.date));
        p.drawText(QRectF(page.width() * 0.4, 0, page.width() * 0.6, 14 * pt), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Code: %1").arg(codes));
        p.drawText(QRectF(page.width() * 0.4, 15 * pt, page.width() * 0.6, 11 * pt), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("elcal-schedule %1").arg(QStringLiteral(ELCAL_VERSION)));
        p.setPen(QPen(Qt::black, 0.75 * pt));
        p.drawLine(QPointF(0, 30 * pt), QPointF(page.width(), 30 * pt));
        // The header, on every page.
        qreal x = 0;
        p.setFont(bold);
        for (int i = 0; i < columns.size(); ++i) {
            p.fillRect(QRectF(x, headTop, widths[i], rowHeight), QColor(0xe4, 0xe4, 0xe4));
            p.drawText(QRectF(x + gap / 2, headTop, widths[i] - gap, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       model.columnName(columns[i]));
            x += widths[i];
        }
        p.setFont(font);
        // With 45 rows and 20 a page, the third page (n = 2) takes rows 40 to 44.
        const int first = n * perPage, last = std::min(rows, first + perPage);
        for (int r = first; r < last; ++r) {
            const qreal y = tableTop + (r - first) * rowHeight;
            const Standing standing = model.backend().standing(model.row(r));
            x = 0;
            // A row that could not be split: its text as read across the inputs.
            const Row& row = model.row(r);
            const bool unsplit = row.raw && std::all_of(row.inputs.begin(), row.inputs.end(),
                                                        [](const std::string& t) { return t.empty(); });
            if (unsplit) {
                qreal across = 0;
                // The editable columns stand at the left of the printed ones, so their widths add
                // up to one box; the first result column ends it.
                for (int i = 0; i < columns.size() && model.isEditable(columns[i]); ++i)
                    across += widths[i];
                p.drawText(QRectF(gap / 2, y, across - gap, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(font, &device)
                               .elidedText(QString::fromStdString(*row.raw).simplified(), Qt::ElideRight, across - gap));
            }
            for (int i = 0; i < columns.size(); ++i) {
                const int c = columns[i];
                const QRectF box(x, y, widths[i], rowHeight);
                if (unsplit && model.isEditable(c)) {
                    // The raw text already covers this column, but x must still move on so that
                    // the results stand under their captions.
                    x += widths[i];
                    continue;
                }
                // Filled before the text is drawn, as the colour would otherwise cover it.
                if (c == status)
                    p.fillRect(box, ScheduleModel::standingColour(standing));
                const bool numeric = model.data(model.index(r, c), Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
                const QString text = cellText(model, r, c);
                p.drawText(box.adjusted(gap / 2, 0, -gap / 2, 0),
                           (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                           QFontMetricsF(font, &device).elidedText(text, Qt::ElideRight, box.width() - gap));
                x += widths[i];
            }
            // By now x is the right edge of the table, so the line spans all columns. The pen goes
            // back to black afterwards because the next row's text is drawn with it.
            p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 0.5 * pt));
            p.drawLine(QPointF(0, y + rowHeight), QPointF(x, y + rowHeight));
            p.setPen(Qt::black);
        }
        // The foot.
        p.setFont(small);
        const qreal foot = page.height() - footHeight + 4 * pt;
        p.drawText(QRectF(0, foot, page.width() / 2, 12 * pt), Qt::AlignLeft | Qt::AlignVCenter,
                   fileName.isEmpty() ? QStringLiteral("(not saved)") : QFileInfo(fileName).fileName());
        p.drawText(QRectF(page.width() / 2, foot, page.width() / 2, 12 * pt), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 of %2").arg(n + 1).arg(pages));
    }
    return p.end();
}

bool exportPdf(const QString& outFile, const ScheduleModel& model, const TitleBlock& title, const QString& fileName)
{
    QPdfWriter writer(outFile);
    // paintSchedule takes its scale from the device, so the resolution is set before it is called.
    writer.setResolution(300);
    writer.setTitle(title.project.isEmpty() ? QFileInfo(fileName).fileName() : title.project);
    writer.setCreator(QStringLiteral("elcal-schedule"));
    writer.setPageSize(QPageSize(QPageSize::Letter));
    return paintSchedule(writer, model, title, fileName);
}

int exportPdfFile(const QString& listFile, const QString& outFile)
{
    // The kind is known only after reading, so there is a model for each; the list then goes into
    // the one whose kind was read.
    ScheduleModel feeders(Kind::Feeders), rooms(Kind::Rooms);
    Document doc;
    std::string error;
    const auto kind = readEitherList(listFile.toStdString(), feeders.backend(), [&]() -> Backend& { return rooms.backend(); },
                                     doc, error);
    if (!kind) {
        std::fprintf(stderr, "elcal-schedule: %s\n", error.c_str());
        return 2;
    }
    ScheduleModel& model = *kind == Kind::Feeders ? feeders : rooms;
    model.setDocument(std::move(doc));
    if (!exportPdf(outFile, model, readTitleBlock(listFile), listFile)) {
        // The name is turned into the local 8-bit encoding, since fprintf writes plain bytes to
        // the console.
        std::fprintf(stderr, "elcal-schedule: %s: cannot be written\n", outFile.toLocal8Bit().constData());
        return 2;
    }
    return 0;
}

}  // namespace sched
