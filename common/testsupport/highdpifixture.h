// The fixture of the high-DPI tests of both calculators: the window of
// WindowFixture at a device pixel ratio of 2 (QT_SCALE_FACTOR=2, which
// HIGHDPI_TEST_MAIN sets before the application starts unless given), its
// texts and the editor's record checked whole by textfit.
#pragma once

#include "common/testsupport/textfit.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/widgets3d.h"
#include "notepad/notepadwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>
#include <functional>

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
