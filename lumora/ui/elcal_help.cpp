// Status-line help and the explanation boxes of the main window: each
// control of the tables of helptexts.h tells the driver, which decides what
// the status line shows and whether it follows the ticks' time text. The
// same texts describe the controls and results to screen readers.
#include "lumora/ui/elcal.h"

#include "common/ui/accessibility.h"
#include "common/ui/events.h"
#include "lumora/core/helptexts.h"
#include "common/ui/qtext.h"
#include "common/ui/textbox.h"

#include <QLabel>
#include <QPushButton>

namespace lumora {

void Elcal::connectHelp()
{
    QWidget* client = centralWidget();
    auto controls = [client](std::string_view name) {
        if (name == lumora::kWindowBackground)  // the divider line is drawn on the background
            return QList<QWidget*>{client, client->findChild<QWidget*>(QStringLiteral("Line1"))};
        return client->findChildren<QWidget*>(qs(name));
    };

    for (const lumora::StatusHelp& h : lumora::statusHelpTable()) {
        const QList<QWidget*> found = controls(h.control);
        Q_ASSERT(!found.isEmpty());
        for (QWidget* w : found) {
            auto show = [this, &h] { driver_.statusHelp(h); };
            switch (h.trigger) {
            case lumora::HelpTrigger::PointerOver: events::onPointerOver(w, show); break;
            case lumora::HelpTrigger::Focus: events::onFocusChange(w, show); break;
            case lumora::HelpTrigger::Leaving: events::onFocusChange(w, {}, show); break;
            }
        }
    }

    for (const lumora::ClickHelp& c : lumora::clickHelpTable()) {
        const QList<QWidget*> found = controls(c.control);
        Q_ASSERT(!found.isEmpty());
        for (QWidget* w : found)
            events::onClick(w, [this, &c] { driver_.click(c); });
    }
}

void Elcal::connectAccessibility()
{
    for (QWidget* c : centralWidget()->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus)
            described_.emplace_back(c, lumora::Description(ss(c->objectName()), ss(c->parentWidget()->objectName())));
    a11y::name(RmName, QStringLiteral("Room name"));  // the frame's caption is the check box's
    nameControls();
    describeControls();

    // The results with their frame's caption and their unit.
    const std::pair<QLabel*, QLabel*> results[] = {
        {RA, Area}, {RCR, nullptr}, {LLF, nullptr}, {FS, Unit[3]}, {Uniformity, nullptr}};
    for (const auto& [value, unit] : results) {
        const lumora::Description d(ss(value->objectName()), ss(value->parentWidget()->objectName()));
        QList<const QWidget*> after;
        if (unit)
            after << unit;
        a11y::exposeResult(value, {{value->parentWidget()}, after, [this, d] { return qs(d.text(ss(LU->text()))); }});
    }
}

QWidget* Elcal::unitOf(Box b) const
{
    switch (b) {
    case Box::RL: return Unit[0];
    case Box::RW: return Unit[1];
    case Box::RCH: return Unit[2];
    case Box::LLV: return LU;
    default: return nullptr;
    }
}

void Elcal::nameControls()
{
    for (Box b : lumora::kAllBoxes)
        if (const QWidget* unit = unitOf(b))
            a11y::name(box(b), a11y::nameWithUnit(box(b)->parentWidget()->property("text").toString(),
                                                  unit->property("text").toString()));
    a11y::name(LU, a11y::unitButtonName(QStringLiteral("Level unit"), LU->text()));
}

void Elcal::describeControls()
{
    const std::string levelUnit = ss(LU->text());
    for (const auto& [control, description] : described_)
        a11y::describe(control, qs(description.text(levelUnit)));
}

}  // namespace lumora
