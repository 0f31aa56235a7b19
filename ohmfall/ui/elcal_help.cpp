// Status-line help of every field, the explanation boxes, the system
// pictures, the About box and the close-on-click status line.
#include "elcal.h"

#include "aboutbox.h"
#include "disclaimerwindow.h"
#include "events.h"
#include "phaseswindow.h"
#include "textbox.h"
#include "widgets3d.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace {

const QString arrowsHelp = QStringLiteral(" Use keyboard arrows and Tab Key to modify values");
const QString runsHelp = QStringLiteral("See Maximum Ampacity definition for multiple conduit runs.");
const QColor red(255, 0, 0);

QString ampacityHelp(const QColor& colour, const QColor& windowText)
{
    if (colour == red)
        return QStringLiteral(" Red colour indicates that the input current exceeds the maximum allowable wire ampacity.");
    if (colour == windowText)
        return QStringLiteral(
            " Black colour indicates that the input current exceeds 80 % of the maximum allowable wire ampacity.");
    return QStringLiteral(" Green colour indicates that the input current is less than 80% of the allowable wire ampacity.");
}

}  // namespace

QString Elcal::maxAmpacityExplanation(bool nec)
{
    QStringList lines = {
        QStringLiteral("Maximum Allowable Ampacity values for singular run assume:"),
        QStringLiteral(" - Not more than 3 conductors in raceway or cable."),
        QStringLiteral(" - Ambient temperatures of 30°Celsius (86°F)."),
        QString(),
        nec ? QStringLiteral("SOURCE:   Section 310-15 ") : QStringLiteral("SOURCE:   Tables 1-4 "),
        nec ? QStringLiteral("1996 National Electric Code") : QStringLiteral("1994 Canadian Electrical Code - Part I."),
        QString(),
        QStringLiteral("Maximum Allowable Ampacity values for multiple runs assume:"),
        QStringLiteral(" - Each run is installed in a separate raceway or cable assembly."),
        QStringLiteral(" - Each run contains not more than 3 conductors in raceway or cable."),
        QStringLiteral(" - All runs are installed horizontally in the air and spaced one diameter apart."),
        QStringLiteral(" - Ambient temperatures of 30°Celsius (86°F)."),
    };
    if (nec)
        lines << QStringLiteral("See Rule 318-11(a) Exception No.2 ");
    lines << QString() << QStringLiteral("See your local code for Correction Factors that affect ampacity")
          << QStringLiteral("calculations for multiple conduit installed underground or ")
          << QStringLiteral("where spacing and/or configuration of runs affects the ampacity.");
    return lines.join(QLatin1Char('\n'));
}

void Elcal::showMaxAmpacityExplanation()
{
    gate_.message(maxAmpacityExplanation(NECCommd->text() == QLatin1String("NEC")),
                  QStringLiteral("Maximum Conductor Ampacity"), BoxIcon::Information);
}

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
        [this](const QString& text) { setStatus(text, std::nullopt); });
    phases->show();
    phases->activateWindow();  // for Escape
}

void Elcal::showAbout()
{
    AboutInfo info;
    info.productName = productName;
    info.version = productVersion;
    info.readMe = [this](QWidget* about) {
        DisclaimerWindow disclaimer(this, about);
        disclaimer.exec();
    };
    info.showStatus = [this](const QString& text) { setStatus(text, std::nullopt); };
    showAboutBox(info, this);
}

