// Controls of the main window: positions in twips, fonts, colours, tab order.
#include "ohmfall/ui/elcal.h"

#include "common/ui/accessibility.h"
#include "common/ui/qtext.h"
#include "ohmfall/core/captions.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"
#include "common/ui/timers.h"
#include "common/ui/widgets3d.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace ohmfall {

using namespace ui3d;

namespace {

constexpr double smallFont = 7.8;
constexpr double largeFont = 9.6;

// Positions are relative to the parent, in twips turned to pixels by twipRect (left, top, width,
// height). The font size is in points and has no default, so each label states its own.
QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect rect, double points,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    QLabel* l = place<QLabel>(parent, name, rect, caption);
    l->setFont(uiFont(points));
    l->setAlignment(align);
    return l;
}

// Used for the unit beside a value, such as V or %: large font, white on the frame.
QLabel* whiteLabel(QWidget* parent, const char* name, const QString& caption, QRect rect)
{
    QLabel* l = label(parent, name, caption, rect, largeFont);
    setTextColour(l, Qt::white);
    return l;
}

// The font before the text: the box lays its text out anew on either.
TextBox* textBox(QWidget* parent, const char* name, const QString& text, QRect rect, int limit,
                 double points = largeFont, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    TextBox* box = place<TextBox>(parent, name, rect);
    box->setFont(uiFont(points));
    box->setText(text);
    box->setAlignment(align);
    box->setFrame(false);
    box->setTypingLimit(limit);
    box->setCursor(Qt::IBeamCursor);
    // The box gets its own copy of the palette with the window's grey as Base, the colour behind
    // the text; together with the missing frame this makes the field blend into the frame around
    // it. The change takes effect only through setPalette.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, windowGrey);
    box->setPalette(palette);
    return box;
}

SpinButton* spin(QWidget* parent, const char* name, QRect rect, int delay)
{
    SpinButton* s = place<SpinButton>(parent, name, rect);
    s->setRepeatDelay(delay);
    return s;
}

// Radio buttons with the same parent exclude each other, so the frame passed as parent is what
// forms a group: TPh and SPh exclude each other because both stand in Frame3D13. An option given
// another parent leaves its group.
OptionButton3D* option(QWidget* parent, const char* name, const QString& caption, QRect rect)
{
    return place<OptionButton3D>(parent, name, rect, caption);
}

}  // namespace

// Maroon for copper, navy for aluminium: the material options' captions and
// the wire-size list.
QColor Elcal::materialColour(ohmfall::Material material)
{
    // The value holds blue in its high byte and red in its low one: 0x000080 is red 128, the
    // maroon, and 0x800000 is blue 128, the navy.
    return bgr(material == ohmfall::Material::Copper ? 0x000080 : 0x800000);
}

