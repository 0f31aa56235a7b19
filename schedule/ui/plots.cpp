/*
 * Draws the picture of one row on a stack of pages: a text note, a drop chart, and a polar chart
 * beside a CU table. showRow chooses by the backend's kind and by what it can compute, then hands
 * over to showDrop, showPhotometry or showNothing. The first two build their widgets on their
 * first call and later swap only series, axes, texts and table items. Each of the three ends by
 * raising its page and setting showing_ to match, so the two stay in step.
 */
#include "schedule/ui/plots.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QLabel>
#include <QLineSeries>
#include <QPolarChart>
#include <QScatterSeries>
#include <QStackedLayout>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "schedule/ui/schedulemodel.h"

namespace sched {
namespace {

// The series has no parent yet; QChart::addSeries takes ownership, so each one returned must reach
// a chart or it leaks.
QLineSeries* line(const QString& name, const QColor& colour, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour, width);
    pen.setStyle(style);
    series->setPen(pen);
    return series;
}

// The view takes ownership of the chart, and the parent owns the view, so callers delete neither.
// The legend font shrinks to 0.85 of its size: 10 points become 8.5.
QChartView* chartView(QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(260, 220);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont small = chart->legend()->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    chart->legend()->setFont(small);
    return view;
}

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

PlotPanel::PlotPanel(QWidget* parent) : QWidget(parent)
{
    stack_ = new QStackedLayout(this);
    note_ = new QLabel(this);
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    stack_->addWidget(note_);
    // Uses both stack_ and note_, so it comes after they exist; the chart pages stay null until a
    // row needs them.
    showNothing();
}

// An empty reason selects the standing hint. Chart pages already built stay in the stack, hidden,
// ready for the next row.
void PlotPanel::showNothing(const QString& why)
{
    note_->setText(why.isEmpty() ? QStringLiteral("Select a row for its picture.") : why);
    stack_->setCurrentWidget(note_);
    showing_ = QStringLiteral("none");
}

void PlotPanel::showRow(ScheduleModel& model, int row)
{
    const Row& r = model.row(row);
    if (r.bad()) {
        showNothing(QStringLiteral("A bad row has no picture."));
        return;
    }
    if (model.backend().kind() == Kind::Feeders) {
        if (const auto plot = model.backend().dropPlot(r))
            showDrop(*plot, QString::fromStdString(r.inputs[0]));
        else
            showNothing(QStringLiteral("No wire passes: no drop to draw."));
        return;
    }
    // No plot has two meanings, told apart by error: left empty, the row names no photometric
    // file; filled, the file could not be read.
    std::string error;
    if (const auto plot = model.backend().photometryPlot(r, error))
        showPhotometry(*plot);
    else
        showNothing(error.empty() ? QStringLiteral("A room with a photometric file shows its luminaire here.")
                                  : QString::fromStdString(error));
}

void PlotPanel::showDrop(const DropPlot& plot, const QString& name)
{
    if (!dropView_) {
        auto* chart = new QChart;
        dropView_ = chartView(chart, this);
        dropView_->setObjectName(QStringLiteral("dropPlot"));
        stack_->addWidget(dropView_);
    }
    QChart* chart = dropView_->chart();
    // removeAllSeries deletes the old series, but removeAxis hands the axis back to the caller,
    // hence the delete. Without this step each row shown would add its curves and axes to the
    // former ones.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    // The points run upward in length, so the last one gives the right edge; with no points, 1
    // keeps the axis from having no width.
    const double span = plot.points.empty() ? 1 : plot.points.back().first;
    // Leaves room above both the limit and the curve: maxDrop 3 starts at 3.6, a curve reaching 5
    // raises that to 5, and the 5 % margin makes 5.25. The floor of 0.1 keeps a range when
    // everything is zero.
    double top = plot.maxDrop * 1.2;
    for (const auto& p : plot.points)
        top = std::max(top, p.second);
    top = std::max(top * 1.05, 0.1);

    auto* drop = line(QStringLiteral("drop"), QColor(0x20, 0x50, 0xb0), 2);
    for (const auto& [length, percent] : plot.points)
        drop->append(length, percent);
    auto* limit = line(QStringLiteral("maxdrop"), QColor(0xc0, 0x20, 0x20), 1.5, Qt::DashLine);
    limit->append(0, plot.maxDrop);
    limit->append(span, plot.maxDrop);
    auto* length = line(QStringLiteral("length"), QColor(0x40, 0x40, 0x40), 1.5, Qt::DotLine);
    length->append(plot.length, 0);
    length->append(plot.length, top);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(drop), static_cast<QAbstractSeries*>(limit),
                               static_cast<QAbstractSeries*>(length)})
        chart->addSeries(s);
    // A crossing beyond the right edge gets no marker: with a span of 200, a max length of 150 is
    // drawn, while one of 250 appears in the title only.
    if (plot.maxLength && *plot.maxLength <= span) {
        auto* crossing = new QScatterSeries;
        crossing->setName(QStringLiteral("max length"));
        crossing->setMarkerSize(9);
        crossing->setColor(QColor(0xc0, 0x20, 0x20));
        crossing->append(*plot.maxLength, plot.maxDrop);
        chart->addSeries(crossing);
    }
    auto* x = new QValueAxis;
    x->setRange(0, span);
    x->setTitleText(QStringLiteral("length (%1)").arg(QString::fromStdString(plot.unit)));
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto* y = new QValueAxis;
    y->setRange(0, top);
    y->setTitleText(QStringLiteral("drop (%)"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // attachAxis works only once both the series and the axis belong to the chart, so this loop
    // follows the addSeries and addAxis calls.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    const QString unit = QString::fromStdString(plot.unit);
    chart->setTitle(QStringLiteral("%1%2 at %3 %4<br>max length %5")
                        .arg(name.isEmpty() ? QString() : name + QStringLiteral(", "), QString::fromStdString(plot.wire),
                             number(plot.length, 1), unit,
                             plot.maxLength ? number(*plot.maxLength, 1) + u' ' + unit : QStringLiteral(">= 10000")));
    stack_->setCurrentWidget(dropView_);
    showing_ = QStringLiteral("drop");
}

void PlotPanel::showPhotometry(const PhotometryPlot& plot)
{
    if (!photometry_) {
        photometry_ = new QWidget(this);
        auto* layout = new QHBoxLayout(photometry_);
        layout->setContentsMargins(0, 0, 0, 0);
        // This view is given a QPolarChart, which the static_cast further down relies on.
        polarView_ = chartView(new QPolarChart, photometry_);
        polarView_->setObjectName(QStringLiteral("candelaPlot"));
        auto* side = new QVBoxLayout;
        cuTable_ = new QTableWidget(photometry_);
        cuTable_->setObjectName(QStringLiteral("cuTable"));
        cuTable_->setColumnCount(2);
        cuTable_->setHorizontalHeaderLabels({QStringLiteral("RCR"), QStringLiteral("CU")});
        cuTable_->verticalHeader()->hide();
        cuTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        cuTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        cuTable_->setMinimumWidth(120);
        cuTable_->setMaximumWidth(150);
        cuNote_ = new QLabel(photometry_);
        cuNote_->setWordWrap(true);
        cuNote_->setMaximumWidth(150);
        side->addWidget(cuTable_, 1);
        side->addWidget(cuNote_);
        layout->addWidget(polarView_, 1);
        layout->addLayout(side);
        stack_->addWidget(photometry_);
    }
    QChart* chart = polarView_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    // Nadir down: a plane's vertical angle g is drawn at 180 - g on its right
    // half (C0, C90) and at 180 + g on the left (C180, C270).
    double peak = 1;
    // A g of 30 lands at 150 on the right and at 210 on the left; 0 lands at 180 on both. Each
    // call also raises peak, so all four halves must be built before the radius axis gets its
    // range.
    const auto half = [&](const std::vector<std::pair<double, double>>& plane, bool right, const QColor& colour,
                          const QString& name) {
        auto* s = line(name, colour, 2);
        for (const auto& [g, cd] : plane) {
            s->append(right ? 180 - g : 180 + g, cd);
            peak = std::max(peak, cd);
        }
        return s;
    };
    const QColor blue(0x20, 0x50, 0xb0), red(0xc0, 0x30, 0x20);
    QList<QLineSeries*> series{half(plot.c0, true, blue, QStringLiteral("C0-C180")),
                               half(plot.c180, false, blue, QString()),
                               half(plot.c90, true, red, QStringLiteral("C90-C270")),
                               half(plot.c270, false, red, QString())};
    auto* polar = static_cast<QPolarChart*>(chart);
    auto* angle = new QValueAxis;
    angle->setRange(0, 360);
    // 13 ticks over 360 degrees put a grid line every 30.
    angle->setTickCount(13);
    angle->setLabelsVisible(false);
    auto* radius = new QValueAxis;
    radius->setRange(0, peak * 1.05);
    radius->setLabelFormat(QStringLiteral("%.0f"));
    radius->setTitleText(QStringLiteral("cd"));
    polar->addAxis(angle, QPolarChart::PolarOrientationAngular);
    polar->addAxis(radius, QPolarChart::PolarOrientationRadial);
    for (QLineSeries* s : series) {
        chart->addSeries(s);
        s->attachAxis(angle);
        s->attachAxis(radius);
    }
    // The second half of each plane has no name, so hiding its marker leaves one legend entry per
    // colour. The markers exist only after addSeries.
    for (QLegendMarker* m : chart->legend()->markers())
        if (m->label().isEmpty())
            m->setVisible(false);
    chart->setTitle(QString::fromStdString(plot.title));

    cuTable_->setRowCount(int(plot.cuTable.size()));
    int marked = -1;
    for (int i = 0; i < int(plot.cuTable.size()); ++i) {
        const auto& [rcr, cu] = plot.cuTable[std::size_t(i)];
        cuTable_->setItem(i, 0, new QTableWidgetItem(QString::number(rcr)));
        cuTable_->setItem(i, 1, new QTableWidgetItem(number(cu, 3)));
        // A negative rcr means none and marks no row; without that test -0.3 would round to 0. 2.4
        // marks the row of 2, and 2.5 that of 3.
        if (plot.rcr >= 0 && std::lround(plot.rcr) == rcr)
            marked = i;
    }
    // setItem replaced the former items, so the mark of an earlier luminaire is already gone.
    if (marked >= 0) {
        for (int c = 0; c < 2; ++c) {
            cuTable_->item(marked, c)->setBackground(QColor(0xff, 0xe8, 0xa0));
            QFont f = cuTable_->font();
            f.setBold(true);
            cuTable_->item(marked, c)->setFont(f);
        }
        cuTable_->scrollToItem(cuTable_->item(marked, 0));
    }
    cuNote_->setText(QStringLiteral("ceiling %1 %, walls %2 %, floor %3 %; the room's RCR %4 (marked)")
                         .arg(number(plot.ceiling, 0), number(plot.walls, 0), number(plot.floor, 0),
                              number(plot.rcr, 2)));
    stack_->setCurrentWidget(photometry_);
    showing_ = QStringLiteral("photometry");
}

}  // namespace sched
