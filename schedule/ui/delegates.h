// Editors of the input cells: a list for a column of choices (its first
// entry, empty, keeps the default), the row's wire sizes with auto, runs
// with auto, and numbers checked as they are typed.
#pragma once

#include <QStyledItemDelegate>

namespace sched {

class ScheduleModel;

class InputDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    InputDelegate(ScheduleModel& model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    ScheduleModel& model_;
};

// The texts a number cell accepts while it is typed: what elcal reads as a
// number ("12", "-.5", "1e3"), or a beginning of one.
bool acceptableNumberText(const QString& text);

}  // namespace sched
