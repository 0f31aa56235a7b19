// One tab of the schedule window: a list of one kind with its file, its
// title block, the table (sorted and filtered by a proxy, edited through the
// delegates), the picture of the current row and the problems panel.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QWidget>

#include "schedule/ui/schedulemodel.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;

namespace sched {

class PlotPanel;

// Project, designer and date of a list, kept beside its file.
struct TitleBlock {
    QString project, designer, date;
    bool operator==(const TitleBlock&) const = default;
};
// FILE.csv -> FILE.csv.title.json
QString titleBlockFile(const QString& listFile);
TitleBlock readTitleBlock(const QString& listFile);
bool writeTitleBlock(const QString& listFile, const TitleBlock& title);

// Rows shown by their standing: all, or one standing only.
class StandingFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // -1: every row; else a Standing.
    void setStanding(int standing);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    int standing_ = -1;
};

class SchedulePage final : public QWidget {
    Q_OBJECT
public:
    SchedulePage(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return model_.backend().kind(); }
    ScheduleModel& model() { return model_; }
    QTableView* table() const { return table_; }
    StandingFilter& filter() { return filter_; }
    QListWidget* problems() const { return problems_; }
    PlotPanel* plot() const { return plot_; }

    const QString& fileName() const { return fileName_; }
    bool modified() const { return model_.modified(); }
    TitleBlock titleBlock() const;
    void setTitleBlock(const TitleBlock& title);

    // A new, empty list.
    void clear();
    // Takes a list read by the backend, from `file`.
    void setList(Document doc, const QString& file);
    // Saves to `file` (and the title block beside it); false with `error`.
    bool save(const QString& file, QString& error);

    // The source rows selected, ascending; the current row when none is.
    QList<int> selectedRows() const;
    // Tab-separated text of the selected cells (whole rows with the header).
    QString copyText() const;
    // Pastes tab-separated text: into the cells from the current one, or as
    // new rows after the current row (a header line naming columns maps them).
    void pasteCells(const QString& text);
    void pasteRows(const QString& text);

signals:
    void modifiedChanged();

private:
    void placeStatus();
    void refreshProblems();
    void showCurrentPlot();

    ScheduleModel model_;
    StandingFilter filter_;
    QTableView* table_ = nullptr;
    QListWidget* problems_ = nullptr;
    PlotPanel* plot_ = nullptr;
    QComboBox* standing_ = nullptr;
    QLineEdit *project_ = nullptr, *designer_ = nullptr, *date_ = nullptr;
    QString fileName_;
};

}  // namespace sched
