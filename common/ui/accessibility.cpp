#include "common/ui/accessibility.h"

#include "common/ui/widgets3d.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace a11y {
namespace {

// Held by a result label as a child: what its interface reads.
class ResultSource : public QObject {
public:
    ResultSource(QLabel* value, Result result) : QObject(value), result(std::move(result)) {}
    Result result;
};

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

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<QLabel*>(object))
        for (QObject* child : label->children())
            if (const auto* source = dynamic_cast<const ResultSource*>(child))
                return new ResultInterface(label, source);
    if (auto* frame = qobject_cast<ui3d::Frame3D*>(object))
        return new QAccessibleWidget(frame, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void installInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void exposeResult(QLabel* value, Result result)
{
    installInterfaces();
    new ResultSource(value, std::move(result));
    // A plain label's interface made before (a text change asks for one
    // while a reader listens) makes way for the result's.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(value);
        made && !dynamic_cast<ResultInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void describe(QWidget* control, const QString& description)
{
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

}  // namespace a11y
