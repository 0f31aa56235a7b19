// Status-line help of every field, the explanation boxes, the system
// pictures, the About box, the close-on-click status line and the keys
// of those clicks; the same help as descriptions for screen readers.
#include "ohmfall/ui/elcal.h"

#include "common/ui/aboutbox.h"
#include "common/ui/accessibility.h"
#include "ohmfall/ui/disclaimerwindow.h"
#include "common/ui/events.h"
#include "ohmfall/core/helptexts.h"
#include "ohmfall/core/report.h"
#include "common/ui/qtext.h"
#include "ohmfall/ui/phaseswindow.h"
#include "common/ui/shortcuts.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace ohmfall {

void Elcal::showPhases()
{
    // One window: while it is open a click brings it to the front.
    for (PhasesWindow* open : findChildren<PhasesWindow*>(Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    auto* phases = new PhasesWindow(
        this, [this](bool threePhase) { (threePhase ? TPh : SPh)->setChecked(true); },
        [this](const QString& text) { showStatusText(text); }, [this] { return TPh->isChecked(); });
    (TPh->isChecked() ? phases->Panel3ph : phases->Panel1ph)->setFocus();  // the keys pick from the system shown
    phases->show();
    phases->activateWindow();
}

void Elcal::showAbout()
{
    AboutInfo info;
    info.productName = qs(kProductName);
    info.version = qs(kProductVersion);
    info.readMe = [this](QWidget* about) {
        DisclaimerWindow disclaimer(this, about);
        disclaimer.exec();
    };
    info.showStatus = [this](const QString& text) { showStatusText(text); };
    showAboutBox(info, this);
}

void Elcal::connectHelp()
{
    auto control = [this](std::string_view name) -> QWidget* {
        if (name == ohmfall::kWindowBackground)
            return this;
        QWidget* found = findChild<QWidget*>(qs(name));
        Q_ASSERT(found);
        return found;
    };
    for (const ohmfall::StatusHelp& h : ohmfall::statusHelpTable()) {
        auto show = [this, &h] { driver_.statusHelp(h); };
        QWidget* w = control(h.control);
        switch (h.trigger) {
        case ohmfall::HelpTrigger::PointerOver: events::onPointerOver(w, show); break;
        case ohmfall::HelpTrigger::PointerOverArea: events::onPointerOverArea(w, show); break;
        case ohmfall::HelpTrigger::Focus: events::onFocusChange(w, show); break;
        }
    }

    // Focus marks of the options: the caption drawn in 3-D text style.
    for (QRadioButton* option : {Opt60C, Opt90C, OptCU, OptMAG, OptNONM, SPh, TPh, OptAL, OpRRW, OpT, OptPF08,
                                 OptPF09, OptPF1})
        events::markFocus(option, option);

    for (const ohmfall::ClickHelp& c : ohmfall::clickHelpTable())
        events::onClick(control(c.control), [this, &c] { driver_.click(c); });
    connect(CmdAbout, &QPushButton::clicked, this, &Elcal::showAbout);
    shortcuts::addStandardKeys(this, this, CmdPrint);
}

void Elcal::connectAccessibility()
{
    for (QWidget* c : findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus && c->window() == this)  // not the lists' popups
            described_.push_back({c, ohmfall::Description(ss(c->objectName()), ss(c->parentWidget()->objectName())), {}});

    // The results with their frame's caption and their unit.
    struct ResultPlace {
        QLabel* value;
        QList<const QWidget*> before;
        QLabel* unit;
    };
    const ResultPlace results[] = {
        {VDL, {Frame3D10}, Label9},         {VDPR, {Frame3D11}, Label10},
        {Ampacit, {Frame3D14}, nullptr},    {Ampacitf, {Frame3D14}, nullptr},
        {Label8, {FrameCS, Label12}, nullptr}, {Label11, {FrameCS, Label13}, nullptr},
    };
    for (const ResultPlace& r : results) {
        const ohmfall::Description d(ss(r.value->objectName()), ss(r.value->parentWidget()->objectName()));
        QList<const QWidget*> after;
        if (r.unit)
            after << r.unit;
        a11y::exposeResult(r.value, {r.before, after, [this, d] { return qs(d.text(driver_.state())); }});
    }
    a11y::name(FeedNo, QStringLiteral("Feeder name"));  // the frame's caption is the check box's
    nameControls();
    describeControls();
}

void Elcal::nameControls()
{
    a11y::name(V, a11y::nameWithUnit(Frame3D1->text(), Label1->text()));
    a11y::name(A, a11y::nameWithUnit(Frame3D2->text(), Label3->text()));
    a11y::name(W, a11y::nameWithUnit(Frame3D3->text(), VA->text()));
    a11y::name(L, a11y::nameWithUnit(Frame3D8->text(), CmdUnit->text()));
    a11y::name(CmdUnit, a11y::unitButtonName(QStringLiteral("Length unit"), CmdUnit->text()));
    a11y::name(NECCommd, a11y::unitButtonName(QStringLiteral("Ampacity table"), NECCommd->text()));
}

// Cheap enough for every tick: a text is converted only when another one
// is to be shown.
void Elcal::describeControls()
{
    for (Described& d : described_) {
        const std::string_view text = d.description.text(driver_.state());
        if (text.data() == d.shown.data() && text.size() == d.shown.size())
            continue;
        d.shown = text;
        a11y::describe(d.control, qs(text));
    }
}

}  // namespace ohmfall
