/*
 * Lays one list out as a flat table and routes its row and cell edits through three undo commands.
 * setCells, addRows and deleteRows check their arguments and push a command; QUndoStack::push runs
 * redo at once, so the change is made inside that call, by the matching apply method. The apply
 * methods change the rows, tell the views and end with rowsChanged. Commands hold plain row
 * numbers, which stay right because the stack undoes and redoes in strict order; calling an apply
 * method outside the stack would break that.
 */
#include "schedule/ui/schedulemodel.h"

#include <QBrush>
#include <QFont>
#include <QUndoCommand>
#include <algorithm>

#include "elcal/fields.h"

namespace sched {
namespace {

// Redo writes the new texts and recomputes, while undo puts whole saved rows back without
// computing. The two sides differ because a recomputed row would lose its raw text.
class SetCellsCommand final : public QUndoCommand {
public:
    SetCellsCommand(ScheduleModel& model, QList<ScheduleModel::CellChange> after,
                    std::vector<std::pair<int, Row>> before, const QString& what)
        : QUndoCommand(what), model_(model), after_(std::move(after)), before_(std::move(before))
    {
    }
    void redo() override { model_.applyCells(after_); }
    // The rows as they were, a bad row read from the file with its text and messages.
    void undo() override { model_.applyRows(before_); }

private:
    // The model owns the stack and the stack owns the command, so this reference holds as long as
    // the command does.
    ScheduleModel& model_;
    QList<ScheduleModel::CellChange> after_;
    std::vector<std::pair<int, Row>> before_;
};

// Keeps its own copy of the rows, so redo can insert them again after an undo. Later edits to them
// are undone before this command is, so the copy still matches.
class InsertCommand final : public QUndoCommand {
public:
    InsertCommand(ScheduleModel& model, int at, std::vector<Row> rows, const QString& what)
        : QUndoCommand(what), model_(model), at_(at), rows_(std::move(rows))
    {
    }
    void redo() override { model_.applyInsert(at_, rows_); }
    void undo() override
    {
        // The inserted rows are one block: two rows put in at 3 give 3 and 4, in the ascending
        // order applyRemove needs.
        QList<int> rows;
        for (int i = 0; i < int(rows_.size()); ++i)
            rows.append(at_ + i);
        model_.applyRemove(rows);
    }

private:
    ScheduleModel& model_;
    int at_;
    std::vector<Row> rows_;
};

// The row numbers must be ascending, distinct and in range, as deleteRows leaves them. The removed
// rows live here between redo and undo: undo moves them back into the model, and the next redo
// fetches them afresh.
class RemoveCommand final : public QUndoCommand {
public:
    RemoveCommand(ScheduleModel& model, QList<int> ascending)
        : QUndoCommand(ascending.size() == 1 ? QStringLiteral("Delete Row") : QStringLiteral("Delete Rows")),
          model_(model), rows_(std::move(ascending))
    {
    }
    void redo() override { removed_ = model_.applyRemove(rows_); }
    void undo() override { model_.applyRestore(rows_, std::move(removed_)); }

private:
    ScheduleModel& model_;
    QList<int> rows_;
    std::vector<Row> removed_;
};

}  // namespace

ScheduleModel::ScheduleModel(Kind kind, QObject* parent) : QAbstractTableModel(parent), backend_(kind) {}

void ScheduleModel::setDocument(Document doc)
{
    beginResetModel();
    doc_ = std::move(doc);
    endResetModel();
    // The old commands name rows of the list just replaced, so they must go. The emptied stack is
    // also clean, which makes modified() false.
    undo_.clear();
    emit rowsChanged();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(doc_.rows.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const
{
    // The results but their first, name, which is the input's.
    return parent.isValid() ? 0 : resultBase() + int(backend_.results().size()) - 1;
}

int ScheduleModel::resultColumn(std::string_view name) const
{
    // Result 0 has no column of its own, so it gives -1 like an unknown name. With 5 inputs and 2
    // carried columns resultBase() is 7, and result 1 is column 7.
    const int i = backend_.resultIndex(name);
    return i > 0 ? resultBase() + i - 1 : -1;
}

QString ScheduleModel::columnName(int column) const
{
    if (isInput(column))
        return QString::fromStdString(backend_.inputs()[std::size_t(column)].name);
    if (isCarried(column))
        return QString::fromStdString(doc_.carriedNames[std::size_t(column - inputCount())]);
    return QString::fromStdString(backend_.results()[std::size_t(column - resultBase() + 1)].name);
}

// Maps a table column to the row's text without checking the range. The row's carried texts must
// therefore match the document's carried names in number, which makeRow and insertBlankRow see to.
std::string& ScheduleModel::cellText(Row& row, int column)
{
    if (isInput(column))
        return row.inputs[std::size_t(column)];
    if (isCarried(column))
        return row.carried[std::size_t(column - inputCount())];
    return row.results[std::size_t(column - resultBase() + 1)];
}

const std::string& ScheduleModel::cellText(const Row& row, int column) const
{
    if (isInput(column))
        return row.inputs[std::size_t(column)];
    if (isCarried(column))
        return row.carried[std::size_t(column - inputCount())];
    return row.results[std::size_t(column - resultBase() + 1)];
}

QString ScheduleModel::text(int r, int column) const
{
    return QString::fromStdString(cellText(doc_.rows[std::size_t(r)], column));
}

QColor ScheduleModel::standingColour(Standing s)
{
    switch (s) {
    case Standing::Ok: return QColor(0xc8, 0xf0, 0xc8);
    case Standing::Near: return QColor(0xff, 0xe8, 0xa0);
    case Standing::Failing: return QColor(0xf8, 0xb8, 0xb0);
    case Standing::Bad: return QColor(0xd8, 0xd8, 0xd8);
    }
    return {};
}

QString ScheduleModel::standingName(Standing s)
{
    switch (s) {
    case Standing::Ok: return QStringLiteral("ok");
    case Standing::Near: return QStringLiteral("near");
    case Standing::Failing: return QStringLiteral("failing");
    case Standing::Bad: return QStringLiteral("bad");
    }
    return {};
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& r = doc_.rows[std::size_t(index.row())];
    const int column = index.column();
    // Without a status column resultColumn gives -1, which matches no cell.
    const bool status = column == resultColumn("status");
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (status && r.bad())
            return role == Qt::DisplayRole ? QStringLiteral("bad") : QVariant();
        // A row that could not be split shows its text as read.
        if (column == 0 && role == Qt::DisplayRole && r.raw &&
            std::all_of(r.inputs.begin(), r.inputs.end(), [](const std::string& t) { return t.empty(); }))
            return QString::fromStdString(*r.raw);
        return text(index.row(), column);
    case SortRole: {
        const QString t = text(index.row(), column);
        // The + 1 skips result 0, which the table leaves out.
        if (!isEditable(column) && backend_.results()[std::size_t(column - resultBase() + 1)].numeric) {
            const auto value = elcal::parseNumber(t.toStdString());
            // A text that is no number sorts as a hugely negative one, so such cells gather at one
            // end and the column still compares number with number.
            return value ? QVariant(*value) : QVariant(-1e300);
        }
        if (isInput(column) && backend_.inputs()[std::size_t(column)].type == InputType::Number) {
            const auto value = elcal::parseNumber(t.toStdString());
            return value ? QVariant(*value) : QVariant(-1e300);
        }
        return t;
    }
    case StandingRole: return int(backend_.standing(r));
    case Qt::BackgroundRole:
        // The status cell is coloured in each row; the first cell joins it when the row is bad, so
        // the row stands out at the left edge too.
        if (status || (r.bad() && column == 0))
            return QBrush(standingColour(backend_.standing(r)));
        if (!isEditable(column))
            return QBrush(QColor(0xf4, 0xf4, 0xf4));
        return {};
    case Qt::FontRole:
        // Italics mark a row still held as its text in the file; they go once an edit recomputes
        // the row.
        if (r.raw && column == 0) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        if (status || r.bad())
            return QString::fromStdString(backend_.explanation(r)) +
                   (r.raw ? QStringLiteral("\nas read: ") + QString::fromStdString(*r.raw) : QString());
        return {};
    case Qt::TextAlignmentRole:
        if (!isEditable(column) && backend_.results()[std::size_t(column - resultBase() + 1)].numeric)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    switch (role) {
    case Qt::DisplayRole: return columnName(section);
    case Qt::ToolTipRole:
        return isInput(section)     ? QStringLiteral("input")
               : isCarried(section) ? QStringLiteral("carried, not used")
                                    : QStringLiteral("result");
    case Qt::ForegroundRole:
        // Results in a colour of their own (a bold face would cost a font at start).
        return isEditable(section) ? QVariant() : QVariant(QBrush(QColor(0x10, 0x40, 0x90)));
    default: return {};
    }
}

Qt::ItemFlags ScheduleModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (isEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ScheduleModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isEditable(index.column()))
        return false;
    const QString textValue = value.toString();
    // An unchanged text is normally no edit and makes no undo step. On a row with raw text it goes
    // through, so confirming a cell as it stands recomputes the row.
    if (textValue == text(index.row(), index.column()) && !row(index.row()).raw)
        return false;
    setCells({{index.row(), index.column(), textValue}}, QStringLiteral("Edit %1").arg(columnName(index.column())));
    return true;
}

void ScheduleModel::setCells(const QList<CellChange>& changes, const QString& what)
{
    QList<CellChange> after;
    std::vector<std::pair<int, Row>> before;
    for (const CellChange& c : changes) {
        if (c.row < 0 || c.row >= rowCount() || !isEditable(c.column))
            continue;
        after.append(c);
        // Each row is saved once, however many of its cells change, and before the push below,
        // which already alters it.
        if (std::none_of(before.begin(), before.end(), [&](const auto& b) { return b.first == c.row; }))
            before.emplace_back(c.row, doc_.rows[std::size_t(c.row)]);
    }
    // When no change survives the checks nothing is pushed, so no empty undo step appears.
    if (!after.isEmpty())
        undo_.push(new SetCellsCommand(*this, after, std::move(before), what));
}

// Puts saved rows back whole, with their results, problems and raw text, so nothing is computed
// here.
void ScheduleModel::applyRows(const std::vector<std::pair<int, Row>>& rows)
{
    for (const auto& [r, row] : rows) {
        doc_.rows[std::size_t(r)] = row;
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    }
    emit rowsChanged();
}

void ScheduleModel::applyCells(const QList<CellChange>& changes)
{
    // All texts are written before any row is computed, so three changed cells in one row cost one
    // computation and never compute a half-edited row. If a cell is named twice, the later text
    // stays.
    QList<int> rows;
    for (const CellChange& c : changes) {
        cellText(doc_.rows[std::size_t(c.row)], c.column) = c.text.toStdString();
        if (!rows.contains(c.row))
            rows.append(c.row);
    }
    for (const int r : rows) {
        backend_.compute(doc_.rows[std::size_t(r)]);
        // The whole row is announced, since one input can alter several results as well as the
        // row's colour and tooltip.
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    }
    emit rowsChanged();
}

Row ScheduleModel::makeRow(const std::vector<std::string>& inputs, const std::vector<std::string>& carried)
{
    Row r;
    r.inputs = inputs;
    // Short lists are filled with empty texts and long ones cut, so the row fits the table's
    // columns.
    r.inputs.resize(backend_.inputs().size());
    r.carried = carried;
    r.carried.resize(doc_.carriedNames.size());
    backend_.compute(r);
    return r;
}

void ScheduleModel::addRows(int at, std::vector<Row> rows, const QString& what)
{
    if (rows.empty())
        return;
    // Clamped before the command is made, so that undo removes rows from the place they really
    // went to. A position equal to rowCount() appends.
    at = std::clamp(at, 0, rowCount());
    undo_.push(new InsertCommand(*this, at, std::move(rows), what));
}

void ScheduleModel::insertBlankRow(int at)
{
    std::vector<Row> rows;
    rows.push_back(backend_.blankRow(doc_.carriedNames.size()));
    addRows(at, std::move(rows), QStringLiteral("Insert Row"));
}

void ScheduleModel::deleteRows(QList<int> rows)
{
    // Sorted, without repeats or numbers outside the list: 5, 2, 5, -1 becomes 2, 5. applyRemove
    // and applyRestore depend on this.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= rowCount(); }),
               rows.end());
    if (!rows.isEmpty())
        undo_.push(new RemoveCommand(*this, rows));
}

void ScheduleModel::duplicateRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return;
    std::vector<Row> copies;
    for (const int r : rows) {
        Row copy = doc_.rows[std::size_t(r)];
        // The copy was not read from the file, so it gets the line number of a row made in the
        // window.
        copy.line = 0;
        copies.push_back(std::move(copy));
    }
    // The copies go in as one block after the last chosen row: duplicating rows 1 and 3 puts them
    // at 4 and 5.
    addRows(rows.last() + 1, std::move(copies),
               rows.size() == 1 ? QStringLiteral("Duplicate Row") : QStringLiteral("Duplicate Rows"));
}

