// Status-line help and the explanation boxes of the main window, wired from
// the tables of helptexts.h.
#include "elcal.h"

#include "events.h"
#include "helptexts.h"
#include "qtext.h"
#include "widgets3d.h"

#include <QLabel>
#include <QTimer>

namespace {


// What Stat shows: a help text, or the time text, which then follows
// LabelTime at every tick until a help text replaces it. Empty until the
// first trigger.
class StatusLine : public QObject {
public:
    StatusLine(QLabel* stat, const QLabel* time) : QObject(stat), stat_(stat), time_(time) {}
    void help(const QString& text)
    {
        followsTime_ = false;
        stat_->setText(text);
    }
    void time()
    {
        followsTime_ = true;
        stat_->setText(time_->text());
    }
    void ticked()
    {
        if (followsTime_)
            stat_->setText(time_->text());
    }

private:
    QLabel* stat_;
    const QLabel* time_;
    bool followsTime_ = false;
};

}  // namespace

void Elcal::connectHelp()
{
    auto* status = new StatusLine(Stat, LabelTime);
    // Connected after the ticks, so LabelTime is already rewritten.
    for (QTimer* timer : {Timer1, Timer2})
        connect(timer, &QTimer::timeout, status, [status] { status->ticked(); });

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
            std::function<void()> show;
            switch (h.shows) {
            case lumora::HelpShows::Text: show = [status, text = qs(h.text)] { status->help(text); }; break;
            case lumora::HelpShows::TimeText: show = [status] { status->time(); }; break;
            case lumora::HelpShows::LevelUnitText:
                show = [status, w, trigger = h.trigger] {
                    status->help(qs(lumora::levelUnitHelp(trigger, w->property("text").toString().toStdString())));
                };
                break;
            }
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
        for (QWidget* w : found) {
            if (c.action == lumora::ClickAction::EndProgram)
                events::onClick(w, [this] { close(); });  // as Exit: the last main window closed
            else
                events::onClick(w, [this, which = c.explanation] { message(lumora::explanationMessage(which)); });
        }
    }
}