void Elcal::connectHelp()
{
    auto isNec = [this] { return NECCommd->text() == QLatin1String("NEC"); };
    auto isCurrentCaption = [this] { return Frame3D2->text() == QLatin1String("Current ( I )"); };
    // Pointer over a control: the window-text colour, then the text.
    auto help = [this](QWidget* w, std::function<QString()> text) {
        events::onPointerOver(w, [this, text] { setStatus(text(), windowTextColour_); });
    };
    auto fixed = [&help](QWidget* w, const QString& text) { help(w, [text] { return text; }); };

    fixed(this, QStringLiteral(" "));
    help(Frame3D1, [this] {
        return TPh->isChecked()
                   ? QStringLiteral("For Three Phase system always chose the phase to phase voltage.")
                   : QStringLiteral("For Single Phase system chose the phase to phase or phase to neutral voltage as required.");
    });
    help(Frame3D2, [isCurrentCaption] {
        return isCurrentCaption()
                   ? QStringLiteral(" Use the current of the most heavily loaded wire as an input.")
                   : QStringLiteral(" Verify the Full Load Current (also FLA - Full Load Amps) value with the motor "
                                    "manufacturer data.");
    });
    fixed(Frame3D3,
          QStringLiteral(" Power - Represents the total load - use power as the input value only for a balanced load."));
    fixed(Frame3D4, QStringLiteral(" Power factor is the ratio of real power over apparent power, kW/kVA."));
    fixed(Frame3D6, arrowsHelp);
    fixed(Frame3D7, QStringLiteral("Select the conduit material."));
    fixed(Frame3D8,
          QStringLiteral(" Insert length of the feeder (one way) from the supply to the utilization point."));
    help(Frame3D9, [isCurrentCaption] {
        return isCurrentCaption() ? QStringLiteral(" Set the maximum rated conductor temperature.")
                                  : QStringLiteral(" The Code may require to size the ampacity of motor feeder based "
                                                   "on 75°C (167°F) rated conductors.");
    });
    fixed(Frame3D10,
          QStringLiteral("The amount of voltage loss from the supply voltage due to feeder resistance and impedance."));
    fixed(Frame3D11,
          QStringLiteral(" Percent of Voltage drop - Voltage drop expressed as a percentage of the supply voltage."));
    fixed(Frame3D12, QStringLiteral(" Select the wire material."));
    fixed(Frame3D13, QStringLiteral(" Click the word - System - for explanation."));
    help(Frame3D14, [isNec] {
        return isNec() ? QStringLiteral(" Based on National Electric Code. Click the word - Max. Ampacity - for explanation")
                       : QStringLiteral(" Based on Canadian Electrical Code. Click the word - Max. Ampacity - for explanation");
    });
    events::onPointerOver(Frame3D15, [this] {
        if (runsOption[0]->isChecked())
            setStatus(QStringLiteral(" "), std::nullopt);
        else
            setStatus(runsHelp, red);
    });
    help(Frame3D16, [this] {
        return phaseIndex == 0 ? QStringLiteral(" Select Motor size to use it as input value. (NOTE - Select the "
                                                "appropriate LINE voltage first i.e. 208, 240, etc.)")
                               : QStringLiteral(" Select Motor size to use it as input value. (NOTE - Select the "
                                                "appropriate LINE voltage first i.e. 120, 208, 240 etc.)");
    });
    fixed(FrameCS, QStringLiteral(" Based on a 40% conduit fill. For a particular cable type verify with "
                                  "manufacturer information."));
    // The colour is read before the window-text colour is set.
    events::onPointerOver(Ampacit, [this] {
        const QString text = ampacityHelp(ui3d::textColour(Ampacit), windowTextColour_);
        setStatus(text, windowTextColour_);
    });
    events::onPointerOver(Ampacitf, [this] {
        const QString text = ampacityHelp(ui3d::textColour(Ampacitf), windowTextColour_).mid(1);
        setStatus(text, windowTextColour_);
    });
    fixed(Label5, arrowsHelp);
    fixed(Label6, arrowsHelp);
    fixed(NECCommd,
          QStringLiteral("Click this button to toggle between the NEC (USA) and CEC (Canada) ampacity tables."));
    fixed(CmdUnit, QStringLiteral("Click this button to toggle between the metric and imperial system."));
    events::onPointerOver(CmdAbout, [this] { ui3d::setTextColour(Stat, windowTextColour_); });
    help(OpRRW, [isNec] {
        return isNec() ? QStringLiteral(" I.E. - RH, RHW, RHW-2, RHH")
                       : QStringLiteral(" I.E. - R90, RW75, RW90, RW75(XLPE), RW90(XLPE)");
    });
    help(OpT, [isNec] {
        return isNec() ? QStringLiteral(" I.E. - THHN, THWN or THWN-2") : QStringLiteral(" I.E. - T90");
    });
    fixed(OptMAG, QStringLiteral(" Magnetic - For example: EMT, Rigid steel."));
    fixed(OptNONM, QStringLiteral(" Non-Magnetic - For example: PVC, Aluminum."));
    fixed(OptPF08, QStringLiteral(" P.F. = 0.8 - Heavily inductive load. For example induction motors."));
    fixed(OptPF09, QStringLiteral(" P.F. = 0.9 - Mixed resistive and inductive load, power corrected fluorescent "
                                  "lighting e.t.c."));
    fixed(OptPF1, QStringLiteral(" P.F. = 1.0 - Resistive load. For example heating and/or incandescent lighting."));
    fixed(SPh, QStringLiteral(" Click the word - System - for explanation."));
    fixed(Stat, QString(48, QLatin1Char(' ')) +
                    QStringLiteral("C L I C K   H E R E   T O   C L O S E    T H E   C A L C U L A T O R"));

    // Focus marks of the options, some with the arrows help.
    for (QRadioButton* option : {Opt60C, Opt90C, OptCU, OptMAG, OptNONM, SPh, TPh})
        events::onFocusChange(
            option,
            [this, option] {
                option->setProperty("textStyle", 1);
                setStatus(arrowsHelp, std::nullopt);
            },
            [option] { option->setProperty("textStyle", 0); });
    for (QRadioButton* option : {OptAL, OpRRW, OpT, OptPF08, OptPF09, OptPF1})
        events::onFocusChange(
            option, [option] { option->setProperty("textStyle", 1); },
            [option] { option->setProperty("textStyle", 0); });
    events::onFocusChange(CmdUnit, [this] {
        setStatus(QStringLiteral(" Press space bar to toggle between the metric and imperial system."), std::nullopt);
    });

    for (QWidget* w : std::initializer_list<QWidget*>{Frame3D14, Ampacit, Ampacitf})
        events::onClick(w, [this] { showMaxAmpacityExplanation(); });
    events::onClick(Frame3D13, [this] { showPhases(); });
    events::onClick(Stat, [this] { close(); });
    connect(CmdAbout, &QPushButton::clicked, this, &Elcal::showAbout);
}
