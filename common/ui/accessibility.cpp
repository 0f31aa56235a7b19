/*
 * Supplies Qt with accessibility interfaces for the programs' widgets and can hold back focus
 * events. Where a widget's type does not say enough, an expose function gives it a small child
 * object, and the factory looks for that child when Qt asks for an interface. The interfaces work
 * out their texts from the widgets at each query, so nothing has to be refreshed when a value
 * changes. Separately, QuietFocus puts a filtering update handler in place while at least one of
 * its objects lives; the handler and these objects share the list of quiet widgets.
 */
#include "common/ui/accessibility.h"

#include "common/ui/widgets3d.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QVariant>
#include <utility>

namespace a11y {
namespace {

// Held by a widget as a child: how its interface reads it.
class ResultSource : public QObject {
public:
    // The label is the parent and so owns the source: both go together, and an interface may keep
    // a plain pointer to it.
    ResultSource(QLabel* value, Result result) : QObject(value), result(std::move(result)) {}
    Result result;
};

// Carries the two callbacks of an option. Either may be empty: the option then reads as unchecked,
// or a press does nothing.
class OptionSource : public QObject {
public:
    OptionSource(QWidget* control, std::function<bool()> checked, std::function<void()> choose)
        : QObject(control), checked(std::move(checked)), choose(std::move(choose))
    {
    }
    std::function<bool()> checked;
    std::function<void()> choose;
};

// Holds no data; its presence among a widget's children is what the factory tests for.
class WindowMark : public QObject {
public:
    using QObject::QObject;
};

// Looks at direct children only and returns the first match, so a second source of the same type
// on one widget would not be seen. The source classes have no Q_OBJECT, which qobject_cast needs,
// hence dynamic_cast.
template <typename Source>
const Source* sourceOf(const QObject* object)
{
    for (const QObject* child : object->children())
        if (const auto* source = dynamic_cast<const Source*>(child))
            return source;
    return nullptr;
}

// A widget's own accessible name, else its window title for a window.
QString ownName(const QWidget* widget)
{
    const QString name = widget->accessibleName();
    return (name.isEmpty() && widget->isWindow() ? widget->windowTitle() : name).trimmed();
}

// Reading the "text" property lets labels and frames be mixed in one list; a piece without that
// property gives an empty string and is left out. The pointers are followed at every read, so the
// pieces must live as long as the result that lists them.
QString joined(const QList<const QWidget*>& pieces)
{
    QStringList texts;
    for (const QWidget* piece : pieces)
        if (const QString t = piece->property("text").toString().trimmed(); !t.isEmpty())
            texts << t;
    return texts.join(QLatin1Char(' '));
}

class ResultInterface : public QAccessibleWidget {
public:
    ResultInterface(QLabel* value, const ResultSource* source)
        : QAccessibleWidget(value, QAccessible::StaticText), source_(source)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const Result& r = source_->result;
        switch (t) {
        case QAccessible::Name: {
            QStringList parts{joined(r.before), value()};
            // Empty parts go before the join, or a result without a caption would start with a
            // blank.
            parts.removeAll(QString());
            return parts.join(QLatin1Char(' '));
        }
        case QAccessible::Value: return value();
        case QAccessible::Description: return r.description ? r.description() : QString();
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

private:
    // The value with its unit: "4.21 V".
    QString value() const
    {
        QStringList parts{static_cast<const QLabel*>(widget())->text().trimmed(), joined(source_->result.after)};
        parts.removeAll(QString());
        return parts.join(QLatin1Char(' '));
    }

    const ResultSource* source_;
};

// A label, or the status line: its text as its name, as plain text,
// without the blanks it is padded with on the screen.
class LabelInterface : public QAccessibleWidget {
public:
    LabelInterface(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // A name set on the label itself wins over its text.
        if (const QString own = widget()->accessibleName(); !own.isEmpty())
            return own.trimmed();
        const auto* label = static_cast<const QLabel*>(widget());
        QString text = label->text();
        // Under AutoText the label decides by the same test whether to render markup, so the
        // reader gets what the screen shows: "<b>Load</b>" reads as "Load".
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        return text.trimmed();
    }

    // It labels its buddy (a prompt's box), as Qt's own label interface says.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            if (QWidget* buddy = static_cast<const QLabel*>(widget())->buddy())
                if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(buddy))
                    found.append({labelled, QAccessible::Labelled});
        return found;
    }
};

// A 3-D frame (a group named by its caption) or a window: named by its own
// accessible name, a window by its title without one.
class NamedInterface : public QAccessibleWidget {
public:
    NamedInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? ownName(widget()) : QAccessibleWidget::text(t);
    }
};

