/*
 * Shows two pages of help text, each in a window belonging to the main window. Both requests go
 * through one template, which reuses the window it finds there and constructs one only when there
 * is none. The page is written line by line in printText().
 */
#include "lumora/ui/helpwindows.h"

#include "lumora/core/helptexts.h"
#include "lumora/core/menus.h"
#include "common/ui/qtext.h"
#include "common/ui/widgets3d.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace lumora {

using ui3d::px;

namespace {

template <typename W>
void showWindow(QWidget* mainWindow, const char* name)
{
    // The lookup goes by object name, so the names given by showHowTo() and showReadMe() must stay
    // equal to those the constructors pass on.
    auto* window = mainWindow->findChild<W*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new W(mainWindow);
    window->show();
    // show() does nothing for a window already visible, which may lie behind others.
    window->raise();
    window->activateWindow();
}

}  // namespace

HowToWindow::HowToWindow(QWidget* parent)
    : PrintWindow(parent, "Howto", 6372, 4896, QRect(5100, 4560, 1095, 315), qs(kHelpOkCaption))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(qs(lumora::kHowToCaption));
}

void HowToWindow::printText()
{
    const QFont font = printFont(10);
    print(QString(), font);
    for (std::string_view line : lumora::howToLines())
        print(qs(line), font);
}

void HowToWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so dragging out before letting go keeps the window open.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        close();
}

ReadMeWindow::ReadMeWindow(QWidget* parent)
    : PrintWindow(parent, "Discl", 5676, 4992, QRect(2748, 4632, 1095, 315), qs(kHelpOkCaption))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);  // no caption: no title bar
    // Named as the Help menu calls it: "Read me first".
    if (const MenuEntry* entry = findMenuEntry("mnureadme1"))
        setAccessibleName(qs(entry->caption).remove(QLatin1Char('&')));
    Line1 = ui3d::line(this, "Line1", QRect(0, px(612), px(5604) + 1, 1), ui3d::bgr(0x0000FF));
}

void ReadMeWindow::printText()
{
    print(QString(), font());
    QFont title = font();
    title.setPointSizeF(12);
    print(qs(lumora::kReadMeTitle), title, ui3d::bgr(0x0000FF));
    const QFont body = printFont(10);
    print(QString(), body);
    for (std::string_view line : lumora::readMeLines())
        print(qs(line), body);
}

void showHowTo(QWidget* mainWindow) { showWindow<HowToWindow>(mainWindow, "Howto"); }

void showReadMe(QWidget* mainWindow) { showWindow<ReadMeWindow>(mainWindow, "Discl"); }

}  // namespace lumora
