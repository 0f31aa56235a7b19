// The fixture of the paste tests of both calculators: the window of
// WindowFixture on the real editor program, started in a private sandbox,
// and the editor's whole document with the job headers' dates masked.
#pragma once

#include "common/testsupport/editorsandbox.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/notepaddriver.h"
#include "common/ui/widgets3d.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include <QRegularExpression>
#include <QString>
#include <memory>

// The separator of a job header and the rule under each record, as the
// editor shows them.
inline const QString separatorLine = QString(66, QLatin1Char('=')) + QLatin1Char('\n');
inline const QString ruleLine = QString(66, QLatin1Char('-')) + QLatin1Char('\n');

// The disabled Paste button's caption stands out of its face (read at x
// faceX), in the disabled text colour.
inline void verifyDisabledCaptionShows(QWidget* button, int faceX)
{
    const QImage image = button->grab().toImage();
    const int face = qGray(image.pixel(faceX, image.height() / 2));
    int caption = 255;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
            caption = std::min(caption, qGray(image.pixel(x, y)));
    QVERIFY2(face - caption >= 48 && std::abs(caption - qGray(ui3d::shadowGrey.rgb())) <= 16,
             qPrintable(QStringLiteral("face %1, caption %2").arg(face).arg(caption)));
}

template <typename Window>
class PasteFixture : public WindowFixture<Window> {
protected:
    std::unique_ptr<EditorSandbox> sandbox;
    std::unique_ptr<LocalNotepad> editor;

    // The window opens with the editor program each test names (open).
    void setUpTest() override { sandbox = std::make_unique<EditorSandbox>(); }
    void tearDownTest() override
    {
        this->closeWindow();
        editor.reset();
        sandbox.reset();  // kills the editors it started
    }
    // The window on the editor program given, after its first ticks.
    void open(const QString& program)
    {
        editor = std::make_unique<LocalNotepad>(program);
        QVERIFY(this->openWindow(*editor));
        this->tick(3);
    }
    // The document; the date and time of a job header change with the clock.
    QString document()
    {
        static const QRegularExpression date(QStringLiteral("Date: [^\n]*"));
        const auto text = editor->documentText();
        return text ? QString(*text).replace(date, QStringLiteral("Date: D")) : QStringLiteral("<no editor>");
    }
};
