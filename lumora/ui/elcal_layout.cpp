// Controls and menu bar of the main window: positions in twips, fonts,
// colours, tab order; the menus are built from the menu table.
#include "lumora/ui/elcal.h"

#include "common/ui/qtext.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"
#include "common/ui/timers.h"
#include "common/ui/widgets3d.h"

#include <algorithm>

#include <QBitmap>
#include <QKeySequence>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <functional>
#include <utility>

namespace lumora {

using namespace ui3d;

namespace {

// The window, its frames and the menu bar use the first size; typed values and readings use the
// second.
constexpr double captionFont = 7.8;
constexpr double valueFont = 9.6;

// Used for units as well as readings. The one-pixel box is the default; Uniformity is the one
// label here that turns it off.
QLabel* resultLabel(QWidget* parent, const char* name, const QString& caption, QRect rect, bool border = true)
{
    QLabel* l = place<QLabel>(parent, name, rect, caption);
    l->setFont(uiFont(valueFont));
    if (border) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(1);
    }
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLabel* unitLabel(QWidget* parent, const char* name, const QString& caption, QRect rect)
{
    QLabel* l = resultLabel(parent, name, caption, rect);
    setTextColour(l, Qt::white);
    return l;
}

// The pointer of the frames that explain on a click, the square the How-to
// text speaks of: 15 x 15 pixels, white with a black edge two pixels wide,
// the hot spot in the middle.
QCursor squarePointer()
{
    constexpr int side = 15;
    constexpr int edge = 2;
    // The bitmaps are one pixel larger each way than the square. Row 15 and column 15 stay 0 in
    // both, which QCursor shows as transparent.
    QBitmap shape(16, 16);  // 1 black, 0 white where the mask is set
    QBitmap mask(16, 16);   // 1 opaque
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    {
        // Each painter has a block of its own, so that it has let go of its bitmap before the
        // cursor is made from it.
        QPainter p(&mask);
        p.fillRect(0, 0, side, side, Qt::color1);
    }
    {
        QPainter p(&shape);
        p.fillRect(0, 0, side, side, Qt::color1);
        // Clears the middle back to white: 15 - 2 * 2 = 11 pixels each way, from 2 to 12, which
        // leaves the black edge on all four sides.
        p.fillRect(edge, edge, side - 2 * edge, side - 2 * edge, Qt::color0);
    }
    // 15 / 2 is 7 in integer division, the middle one of the pixels 0 to 14.
    return QCursor(shape, mask, side / 2, side / 2);
}

// Runs `then` once the event loop is done with the first paint of
// `widget`, that is, once the first frame showing it is on the screen.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, then_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// One row of the placing table in buildLayout(). Both rectangles are relative to the frame, and
// limit goes to setTypingLimit().
struct BoxPlace {
    Box box;
    Frame3D* frame;
    QRect rect;
    int limit;
    QRect spinRect;
};

}  // namespace

void Elcal::buildLayout()
{
    setObjectName(QStringLiteral("Elcal"));
    setWindowTitle(QStringLiteral("Lumora - Zonal Cavity Method"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowColours(this, windowGrey);  // the boxes are grey with the window
    setFont(uiFont(captionFont));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(px(7500), px(4632));
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    auto frame = [client](const char* name, const QString& caption, QRect rect) {
        return place<Frame3D>(client, name, rect, caption);
    };
    Frame3D* f1 = frame("Frame3D1", QStringLiteral("Room Length"), twipRect(60, 60, 2235, 675));
    Frame3D* f2 = frame("Frame3D2", QStringLiteral("Room Width"), twipRect(60, 840, 2235, 675));
    Frame3D* f3 = frame("Frame3D3", QStringLiteral("Rm Cavity Height"), twipRect(60, 1620, 2235, 675));
    Frame3D* f11 = frame("Frame3D11", QStringLiteral("Room Area"), twipRect(60, 2520, 2232, 732));
    Frame3D* f12 = frame("Frame3D12", QStringLiteral("Room Cavity Ratio"), twipRect(60, 3300, 2235, 675));
    Frame3D* f4 = frame("Frame3D4", QStringLiteral("Number of Lamps"), twipRect(2400, 60, 2235, 675));
    Frame3D* f5 = frame("Frame3D5", QStringLiteral("Lamp Lumens"), twipRect(2400, 840, 2235, 675));
    Frame3D* f6 = frame("Frame3D6", QStringLiteral("LLD"), twipRect(2400, 1620, 1095, 675));
    Frame3D* f10 = frame("Frame3D10", QStringLiteral("LDD"), twipRect(3540, 1620, 1095, 675));
    Frame3D* f13 = frame("Frame3D13", QStringLiteral("LLF"), twipRect(2400, 2520, 1092, 732));
    Frame3D* f14 = frame("Frame3D14", QStringLiteral("Units"), twipRect(3540, 2520, 1092, 732));
    Frame3D* f15 = frame("Frame3D15", QStringLiteral("Spacing"), twipRect(2400, 3300, 1092, 672));
    Frame3D* f16 = frame("Frame3D16", QStringLiteral("Uniformity"), twipRect(3540, 3300, 1092, 672));
    Frame3D* f7 = frame("Frame3D7", QStringLiteral("Coefficient of Utilization"), twipRect(4740, 60, 2655, 675));
    Frame3D* f8 = frame("Frame3D8", QStringLiteral("Number of Fixtures"), twipRect(4740, 840, 2655, 675));
    Frame3D* f9 = frame("Frame3D9", QStringLiteral("Lighting Level"), twipRect(4740, 1620, 2655, 675));
    const QCursor square = squarePointer();
    for (Frame3D* clickable : {f10, f15, f7})
        clickable->setCursor(square);  // these open an explanation
    f11->setCursor(Qt::ArrowCursor);

    const QRect spinLeft = twipRect(1800, 60, 435, 615);
    const QRect spinNarrow = twipRect(660, 60, 435, 615);
    const QRect spinRight = twipRect(2220, 60, 435, 615);
    const BoxPlace places[] = {
        {Box::RL, f1, twipRect(600, 300, 1092, 312), 4, spinLeft},
        {Box::RW, f2, twipRect(600, 300, 972, 312), 4, spinLeft},
        {Box::RCH, f3, twipRect(600, 300, 1032, 312), 5, spinLeft},
        {Box::NOL, f4, twipRect(540, 300, 1032, 312), 3, spinLeft},
        {Box::LL, f5, twipRect(540, 300, 1212, 312), 6, spinLeft},
        {Box::LLD, f6, twipRect(120, 300, 435, 300), 4, spinNarrow},
        {Box::LDD, f10, twipRect(120, 300, 435, 300), 4, spinNarrow},
        {Box::COU, f7, twipRect(840, 300, 492, 312), 4, spinRight},
        {Box::NOF, f8, twipRect(840, 300, 1332, 312), 0, spinRight},
        {Box::LLV, f9, twipRect(840, 290, 1332, 312), 0, spinRight},
    };
    for (const BoxPlace& p : places) {
        const std::string name(lumora::boxName(p.box));
        TextBox* b = place<TextBox>(p.frame, name.c_str(), p.rect);
        b->setFont(uiFont(valueFont));  // before the text: either lays it out anew
        b->setText(qs(lumora::startText(p.box)));
        b->setFrame(false);
        b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        b->setTypingLimit(p.limit);
        boxes_[index(p.box)] = b;
        spins_[index(p.box)] = place<SpinButton>(p.frame, (name + "S").c_str(), p.spinRect);
    }
    for (Box b : {Box::RCH, Box::LLD, Box::LDD, Box::COU})
        box(b)->setCursor(Qt::IBeamCursor);
    for (Box b : {Box::LDD, Box::COU})
        spin(b)->setCursor(Qt::ArrowCursor);  // a click steps: not the explaining square

    Unit[0] = unitLabel(f1, "Unit", QStringLiteral("Ft"), twipRect(60, 300, 492, 312));
    Unit[1] = unitLabel(f2, "Unit", QStringLiteral("Ft"), twipRect(60, 300, 492, 312));
    Unit[2] = unitLabel(f3, "Unit", QStringLiteral("Ft"), twipRect(60, 300, 492, 312));
    Unit[3] = unitLabel(f15, "Unit", QStringLiteral("Ft"), twipRect(60, 300, 372, 312));
    for (int i = 0; i < 4; ++i)
        Unit[i]->setProperty("index", i);
    Area = unitLabel(f11, "Area", QStringLiteral("SqFt"), twipRect(60, 300, 792, 312));
    RA = resultLabel(f11, "RA", QStringLiteral("100"), twipRect(840, 300, 1332, 312));
    RCR = resultLabel(f12, "RCR", QStringLiteral("6"), twipRect(780, 300, 1392, 312));
    LLF = resultLabel(f13, "LLF", QStringLiteral(".76"), twipRect(420, 300, 552, 312));
    FS = resultLabel(f15, "FS", QStringLiteral("--"), twipRect(480, 300, 492, 288));
    Uniformity = resultLabel(f16, "Uniformity", QStringLiteral("1"), twipRect(360, 300, 672, 312), false);

    Imperial = place<OptionButton3D>(f14, "Imperial", twipRect(60, 240, 972, 192), QStringLiteral("Imperial"));
    Metric = place<OptionButton3D>(f14, "Metric", twipRect(60, 480, 972, 192), QStringLiteral("Metric"));
    Imperial->setChecked(true);

    LU = place<CommandButton3D>(client, "LU", twipRect(4860, 1860, 555, 375), QStringLiteral("FC"));
    setTextColour(LU, Qt::white);
    LU->raise();
    CmdPrint = place<CommandButton3D>(client, "CmdPrint", twipRect(4740, 2604, 2652, 650),
                                      QStringLiteral("Paste to Notepad"));
    RmNmLabel = frame("RmNmLabel", QStringLiteral("    Prompt for room name"), twipRect(4740, 3300, 2655, 675));
    Prompt = place<CheckBox3D>(RmNmLabel, "Prompt", twipRect(60, 0, 195, 255), QString());
    Prompt->setChecked(true);
    RmName = place<TextBox>(RmNmLabel, "RmName", twipRect(120, 300, 2415, 300));
    RmName->setFont(uiFont(valueFont));
    RmName->setText(QStringLiteral("001"));
    RmName->setAlignment(Qt::AlignCenter);
    RmName->setFrame(false);
    RmName->setTypingLimit(30);
    setTextColour(RmName, Qt::white);
    RmNmLabel->labels(Prompt);
    RmNmLabel->hide();

    // Boxes and spin buttons are announced by their frame's caption, the
    // boxes with a unit by their unit too (nameControls).
    for (const BoxPlace& p : places) {
        if (!unitOf(p.box))
            p.frame->labels(box(p.box));
        p.frame->labels(spin(p.box));
    }

    line(client, "Line1", QRect(0, px(2460), px(7500), 1), shadowGrey)->lower();  // the divider
    place<QLabel>(client, "Label1", twipRect(2280, 120, 132, 2232), QString());
    place<QLabel>(client, "Label2", twipRect(4620, 120, 132, 2172), QString());
    place<QLabel>(client, "Label3", twipRect(7380, 120, 132, 2172), QString());
    // Two lines high, so that the two-line help texts show whole; a line
    // too long for it goes on in the second.
    Stat = place<Panel3D>(client, "Stat", twipRect(0, 4200, 7500, 432));
    Stat->setWordWrap(true);
    Stat->setTextFormat(Qt::PlainText);  // it may show a file's name
    LabelTime = place<QLabel>(client, "LabelTime", twipRect(0, 4700, 7500, 300), QStringLiteral("Label1"));
    LabelTime->hide();  // holds the date and time text only

    // The driver holds the ticks back while a message box is open.
    Timer1 = namedTimer(this, "Timer1", 50);
    Timer2 = namedTimer(this, "Timer2", 50);
    Timer3 = namedTimer(this, "Timer3", 4000);
    Timer4 = namedTimer(this, "Timer4", 150);

    QWidget* order[] = {box(Box::RL),  box(Box::RW),  box(Box::RCH), box(Box::NOL), box(Box::LL),
                        box(Box::LLD), box(Box::LDD), box(Box::COU), box(Box::NOF), box(Box::LLV),
                        LU,            Imperial,      Metric,        Prompt,        RmName,
                        CmdPrint};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    buildMenus();
    setFixedSize(sizeHint());
}

// Only the titles are made with the window; all entries below them follow
// right after the window's first frame (making them before it would delay
// that frame by about half a millisecond), or as a menu opens before that,
// so that a screen reader finds the whole menu tree from the start. A
// menu's own effect applies as it opens, after its entries are made. The
// menu with the Open entry (File, two entries) is made at once, so that
// Ctrl+O works from the start.
void Elcal::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setFont(uiFont(captionFont));
    for (const lumora::MenuEntry* title : lumora::menuChildren(nullptr)) {
        QMenu* m = bar->addMenu(qs(title->caption));
        m->setObjectName(qs(title->objectName));
        const auto children = lumora::menuChildren(title);
        if (std::ranges::any_of(children, [](const lumora::MenuEntry* e) {
                return e->command == lumora::MenuCommand::OpenPhotometricFile;
            }))
            addMenuEntries(m, title);
        else
            menuTitles_.emplace_back(m, title);
        connect(m, &QMenu::aboutToShow, this, &Elcal::buildMenuEntries);
        actOnShow(m, title);
    }
    new AfterFirstFrame(centralWidget(), [this] { buildMenuEntries(); });
}

void Elcal::buildMenuEntries()
{
    if (std::exchange(menuEntriesBuilt_, true))
        return;
    for (const auto& [m, title] : menuTitles_)
        addMenuEntries(m, title);
}

void Elcal::actOnShow(QMenu* menu, const lumora::MenuEntry* entry)
{
    connect(menu, &QMenu::aboutToShow, this, [this, entry] { driver_.menu(*entry); });
}

void Elcal::addMenuEntries(QMenu* menu, const lumora::MenuEntry* parent)
{
    for (const lumora::MenuEntry* entry : lumora::menuChildren(parent)) {
        const QString caption = qs(entry->caption);
        const QString name = qs(entry->objectName);
        if (entry->submenu) {
            QMenu* sub = menu->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name + QStringLiteral("Action"));
            actOnShow(sub, entry);
            addMenuEntries(sub, entry);
        } else {
            QAction* action = menu->addAction(caption);
            action->setObjectName(name);
            if (entry->command == lumora::MenuCommand::OpenPhotometricFile)
                action->setShortcut(QKeySequence::Open);
            connect(action, &QAction::triggered, this, [this, entry] { driver_.menu(*entry); });
        }
    }
}

// Null if no menu has that name, which is also so for a submenu whose parent menu has not opened
// yet.
QMenu* Elcal::menu(const char* objectName) const { return findChild<QMenu*>(QString::fromLatin1(objectName)); }

}  // namespace lumora
