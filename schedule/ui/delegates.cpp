/*
 * Supplies the in-place editors for the schedule's input cells. createEditor picks a widget from
 * the column's type, setEditorData loads the cell's text into it, and setModelData writes the
 * result back. The view may show the model through sorting or filtering proxies, so column types
 * and wire sizes are looked up by source index, while cell data is read and written through the
 * view's own index.
 */
#include "schedule/ui/delegates.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QValidator>

#include "schedule/ui/schedulemodel.h"

namespace sched {
namespace {

class NumberValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Blank text is acceptable, so a cell can be cleared. Typing 1e3 goes from Acceptable at "1"
    // to Intermediate at "1e" and back to Acceptable; "12x" is Invalid, so the line edit refuses
    // the x.
    State validate(QString& input, int&) const override
    {
        static const QRegularExpression whole(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
        if (input.trimmed().isEmpty() || whole.match(input).hasMatch())
            return Acceptable;
        return acceptableNumberText(input) ? Intermediate : Invalid;
    }
};

// The source row of an index of the view (which may sort and filter).
QModelIndex sourceIndex(const QModelIndex& index)
{
    QModelIndex i = index;
    // Proxies may be stacked, so each is unwrapped in turn; an invalid index has no model and ends
    // the loop.
    while (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(i.model()))
        i = proxy->mapToSource(i);
    return i;
}

}  // namespace

bool acceptableNumberText(const QString& text)
{
    // Each part is optional, so "-", "." and "1e-" pass although none is a number yet.
    static const QRegularExpression beginning(QStringLiteral(R"(^\s*[+-]?(\d*\.?\d*)([eE][+-]?\d*)?\s*$)"));
    return beginning.match(text).hasMatch();
}

InputDelegate::InputDelegate(ScheduleModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

QWidget* InputDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QModelIndex source = sourceIndex(index);
    // Must precede the lookup below, which indexes inputs() by source column.
    if (!model_.isInput(source.column()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    const InputColumn& column = model_.backend().inputs()[std::size_t(source.column())];
    switch (column.type) {
    case InputType::Choice:
    case InputType::Runs:
    case InputType::Wire: {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cellEditor"));
        box->setEditable(column.type == InputType::Wire);
        // Wire sizes are asked for per row, the other lists are fixed per column.
        const std::vector<std::string> options = column.type == InputType::Wire
                                                     ? model_.backend().wireSizes(model_.row(source.row()))
                                                     : column.options;
        box->addItem(QString());  // the default
        for (const std::string& o : options)
            box->addItem(QString::fromStdString(o));
        return box;
    }
    case InputType::Number: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("cellEditor"));
        // The line edit is the validator's parent and deletes it.
        edit->setValidator(new NumberValidator(edit));
        return edit;
    }
    case InputType::Text: break;
    }
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("cellEditor"));
    return edit;
}

// Matching ignores case and outer spaces, so a cell holding " CU" selects the entry "cu".
void InputDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        int found = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                found = i;
        // Text not in the list is kept: typed into an editable box, or appended as an extra entry
        // to a fixed one. Otherwise, closing the editor untouched would replace the cell's value
        // with another entry.
        if (found < 0 && box->isEditable())
            box->setEditText(text);
        else if (found < 0)
            box->addItem(text), box->setCurrentIndex(box->count() - 1);
        else
            box->setCurrentIndex(found);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void InputDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // currentText also covers a wire size typed by hand that matches no entry.
        model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace sched
