// The picture of the current row: a feeder's drop against its length, or a
// room's luminaire (candela curves beside the CU table). The charts are made
// when a row first asks for one, so that start-up does not pay for them.
#pragma once

#include <QWidget>

class QLabel;
class QStackedLayout;
class QTableWidget;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace sched {

class ScheduleModel;
struct DropPlot;
struct PhotometryPlot;

class PlotPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PlotPanel(QWidget* parent = nullptr);

    void showNothing(const QString& why = QString());
    void showRow(ScheduleModel& model, int row);

    // What is shown, for tests: "drop", "photometry" or "none".
    QString showing() const { return showing_; }
    QChartView* dropView() const { return dropView_; }
    QChartView* polarView() const { return polarView_; }
    QTableWidget* cuTable() const { return cuTable_; }

private:
    void showDrop(const DropPlot& plot, const QString& name);
    void showPhotometry(const PhotometryPlot& plot);

    QStackedLayout* stack_ = nullptr;
    QLabel* note_ = nullptr;
    QChartView* dropView_ = nullptr;
    QWidget* photometry_ = nullptr;
    QChartView* polarView_ = nullptr;
    QTableWidget* cuTable_ = nullptr;
    QLabel* cuNote_ = nullptr;
    QString showing_ = QStringLiteral("none");
};

}  // namespace sched
