// A list of feeders or rooms as a table: the input columns (editable), the
// carried columns, then the results (read-only). Every change goes through
// the undo stack and recomputes the rows it touches at once, through the
// backend; the model itself computes nothing.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QUndoStack>

#include "schedule/ui/schedulebackend.h"

namespace sched {

class ScheduleModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { SortRole = Qt::UserRole + 1, StandingRole };

    explicit ScheduleModel(Kind kind, QObject* parent = nullptr);

    Backend& backend() { return backend_; }
    const Backend& backend() const { return backend_; }
    const Document& document() const { return doc_; }
    QUndoStack& undoStack() { return undo_; }
    bool modified() const { return !undo_.isClean(); }
    // Replaces the list (not undoable; the stack is cleared).
    void setDocument(Document doc);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // What a column is.
    bool isInput(int column) const { return column < inputCount(); }
    bool isCarried(int column) const { return column >= inputCount() && column < resultBase(); }
    bool isEditable(int column) const { return column < resultBase(); }
    int inputCount() const { return int(backend_.inputs().size()); }
    int resultBase() const { return inputCount() + int(doc_.carriedNames.size()); }
    // The column of an input or a result by name; -1 when there is none.
    int inputColumn(std::string_view name) const { return backend_.inputIndex(name); }
    int resultColumn(std::string_view name) const;
    QString columnName(int column) const;
    const Row& row(int r) const { return doc_.rows[std::size_t(r)]; }
    QString text(int r, int column) const;

    // Undoable changes. A cell change names the row, the column and the new text.
    struct CellChange {
        int row;
        int column;
        QString text;
    };
    void setCells(const QList<CellChange>& changes, const QString& what);
    void addRows(int at, std::vector<Row> rows, const QString& what);
    void insertBlankRow(int at);
    // Rows given in any order.
    void deleteRows(QList<int> rows);
    void duplicateRows(QList<int> rows);
    // A new row of input texts (by input column) and carried texts, computed.
    Row makeRow(const std::vector<std::string>& inputs, const std::vector<std::string>& carried = {});

    bool withResults() const { return doc_.withResults; }
    void setWithResults(bool on) { doc_.withResults = on; }

    static QColor standingColour(Standing s);
    static QString standingName(Standing s);

    // Applied by the undo commands.
    void applyCells(const QList<CellChange>& changes);
    void applyRows(const std::vector<std::pair<int, Row>>& rows);
    void applyInsert(int at, const std::vector<Row>& rows);
    std::vector<Row> applyRemove(const QList<int>& ascending);
    void applyRestore(const QList<int>& ascending, std::vector<Row> rows);

signals:
    // Rows recomputed (their problems may have changed).
    void rowsChanged();

private:
    std::string& cellText(Row& row, int column);
    const std::string& cellText(const Row& row, int column) const;

    Backend backend_;
    Document doc_;
    QUndoStack undo_;
};

}  // namespace sched
