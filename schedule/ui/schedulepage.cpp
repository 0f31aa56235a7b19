/*
 * Builds one page of the schedule window and moves lists between files, the table, the clipboard
 * and the undo stack. The table shows the model through a sorting and filtering proxy, so view
 * rows are mapped to source rows before the model is changed, and pasted columns are counted in
 * their shown order. The model's rowsChanged signal refills the problems list and redraws the
 * plot. Title edits become commands on the model's undo stack. The title block lives in a JSON
 * file beside the list and is loaded and saved along with it.
 */
#include "schedule/ui/schedulepage.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QUndoCommand>
#include <QVBoxLayout>
#include <algorithm>

#include "schedule/ui/delegates.h"
#include "schedule/ui/plots.h"

namespace sched {
namespace {

// QUndoStack::push calls redo() at once, so pushing the command is also what applies the new
// title. Both directions go through setTitleBlock, which pushes nothing itself and so cannot start
// a second command.
class TitleCommand final : public QUndoCommand {
public:
    TitleCommand(SchedulePage& page, TitleBlock before, TitleBlock after)
        : QUndoCommand(QStringLiteral("Edit Title Block")), page_(page), before_(std::move(before)),
          after_(std::move(after))
    {
    }
    void redo() override { page_.setTitleBlock(after_); }
    void undo() override { page_.setTitleBlock(before_); }

private:
    SchedulePage& page_;
    TitleBlock before_, after_;
};

// Rows of tab-separated text; quoted cells may hold tabs and line breaks, as
// spreadsheets copy them.
QList<QStringList> splitTabbed(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false, any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted cell stands for one quote, and the extra ++i steps
            // over the second. This test has to come before the closing one, or "a""b" would end
            // after the a.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
            continue;
        }
        // A quote opens a quoted cell only at the cell's start; in 5" it is plain text. Setting
        // any keeps a last cell that is quoted but empty.
        if (c == u'"' && cell.isEmpty()) {
            quoted = any = true;
        } else if (c == u'\t') {
            row << cell;
            cell.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            // A CR LF pair is one line break; without the skip the LF would add a row holding one
            // empty cell.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    // The last line may lack its line break. "a\tb\n" leaves any false and the cell empty, so no
    // extra row follows; "a\t" still gives the row a and an empty cell.
    if (any || !cell.isEmpty())
        rows << (row << cell);
    return rows;
}

// Column captions measured by their length in average characters: the
// header's size hint asks for every section, and shaping them all would
// be most of the window's start-up.
class CaptionHeader final : public QHeaderView {
public:
    explicit CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    // With 10 characters of average width 7, a margin of 4 and a font height of 16, the section is
    // 70 + 16 + 16 = 102 wide and 16 + 8 = 24 high. A caption of wide letters may need more than
    // this estimate.
    QSize sectionSizeFromContents(int logical) const override
    {
        const QFontMetrics fm(font());
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        const QString caption = model() ? model()->headerData(logical, orientation()).toString() : QString();
        return {int(caption.size()) * fm.averageCharWidth() + 4 * margin + fm.height(), fm.height() + 2 * margin};
    }
};

// The inverse of splitTabbed. A quote inside the text needs no care, since only one at the start
// opens a quoted cell there; text that starts with one is wrapped and its quotes doubled, so "x"
// becomes """x""".
QString tabbedCell(const QString& text)
{
    if (!text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'\r') && !text.startsWith(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

QString titleBlockFile(const QString& listFile) { return listFile + QStringLiteral(".title.json"); }

TitleBlock readTitleBlock(const QString& listFile)
{
    QFile f(titleBlockFile(listFile));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Text that is not a JSON object parses to an empty object, whose missing values read as empty
    // strings. A damaged file therefore gives the same empty title block as a missing one.
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    return {o.value(QStringLiteral("project")).toString(), o.value(QStringLiteral("designer")).toString(),
            o.value(QStringLiteral("date")).toString()};
}

bool writeTitleBlock(const QString& listFile, const TitleBlock& title)
{
    const QString file = titleBlockFile(listFile);
    // An empty block is stored as no file at all, which readTitleBlock turns back into an empty
    // block.
    if (title == TitleBlock()) {
        QFile::remove(file);
        return true;
    }
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves the former title file as it was. commit also reports errors of the write before it.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject o{{QStringLiteral("project"), title.project},
                        {QStringLiteral("designer"), title.designer},
                        {QStringLiteral("date"), title.date}};
    f.write(QJsonDocument(o).toJson());
    return f.commit();
}

void StandingFilter::setStanding(int standing)
{
    standing_ = standing;
    invalidateFilter();
}

bool StandingFilter::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    // With -1 the source model is not asked at all; otherwise the standing is read from the row's
    // first column.
    return standing_ < 0 ||
           sourceModel()->index(row, 0, parent).data(ScheduleModel::StandingRole).toInt() == standing_;
}

SchedulePage::SchedulePage(Kind kind, QWidget* parent) : QWidget(parent), model_(kind)
{
    const QString prefix = kind == Kind::Feeders ? QStringLiteral("feeders") : QStringLiteral("rooms");
    setObjectName(prefix + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const auto field = [&](const QString& label, const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        bar->addWidget(caption);
        bar->addWidget(edit, 1);
        // editingFinished also comes when the focus leaves an unchanged field, hence the
        // comparison before a command is pushed. The members are compared when the signal comes,
        // because project_ and its fellows are assigned only after field() has returned.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            TitleBlock after = titleBlock();
            TitleBlock before = after;
            // The edit already holds the new text, so the old one comes from its "committed"
            // property. If the project goes from A to B, after has B and before is the same block
            // with A put back. The push then runs setTitleBlock, which sets "committed" to B, and
            // a second signal finds no difference.
            QString& changed = edit == project_ ? before.project : edit == designer_ ? before.designer : before.date;
            changed = edit->property("committed").toString();
            if (before != after)
                model_.undoStack().push(new TitleCommand(*this, before, after));
        });
        return edit;
    };
    project_ = field(QStringLiteral("&Project:"), QStringLiteral("project"));
    designer_ = field(QStringLiteral("Desi&gner:"), QStringLiteral("designer"));
    date_ = field(QStringLiteral("Da&te:"), QStringLiteral("date"));
    standing_ = new QComboBox(this);
    standing_->setObjectName(QStringLiteral("statusFilter"));
    // The item data are what StandingFilter::setStanding takes, and -1 is also the filter's
    // initial value, so box and filter agree from the start.
    standing_->addItem(QStringLiteral("every row"), -1);
    for (const Standing s : {Standing::Ok, Standing::Near, Standing::Failing, Standing::Bad})
        standing_->addItem(ScheduleModel::standingName(s), int(s));
    auto* showLabel = new QLabel(QStringLiteral("&Show:"), this);
    showLabel->setBuddy(standing_);
    bar->addWidget(showLabel);
    bar->addWidget(standing_);
    layout->addLayout(bar);

    filter_.setSourceModel(&model_);
    filter_.setSortRole(ScheduleModel::SortRole);
    table_ = new QTableView(this);
    table_->setObjectName(prefix + QStringLiteral("Table"));
    // The header goes in before the model is set, so the sections are sized by CaptionHeader from
    // the first.
    table_->setHorizontalHeader(new CaptionHeader(table_));
    table_->setModel(&filter_);
    table_->setItemDelegate(new InputDelegate(model_, table_));
    table_->setSortingEnabled(true);
    // Column -1 makes the proxy keep the source order. Enabling sorting sorts by the header's
    // indicator at once, so this has to follow it.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setDefaultSectionSize(80);
    table_->setWordWrap(false);
    placeStatus();

    plot_ = new PlotPanel(this);
    plot_->setObjectName(prefix + QStringLiteral("Plot"));
    problems_ = new QListWidget(this);
    problems_->setObjectName(prefix + QStringLiteral("Problems"));
    auto* across = new QSplitter(Qt::Horizontal, this);
    across->addWidget(table_);
    across->addWidget(plot_);
    across->setStretchFactor(0, 3);
    across->setStretchFactor(1, 2);
    auto* down = new QSplitter(Qt::Vertical, this);
    down->addWidget(across);
    down->addWidget(problems_);
    down->setStretchFactor(0, 4);
    down->setStretchFactor(1, 1);
    layout->addWidget(down, 1);

    connect(standing_, &QComboBox::currentIndexChanged, this,
            [this] { filter_.setStanding(standing_->currentData().toInt()); });
    connect(&model_, &ScheduleModel::rowsChanged, this, [this] {
        refreshProblems();
        showCurrentPlot();
    });
    // The selection model exists only once setModel has been called. Another setModel would bring
    // a new one and leave this connection on the old.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrentPlot(); });
    connect(&model_.undoStack(), &QUndoStack::cleanChanged, this, &SchedulePage::modifiedChanged);
    connect(problems_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The item carries a source row. A notice carries -1, and a row hidden by the filter has
        // no place in the proxy; in both cases the index is invalid and the current cell stays
        // where it is.
        const QModelIndex at = filter_.mapFromSource(model_.index(item->data(Qt::UserRole).toInt(), 0));
        if (at.isValid())
            table_->setCurrentIndex(at);
    });
}

// Reads the edits themselves, so text typed but not yet pushed as a command is included.
TitleBlock SchedulePage::titleBlock() const { return {project_->text(), designer_->text(), date_->text()}; }

void SchedulePage::setTitleBlock(const TitleBlock& title)
{
    for (auto [edit, text] : {std::pair{project_, title.project}, std::pair{designer_, title.designer},
                              std::pair{date_, title.date}}) {
        // Text and "committed" are set together, as the editingFinished handler takes their
        // difference for a user's edit. setText does not emit editingFinished, so no command
        // arises here.
        edit->setText(text);
        edit->setProperty("committed", text);
    }
}

// The status column is placed again after setDocument, since the carried columns belong to the
// document and change with it.
void SchedulePage::clear()
{
    model_.backend().setListFile(std::string());
    model_.setDocument(Document());
    placeStatus();
    fileName_.clear();
    setTitleBlock({});
    emit modifiedChanged();
}

// The backend's list file is not set here; ScheduleWindow::openFile does that from fileName() once
// this has returned.
void SchedulePage::setList(Document doc, const QString& file)
{
    model_.setDocument(std::move(doc));
    placeStatus();
    fileName_ = file;
    setTitleBlock(readTitleBlock(file));
    emit modifiedChanged();
}

// The list is written first, then the title block. The file name and the clean mark change only
// when both have succeeded, so after a failure the page keeps its old name and still counts as
// modified if it did before.
bool SchedulePage::save(const QString& file, QString& error)
{
    std::string message;
    if (!model_.backend().write(file.toStdString(), model_.document(), message)) {
        error = QString::fromStdString(message);
        return false;
    }
    if (!writeTitleBlock(file, titleBlock())) {
        error = titleBlockFile(file) + QStringLiteral(": cannot be written");
        return false;
    }
    if (file != fileName_)
        model_.backend().setListFile(file.toStdString());
    fileName_ = file;
    model_.undoStack().setClean();
    // setClean signals only when the clean state changes. Saving an unmodified list under a new
    // name needs this signal for the window title to follow.
    emit modifiedChanged();
    return true;
}

void SchedulePage::placeStatus()
{
    // The columns in their order but the status, right after the name, where
    // its colour shows at once.
    QHeaderView* header = table_->horizontalHeader();
    // Going from the left, each pass puts column c at place c while those before it already stand
    // right. This undoes the user's moves and the last placing of the status. If the status is
    // column 5 of 7, the final order is 0, 5, 1, 2, 3, 4, 6.
    for (int c = 0; c < header->count(); ++c)
        header->moveSection(header->visualIndex(c), c);
    header->moveSection(header->visualIndex(model_.resultColumn("status")), 1);
}

void SchedulePage::refreshProblems()
{
    problems_->clear();
    const Document& doc = model_.document();
    for (const std::string& n : doc.notices)
        (new QListWidgetItem(QString::fromStdString(n), problems_))->setData(Qt::UserRole, -1);  // no row
    for (std::size_t r = 0; r < doc.rows.size(); ++r)
        for (const std::string& p : doc.rows[r].problems) {
            // As read, elcal's message names the file and line; once edited, the row.
            const QString text = doc.rows[r].raw
                                     ? QString::fromStdString(p)
                                     : QStringLiteral("row %1: %2").arg(r + 1).arg(QString::fromStdString(p));
            auto* item = new QListWidgetItem(text, problems_);
            // The source row, not the shown one, so that the item still finds its row after
            // sorting or filtering.
            item->setData(Qt::UserRole, int(r));
        }
}

void SchedulePage::showCurrentPlot()
{
    // The plot reads from the source model, so the view's index is mapped first. With no current
    // cell, as in an empty list, the panel is cleared.
    const QModelIndex current = filter_.mapToSource(table_->currentIndex());
    if (!current.isValid() || current.row() >= model_.rowCount()) {
        plot_->showNothing();
        return;
    }
    plot_->showRow(model_, current.row());
}

QList<int> SchedulePage::selectedRows() const
{
    QList<int> rows;
    // Cells are selected singly, so one row can appear many times: cells in rows 4, 2 and 4 give
    // 2, 4 after sorting and removing repeats. Callers take first() as the topmost row and last()
    // as the lowest.
    for (const QModelIndex& i : table_->selectionModel()->selectedIndexes())
        rows << filter_.mapToSource(i).row();
    if (rows.isEmpty() && table_->currentIndex().isValid())
        rows << filter_.mapToSource(table_->currentIndex()).row();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString SchedulePage::copyText() const
{
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    // The selected rows of the view and its columns as they are shown.
    QList<int> rows, columns;
    for (const QModelIndex& i : selected) {
        rows << i.row();
        columns << i.column();
    }
    const QHeaderView* header = table_->horizontalHeader();
    for (QList<int>* list : {&rows, &columns}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // Removing repeats needed the logical order; only now are the columns put in the order shown.
    std::sort(columns.begin(), columns.end(),
              [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    QString text;
    // Whole rows: with the header.
    if (columns.size() == filter_.columnCount()) {
        QStringList names;
        for (const int c : columns)
            names << tabbedCell(model_.columnName(c));
        text += names.join(u'\t') + u'\n';
    }
    for (const int r : rows) {
        QStringList cells;
        for (const int c : columns) {
            const QModelIndex at = filter_.index(r, c);
            // An unselected cell inside the block is left empty, so the others keep their places.
            // Selecting x at the top left and y at the lower right of two by two cells gives
            // "x\t\n\ty\n".
            cells << (table_->selectionModel()->isSelected(at) ? tabbedCell(at.data(Qt::DisplayRole).toString())
                                                               : QString());
        }
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

void SchedulePage::pasteCells(const QString& text)
{
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) {
        pasteRows(text);
        return;
    }
    // From the current cell rightwards and down, as the columns are shown.
    const QHeaderView* header = table_->horizontalHeader();
    const int first = header->visualIndex(current.column());
    // The changes are gathered with source rows and applied together at the end. Changing cells
    // inside the loop could re-sort or filter the proxy and move the rows still to come.
    QList<ScheduleModel::CellChange> changes;
    const QList<QStringList> rows = splitTabbed(text);
    for (int r = 0; r < rows.size(); ++r) {
        // Lines past the last shown row are dropped; pasteCells adds no rows.
        const QModelIndex rowAt = filter_.index(current.row() + r, 0);
        if (!rowAt.isValid())
            break;
        const int source = filter_.mapToSource(rowAt).row();
        for (int c = 0; c < rows[r].size() && first + c < header->count(); ++c) {
            const int column = header->logicalIndex(first + c);
            // A cell over a column that cannot be edited is skipped but still uses up its place,
            // so the cells to its right land where they should.
            if (model_.isEditable(column))
                changes.append({source, column, rows[r][c]});
        }
    }
    model_.setCells(changes, QStringLiteral("Paste"));
}

void SchedulePage::pasteRows(const QString& text)
{
    QList<QStringList> rows = splitTabbed(text);
    if (rows.isEmpty())
        return;
    // A first line of column names maps the cells; else they are the columns in order.
    QList<int> columns;
    bool header = true;
    for (const QString& name : rows.first()) {
        int found = -1;
        // Inputs and results may share a name: the first column not taken.
        for (int c = 0; c < model_.columnCount(); ++c)
            if (!columns.contains(c) && model_.columnName(c).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                found = c;
                break;
            }
        // One unknown name makes the whole line data. An empty name is allowed and maps to -1, so
        // the cells under it are ignored.
        header = header && (found >= 0 || name.trimmed().isEmpty());
        columns << found;
    }
    if (header)
        rows.removeFirst();
    else  // the columns as they are shown
        for (int c = 0; c < columns.size(); ++c)
            columns[c] = c < model_.columnCount() ? table_->horizontalHeader()->logicalIndex(c) : -1;
    std::vector<Row> made;
    for (const QStringList& cells : rows) {
        std::vector<std::string> inputs(std::size_t(model_.inputCount()));
        std::vector<std::string> carried(model_.document().carriedNames.size());
        for (int c = 0; c < cells.size() && c < columns.size(); ++c) {
            const int column = columns[c];
            if (column < 0 || !model_.isEditable(column))
                continue;
            (model_.isInput(column) ? inputs[std::size_t(column)]
                                    : carried[std::size_t(column - model_.inputCount())]) = cells[c].toStdString();
        }
        made.push_back(model_.makeRow(inputs, carried));
    }
    const QList<int> selected = selectedRows();
    // The new rows go below the lowest selected one: with source rows 2 and 4 selected they start
    // at 5. With no selection and no current cell they go to the end.
    model_.addRows(selected.isEmpty() ? model_.rowCount() : selected.last() + 1, std::move(made),
                      QStringLiteral("Paste Rows"));
}

}  // namespace sched