// Creates the controls and fills the member pointers the other methods use, so it must run before
// connectInputs, connectHelp and connectAccessibility. The driver's state must be ready too, since
// captions and first values are read from it. The names given here are also keys: connectHelp
// finds controls by them and the screen reader descriptions are chosen by them, so a renamed
// control loses its help. No option button is checked here.
void Elcal::buildLayout()
{
    setObjectName(QStringLiteral("Elcal"));
    a11y::exposeWindow(this);
    setWindowTitle(QStringLiteral("Ohmfall - Three Conductors in Cable or Conduit  - AC - 60Hz"));
    // CustomizeWindowHint drops the default title bar buttons, so only those listed appear.
    // Maximize is left out, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The whole window in twips. The status line at the bottom fits it exactly: it starts at 4680,
    // is 276 high and so ends at 4956, and it is 8472 wide. A change of size here needs a new
    // place for Stat.
    setFixedSize(px(8472), px(4956));
    setFont(uiFont(smallFont));
    setWindowColours(this);
    // Read after setWindowColours, so that it holds the text colour this window really uses.
    windowTextColour_ = this->palette().color(QPalette::WindowText);

    // Left column.
    Frame3D13 = place<Frame3D>(this, "Frame3D13", twipRect(60, 84, 1512, 852), QStringLiteral("System"));
    TPh = option(Frame3D13, "TPh", QStringLiteral("3 - Phase"), twipRect(120, 300, 1152, 252));
    SPh = option(Frame3D13, "SPh", QStringLiteral("1 - Phase"), twipRect(108, 540, 1152, 192));

    Frame3D4 = place<Frame3D>(this, "Frame3D4", twipRect(60, 972, 1512, 852), QStringLiteral("Power Factor (PF)"));
    OptPF1 = option(Frame3D4, "OptPF1", QStringLiteral("1.0"), twipRect(132, 216, 1100, 192));
    OptPF09 = option(Frame3D4, "OptPF09", QStringLiteral("0.9"), twipRect(120, 420, 1100, 192));
    OptPF08 = option(Frame3D4, "OptPF08", QStringLiteral("0.8"), twipRect(120, 600, 1100, 192));

    Frame3D16 = place<Frame3D>(this, "Frame3D16", twipRect(60, 1872, 1512, 852), QStringLiteral("Motor Input"));
    // Only the empty list is made here; its entries are not added in this method. The same holds
    // for ComWS below.
    ComHP = place<QComboBox>(Frame3D16, "ComHP", twipRect(120, 300, 1272, 336));
    ComHP->setFont(uiFont(largeFont));
    a11y::exposeList(ComHP);

    Frame3D1 = place<Frame3D>(this, "Frame3D1", twipRect(1620, 84, 2772, 852), qs(voltageCaption(state())));
    // The row inside the frame is laid out by hand: the box ends at 60 + 1908 = 1968, the unit
    // runs from 2040 to 2292, and the spin button from 2340 to 2772, the frame's right edge.
    // Widening one part means moving the others.
    V = textBox(Frame3D1, "V", qs(state().usable.voltage), twipRect(60, 360, 1908, 432), 0);
    Label1 = whiteLabel(Frame3D1, "Label1", QStringLiteral("V"), twipRect(2040, 360, 252, 372));
    VS = spin(Frame3D1, "VS", twipRect(2340, 60, 432, 792), 125);

    // The caption depends on the state, so it is asked for rather than written here; a fixed text
    // could disagree with the driver from the start.
    Frame3D2 = place<Frame3D>(this, "Frame3D2", twipRect(1620, 972, 2760, 852),
                              qs(ohmfall::currentCaptionText(state().currentCaption)));
    A = textBox(Frame3D2, "A", qs(state().usable.current), twipRect(108, 350, 1824, 252), 11);
    Label3 = whiteLabel(Frame3D2, "Label3", QStringLiteral("A"), twipRect(2028, 350, 252, 252));
    AS = spin(Frame3D2, "AS", twipRect(2340, 60, 432, 792), 150);

    Frame3D3 = place<Frame3D>(this, "Frame3D3", twipRect(1620, 1872, 2772, 852), QStringLiteral("Power"));
    W = textBox(Frame3D3, "W", qs(state().usable.power), twipRect(72, 360, 1860, 432), 0);
    VA = whiteLabel(Frame3D3, "VA", qs(powerUnit(state())), twipRect(1968, 360, 372, 312));
    PS = spin(Frame3D3, "PS", twipRect(2340, 60, 432, 792), 150);

    FrameCS = place<Frame3D>(this, "FrameCS", twipRect(60, 2796, 4320, 852), QStringLiteral("-"));
    OpRRW = option(FrameCS, "OpRRW", QStringLiteral("XLPE or standard PVC insulation"),
                   twipRect(120, 252, 2604, 192));
    OpT = option(FrameCS, "OpT", QStringLiteral("Thin PVC insulation, Nylon Jacket"), twipRect(108, 504, 2628, 192));
    Label12 = label(FrameCS, "Label12", QStringLiteral("For 3 Wires"), twipRect(2784, 228, 816, 192), smallFont);
    Label13 = label(FrameCS, "Label13", QStringLiteral("For 4 Wires"), twipRect(2784, 504, 816, 192), smallFont);
    // Label8 belongs to the "For 3 Wires" row and Label11 to the "For 4 Wires" row; "cs" is only
    // the first text. Both are right-aligned, so a longer text grows towards the row's caption.
    Label8 = label(FrameCS, "Label8", QStringLiteral("cs"), twipRect(3948, 204, 216, 240), largeFont,
                   Qt::AlignRight | Qt::AlignTop);
    Label11 = label(FrameCS, "Label11", QStringLiteral("cs"), twipRect(3948, 468, 216, 240), largeFont,
                    Qt::AlignRight | Qt::AlignTop);
    // The width is written as right edge minus left edge, 4188 - 2784 = 1404. A height of 15 twips
    // is one pixel at 96 dpi.
    line(FrameCS, "Line2", twipRect(2784, 456, 4188 - 2784, 15), shadowGrey);
    line(FrameCS, "Line3", twipRect(2784, 732, 4188 - 2784, 15), shadowGrey);

    CmdAbout = place<QPushButton>(this, "CmdAbout", twipRect(84, 3710, 1920, 264), QStringLiteral("About"));
    CmdPrint = place<QPushButton>(this, "CmdPrint", twipRect(2124, 3710, 2268, 276),
                                  QStringLiteral("Paste to Notepad"));
    // The leading spaces of the caption leave room for the check box, which is placed over the
    // start of the caption line and has no text of its own.
    FeedNoLabel = place<Frame3D>(this, "FeedNoLabel", twipRect(2136, 3996, 2256, 612),
                                 QStringLiteral("      Prompt for feeder name"));
    Prompt = place<CheckBox3D>(FeedNoLabel, "Prompt", twipRect(96, 24, 192, 204), QString());
    Prompt->setChecked(true);
    FeedNo = textBox(FeedNoLabel, "FeedNo", QStringLiteral("01"), twipRect(84, 288, 2100, 240), 0, smallFont,
                     Qt::AlignLeft | Qt::AlignVCenter);
    // Hiding the frame hides Prompt and FeedNo with it. Both can stay in the tab order below,
    // because Qt passes over hidden controls when Tab is pressed.
    FeedNoLabel->hide();
    Label5 = label(this, "Label5", QString(), twipRect(4380, 60, 108, 2772), smallFont);

    // Right side.
    line(this, "Line1", twipRect(4476, 0, 15, 4956), bgr(0x404040))->lower();  // drawn under the controls
    Frame3D10 = place<Frame3D>(this, "Frame3D10", twipRect(4572, 84, 1560, 852), QStringLiteral("Voltage drop (Vd)"));
    VDL = label(Frame3D10, "VDL", qs(ohmfall::kDropVoltsAtStart), twipRect(180, 360, 972, 312), largeFont,
                Qt::AlignRight | Qt::AlignTop);
    Label9 = whiteLabel(Frame3D10, "Label9", QStringLiteral("V"), twipRect(1200, 348, 276, 252));
    Frame3D11 = place<Frame3D>(this, "Frame3D11", twipRect(6200, 84, 2140, 852), QStringLiteral("Percent of Vd"));
    VDPR = label(Frame3D11, "VDPR", qs(ohmfall::kDropPercentAtStart), twipRect(180, 360, 1032, 312), largeFont,
                 Qt::AlignRight | Qt::AlignTop);
    Label10 = whiteLabel(Frame3D11, "Label10", QStringLiteral("%"), twipRect(1260, 360, 252, 312));
    // A child of the window and not of the frame it stands on, so its position is in window
    // coordinates. It ends at 7932 + 432 = 8364, past the frame's right edge at 6200 + 2140 =
    // 8340; as a child of the frame it would be cut off there. LS and AmpS stand out in the same
    // way.
    VDPS = spin(this, "VDPS", twipRect(7932, 144, 432, 792), 150);

    Frame3D12 = place<Frame3D>(this, "Frame3D12", twipRect(4572, 972, 1560, 852), QStringLiteral("Wire Material"));
    OptCU = option(Frame3D12, "OptCU", QStringLiteral("Copper"), twipRect(60, 288, 1404, 252));
    OptAL = option(Frame3D12, "OptAL", QStringLiteral("Aluminum"), twipRect(60, 540, 1440, 252));
    // Taken from materialColour, so that the captions and the wire-size list cannot drift apart in
    // colour.
    setTextColour(OptCU, materialColour(ohmfall::Material::Copper));
    setTextColour(OptAL, materialColour(ohmfall::Material::Aluminium));

    Frame3D8 = place<Frame3D>(this, "Frame3D8", twipRect(6200, 972, 2140, 852), QStringLiteral("Feeder Length "));
    CmdUnit = place<CommandButton3D>(Frame3D8, "CmdUnit", twipRect(1224, 384, 468, 276),
                                     qs(lengthUnitCaption(state())));
    CmdUnit->setFont(uiFont(largeFont));
    setTextColour(CmdUnit, Qt::white);
    // Also a child of the window: 6372, 1368 is 172, 396 inside Frame3D8, which starts at 6200,
    // 972. If the frame moves, L and LS must be moved by hand, while CmdUnit follows as its child.
    L = textBox(this, "L", qs(state().usable.length), twipRect(6372, 1368, 1008, 312), 6);
    LS = spin(this, "LS", twipRect(7944, 1056, 432, 792), 150);

    Frame3D9 = place<Frame3D>(this, "Frame3D9", twipRect(4572, 1872, 1560, 852), QStringLiteral("Wire Rating"));
    // Opt60C carries the 75°C rating, as its caption shows; go by the caption when reading code
    // that tests this option.
    Opt60C = option(Frame3D9, "Opt60C", QStringLiteral("75°C (167°F)"), twipRect(72, 264, 1380, 252));
    Opt90C = option(Frame3D9, "Opt90C", QStringLiteral("90°C (194°F)"), twipRect(60, 540, 1400, 252));

    Frame3D14 = place<Frame3D>(this, "Frame3D14", twipRect(6204, 1884, 2140, 852), QStringLiteral("Max. Ampacity"));
    NECCommd = place<QPushButton>(Frame3D14, "NECCommd", twipRect(1200, 12, 492, 252), qs(codeCaption(state())));
    Ampacit = label(Frame3D14, "Ampacit", QStringLiteral("15"), twipRect(60, 348, 1608, 192), smallFont);
    Ampacitf = label(Frame3D14, "Ampacitf", QStringLiteral("15"), twipRect(60, 576, 1572, 192), smallFont);
    setTextColour(Ampacit, Qt::black);
    // The second ampacity line is grey, to set it apart from the black one above it.
    setTextColour(Ampacitf, shadowGrey);
    AmpS = spin(this, "AmpS", twipRect(7932, 1944, 432, 792), 150);

    Frame3D7 = place<Frame3D>(this, "Frame3D7", twipRect(4572, 2796, 1560, 852), QStringLiteral("Conduit/Armour"));
    OptMAG = option(Frame3D7, "OptMAG", QStringLiteral("Magnetic"), twipRect(60, 300, 1428, 252));
    OptNONM = option(Frame3D7, "OptNONM", QStringLiteral("Non-Magnetic"), twipRect(60, 540, 1428, 252));

    Frame3D6 = place<Frame3D>(this, "Frame3D6", twipRect(6200, 2796, 2140, 852), QStringLiteral("Wire size"));
    ComWS = place<QComboBox>(Frame3D6, "ComWS", twipRect(120, 300, 1872, 336));
    ComWS->setFont(uiFont(largeFont));
    a11y::exposeList(ComWS);

    Frame3D15 = place<Frame3D>(this, "Frame3D15", twipRect(4572, 3680, 3768, 612),
                               QStringLiteral("Number of parallel conduit (feeder) runs"));
    // Left edges of the six options. Each is 450 wide, so neighbours must be more than 450 apart
    // to stay clear of each other: the first ends at 546 and the second starts at 708.
    const int runsLeft[6] = {96, 708, 1300, 1900, 2500, 3100};
    const char* runsNames[6] = {"OptionNOR1", "OptionNOF2", "OptionNOF3", "OptionNOF4", "OptionNOF5", "OptionNOF6"};
    // The index is one less than the number of runs: runsOption[0] is captioned 1 and
    // runsOption[5] is captioned 6.
    for (int i = 0; i < 6; ++i)
        runsOption[i] = option(Frame3D15, runsNames[i], QString::number(i + 1), twipRect(runsLeft[i], 270, 450, 192));

    Label6 = label(this, "Label6", QString(), twipRect(8352, 84, 108, 3552), smallFont);
    Stat = place<Panel3D>(this, "Stat", twipRect(0, 4680, 8472, 276));

    // Lists and spin buttons are announced by their frame's caption; the
    // inputs with their units and the buttons by what they set
    // (nameControls).
    const std::pair<Frame3D*, QWidget*> named[] = {{Frame3D16, ComHP}, {Frame3D6, ComWS},  {Frame3D1, VS},
                                                   {Frame3D2, AS},     {Frame3D3, PS},     {Frame3D8, LS},
                                                   {Frame3D10, VDPS},  {Frame3D14, AmpS},  {FeedNoLabel, Prompt}};
    // Controls without a text of their own take the frame's caption as their name, so a new list
    // or spin button needs a pair in the table above to be announced.
    for (const auto& [frame, control] : named)
        frame->labels(control);

    // Controls that overlap their frames are drawn above them.
    for (QWidget* w : std::initializer_list<QWidget*>{L, VDPS, LS, AmpS})
        w->raise();

    Timer1 = namedTimer(this, "Timer1", 50);
    Timer2 = namedTimer(this, "Timer2", 50);

    // Tab order; within an option group only the selected button is a stop.
    QWidget* order[] = {TPh,     SPh,           V,             A,             OptPF1,        OptPF09, OptPF08,
                        W,       ComHP,         OptCU,         OptAL,         CmdUnit,       L,       Opt60C,
                        Opt90C,  OptMAG,        OptNONM,       ComWS,         NECCommd,      runsOption[0],
                        runsOption[1], runsOption[2], runsOption[3], runsOption[4], runsOption[5], OpRRW,
                        OpT,     Prompt,        FeedNo,        CmdPrint,      CmdAbout};
    // Each call puts one control right after its predecessor, so the chain has to be built from
    // front to back: TPh to SPh first, then SPh to V. Without it Tab would follow the order of
    // creation, in which L comes after the material options but W before the power-factor options'
    // successors.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // If the window is not active yet, Qt remembers this control and gives it the focus once the
    // window is.
    TPh->setFocus();
}

}  // namespace ohmfall
