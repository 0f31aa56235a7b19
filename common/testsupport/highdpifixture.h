// The fixture of the high-DPI tests of both calculators: the window of
// WindowFixture at a device pixel ratio of 2 (QT_SCALE_FACTOR=2, which
// HIGHDPI_TEST_MAIN sets before the application starts unless given), its
// texts and the editor's record checked whole by textfit, and the pixels
// of its spin buttons and of the About box's buttons measured.
#pragma once

#include "common/testsupport/textfit.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/spinbutton.h"
#include "common/ui/widgets3d.h"
#include "notepad/notepadwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <utility>

namespace drawn {

// The device pixels of `rect` (in the grabbed widget's coordinates).
inline QRect devicePixels(const QRect& rect, qreal ratio)
{
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect();
}

// The first and last device rows of `rect` that hold a pixel `ink` accepts
// (-1, -1 when none does).
inline std::pair<int, int> rowsWith(const QImage& shot, const QRect& rect, const std::function<bool(QRgb)>& ink)
{
    int first = -1, last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (ink(shot.pixel(x, y))) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

}  // namespace drawn

template <typename Window>
class HighDpiFixture : public WindowFixture<Window> {
protected:
    static constexpr qreal ratio = 2;

    // The main window whole at start (after its first ticks, with its
    // paste panel `pastePanel` shown as after the first paste), then in the
    // state `toState` brings it to. `name` names the screenshots, as
    // below (textfit::rendersAt).
    void verifyMainWindowShowsWhole(const char* pastePanel, const char* name, const std::function<void()>& toState)
    {
        QCOMPARE(this->w->devicePixelRatio(), ratio);
        this->tick(3);
        this->template child<ui3d::Frame3D>(pastePanel)->show();
        TEXTFIT_VERIFY_WHOLE(this->w.get());
        QVERIFY(textfit::rendersAt(this->w.get(), ratio, name));

        toState();
        if (QTest::currentTestFailed())
            return;
        TEXTFIT_VERIFY_WHOLE(this->w.get());
    }

    // The window's record after its first ticks, typed into the editor:
    // it holds `line`, and its longest line shows without scrolling sideways.
    void verifyEditorShowsTheRecordWhole(const QString& line, const char* name)
    {
        this->tick(3);
        NotepadWindow editor;
        QVERIFY(showActive(&editor));
        QString error;
        QVERIFY2(editor.applyKeys(this->w->reportText(), &error), qPrintable(error));
        QVERIFY2(editor.editor()->toPlainText().contains(line), qPrintable(line));
        QCoreApplication::processEvents();
        QCOMPARE(editor.editor()->horizontalScrollBar()->maximum(), 0);
        TEXTFIT_VERIFY_WHOLE(&editor);
        QVERIFY(textfit::rendersAt(&editor, ratio, name));
    }

    // A spin button over the top edge of a frame hides that edge's line:
    // the device rows just above the button show the frame's ground, and
    // the button's own top edge is whole (light in every device row of its
    // top pixel). A line drawn half a pixel off at this ratio runs above.
    void verifySpinButtonsCoverFrameLines()
    {
        this->tick(3);
        const QImage shot = this->w->grab().toImage();
        const int r = int(ratio);
        int checked = 0;
        for (const SpinButton* spin : this->w->template findChildren<SpinButton*>()) {
            const QRect s(spin->mapTo(this->w.get(), QPoint(0, 0)), spin->size());
            for (const ui3d::Frame3D* frame : this->w->template findChildren<ui3d::Frame3D*>()) {
                const QRect f(frame->mapTo(this->w.get(), QPoint(0, 0)), frame->size());
                const int captionStrip = frame->fontMetrics().height();
                if (!spin->isVisible() || !frame->isVisible() || s.top() < f.top() + 1 ||
                    s.top() > f.top() + captionStrip || s.left() > f.right() || s.right() < f.left())
                    continue;
                ++checked;
                const QString where = spin->objectName() + QStringLiteral(" over ") + frame->objectName();
                const QColor ground = frame->palette().color(QPalette::Window);
                // Columns of both, the button's right edge aside (its dark
                // line and the column right of it, which bevels leave).
                const int left = qMax(s.left(), f.left()) * r, right = qMin(s.right() - 2, f.right()) * r;
                for (int x = left; x <= right; ++x) {
                    for (int y = s.top() * r - r; y < s.top() * r; ++y)
                        QVERIFY2(QColor(shot.pixel(x, y)) == ground,
                                 qPrintable(where + QStringLiteral(": a line shows above it at %1,%2").arg(x).arg(y)));
                    for (int y = s.top() * r; y < s.top() * r + r; ++y)
                        QVERIFY2(QColor(shot.pixel(x, y)) == QColor(Qt::white),
                                 qPrintable(where + QStringLiteral(": its top edge is cut at %1,%2").arg(x).arg(y)));
                }
            }
        }
        QVERIFY(checked > 0);
    }

    // Two buttons side by side drawn alike: the same device rows for their
    // frames and the same bottom row for their captions' ink (captions
    // without descenders, so on one baseline).
    static void verifyButtonsOnOneRow(QWidget* window, const QPushButton* a, const QPushButton* b)
    {
        const QImage shot = window->grab().toImage();
        const QColor ground = window->palette().color(QPalette::Window);
        const int r = int(ratio);
        auto area = [&](const QPushButton* button) {
            return drawn::devicePixels(QRect(button->mapTo(window, QPoint(0, 0)), button->size()), ratio);
        };
        // The frame down the middle column (from a pixel above to a pixel
        // below), the caption's dark ink across the whole button.
        auto frameRows = [&](const QPushButton* button) {
            const QRect all = area(button);
            return drawn::rowsWith(shot, QRect(all.center().x(), all.top() - r, 1, all.height() + 2 * r),
                                   [&ground](QRgb p) { return QColor(p) != ground; });
        };
        auto captionRows = [&](const QPushButton* button) {
            return drawn::rowsWith(shot, area(button), [](QRgb p) { return qGray(p) < 64; });
        };
        const auto frameA = frameRows(a), frameB = frameRows(b);
        const auto captionA = captionRows(a), captionB = captionRows(b);
        const QString measured = QStringLiteral("%1: frame rows %2-%3, caption ink to row %4; %5: frame rows %6-%7, "
                                                "caption ink to row %8")
                                     .arg(a->objectName())
                                     .arg(frameA.first)
                                     .arg(frameA.second)
                                     .arg(captionA.second)
                                     .arg(b->objectName())
                                     .arg(frameB.first)
                                     .arg(frameB.second)
                                     .arg(captionB.second);
        qInfo("%s", qPrintable(measured));
        QVERIFY2(frameA.first >= 0 && captionA.second >= 0, qPrintable(measured));
        QVERIFY2(frameA == frameB && captionA.second == captionB.second, qPrintable(measured));
    }
};

// The main() of a high-DPI test.
#define HIGHDPI_TEST_MAIN(TestClass)                            \
    int main(int argc, char** argv)                             \
    {                                                           \
        if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))     \
            qputenv("QT_SCALE_FACTOR", "2");                    \
        QApplication app(argc, argv);                           \
        TestClass test;                                         \
        return QTest::qExec(&test, argc, argv);                 \
    }