// A drop-down list without an edit field: named by its caption (its own
// accessible name), its entry as its value, the popup list as its child.
// (Qt's own interface names it by its entry on Linux.)
class ListInterface : public QAccessibleWidget {
public:
    explicit ListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            if (const QString own = ownName(widget()); !own.isEmpty())
                return own;
            // Without a caption the entry has to serve as the name too, so that the list is not
            // nameless.
            return list()->currentText().trimmed();
        case QAccessible::Value: return list()->currentText().trimmed();
        case QAccessible::Accelerator: return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default: return QAccessibleWidget::text(t);
        }
    }

    // The popup's view is the one child. This count, child() and indexOfChild() must agree on it:
    // index 0 is the view, and other objects give -1.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(action);
    }
    void doAction(const QString& action) override
    {
        // Both offered actions do the same thing: they close an open popup and open a closed one.
        // Other actions are ignored.
        if (action != showMenuAction() && action != pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// A control that picks an option: a radio button of its own name and
// description, without children of its own.
class OptionInterface : public QAccessibleWidget {
public:
    OptionInterface(QWidget* control, const OptionSource* source)
        : QAccessibleWidget(control, QAccessible::RadioButton), source_(source)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? ownName(widget()) : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = source_->checked && source_->checked();
        return s;
    }
    // The four overrides from here on hide whatever widgets the control holds, so a reader meets
    // one option and not its parts.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (source_->choose)
                source_->choose();
        } else {
            // Setting the focus, the other action offered, is left to Qt's own implementation.
            QAccessibleWidget::doAction(action);
        }
    }

private:
    const OptionSource* source_;
};

// A label showing a pixmap, a picture or a movie has no text to be named by; the factory leaves it
// to Qt's interface.
bool plainTextLabel(const QLabel* label)
{
    return label->pixmap().isNull() && label->picture().isNull() && !label->movie();
}

// The order of the tests matters. Sources come first, since a widget that carries one would also
// match a test by type further down: a result label is a QLabel as well. Panel3D is tested before
// the general label for the same reason, or the status line would read as static text. A null
// return leaves the object to Qt's other factories, as for an editable combo box.
QAccessibleInterface* factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* label = qobject_cast<QLabel*>(widget))
        if (const auto* source = sourceOf<ResultSource>(label))
            return new ResultInterface(label, source);
    if (const auto* source = sourceOf<OptionSource>(widget))
        return new OptionInterface(widget, source);
    if (sourceOf<WindowMark>(widget))
        return new NamedInterface(widget, QAccessible::Window);
    if (qobject_cast<ui3d::Frame3D*>(widget))
        return new NamedInterface(widget, QAccessible::Grouping);
    if (auto* panel = qobject_cast<ui3d::Panel3D*>(widget))
        return new LabelInterface(panel, QAccessible::StatusBar);
    if (auto* label = qobject_cast<QLabel*>(widget); label && plainTextLabel(label))
        return new LabelInterface(label, QAccessible::StaticText);
    if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable())
        return new ListInterface(list);
    return nullptr;
}

// An interface made before its source was added (a text change asks for
// one while a reader listens) makes way for the one of the source.
template <typename Own>
void replaceMade(QObject* object)
{
    // The query makes an interface if there is none yet. With the source already in place that one
    // has the right class and stays; only one of another class is deleted, and the next query then
    // goes through the factory again.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object);
        made && !dynamic_cast<Own*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// The widgets whose focus events are held back, and the handler that held
// the events before (none: the platform's bridge).
QList<QPointer<const QWidget>> quiet;
QAccessible::UpdateHandler passOn = nullptr;

// Only focus events of widgets can be held back. An entry whose widget has been destroyed is null
// and skipped. isAncestorOf does not look beyond a window, so a list's popup, being a window of
// its own, is covered only when its view or container is listed too.
bool heldBack(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(event->object());
    if (!widget)
        return false;
    for (const QPointer<const QWidget>& q : quiet)
        if (q && (q == widget || q->isAncestorOf(widget)))
            return true;
    return false;
}

void quietHandler(QAccessibleEvent* event)
{
    if (heldBack(event))
        return;
    if (passOn) {
        passOn(event);
        return;
    }
    // With no earlier handler the event has to reach the platform's bridge, which Qt calls only
    // while no handler is installed. Calling updateAccessibility with this one still in place
    // would come straight back here without end.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(quietHandler);
}

}  // namespace

