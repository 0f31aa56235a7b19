// Help of the lumora main window, driven headless through real widgets:
// the status line under pointer moves, focus and clicks, the explanation
// boxes, the How-to and read-me windows opened from the Help menu, and the
// places of the main window and the About box.
#include "common/ui/aboutbox.h"
#include "lumora/ui/elcal.h"
#include "lumora/ui/helpwindows.h"
#include "common/testsupport/accessibilitychecks.h"
#include "common/testsupport/placementchecks.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/spinbutton.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <climits>
#include <memory>

using lumora::Elcal;

using lumora::HowToWindow;
using lumora::ReadMeWindow;

using lumora::Box;

namespace {

// Checks how the main window explains itself: the texts in its Stat line, the explanation boxes,
// the How-to and read-me windows, the names and descriptions a screen reader gets, and where
// windows open. Pointer moves and clicks are sent to the window at a point that belongs to the
// control itself, so the window's own hit testing decides who receives them. The status table puts
// a sentinel into Stat, causes one trigger and compares, which tells a line written anew from one
// left alone. This enum names the triggers: pointer over a control, focus arriving, focus leaving.
enum Trigger { Hover, Focus, Leave };

// This and kUnchanged are markers for the data table, not texts the window shows. statusTexts
// replaces them: the first by the current text of LabelTime, which is not known when the table is
// built, the second by kSentinel.
const QString kTime = QStringLiteral("<time text>");
const QString kUnchanged = QStringLiteral("<unchanged>");
const QString kSentinel = QStringLiteral("sentinel");

// The text for three labels. RL has its own longer version, which ends with "or use mouse."
const QString kArrowsTab = QStringLiteral(
    " Use the keyboard arrows to faster scroll the values in active boxes.\n"
    "  Use the Tab key to switch between boxes");
// Shared by the rows for the spacing frame, the FS label and the unit labels, which open the same
// explanation.
const QString kSpacingText = QStringLiteral(
    "This number is calculated as a square root of Fixture Area.\n"
    "Fixture Area is the Room Area divided by the Number of Fixtures.");

using placementcheck::MainAt;

}  // namespace

// Lets Trigger be stored in the data table and fetched with QFETCH. Qt wants this macro outside
// any namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(Trigger)

class TestLumoraHelp : public WindowFixture<Elcal> {
    Q_OBJECT

private:

    QString stat() const { return child<ui3d::Panel3D>("Stat")->text(); }

