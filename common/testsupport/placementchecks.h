// Where a secondary window belongs, by outer frames (the window manager's
// frame included): centred over the main window within a pixel, but wholly
// on the screen. Used by the headless tests (whose platform draws a 2-pixel
// frame) and by the tests on a real X desktop.
#pragma once

#include <QApplication>
#include <QMetaType>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <functional>

namespace placementcheck {

// Where the main window stands when a dialog opens over it.
enum class MainAt { Middle, HalfOffRightBottom, HalfOffLeftTop, TopLeft };

inline QPointF centre(const QRect& r) { return {r.x() + r.width() / 2.0, r.y() + r.height() / 2.0}; }

// The outer top-left corner of a main window of that outer size.
inline QPoint outerPosition(MainAt where, QSize mainOuter, QRect screen)
{
    const QSize s = screen.size();
    QPoint at;
    switch (where) {
    case MainAt::Middle: at = {(s.width() - mainOuter.width()) / 2, (s.height() - mainOuter.height()) / 2}; break;
    case MainAt::HalfOffRightBottom: at = {s.width() - mainOuter.width() / 2, s.height() - mainOuter.height() / 2}; break;
    case MainAt::HalfOffLeftTop: at = {-mainOuter.width() / 2, -mainOuter.height() / 2}; break;
    case MainAt::TopLeft: break;
    }
    return screen.topLeft() + at;
}

// Whether a dialog's outer frame stands where it belongs for the main
// window's: centred over it within a pixel, pushed flush to the edges the
// main window hangs over, at the screen's corner when it would start left
// of or above it.
// Moves the main window there by its outer frame and waits until it is
// there; returns the screen.
inline QRect moveMainWindow(QWidget* main, MainAt where)
{
    const QRect screen = main->screen()->geometry();
    const QPoint at = outerPosition(where, main->frameGeometry().size(), screen);
    main->move(at);
    [&] { QTRY_COMPARE(main->frameGeometry().topLeft(), at); }();
    return screen;
}

inline bool placedOver(MainAt where, const QRect& dialog, const QRect& main, const QRect& screen)
{
    switch (where) {
    case MainAt::Middle: {
        const QPointF d = centre(dialog) - centre(main);
        return screen.contains(dialog) && qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
    }
    case MainAt::HalfOffRightBottom:
        return screen.contains(dialog) && screen.right() - dialog.right() <= 1 && screen.bottom() - dialog.bottom() <= 1;
    case MainAt::HalfOffLeftTop:
    case MainAt::TopLeft: return dialog.topLeft() == screen.topLeft();
    }
    return false;
}

// A window's outer top-left corner when it is centred across the screen
// and 1/verticalShare of the free height below the top (2 centres it).
inline QPoint onScreen(QSize outer, const QRect& screen, int verticalShare)
{
    return screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                     (screen.height() - outer.height()) / verticalShare);
}

inline QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The offsets measured, for the test log.
inline QString offsets(const QRect& dialog, const QRect& main, const QRect& screen)
{
    const QPointF d = centre(dialog) - centre(main);
    return QStringLiteral("dialog %1 over main %2: centre offset %3,%4 px; past the screen: left %5 top %6 right %7 "
                          "bottom %8")
        .arg(text(dialog), text(main))
        .arg(d.x())
        .arg(d.y())
        .arg(qMax(0, screen.left() - dialog.left()))
        .arg(qMax(0, screen.top() - dialog.top()))
        .arg(qMax(0, dialog.right() - screen.right()))
        .arg(qMax(0, dialog.bottom() - screen.bottom()));
}

// Runs `check` on the modal window `open` shows, as soon as it is shown,
// then closes it (also when a check failed, so that `open` returns).
inline void onModal(const std::function<void()>& open, const std::function<void(QWidget*)>& check)
{
    QTimer::singleShot(0, [check] {
        QWidget* modal = nullptr;
        if (QTest::qWaitFor([&modal] {
                modal = QApplication::activeModalWidget();
                return modal && modal->windowHandle() && modal->windowHandle()->isExposed();
            }))
            check(modal);
        if (QWidget* still = QApplication::activeModalWidget(); still && still == modal)
            still->close();
    });
    open();
}

}  // namespace placementcheck

Q_DECLARE_METATYPE(placementcheck::MainAt)