void installInterfaces()
{
    // The initialiser of a local static runs once, however often the expose functions call this.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void exposeResult(QLabel* value, Result result)
{
    // The order counts: the factory must be installed and the source attached before replaceMade
    // asks for an interface, or it would get one of the wrong class.
    installInterfaces();
    new ResultSource(value, std::move(result));
    replaceMade<ResultInterface>(value);
}

void describe(QWidget* control, const QString& description)
{
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

void name(QWidget* control, const QString& name)
{
    // Trimmed before the comparison, so a caption that differs only in its padding does not count
    // as a change.
    const QString trimmed = name.trimmed();
    if (control->accessibleName() != trimmed)
        control->setAccessibleName(trimmed);
}

QString spokenUnit(const QString& shown)
{
    static const std::pair<const char*, const char*> words[] = {
        {"V", "volts"},   {"A", "amperes"},         {"VA", "volt-amperes"}, {"W", "watts"},
        {"FT", "feet"},   {"Ft", "feet"},           {"m", "metres"},        {"SqFt", "square feet"},
        {"Sqm", "square metres"}, {"FC", "foot-candles"}, {"Lux", "lux"},    {"%", "percent"},
    };
    const QString unit = shown.trimmed();
    // The whole text is compared, with case: "VA" is not taken for "V", and "FT" and "Ft" need an
    // entry each.
    for (const auto& [abbreviation, word] : words)
        if (unit == QLatin1String(abbreviation))
            return QString::fromLatin1(word);
    return unit;
}

QString nameWithUnit(const QString& caption, const QString& unitShown)
{
    // "Feeder Length" with "FT" gives "Feeder Length, feet"; a blank unit leaves the caption
    // alone, without the comma.
    const QString unit = spokenUnit(unitShown);
    return unit.isEmpty() ? caption.trimmed() : caption.trimmed() + QStringLiteral(", ") + unit;
}

QString unitButtonName(const QString& what, const QString& unitShown)
{
    return what.trimmed() + QStringLiteral(": ") + spokenUnit(unitShown);
}

void exposeList(QComboBox* list)
{
    installInterfaces();
    // Writes the trimmed text under the accessible role only; the entry on the screen keeps its
    // padding.
    auto trim = [list](int first, int last) {
        for (int i = first; i <= last; ++i)
            list->setItemData(i, list->itemText(i).trimmed(), Qt::AccessibleTextRole);
    };
    // (A fill may set the entry while the list's signals are blocked.)
    auto follow = [list] {
        QAbstractItemView* popup = list->view();
        const int entry = list->currentIndex();
        // An index of -1 means that no entry is chosen, so the popup must not keep an old
        // selection.
        if (entry < 0)
            popup->selectionModel()->clear();
        else
            popup->setCurrentIndex(list->model()->index(entry, list->modelColumn(), list->rootModelIndex()));
    };
    // For an empty list the range is 0 to -1 and nothing is written.
    trim(0, list->count() - 1);
    follow();
    // Blocking the list's signals does not block its model's, so fills are still noticed. The
    // connection is to the model the list has now: a different model must be set before this call.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [trim, follow](const QModelIndex&, int first, int last) {
                         trim(first, last);
                         follow();
                     });
    QObject::connect(list, &QComboBox::currentIndexChanged, list, follow);
}

void exposeWindow(QWidget* window)
{
    installInterfaces();
    new WindowMark(window);
    replaceMade<NamedInterface>(window);
}

void exposeOption(QWidget* control, std::function<bool()> checked, std::function<void()> choose)
{
    installInterfaces();
    new OptionSource(control, std::move(checked), std::move(choose));
    replaceMade<OptionInterface>(control);
}

void describePage(QWidget* window, const QStringList& lines)
{
    // The lines " Load ", "" and "12 A" become "Load" and "12 A" with one line break between them.
    QStringList read;
    for (const QString& line : lines)
        if (const QString t = line.trimmed(); !t.isEmpty())
            read << t;
    describe(window, read.join(QLatin1Char('\n')));
}

QuietFocus::QuietFocus(std::initializer_list<const QWidget*> widgets) : count_(qsizetype(widgets.size()))
{
    // Only the first living object swaps the handler, and the test has to come before the widgets
    // are added. A nested one would otherwise store quietHandler itself in passOn, and the handler
    // would call itself.
    if (quiet.isEmpty())
        passOn = QAccessible::installUpdateHandler(quietHandler);
    for (const QWidget* w : widgets)
        quiet.append(w);
}

QuietFocus::~QuietFocus()
{
    // Takes this object's entries off the end of the list, so these objects must end in the
    // reverse order of their making, as local variables do. With two widgets held by an outer one
    // and one by an inner, the list shrinks from 3 to 2 and then to 0, and only then does the
    // earlier handler come back.
    quiet.resize(quiet.size() - count_);
    if (quiet.isEmpty())
        QAccessible::installUpdateHandler(passOn);
}

}  // namespace a11y