    // "client" is the window background, "Unit#n" an element of the Unit array.
    QWidget* control(const QString& name)
    {
        // A name is looked for below the central widget. The unit labels share one object name, so
        // "Unit#2" is cut after its fifth character and the number goes to unit(2). The result is
        // null for an unknown name.
        QWidget* client = w->centralWidget();
        if (name == QLatin1String("client"))
            return client;
        if (name.startsWith(QLatin1String("Unit#")))
            return w->unit(name.mid(5).toInt());
        return client->findChild<QWidget*>(name);
    }
    // A point of the control that lies on the control itself, not on a child
    // or a sibling drawn over it.
    static QPoint ownPoint(QWidget* c)
    {
        // Tries the points of the control, every row and every second column, and keeps the one
        // nearest the centre at which the window's topmost child is the control itself. A frame
        // whose centre is covered by a box thus gets a point on its bare part. If no point
        // qualifies, the result is the default (0, 0).
        QWidget* window = c->window();
        const QPoint centre = c->rect().center();
        QPoint best;
        int bestDistance = INT_MAX;
        for (int y = 0; y < c->height(); ++y)
            for (int x = 0; x < c->width(); x += 2)
                if (window->childAt(c->mapTo(window, QPoint(x, y))) == c &&
                    (QPoint(x, y) - centre).manhattanLength() < bestDistance) {
                    // bestDistance must follow best. The next candidate has to be strictly nearer,
                    // so of equally near points the first one found stays.
                    best = QPoint(x, y);
                    bestDistance = (best - centre).manhattanLength();
                }
        return best;
    }
    // Events go to the window, which hands them to the control under the
    // pointer. A move to the point the pointer is already at is no move, so
    // hover comes from a control without help.
    static QPoint inWindow(QWidget* c, QPoint p) { return c->mapTo(c->window(), p); }
    void hover(QWidget* c)
    {
        // The detour goes over the RA label, which leaves the status line as it is. When RA itself
        // is the target, Area serves instead, or the second move would lead nowhere.
        QWidget* neutral = c == child<QLabel>("RA") ? child<QLabel>("Area") : child<QLabel>("RA");
        QTest::mouseMove(w->windowHandle(), inWindow(neutral, neutral->rect().center()));
        QTest::mouseMove(w->windowHandle(), inWindow(c, ownPoint(c)));
    }
    // Sent to the window like the moves. A click handed straight to a widget would skip the
    // window's choice of the control under the pointer.
    void click(QWidget* c) { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, inWindow(c, ownPoint(c))); }
    PrintWindow* helpWindow(const char* name)
    {
        // Looks among the window's direct children only, since the help windows are its children;
        // the result is null as long as the window has not been made.
        return w->findChild<PrintWindow*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    PrintWindow* openFromMenu(const char* action, const char* window)
    {
        // Chooses the entry and waits until its window is the active one, because closing by
        // Escape or by losing activation makes sense only from there. Null comes back both when
        // the window was not made and when it never became active, so callers check one value.
        emit w->menu("mnuHelp")->aboutToShow();  // as it opens: its entries are made by then
        w->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        PrintWindow* win = helpWindow(window);
        if (win && !QTest::qWaitFor([win] { return QApplication::activeWindow() == win; }))
            return nullptr;
        return win;
    }
    // Compares the outer frame, title bar and borders included, with the middle of the screen. One
    // pixel of difference is allowed on each axis for the integer halves. A failure leaves just
    // this helper and not the calling test.
    static void verifyCentred(QWidget* win)
    {
        const QRect screen = win->screen()->geometry();
        const QRect frame = win->frameGeometry();
        QVERIFY(qAbs(frame.left() - (screen.width() - frame.width()) / 2) <= 1);
        QVERIFY(qAbs(frame.top() - (screen.height() - frame.height()) / 2) <= 1);
    }

private slots:
    void statusTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("expected");

        QTest::newRow("background") << "client" << Hover << kTime;
        QTest::newRow("divider line") << "Line1" << Hover << kTime;
        // Pointing at a box itself brings the time text, even where the frame around it has an
        // explanation, as with COU, LLD and LDD in the rows below.
        for (const char* name : {"COU", "LLD", "LDD", "LLV"})
            QTest::newRow(name) << name << Hover << kTime;
        // Focus and pointer are separate triggers with separate texts: LU says "Press Enter" on
        // focus but "Click" under the pointer.
        QTest::newRow("RL focus") << "RL" << Focus
                                  << " Use the keyboard arrows to faster scroll the values in active boxes.\n"
                                     "  Use the Tab key to switch between boxes or use mouse.";
        QTest::newRow("RL leave") << "RL" << Leave << kTime;
        for (const char* name : {"Label1", "Label2", "Label3"})
            QTest::newRow(name) << name << Hover << kArrowsTab;
        QTest::newRow("cavity height") << "Frame3D3" << Hover
                                       << " Room Cavity Height - The distance between bottom of fixture and top of "
                                          "work plane.";
        QTest::newRow("lamps") << "Frame3D4" << Hover << " Number of lamps in one lighting fixture.";
        QTest::newRow("LLD frame") << "Frame3D6" << Hover
                                   << "Depreciation of initial lighting level due to Lamp Lumens Depreciation "
                                      "(LLD).\nValue provided by lamp manufacturer - usually between 0.7 and 0.9";
        QTest::newRow("LDD frame") << "Frame3D10" << Hover
                                   << " LDD - Luminaire Dirt Depreciation - usually between 0.6 and 0.9.\n"
                                      "  Click for more information.";
        QTest::newRow("CU frame") << "Frame3D7" << Hover
                                  << " Coefficient of Utilization - look-up this value from luminaire manufacturer "
                                     "data.\n  Click for more information.";
        QTest::newRow("RCR frame") << "Frame3D12" << Hover
                                   << "Room Cavity Ratio. Use this value to lookup the Coefficient of Utilization "
                                      "from luminaire manufacturer data sheet.";
        QTest::newRow("LLF frame") << "Frame3D13" << Hover << "Light Loss Factor = LLD x LDD";
        QTest::newRow("spacing frame")
            << "Frame3D15" << Hover
            << " Equal fixture spacing = square root of fixture area. Click for more information.";
        QTest::newRow("uniformity frame")
            << "Frame3D16" << Hover
            << " Uniformity at work plane = equal spacing / room cavity height\n"
               "  Look-up the recommended value from luminaire manufacturer data.- Usually below 1.5";
        QTest::newRow("Imperial focus") << "Imperial" << Focus << "Imperial system - Press Arrow to change.";
        QTest::newRow("Metric focus") << "Metric" << Focus << " Metric system. Press Arrow to change.";
        QTest::newRow("Imperial leave") << "Imperial" << Leave << kTime;
        QTest::newRow("Metric leave") << "Metric" << Leave << kTime;
        QTest::newRow("LU focus") << "LU" << Focus << "Foot-candle.  Press Enter to change to Lux.";
        QTest::newRow("LU hover") << "LU" << Hover << "Foot-candle.  Click to change to Lux.";
        QTest::newRow("LU leave") << "LU" << Leave << kTime;
        QTest::newRow("CmdPrint focus") << "CmdPrint" << Focus
                                        << " Press Enter to to copy and paste calculated data to the Notepad.\"";
        QTest::newRow("CmdPrint hover") << "CmdPrint" << Hover
                                        << " Click to copy and paste calculated data to the Notepad.";
        QTest::newRow("CmdPrint leave") << "CmdPrint" << Leave << kTime;
        QTest::newRow("RmName") << "RmName" << Hover
                                << " Type the room name or number here. It will be also pasted to the Notepad.";
        QTest::newRow("RmNmLabel") << "RmNmLabel" << Hover
                                   << " Clear the check box if you do no wish to be prompted for room name.";
        // The expected text starts with 40 blanks, built here so that their number can be read.
        QTest::newRow("Stat") << "Stat" << Hover
                              << QString(40, QLatin1Char(' ')) +
                                     "C L I C K   H E R E   T O    C L O S E   T H E   C A L C U L A T O R";
        // Not in the table: a control inside a frame is not its frame.
        QTest::newRow("unit label in cavity frame") << "Unit#2" << Hover << kUnchanged;
        // The kUnchanged rows show that the status line is left alone, not cleared: the RCH box
        // stands in the cavity frame, yet neither that frame's text nor the time appears.
        QTest::newRow("RCH box in cavity frame") << "RCH" << Hover << kUnchanged;
        QTest::newRow("length frame") << "Frame3D1" << Hover << kUnchanged;
        QTest::newRow("RA label") << "RA" << Hover << kUnchanged;
        QTest::newRow("RW focus") << "RW" << Focus << kUnchanged;
        QTest::newRow("LLV focus") << "LLV" << Focus << kUnchanged;
    }
    void statusTexts()
    {
        QFETCH(QString, control);
        QFETCH(Trigger, trigger);
        QFETCH(QString, expected);
        // The label is hidden at the start, and a hidden control can neither be hit by the pointer
        // nor pass the visibility check below.
        child<ui3d::Frame3D>("RmNmLabel")->show();  // as after the first paste
        tick(2);          // LabelTime holds the real time text
        // this-> is needed, as the fetched local variable control hides the method of the same
        // name.
        QWidget* c = this->control(control);
        QVERIFY(c);
        // A place for the focus other than the control under test. RW suits because focus there
        // does not touch the status line; if RW is the control tested, NOL takes its place.
        QWidget* elsewhere = w->box(c == w->box(Box::RW) ? Box::NOL : Box::RW);
        elsewhere->setFocus();
        // Leaving can be tested only from a control that has the focus, so it is given here,
        // before the sentinel is written.
        if (trigger == Leave)
            c->setFocus();
        QVERIFY(c->isVisible());
        hover(this->control(QStringLiteral("Frame3D4")));  // a help text: the status line does not follow the ticks
        // Must come after the moves above, which write texts of their own. From here on the line
        // can change only through the trigger under test.
        child<ui3d::Panel3D>("Stat")->setText(kSentinel);  // each trigger writes even the text already shown

        switch (trigger) {
        case Hover: hover(c); break;
        case Focus: c->setFocus(); break;
        case Leave: elsewhere->setFocus(); break;
        }

        // The three kinds of expectation: untouched, the time text as it is now, or the literal
        // text of the row.
        if (expected == kUnchanged)
            QCOMPARE(stat(), kSentinel);
        else if (expected == kTime)
            QCOMPARE(stat(), child<QLabel>("LabelTime")->text());
        else
            QCOMPARE(stat(), expected);
        QCOMPARE(ui3d::textColour(child<ui3d::Panel3D>("Stat")), QColor(Qt::black));
        QVERIFY(dialogs->shown.isEmpty());
    }

    void levelUnitTextsFollowItsCaption()
    {
        QWidget* lu = child<QPushButton>("LU");
        click(lu);
        QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("Lux"));
        hover(lu);
        QCOMPARE(stat(), QStringLiteral("Lux. Also called meter-candle. Click to change to FC."));
        lu->setFocus();
        QCOMPARE(stat(), QStringLiteral("Lux. Also called meter-candle. Press Enter to change to FC."));
        // The space bar presses the focused button. The focus then leaves LU, and leaving it
        // brings the time text, as the row "LU leave" says.
        QTest::keyClick(lu, Qt::Key_Space);  // back to FC; the focus moves on to LLV
        QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("FC"));
        QCOMPARE(stat(), child<QLabel>("LabelTime")->text());
        // The caption is FC again, so the text must be the first one again and not the one for
        // Lux.
        hover(lu);
        QCOMPARE(stat(), QStringLiteral("Foot-candle.  Click to change to Lux."));
    }

    // Every control the focus reaches has a name and, as its description,
    // the status text that the pointer over it, else over its frame, else
    // its focus brings up (the time text aside); the boxes none explains
    // have RL's arrow-key text.
    void controlsDescribedAsTheStatusLineExplainsThem()
    {
        using namespace a11ycheck;
        child<ui3d::Frame3D>("RmNmLabel")->show();  // as after the first paste
        tick(2);
        // The controls are collected once and used for both units; changing the unit alters their
        // descriptions, not their number.
        const QList<QWidget*> controls = focusableControls(w.get());
        QCOMPARE(controls.size(), 16);  // the tab order's stops and Metric
        // Finds what the status line has to say about a control, asking in turn with the pointer
        // over it, the pointer over its parent, and the focus. The time text counts as no
        // explanation for the pointer, so the search goes on. For RCH the box itself brings
        // nothing, and its frame gives the text on the cavity height.
        auto shownFor = [&](QWidget* c) {
            for (QWidget* over : {c, c->parentWidget()}) {
                child<ui3d::Panel3D>("Stat")->setText(kSentinel);
                hover(over);
                if (stat() != kSentinel && stat() != child<QLabel>("LabelTime")->text())
                    return stat();
            }
            // The focus is first taken elsewhere so that setFocus below is a real change. The
            // sentinel follows that move, because leaving a control such as LU writes the time
            // text.
            w->box(c == w->box(Box::RW) ? Box::NOL : Box::RW)->setFocus();
            child<ui3d::Panel3D>("Stat")->setText(kSentinel);
            c->setFocus();
            // An empty result means that neither pointer nor focus explained the control; the
            // caller then expects RL's text.
            return stat() == kSentinel ? QString() : stat();
        };
        auto verifyAll = [&](const char* when) {
            // The helper hands over each control with its description and a label for the failure
            // text. The expected description is found by operating the window, so the two sources
            // are held against each other instead of against a third list.
            verifyEveryControlDescribed(controls, when, [&](QWidget* c, const QString& description,
                                                            const QByteArray& where) {
                const QString shown = shownFor(c);
                // Both sides go through the spoken form. As the checks below show, it drops the
                // leading blank of a status text but keeps double blanks within it.
                const QString expected =
                    shown.isEmpty() ? spoken(QStringLiteral(" Use the keyboard arrows to faster scroll the values in "
                                                            "active boxes.\n  Use the Tab key to switch between "
                                                            "boxes or use mouse."))
                                    : spoken(shown);
                QVERIFY2(description == expected, where + ": " + description.toUtf8());
            });
        };
        verifyAll("in foot-candles");
        QCOMPARE(accessibleText(w->box(Box::RCH), QAccessible::Name), QStringLiteral("Rm Cavity Height, feet"));
        QCOMPARE(accessibleText(w->box(Box::RCH), QAccessible::Description),
                 QStringLiteral("Room Cavity Height - The distance between bottom of fixture and top of work plane."));
        QCOMPARE(accessibleText(child<ui3d::CheckBox3D>("Prompt"), QAccessible::Name),
                 QStringLiteral("Prompt for room name"));
        QCOMPARE(accessibleText(child<QPushButton>("LU"), QAccessible::Description),
                 QStringLiteral("Foot-candle.  Click to change to Lux."));

        // Changing the level unit changes LU's status text, so every description is compared a
        // second time to show that it is renewed and not fixed at the start.
        child<QPushButton>("LU")->click();
        QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("Lux"));
        verifyAll("in lux");
        QCOMPARE(accessibleText(child<QPushButton>("LU"), QAccessible::Description),
                 QStringLiteral("Lux. Also called meter-candle. Click to change to FC."));
    }

    // The results read as one read-only text with their captions and units
    // (the start room: 10 x 10 ft, 100 sq ft, RCR 6, LLF .76, 6.3 ft apart).
    void resultsReadWithTheirUnits()
    {
        using namespace a11ycheck;
        // The spacing and uniformity come from the calculation, so ticks have to pass before the
        // results are read.
        tick(3);
        const std::pair<QLabel*, QString> readings[] = {
            {child<QLabel>("RA"), QStringLiteral("Room Area 100 SqFt")},
            {child<QLabel>("RCR"), QStringLiteral("Room Cavity Ratio 6")},
            {child<QLabel>("LLF"), QStringLiteral("LLF .76")},
            {child<QLabel>("FS"), QStringLiteral("Spacing 6.3 Ft")},
            {child<QLabel>("Uniformity"), QStringLiteral("Uniformity 1.1")},
        };
        // Each result label carries caption, number and unit in its name, since a reader that
        // stops at the label would otherwise hear a bare number. The ratio, the loss factor and
        // the uniformity have no unit and end with the number.
        for (const auto& [label, name] : readings) {
            QAccessibleInterface* a = interfaceOf(label);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), name);
            QCOMPARE(a->role(), QAccessible::StaticText);
            QVERIFY(a->state().readOnly);
        }
        // The value repeats number and unit without the caption, and the description is the status
        // text of the frame around the label, without its leading blank.
        QCOMPARE(accessibleText(child<QLabel>("FS"), QAccessible::Value), QStringLiteral("6.3 Ft"));
        QCOMPARE(accessibleText(child<QLabel>("FS"), QAccessible::Description),
                 QStringLiteral("Equal fixture spacing = square root of fixture area. Click for more information."));

        // They follow the units.
        child<QRadioButton>("Metric")->setChecked(true);
        tick(2);
        QCOMPARE(child<QLabel>("Area")->text(), QStringLiteral("Sqm"));
        // The numbers are taken from the labels and not written out, so this part checks just that
        // the name has the current number and unit.
        QCOMPARE(accessibleText(child<QLabel>("RA"), QAccessible::Name),
                 QStringLiteral("Room Area ") + child<QLabel>("RA")->text() + QStringLiteral(" Sqm"));
        QCOMPARE(accessibleText(child<QLabel>("FS"), QAccessible::Name),
                 QStringLiteral("Spacing ") + child<QLabel>("FS")->text() + QStringLiteral(" m"));
    }

    void timeTextFollowsTheTicks()
    {
        // At start the focus goes to RL, which shows its help.
        QVERIFY(stat().startsWith(QLatin1String(" Use the keyboard arrows")));
        // Ticks must not replace a help text: the line follows the clock only while it shows the
        // time.
        tick(3);
        QVERIFY(stat().startsWith(QLatin1String(" Use the keyboard arrows")));

        hover(w->centralWidget());
        QCOMPARE(stat(), child<QLabel>("LabelTime")->text());
        // Writing over the line by hand shows that the ticks renew it. Without this the old time
        // text could pass for a new one.
        child<ui3d::Panel3D>("Stat")->setText(QStringLiteral("stale"));
        tick(3);
        QCOMPARE(stat(), child<QLabel>("LabelTime")->text());

        hover(control(QStringLiteral("Frame3D4")));
        tick(3);
        QCOMPARE(stat(), QStringLiteral(" Number of lamps in one lighting fixture."));

        // Moving from the LDD frame onto its box replaces the explanation.
        hover(control(QStringLiteral("Frame3D10")));
        // The frame and the box inside it are told apart: moving onto the box must drop the
        // frame's text even though the pointer is still within the frame's outline.
        QVERIFY(stat().startsWith(QLatin1String(" LDD - Luminaire")));
        hover(w->box(Box::LDD));
        QCOMPARE(stat(), child<QLabel>("LabelTime")->text());

        // The other direction's ticks are followed too.
        QTest::keyClick(w->box(Box::NOF), Qt::Key_Shift);
        // Shift types nothing, yet a key in NOF is enough to turn the direction. From here on
        // Timer2's ticks have to renew the line, since Timer1 stands still.
        QVERIFY(child<QTimer>("Timer2")->isActive() && !child<QTimer>("Timer1")->isActive());
        child<ui3d::Panel3D>("Stat")->setText(QStringLiteral("stale"));
        tick(3);
        QCOMPARE(stat(), child<QLabel>("LabelTime")->text());
    }

    void explanations_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        QTest::newRow("LDD frame") << "Frame3D10" << "LDD - Lamp Dirt Depreciation"
                                   << "Depreciation of initial lighting level due to accumulation of dirt on the lamp "
                                      "and luminaire surface (Luminaire Dirt Depreciation - LDD).\nThis value is "
                                      "affected by fixture design, type of interior environment and lamp used - "
                                      "usually between 0.6 and 0.9";
        QTest::newRow("CU frame") << "Frame3D7" << "Coefficient of Utilization"
                                  << "Coefficient of Utilization describes what portion of the lamp lumens\n"
                                     "reaches the work surface. This value affected by:\n"
                                     " - Fixture design\n"
                                     " - Room surface reflectances\n"
                                     " - Room dimensions (Room Cavity Ratio)\n"
                                     "is provided by luminaire manufacturer.\n"
                                     "Verify this number every time your luminaire, reflectances or RCR changes.";
        // A click on the frame and one on a label in it must lead to the same explanation.
        QTest::newRow("spacing frame") << "Frame3D15" << "Equal Fixture Spacing" << kSpacingText;
        QTest::newRow("FS") << "FS" << "Equal Fixture Spacing" << kSpacingText;
        // All four unit labels explain the spacing, wherever they stand: Unit#2 lies in the cavity
        // frame and still opens this text.
        for (int i = 0; i < 4; ++i)
            QTest::addRow("Unit %d", i) << QStringLiteral("Unit#%1").arg(i) << "Equal Fixture Spacing" << kSpacingText;
        // Rows with an empty title expect no box at all. The LDD box stands in a frame that
        // explains, but a click into it is for typing.
        QTest::newRow("LDD box") << "LDD" << QString() << QString();
        QTest::newRow("LLD frame") << "Frame3D6" << QString() << QString();
        QTest::newRow("RCR label") << "RCR" << QString() << QString();
    }
    void explanations()
    {
        QFETCH(QString, control);
        QFETCH(QString, title);
        QFETCH(QString, text);
        click(this->control(control));
        if (title.isEmpty()) {
            QVERIFY(dialogs->shown.isEmpty());
            return;
        }
        // A click that reached both the label and its frame would show the explanation twice.
        QCOMPARE(dialogs->shown.size(), 1);  // once, also for a label inside a clickable frame
        QCOMPARE(dialogs->shown[0].title, title);
        QCOMPARE(dialogs->shown[0].text, text);
        QCOMPARE(dialogs->shown[0].icon, BoxIcon::Information);
        QVERIFY(w->isVisible());
    }

    // The frames that explain on a click show a small square pointer (the
    // How-to tells the user to click "when the mouse pointer changes to a
    // square"); the controls in them that do something else do not.
    void clickableFramesShowTheSquarePointer()
    {
        // For each frame the cursor's bitmap and mask are examined pixel by pixel, since a cursor
        // shape of BitmapCursor alone says nothing about the picture.
        for (const char* name : {"Frame3D10", "Frame3D15", "Frame3D7"}) {
            QWidget* frame = control(QString::fromLatin1(name));
            QCOMPARE(frame->cursor().shape(), Qt::BitmapCursor);
            // In a bitmap cursor the mask says which pixels are opaque and the bitmap which of
            // these are black. Set bits turn into black pixels in the RGB images, hence the
            // comparisons with black.
            const QImage shape = frame->cursor().bitmap().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage mask = frame->cursor().mask().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY(!shape.isNull() && shape.size() == mask.size());
            // The opaque pixels fill a square of pointer size.
            QRect opaque;
            // Builds the smallest rectangle around all opaque pixels: the first one replaces the
            // empty rectangle and each later one stretches it as needed.
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    if (mask.pixel(x, y) == QColor(Qt::black).rgb())
                        opaque |= QRect(x, y, 1, 1);
            QVERIFY2(opaque.width() == opaque.height() && opaque.width() >= 9 && opaque.width() <= 24, name);
            // The rectangle alone would also fit a ring or scattered dots. Equal count and area
            // prove it filled: a square of 9 by 9 must have 81 opaque pixels.
            int opaqueCount = 0;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    opaqueCount += mask.pixel(x, y) == QColor(Qt::black).rgb();
            QCOMPARE(opaqueCount, opaque.width() * opaque.height());
            // A black edge all round a white inside, visible on grey, white and dark.
            auto black = [&](int x, int y) { return shape.pixel(x, y) == QColor(Qt::black).rgb(); };
            // One index serves all four edges because the shape is square: i runs over the
            // columns, and i - left + top is the row at the same distance from the corner.
            for (int i = opaque.left(); i <= opaque.right(); ++i) {
                QVERIFY(black(i, opaque.top()) && black(i, opaque.bottom()));
                QVERIFY(black(opaque.left(), i - opaque.left() + opaque.top()));
                QVERIFY(black(opaque.right(), i - opaque.left() + opaque.top()));
            }
            QVERIFY(!black(opaque.center().x(), opaque.center().y()));
            // The hot spot is the pixel that does the pointing, so it has to lie within what the
            // user sees.
            QVERIFY(opaque.contains(frame->cursor().hotSpot()));
        }
        // Inside them: the labels of the spacing frame explain too and keep
        // the square; the boxes take text, the spin buttons step.
        QCOMPARE(child<QLabel>("FS")->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(w->unit(3)->cursor().shape(), Qt::BitmapCursor);
        // A widget without a cursor of its own takes its parent's, so the box and the spin button
        // must each set one or they would show the square as well.
        for (Box b : {Box::LDD, Box::COU}) {
            QCOMPARE(w->box(b)->cursor().shape(), Qt::IBeamCursor);
            QCOMPARE(w->spin(b)->cursor().shape(), Qt::ArrowCursor);
        }
    }

    // The status line doubles as an exit: one click closes the window without asking.
    void clickOnStatusLineEndsTheProgram()
    {
        click(child<ui3d::Panel3D>("Stat"));
        QVERIFY(!w->isVisible());
        QVERIFY(dialogs->shown.isEmpty());
    }

    void howToWindow()
    {
        PrintWindow* win = openFromMenu("mnuHou", "Howto");
        QVERIFY(win);
        QVERIFY(!win->isModal());
        QCOMPARE(win->windowModality(), Qt::NonModal);
        QCOMPARE(win->windowTitle(), QStringLiteral("How to use the Lumora"));
        // A fixed size again, and with no title bar buttons, so the window is left by its OK
        // button, Escape, a click or a change to another window, as closing shows.
        QCOMPARE(win->size(), QSize(425, 326));
        QCOMPARE(win->minimumSize(), win->maximumSize());
        QVERIFY(!(win->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)));
        QCOMPARE(win->palette().color(QPalette::Window), ui3d::windowGrey);
        QCOMPARE(win->Command3->text(), QStringLiteral(" OK"));
        // The position is given in twips, 1440 to the inch. At the usual 15 to a pixel it comes to
        // 340, 304 with a size of 73 by 21, which just fits into the 425 by 326 window.
        QCOMPARE(win->Command3->geometry(), ui3d::twipRect(5100, 4560, 1095, 315));
        verifyCentred(win);

        const QList<PrintedLine>& lines = win->printed();
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines[0].text, QString());
        QCOMPARE(lines[1].text, QStringLiteral(" 1. Enter room width, length and room cavity height to "));
        QCOMPARE(lines[4].text, QStringLiteral("     lamps, Lamp Dirt and Lumens Depratiation - LDD, LLD."));
        QCOMPARE(lines[12].text, QStringLiteral(" 7. To print the calculations click the \"Paste to Notepad\" "));
        QCOMPARE(lines[16].text, QStringLiteral("     to paste there subsequent calculations."));
        for (const PrintedLine& line : lines) {
            QCOMPARE(line.font.pointSizeF(), 10.0);
            QVERIFY(!line.font.bold());
            QCOMPARE(line.colour, QColor(Qt::black));
        }

        // A screen reader reads the text as the window's description, each
        // line without its padding, blank lines left out.
        const QStringList read = a11ycheck::accessibleText(win, QAccessible::Description).split(QLatin1Char('\n'));
        QCOMPARE(read.size(), 16);
        QCOMPARE(read.first(), QStringLiteral("1. Enter room width, length and room cavity height to"));
        QCOMPARE(read[11], QStringLiteral("7. To print the calculations click the \"Paste to Notepad\""));
        QCOMPARE(read.last(), QStringLiteral("to paste there subsequent calculations."));
        QCOMPARE(a11ycheck::accessibleText(win, QAccessible::Name), win->windowTitle());
        QCOMPARE(a11ycheck::accessibleText(win->Command3, QAccessible::Name), QStringLiteral("OK"));

        // Choosing the entry again brings the same window forward without a second copy of the text.
        w->findChild<QAction*>(QStringLiteral("mnuHou"))->trigger();
        // Choosing the entry again must neither make a second window nor print into the first one
        // again, which would leave 34 lines.
        QCOMPARE(w->findChildren<HowToWindow*>().size(), 1);
        QVERIFY(win->isVisible());
        QCOMPARE(win->printed().size(), 17);
        // grab draws the window into a pixmap, so the painting code runs here even if the screen
        // never shows the window.
        QCOMPARE(win->grab().size(), win->size());  // paints without trouble
    }

    void readMeWindow()
    {
        PrintWindow* win = openFromMenu("mnureadme1", "Discl");
        QVERIFY(win);
        QVERIFY(!win->isModal());
        // The window has no title, so the name a screen reader gets is checked on its own further
        // down.
        QCOMPARE(win->windowTitle(), QString());
        QVERIFY(!(win->windowFlags() & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(win->size(), QSize(378, 333));
        QCOMPARE(win->Command3->text(), QStringLiteral(" OK"));
        QCOMPARE(win->Command3->geometry(), ui3d::twipRect(2748, 4632, 1095, 315));
        // Line1 belongs to ReadMeWindow and not to the common base that openFromMenu returns. The
        // cast rests on "Discl" being that class.
        auto* line = static_cast<ReadMeWindow*>(win)->Line1;
        QCOMPARE(line->geometry(), QRect(0, 41, 375, 1));
        QCOMPARE(line->palette().color(QPalette::Window), QColor(255, 0, 0));
        verifyCentred(win);

        const QList<PrintedLine>& lines = win->printed();
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0].text, QString());
        // The blank first line is printed in the window's own font, before the title sets a larger
        // one. Its height counts when the title's lower edge is worked out below.
        QCOMPARE(lines[0].font, win->font());
        QCOMPARE(lines[1].text, QStringLiteral("     DISCLAIMER"));
        QCOMPARE(lines[1].font.pointSizeF(), 12.0);
        QCOMPARE(lines[1].colour, QColor(255, 0, 0));
        QCOMPARE(lines[2].text, QString());
        QCOMPARE(lines[3].text, QStringLiteral("      This software is sold as is and without any"));
        QCOMPARE(lines[10].text, QStringLiteral("      of the purchase price."));
        // Starts at 2: after the larger red title, font and colour must be back to the plain ones,
        // beginning with the blank line under it.
        for (qsizetype i = 2; i < lines.size(); ++i) {
            QCOMPARE(lines[i].font.pointSizeF(), 10.0);
            QVERIFY(!lines[i].font.bold());
            QCOMPARE(lines[i].colour, QColor(Qt::black));
        }
        // The red line lies under the title.
        const int titleBottom = QFontMetrics(lines[0].font).height() + QFontMetrics(lines[1].font).height();
        // The line has a fixed position 41 pixels down, while the title's lower edge depends on
        // the fonts, so a taller font would show here as an overlap.
        QVERIFY(line->geometry().top() >= titleBottom);

        // A screen reader finds it by the name of its menu entry, and reads
        // its text as its description.
        QCOMPARE(a11ycheck::accessibleText(win, QAccessible::Name), QStringLiteral("Read me first"));
        const QStringList read = a11ycheck::accessibleText(win, QAccessible::Description).split(QLatin1Char('\n'));
        // Eleven printed lines less the two blank ones, at 0 and 2.
        QCOMPARE(read.size(), 9);
        QCOMPARE(read.first(), QStringLiteral("DISCLAIMER"));
        QCOMPARE(read[1], QStringLiteral("This software is sold as is and without any"));
        QCOMPARE(read.last(), QStringLiteral("of the purchase price."));
    }

    // A text of a printed page is there for a screen reader as the window
    // shows, before it is first active.
    void pageReadBeforeItIsActive()
    {
        // Made directly and not through the menu, because openFromMenu waits for activation and
        // would hide the state meant here. The window is local and ends before its parent, so it
        // is not deleted twice.
        ReadMeWindow readMe(w.get());
        readMe.show();
        QVERIFY(a11ycheck::accessibleText(&readMe, QAccessible::Description).startsWith(QLatin1String("DISCLAIMER\n")));
    }

    // The main window reads as a window whose names come without padding;
    // its menus hold all their entries before any menu opened.
    void mainWindowAndMenusRead()
    {
        using namespace a11ycheck;
        QAccessibleInterface* window = interfaceOf(w.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Lumora - Zonal Cavity Method"));
        QTRY_VERIFY(!w->menu("mnuLamp")->actions().isEmpty());  // made after the first frame
        // Looks through the names under the main window. It has to wait for the menu entries, or
        // their names would not be there to check.
        verifyNamesTrimmed(window);
        QAccessibleInterface* lamps = interfaceOf(w->menu("mnuLamp"));
        QCOMPARE(lamps->childCount(), 7);
        QCOMPARE(lamps->child(0)->text(QAccessible::Name), QStringLiteral("Read me first"));
        // Read without opening a menu, so the counts come from the entries made in advance.
        QCOMPARE(interfaceOf(w->menu("mnuMedium"))->childCount(), 5);
    }

    void closing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        // Three ways of closing that both windows share. They differ in the click on the text:
        // How-to closes on it, the read-me window stays open.
        for (const char* window : {"Howto", "Discl"}) {
            QTest::addRow("%s OK", window) << window << "ok" << true;
            QTest::addRow("%s Escape", window) << window << "escape" << true;
            QTest::addRow("%s main window activated", window) << window << "deactivate" << true;
        }
        QTest::newRow("Howto click") << "Howto" << "click" << true;
        QTest::newRow("Discl click") << "Discl" << "click" << false;
    }
    void closing()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        const bool howTo = window == QLatin1String("Howto");
        const char* action = howTo ? "mnuHou" : "mnureadme1";
        // The temporary behind qPrintable lives until the call has returned, which is long enough,
        // as openFromMenu does not keep the pointer.
        PrintWindow* win = openFromMenu(action, qPrintable(window));
        QVERIFY(win);
        const qsizetype lineCount = win->printed().size();

        if (how == QLatin1String("ok")) {
            QTest::mouseClick(win->Command3, Qt::LeftButton);
        } else if (how == QLatin1String("escape")) {
            // Escape goes to the widget with the focus, as from a keyboard. Waiting until that
            // widget lies in the help window keeps the key from ending up in the main window.
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == win);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (how == QLatin1String("click")) {
            // A point in the text at the left, well away from the OK button, so a close can come
            // only from the click on the window itself.
            QTest::mouseClick(win, Qt::LeftButton, {}, QPoint(20, 120));
        } else {
            // Making the main window active takes the activation from the help window, and that
            // alone must close it.
            w->activateWindow();
            QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == w.get(); }));
        }
        QCoreApplication::processEvents();  // the events the close leaves behind
        // closes is what the row expects; the windows that stay open end their test here, with
        // nothing to open again.
        QCOMPARE(!win->isVisible(), closes);
        if (!closes)
            return;

        // Open again: the same window, its text printed afresh, once.
        win = openFromMenu(action, qPrintable(window));
        QVERIFY(win);
        // The same number as the first time shows that the old text was cleared before printing.
        // Otherwise the lines would have doubled.
        QCOMPARE(win->printed().size(), lineCount);
        QCOMPARE(w->findChildren<PrintWindow*>().size(), 1);
    }

    // The main window starts centred on the screen, and the About box opens
    // centred over it, by their outer frames (the platform's frame included)
    // and wholly on the screen.
    void startPosition()
    {
        const QRect frame = w->frameGeometry();
        const QPoint expected = placementcheck::onScreen(frame.size(), w->screen()->geometry(), 2);
        // The two axes share one pixel of tolerance, as the distances in x and y are added.
        QVERIFY2((frame.topLeft() - expected).manhattanLength() <= 1,
                 qPrintable(placementcheck::text(frame) +
                            QStringLiteral(" expected at %1,%2").arg(expected.x()).arg(expected.y())));
    }
    void aboutBoxPlacedOverTheMainWindow_data()
    {
        QTest::addColumn<MainAt>("where");
        // The second case puts the main window partly off the screen, where centring over it alone
        // would push the About box out as well.
        QTest::newRow("main window in the middle") << MainAt::Middle;
        QTest::newRow("main window half off right and bottom") << MainAt::HalfOffRightBottom;
    }
    void aboutBoxPlacedOverTheMainWindow()
    {
        QFETCH(MainAt, where);
        const QRect screen = placementcheck::moveMainWindow(w.get(), where);
        // Set at the very end of the callback. A failing check inside returns from the lambda and
        // not from the test, and a box that never opened would run no check, so the flag shows
        // that all of them were reached.
        bool checked = false;
        emit w->menu("mnuHelp")->aboutToShow();  // its entries are made as it opens
        placementcheck::onModal([this] { w->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger(); },
                                [&](QWidget* about) {
                                    QVERIFY(qobject_cast<AboutBox*>(about));
                                    // Retried, because the outer frame may not have its final
                                    // place and size at the moment the box opens. The failure text
                                    // gives the offsets found.
                                    QTRY_VERIFY2(placementcheck::placedOver(where, about->frameGeometry(),
                                                                            w->frameGeometry(), screen),
                                                 qPrintable(placementcheck::offsets(about->frameGeometry(),
                                                                                    w->frameGeometry(), screen)));
                                    checked = true;
                                });
        QVERIFY(checked);
    }
};

// The test class is defined in this file, so its moc output is included after it; QTEST_MAIN
// supplies main() with the QApplication the windows need.
QTEST_MAIN(TestLumoraHelp)
#include "tst_help.moc"
