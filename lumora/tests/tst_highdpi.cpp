// The lumora window, its menu bar and status texts, the How-to, read-me and
// About windows, and the editor with a room record, at a device pixel ratio
// of 2 (QT_SCALE_FACTOR=2, set before the application starts unless given):
// every text shows whole, by its font's advances and by the pixels it is
// drawn with at that ratio, inside its control, its frames and clear of the
// controls above it.
#include "common/testsupport/textfit.h"
#include "common/testsupport/windowfixture.h"
#include "common/ui/aboutbox.h"
#include "common/ui/application.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"
#include "lumora/core/helptexts.h"
#include "lumora/ui/elcal.h"
#include "lumora/ui/helpwindows.h"
#include "notepad/notepadwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using lumora::Box;
using lumora::Elcal;

namespace {

const qreal ratio = 2;

}  // namespace

class TestLumoraHighDpi : public WindowFixture<Elcal> {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp, QStringLiteral("lumora")); }

    // At start, then in lux and metres with the level computed from the
    // number of fixtures; the room-name panel shown.
    void mainWindowShowsEveryTextWhole()
    {
        QCOMPARE(w->devicePixelRatio(), ratio);
        tick(3);
        child<ui3d::Frame3D>("RmNmLabel")->show();  // as after the first paste
        TEXTFIT_VERIFY_WHOLE(w.get());
        QVERIFY(textfit::rendersAt(w.get(), ratio, "lumora"));

        child<QPushButton>("LU")->click();
        child<QRadioButton>("Metric")->setChecked(true);
        typeInto(w->box(Box::NOF), QStringLiteral("12"));
        tick(3);
        QCOMPARE(child<QPushButton>("LU")->text(), QStringLiteral("Lux"));
        QCOMPARE(child<QLabel>("Area")->text(), QStringLiteral("Sqm"));
        TEXTFIT_VERIFY_WHOLE(w.get());
    }

    // Every help text the status line shows (two lines high), the time text
    // and both units' texts of LU.
    void statusLineShowsEveryHelpWhole()
    {
        tick(2);
        QStringList texts;
        for (const lumora::StatusHelp& help : lumora::statusHelpTable())
            texts << QString::fromUtf8(help.text.data(), qsizetype(help.text.size()));
        for (const char* caption : {"FC", "Lux"})
            for (auto trigger : {lumora::HelpTrigger::Focus, lumora::HelpTrigger::PointerOver}) {
                const std::string_view text = lumora::levelUnitHelp(trigger, caption);
                texts << QString::fromUtf8(text.data(), qsizetype(text.size()));
            }
        texts << child<QLabel>("LabelTime")->text();
        for (const QString& text : texts) {
            child<ui3d::Panel3D>("Stat")->setText(text);
            TEXTFIT_VERIFY_WHOLE(child<ui3d::Panel3D>("Stat"));
        }
    }

    void helpWindowsShowEveryTextWhole()
    {
        lumora::HowToWindow howTo(w.get());
        QVERIFY(showActive(&howTo));  // the page is printed as it becomes active
        QTRY_VERIFY(howTo.printed().size() > 10);
        TEXTFIT_VERIFY_WHOLE(&howTo);
        QVERIFY(textfit::rendersAt(&howTo, ratio, "lumora-howto"));
        howTo.close();

        lumora::ReadMeWindow readMe(w.get());
        QVERIFY(showActive(&readMe));
        QTRY_VERIFY(readMe.printed().size() > 5);
        TEXTFIT_VERIFY_WHOLE(&readMe);
        QVERIFY(textfit::rendersAt(&readMe, ratio, "lumora-readme"));
        readMe.close();

        AboutInfo info;
        info.productName = QStringLiteral("Lumora");
        info.version = QStringLiteral("Version 2.1");
        info.offsetTwips = 240;
        AboutBox about(info, w.get());
        about.show();
        TEXTFIT_VERIFY_WHOLE(&about);
        QVERIFY(textfit::rendersAt(&about, ratio, "lumora-about"));
    }

    // The record's longest line shows without scrolling sideways.
    void editorShowsTheRecordWhole()
    {
        tick(3);
        NotepadWindow editor;
        QVERIFY(showActive(&editor));
        QString error;
        QVERIFY2(editor.applyKeys(w->reportText(), &error), qPrintable(error));
        QVERIFY(editor.editor()->toPlainText().contains(QStringLiteral("Lamp Lumens = 2850")));
        QCoreApplication::processEvents();
        QCOMPARE(editor.editor()->horizontalScrollBar()->maximum(), 0);
        TEXTFIT_VERIFY_WHOLE(&editor);
        QVERIFY(textfit::rendersAt(&editor, ratio, "notepad-lumora"));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestLumoraHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
