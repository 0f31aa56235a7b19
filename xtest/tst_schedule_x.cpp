// elcal-schedule on a real X desktop: a list opened, a feeder's current
// typed in from the keyboard, its status cell turning from a failed drop
// to ok in colour, the list saved with the keyboard and read back by elcal.
#include <QTableView>
#include <QtTest>

#include "common/testsupport/scripteddialogs.h"
#include "common/ui/application.h"
#include "schedule/tests/schedulechecks.h"
#include "schedule/ui/schedulepage.h"
#include "schedule/ui/schedulewindow.h"

using namespace sched;

class TestScheduleOnX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (QT_QPA_PLATFORM=xcb)");
        QStandardPaths::setTestModeEnabled(true);
        setUpApplication(*qApp, QStringLiteral("elcal-schedule"));
    }

    void editACurrentAndSave()
    {
        QTemporaryDir dir;
        const std::string path = writeList(dir, "feeders.csv", feederList);
        ScriptedDialogs dialogs;
        ScheduleWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.openFile(QString::fromStdString(path)));
        SchedulePage* page = window.page(Kind::Feeders);
        QTableView* table = page->table();
        ScheduleModel& model = page->model();
        const int row = 1;  // LP-2: 15 A on 12 AWG over 80 ft drops too much
        QCOMPARE(model.text(row, 0), QStringLiteral("LP-2"));
        const int status = model.resultColumn("status");
        QCOMPARE(model.text(row, status), QStringLiteral("drop"));

        // The status cell as drawn on the screen, before and after.
        const auto drawn = [&] {
            const QModelIndex at = page->filter().mapFromSource(model.index(row, status));
            table->scrollTo(at);
            QCoreApplication::processEvents();
            const QRect cell = table->visualRect(at);
            const QImage shot = table->viewport()->grab().toImage();
            return shot.pixelColor(cell.left() + 2, cell.center().y());
        };
        QTRY_COMPARE(drawn(), ScheduleModel::standingColour(Standing::Failing));

        const QModelIndex current = page->filter().mapFromSource(model.index(row, model.inputColumn("current")));
        table->setFocus();
        table->setCurrentIndex(current);
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("10"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(model.text(row, status), QStringLiteral("ok"));
        QTRY_COMPARE(drawn(), ScheduleModel::standingColour(Standing::Ok));
        QVERIFY(window.isWindowModified());

        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!window.isWindowModified());
        const auto elcal = elcalResults("feeders", path);
        QCOMPARE(elcal.at("LP-2").at("current"), std::string("10.00"));
        QCOMPARE(elcal.at("LP-2").at("status"), std::string("ok"));
        QCOMPARE(elcal.at("LP-2").at("wire"), std::string("12 AWG"));
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TestScheduleOnX)
#include "tst_schedule_x.moc"