void ScheduleModel::applyInsert(int at, const std::vector<Row>& rows)
{
    // Qt takes the last row inclusively, so two rows at 3 are announced as 3 to 4. The list may
    // change only between the begin and end calls.
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    doc_.rows.insert(doc_.rows.begin() + at, rows.begin(), rows.end());
    endInsertRows();
    emit rowsChanged();
}

std::vector<Row> ScheduleModel::applyRemove(const QList<int>& ascending)
{
    std::vector<Row> removed(std::size_t(ascending.size()));
    // Goes from the last row to the first, so that erasing one does not shift those still to come.
    // The rows may lie apart, so each is announced alone. removed[i] is the row that stood at
    // ascending[i].
    for (int i = int(ascending.size()) - 1; i >= 0; --i) {
        const int r = ascending[i];
        beginRemoveRows({}, r, r);
        removed[std::size_t(i)] = std::move(doc_.rows[std::size_t(r)]);
        doc_.rows.erase(doc_.rows.begin() + r);
        endRemoveRows();
    }
    emit rowsChanged();
    return removed;
}

void ScheduleModel::applyRestore(const QList<int>& ascending, std::vector<Row> rows)
{
    // The reverse of applyRemove, so it goes upwards: with 2 and 5 removed, row 2 goes back first,
    // and 5 is then again the old place of the other.
    for (int i = 0; i < ascending.size(); ++i) {
        const int r = ascending[i];
        beginInsertRows({}, r, r);
        doc_.rows.insert(doc_.rows.begin() + r, std::move(rows[std::size_t(i)]));
        endInsertRows();
    }
    emit rowsChanged();
}

}  // namespace sched
