// Status-line help and the explanation boxes of the main window: each
// control of the tables of helptexts.h tells the driver, which decides what
// the status line shows and whether it follows the ticks' time text.
#include "lumora/ui/elcal.h"

#include "common/ui/events.h"
#include "lumora/core/helptexts.h"
#include "common/ui/qtext.h"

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

}  // namespace lumora
