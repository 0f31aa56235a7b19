// The schedule window's model and window, headless: lists read as elcal
// reads them, every kind of input edit recomputing its row as elcal would,
// undo, rows, sort and filter, copy and paste, bad rows written back byte
// for byte, asking before changes are lost, the title block.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>
#include <tuple>

#include "common/testsupport/scripteddialogs.h"
#include "schedule/tests/schedulechecks.h"
#include "schedule/ui/delegates.h"
#include "schedule/ui/plots.h"
#include "schedule/ui/schedulepage.h"
#include "schedule/ui/schedulewindow.h"

using namespace sched;

namespace {

int rowNamed(const ScheduleModel& model, const QString& name)
{
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.text(r, 0) == name)
            return r;
    return -1;
}

QString result(const ScheduleModel& model, int row, const char* name)
{
    const int column = model.resultColumn(name);
    return column >= 0 ? model.text(row, column) : QString();
}

// Every result of each good row as elcal gives it for `path`.
void expectElcalResults(const ScheduleModel& model, const std::string& command, const std::string& path)
{
    const auto elcal = elcalResults(command, path);
    int good = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.row(r).bad())
            continue;
        ++good;
        const auto found = elcal.find(model.text(r, 0).toStdString());
        QVERIFY2(found != elcal.end(), qPrintable(model.text(r, 0)));
        for (const ResultColumn& c : model.backend().results())
            QCOMPARE(model.row(r).results[std::size_t(model.backend().resultIndex(c.name))],
                     found->second.at(c.name));
    }
    QCOMPARE(std::size_t(good), elcal.size());
}

}  // namespace

class TestScheduleModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
    }

    // Good rows as elcal computes them; each bad row kept, marked, with
    // elcal's own messages, and written back as it was read.
    void readsAsElcalAndKeepsBadRows()
    {
        const std::string path = writeList(dir_, "feeders.csv", feederList);
        ScheduleModel model(Kind::Feeders);
        Document doc;
        std::string error;
        QVERIFY(model.backend().read(path, doc, error));
        model.setDocument(std::move(doc));
        QCOMPARE(model.rowCount(), 7);
        expectElcalResults(model, "feeders", path);
        QCOMPARE(model.document().carriedNames, std::vector<std::string>{"note"});
        QCOMPARE(model.text(rowNamed(model, "LP-3"), model.inputCount()), QStringLiteral("quoted, note"));

        // The messages, one by one, are elcal's: the header's notices, then the rows'.
        std::vector<std::string> messages = model.document().notices;
        for (int r = 0; r < model.rowCount(); ++r)
            for (const std::string& p : model.row(r).problems)
                messages.push_back(p);
        const ElcalRun run = runElcal({"feeders", "--csv", path});
        std::vector<std::string> expected = split(run.err, '\n');
        expected.pop_back();
        QCOMPARE(messages, expected);
        for (const int line : {5, 6, 7}) {
            const Row& bad = model.row(line - 2);
            QVERIFY(bad.bad());
            QCOMPARE(model.data(model.index(line - 2, model.resultColumn("status")), Qt::DisplayRole).toString(),
                     QStringLiteral("bad"));
            QCOMPARE(Standing(model.data(model.index(line - 2, 0), ScheduleModel::StandingRole).toInt()),
                     Standing::Bad);
        }

        // The status cells' tooltips name the failed checks and their rules.
        const auto tip = [&](const char* name) {
            return model.data(model.index(rowNamed(model, name), model.resultColumn("status")), Qt::ToolTipRole)
                .toString();
        };
        QCOMPARE(tip("LP-2"), QStringLiteral("drop: the drop, %1 %, is above maxdrop")
                                  .arg(result(model, rowNamed(model, "LP-2"), "drop_pct")));
        QVERIFY(tip("LP-3").startsWith(QStringLiteral("ok, near: the load is ")));
        QVERIFY(tip("LP-4").startsWith(QStringLiteral("none: ")));
        QVERIFY(tip("bad-1").contains(QStringLiteral("current: \"-5\" must be above 0")));

        // Saved: the bad rows as they were read, the header too; elcal
        // reads the file and gives the same results.
        const std::string saved = dir_.filePath("saved.csv").toStdString();
        QVERIFY(model.backend().write(saved, model.document(), error));
        const std::string text = fileText(saved);
        for (const char* raw : {"bad-1,3,208,-5,cu,100,auto,1,3,x\r\n", "bad-2,3,208,\"1\"0,cu,100,auto,1,3,x\r\n",
                                "bad-3,3,208,10,cu,100,auto,1,3,x,surplus\r\n"})
            QVERIFY2(text.find(raw) != std::string::npos, raw);
        QVERIFY(text.rfind("name,system,voltage,current,material,length,wire,runs,maxdrop,note", 0) == 0);
        expectElcalResults(model, "feeders", saved);
        // Read again, the same rows.
        Document again;
        QVERIFY(model.backend().read(saved, again, error));
        QCOMPARE(again.rows.size(), model.document().rows.size());
        for (std::size_t i = 0; i < again.rows.size(); ++i) {
            QCOMPARE(again.rows[i].raw, model.document().rows[i].raw);
            QCOMPARE(again.rows[i].results, model.document().rows[i].results);
        }
    }

    // A list elcal refuses as a whole is refused with elcal's message.
    void refusesWhatElcalRefuses()
    {
        const std::string path = writeList(dir_, "nohead.csv", "name,current,length\nx,10,100\n");
        Backend feeders(Kind::Feeders), rooms(Kind::Rooms);
        Document doc;
        std::string error;
        QVERIFY(!readEitherList(path, feeders, [&]() -> Backend& { return rooms; }, doc, error));
        QCOMPARE(QString::fromStdString(error),
                 QString::fromStdString(path + ":1: column voltage is missing (required); the header, read with "
                                               "comma separators, is \"name,current,length\""));
        QCOMPARE(QString::fromStdString(runElcal({"feeders", path}).err).trimmed().toStdString(),
                 "elcal: " + error);
    }

    // Each kind of input, edited through its editor, recomputes the row at
    // once; the row then holds what elcal gives for the same inputs.
    void editOfEachInputKindRecomputes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("resultName");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const int f = int(Kind::Feeders), r = int(Kind::Rooms);
        QTest::newRow("number: current") << f << "LP-2" << "current" << "10" << "status" << "drop" << "ok";
        QTest::newRow("choice: material") << f << "LP-1" << "material" << "al" << "wire" << "8 AWG" << "6 AWG";
        QTest::newRow("choice: the default") << f << "LP-1" << "system" << "" << "wire" << "8 AWG" << "8 AWG";
        QTest::newRow("wire: a size") << f << "LP-1" << "wire" << "4 AWG" << "wire" << "8 AWG" << "4 AWG";
        QTest::newRow("wire: auto") << f << "LP-2" << "wire" << "auto" << "status" << "drop" << "ok";
        QTest::newRow("runs") << f << "LP-1" << "runs" << "2" << "runs" << "1" << "2";
        QTest::newRow("text: name") << f << "LP-1" << "name" << "LP-1a" << "status" << "ok" << "ok";
        QTest::newRow("rooms: number") << r << "office" << "level" << "200" << "installed" << "" << "";
        QTest::newRow("rooms: choice") << r << "office" << "unit" << "m" << "unit" << "ft" << "m";
    }
    void editOfEachInputKindRecomputes()
    {
        QFETCH(int, kind);
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, resultName);
        QFETCH(QString, before);
        QFETCH(QString, after);
        ScriptedDialogs dialogs;
        ScheduleWindow window(dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::string path = writeList(dir_, kind == int(Kind::Feeders) ? "edit.csv" : "edit-rooms.csv",
                                           kind == int(Kind::Feeders) ? feederList : roomList);
        QVERIFY(window.openFile(QString::fromStdString(path)));
        SchedulePage* page = window.page(Kind(kind));
        QCOMPARE(window.currentPage(), page);
        ScheduleModel& model = page->model();
        const int r = rowNamed(model, row);
        const QString installedBefore = result(model, r, "installed");
        if (!before.isEmpty())
            QCOMPARE(result(model, r, resultName.toUtf8().constData()), before);

        // Through the cell's own editor, as typed or chosen.
        QTableView* table = page->table();
        const QModelIndex at = page->filter().mapFromSource(model.index(r, model.inputColumn(column.toStdString())));
        table->setCurrentIndex(at);
        table->edit(at);
        QWidget* editor = table->findChild<QWidget*>(QStringLiteral("cellEditor"));
        QVERIFY(editor);
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const int i = box->findText(text, Qt::MatchFixedString);
            QVERIFY2(i >= 0 || box->isEditable(), qPrintable(text));
            if (i >= 0)
                box->setCurrentIndex(i);
            else
                box->setEditText(text);
        } else {
            auto* edit = qobject_cast<QLineEdit*>(editor);
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QCOMPARE(edit->text(), text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(model.text(r, model.inputColumn(column.toStdString())), text);
        if (!after.isEmpty())
            QCOMPARE(result(model, r, resultName.toUtf8().constData()), after);
        else
            QVERIFY(result(model, r, "installed") != installedBefore);
        QVERIFY(window.isWindowModified());

        // elcal, given the row's inputs, gives the row's results.
        const std::string saved = dir_.filePath("edited.csv").toStdString();
        std::string error;
        QVERIFY(model.backend().write(saved, model.document(), error));
        expectElcalResults(model, kind == int(Kind::Feeders) ? "feeders" : "rooms", saved);
    }

    // Every entry the editors offer is one elcal takes: the lists of the
    // editors are kept in the backend, this keeps them elcal's.
    void editorsOfferWhatElcalTakes()
    {
        for (const Kind kind : {Kind::Feeders, Kind::Rooms}) {
            Backend backend(kind);
            Row base = backend.blankRow(0);
            for (const auto& [name, text] : kind == Kind::Feeders
                                                 ? std::vector<std::pair<const char*, const char*>>{{"voltage", "480"},
                                                                                                    {"current", "40"},
                                                                                                    {"length", "100"}}
                                                 : std::vector<std::pair<const char*, const char*>>{{"length", "30"},
                                                                                                    {"width", "20"},
                                                                                                    {"height", "6"}})
                base.inputs[std::size_t(backend.inputIndex(name))] = text;
            backend.compute(base);
            QVERIFY2(!base.bad(), base.problems.front().c_str());
            int offered = 0;
            for (std::size_t c = 0; c < backend.inputs().size(); ++c) {
                const InputColumn& column = backend.inputs()[c];
                const std::vector<std::string> options =
                    column.type == InputType::Wire ? backend.wireSizes(base) : column.options;
                for (const std::string& option : options) {
                    Row row = base;
                    row.inputs[c] = option;
                    backend.compute(row);
                    ++offered;
                    for (const std::string& p : row.problems)
                        QVERIFY2(p.rfind(column.name + ":", 0) != 0, p.c_str());
                }
            }
            QVERIFY(offered > (kind == Kind::Feeders ? 40 : 3));
        }
    }

    // A number cell takes only what elcal reads as a number, as it is typed.
    void numbersCheckedAsTyped()
    {
        for (const char* text : {"12", "-.5", "1e3", "1e", "+", " 7 ", ""})
            QVERIFY2(acceptableNumberText(QString::fromLatin1(text)), text);
        for (const char* text : {"12a", "1,5", "1..2", "x"})
            QVERIFY2(!acceptableNumberText(QString::fromLatin1(text)), text);
    }

    // Undo restores every change, a bad row read from the file with its
    // text and messages; redo makes it again.
    void undoRestores()
    {
        const std::string path = writeList(dir_, "undo.csv", feederList);
        ScheduleModel model(Kind::Feeders);
        Document doc;
        std::string error;
        QVERIFY(model.backend().read(path, doc, error));
        model.setDocument(std::move(doc));
        const std::vector<Row> original = model.document().rows;
        const auto same = [&](const std::vector<Row>& rows) {
            QCOMPARE(model.document().rows.size(), rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                QCOMPARE(model.document().rows[i].inputs, rows[i].inputs);
                QCOMPARE(model.document().rows[i].results, rows[i].results);
                QCOMPARE(model.document().rows[i].problems, rows[i].problems);
                QCOMPARE(model.document().rows[i].raw, rows[i].raw);
            }
        };
        const int bad = rowNamed(model, "bad-1"), current = model.inputColumn("current");
        model.setData(model.index(bad, current), QStringLiteral("5"), Qt::EditRole);
        QVERIFY(!model.row(bad).bad());
        QVERIFY(!model.row(bad).raw);
        model.setCells({{0, current, QStringLiteral("90")}, {1, current, QStringLiteral("x")}},
                       QStringLiteral("Paste"));
        QVERIFY(model.row(1).bad());
        model.insertBlankRow(2);
        model.duplicateRows({0, 3});
        model.deleteRows({5, 0});
        QCOMPARE(model.undoStack().count(), 5);
        const std::vector<Row> changed = model.document().rows;
        while (model.undoStack().canUndo())
            model.undoStack().undo();
        same(original);
        QVERIFY(!model.modified());
        while (model.undoStack().canRedo())
            model.undoStack().redo();
        same(changed);
    }

    // Sorted by the numbers, not the texts; filtered by how rows stand.
    void sortAndFilter()
    {
        const std::string path = writeList(dir_, "sort.csv", feederList);
        SchedulePage page(Kind::Feeders);
        Document doc;
        std::string error;
        QVERIFY(page.model().backend().read(path, doc, error));
        page.setList(std::move(doc), QString::fromStdString(path));
        const int current = page.model().inputColumn("current");
        page.table()->sortByColumn(current, Qt::AscendingOrder);
        QStringList order;
        for (int r = 0; r < page.filter().rowCount(); ++r)
            if (!page.model().row(page.filter().mapToSource(page.filter().index(r, 0)).row()).bad())
                order << page.filter().index(r, current).data().toString();
        QCOMPARE(order, (QStringList{"15", "40", "148", "546"}));
        QStringList counts;
        for (const Standing s : {Standing::Ok, Standing::Near, Standing::Failing, Standing::Bad}) {
            page.filter().setStanding(int(s));
            counts << QString::number(page.filter().rowCount());
        }
        QCOMPARE(counts.join(u','), QStringLiteral("1,1,2,3"));
        page.filter().setStanding(-1);
        QCOMPARE(page.filter().rowCount(), 7);

        // The problems panel: elcal's messages as read, the header's notice first; an edited row by its
        // place.
        QCOMPARE(page.problems()->count(), 4);
        QCOMPARE(page.problems()->item(0)->text(),
                 QString::fromStdString(path + ":1: column \"note\" is not used and is carried to the output"));
        QCOMPARE(page.problems()->item(1)->text(),
                 QString::fromStdString(path + ":5: current: \"-5\" must be above 0 and at most 100000000"));
        page.model().setData(page.model().index(3, current), QStringLiteral("-6"), Qt::EditRole);
        QCOMPARE(page.problems()->item(1)->text(),
                 QStringLiteral("row 4: current: \"-6\" must be above 0 and at most 100000000"));
    }

    // Rows copied as tab-separated text, with a header, paste back as the
    // same rows; cells paste into the editable cells from the current one.
    void copyAndPaste()
    {
        const std::string path = writeList(dir_, "paste.csv", feederList);
        SchedulePage page(Kind::Feeders);
        Document doc;
        std::string error;
        QVERIFY(page.model().backend().read(path, doc, error));
        page.setList(std::move(doc), QString::fromStdString(path));
        ScheduleModel& model = page.model();
        page.table()->selectRow(2);  // LP-3, with a comma in a carried cell
        const QString copied = page.copyText();
        QVERIFY(copied.startsWith(QStringLiteral("name\tstatus\tsystem\t")));  // as shown
        page.pasteRows(copied);
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(model.row(3).inputs, model.row(2).inputs);
        QCOMPARE(model.row(3).carried, model.row(2).carried);
        QCOMPARE(model.row(3).results, model.row(2).results);
        // Cells as they are shown: the status sits right after the name.
        page.table()->clearSelection();
        QItemSelection cells;
        cells.select(page.filter().index(0, 0), page.filter().index(0, 0));
        cells.select(page.filter().index(0, model.resultColumn("status")), page.filter().index(0, model.resultColumn("status")));
        page.table()->selectionModel()->select(cells, QItemSelectionModel::Select);
        QCOMPARE(page.copyText(), QStringLiteral("LP-1\tok\n"));
        // Two cells from a spreadsheet, into voltage and current of LP-1;
        // a result cell in the way is skipped.
        page.table()->setCurrentIndex(page.filter().mapFromSource(model.index(0, model.inputColumn("voltage"))));
        page.pasteCells(QStringLiteral("480\t20\n"));
        QCOMPARE(model.text(0, model.inputColumn("voltage")), QStringLiteral("480"));
        QCOMPARE(model.text(0, model.inputColumn("current")), QStringLiteral("20"));
        QCOMPARE(model.undoStack().count(), 2);
        // A quoted cell holding a tab and a line break.
        page.pasteCells(QStringLiteral("\"a\tb\nc\"\n"));
        QCOMPARE(model.text(0, model.inputColumn("voltage")), QStringLiteral("a\tb\nc"));
    }

    // Closing asks about unsaved changes in each tab: Cancel keeps the
    // window, Discard lets it close, Save writes the list first.
    void asksBeforeChangesAreLost()
    {
        const std::string path = writeList(dir_, "ask.csv", feederList);
        ScriptedDialogs dialogs;
        ScheduleWindow window(dialogs);
        QVERIFY(window.openFile(QString::fromStdString(path)));
        QVERIFY(window.mayClose());
        QVERIFY(dialogs.shown.isEmpty());
        ScheduleModel& model = window.page(Kind::Feeders)->model();
        model.setData(model.index(0, model.inputColumn("current")), QStringLiteral("41"), Qt::EditRole);
        dialogs.saveAnswers = {SaveAnswer::Cancel};
        QVERIFY(!window.mayClose());
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("ask.csv")));
        dialogs.saveAnswers = {SaveAnswer::Discard};
        QVERIFY(window.mayClose());
        dialogs.saveAnswers = {SaveAnswer::Save};
        QVERIFY(window.mayClose());
        QVERIFY(fileText(path).find("LP-1,3,208,41,") != std::string::npos);
        QVERIFY(!window.isWindowModified());
        // Opening another list over changes asks too; Cancel keeps them.
        model.setData(model.index(0, model.inputColumn("current")), QStringLiteral("42"), Qt::EditRole);
        dialogs.saveAnswers = {SaveAnswer::Cancel};
        QVERIFY(!window.openFile(QString::fromStdString(path)));
        QCOMPARE(model.text(0, model.inputColumn("current")), QStringLiteral("42"));
        QCOMPARE(window.recentFiles().first(), QString::fromStdString(path));
    }

    // The title block is saved beside the list and read back with it; an
    // edit of it is a change that undo takes back.
    void titleBlockBesideTheList()
    {
        ScriptedDialogs dialogs;
        ScheduleWindow window(dialogs);
        SchedulePage* page = window.page(Kind::Feeders);
        auto* project = page->findChild<QLineEdit*>(QStringLiteral("project"));
        QVERIFY(project && page->findChild<QLineEdit*>(QStringLiteral("designer")) &&
                page->findChild<QLineEdit*>(QStringLiteral("date")));
        project->setText(QStringLiteral("Ward \"B\", level 2"));
        emit project->editingFinished();
        QVERIFY(window.isWindowModified());
        page->setTitleBlock({project->text(), QStringLiteral("A. Designer"), QStringLiteral("2027-01-03")});
        const QString file = dir_.filePath(QStringLiteral("titled.csv"));
        dialogs.files = {file};
        QVERIFY(window.save());
        QCOMPARE(readTitleBlock(file),
                 (TitleBlock{QStringLiteral("Ward \"B\", level 2"), QStringLiteral("A. Designer"),
                             QStringLiteral("2027-01-03")}));
        QVERIFY(QFile::exists(file + QStringLiteral(".title.json")));
        page->model().undoStack().undo();
        QCOMPARE(project->text(), QString());
    }

    // A list dropped on the window opens in the tab of its kind (the rooms
    // tab is made then), and goes to the recent files.
    void droppedListOpens()
    {
        QFile::copy(QStringLiteral(PHOTOMETRY_TEST_DIR "/spot.ies"), dir_.filePath(QStringLiteral("spot.ies")));
        const std::string path = writeList(dir_, "dropped rooms.csv", roomList);
        ScriptedDialogs dialogs;
        ScheduleWindow window(dialogs);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QCOMPARE(window.currentPage(), window.page(Kind::Rooms));
        QCOMPARE(window.currentPage()->model().rowCount(), 3);
        QCOMPARE(window.currentPage()->fileName(), QString::fromStdString(path));
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("dropped rooms.csv")));
        QCOMPARE(window.recentFiles().first(), QString::fromStdString(path));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A list of semicolons with Excel's "sep=;" line is saved as it was
    // written: the line kept, every row with semicolons.
    void keepsTheSeparator()
    {
        const std::string list = "sep=;\nname;voltage;current;length;note\nLP-1;208;40;100;a, b\nbad;208;-5;100;x\n";
        const std::string path = writeList(dir_, "semicolons.csv", list);
        ScheduleModel model(Kind::Feeders);
        Document doc;
        std::string error;
        QVERIFY(model.backend().read(path, doc, error));
        model.setDocument(std::move(doc));
        const std::string saved = dir_.filePath("semicolons-saved.csv").toStdString();
        QVERIFY(model.backend().write(saved, model.document(), error));
        QCOMPARE(fileText(saved), list);
        expectElcalResults(model, "feeders", saved);
    }

    // Saved with the results, the file still gives elcal's results, and
    // the window reads it back as the same inputs.
    void savesTheResultsToo()
    {
        const std::string path = writeList(dir_, "results.csv", feederList);
        ScheduleModel model(Kind::Feeders);
        Document doc;
        std::string error;
        QVERIFY(model.backend().read(path, doc, error));
        model.setDocument(std::move(doc));
        model.setWithResults(true);
        const std::string saved = dir_.filePath("with-results.csv").toStdString();
        QVERIFY(model.backend().write(saved, model.document(), error));
        const auto elcal = elcalResults("feeders", saved);
        QCOMPARE(elcal.at("LP-3").at("result_wire"), elcal.at("LP-3").at("wire"));
        QCOMPARE(elcal.at("LP-1").at("result_status"), std::string("ok"));
        Document again;
        QVERIFY(model.backend().read(saved, again, error));
        QVERIFY(again.withResults);
        QCOMPARE(again.carriedNames, std::vector<std::string>{"note"});
    }

    // The pictures: the drop of the selected feeder from 0 to twice its
    // length with its maxdrop and the longest length; the candelas and the
    // CU table of a room's photometric file, the CU of the room's RCR as
    // elcal uses it.
    void pictures()
    {
        const std::string path = writeList(dir_, "plot.csv", feederList);
        ScheduleModel model(Kind::Feeders);
        Document doc;
        std::string error;
        QVERIFY(model.backend().read(path, doc, error));
        model.setDocument(std::move(doc));
        const auto drop = model.backend().dropPlot(model.row(0));
        QVERIFY(drop);
        QCOMPARE(drop->points.front().first, 0.0);
        QCOMPARE(drop->points.back().first, 200.0);
        QCOMPARE(drop->maxDrop, 3.0);
        QCOMPARE(QString::number(drop->points[100].second, 'f', 2), result(model, 0, "drop_pct"));
        QVERIFY(drop->maxLength);
        QCOMPARE(QString::number(*drop->maxLength, 'f', 1), result(model, 0, "max_length"));

        QFile::copy(QStringLiteral(PHOTOMETRY_TEST_DIR "/spot.ies"), dir_.filePath(QStringLiteral("spot.ies")));
        const std::string rooms = writeList(dir_, "plot-rooms.csv", roomList);
        ScheduleModel roomModel(Kind::Rooms);
        roomModel.backend().setListFile(rooms);
        QVERIFY(roomModel.backend().read(rooms, doc, error));
        roomModel.setDocument(std::move(doc));
        const int lab = rowNamed(roomModel, "lab");
        const auto photometry = roomModel.backend().photometryPlot(roomModel.row(lab), error);
        QVERIFY2(photometry, error.c_str());
        QVERIFY(!photometry->c0.empty() && !photometry->c90.empty());
        QCOMPARE(photometry->cuTable.size(), std::size_t(11));
        QCOMPARE(QString::number(photometry->rcr, 'f', 2),
                 QString::number(result(roomModel, lab, "rcr").toDouble(), 'f', 2));
        QVERIFY(!roomModel.backend().photometryPlot(roomModel.row(rowNamed(roomModel, "office")), error));

        PlotPanel panel;
        panel.showRow(model, 0);
        QCOMPARE(panel.showing(), QStringLiteral("drop"));
        panel.showRow(roomModel, lab);
        QCOMPARE(panel.showing(), QStringLiteral("photometry"));
        QCOMPARE(panel.cuTable()->rowCount(), 11);
        panel.showRow(model, rowNamed(model, "bad-1"));
        QCOMPARE(panel.showing(), QStringLiteral("none"));
    }

    // With SCREENSHOT_DIR set (scripts/screenshots): both tabs, each with
    // its picture, and the two pictures alone.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("SCREENSHOT_DIR");
        if (out.isEmpty())
            QSKIP("SCREENSHOT_DIR is not set");
        QFile::copy(QStringLiteral(PHOTOMETRY_TEST_DIR "/spot.ies"), dir_.filePath(QStringLiteral("spot.ies")));
        ScriptedDialogs dialogs;
        ScheduleWindow window(dialogs);
        window.resize(1240, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openFile(QString::fromStdString(writeList(dir_, "rooms.csv", roomList))));
        QVERIFY(window.openFile(QString::fromStdString(writeList(dir_, "feeders.csv", feederList))));
        for (const auto& [kind, row, name] : {std::tuple{Kind::Feeders, 0, "feeders"}, std::tuple{Kind::Rooms, 1, "rooms"}}) {
            SchedulePage* page = window.page(kind);
            window.tabs()->setCurrentWidget(page);
            page->setTitleBlock({QStringLiteral("Ward B"), QStringLiteral("A. Designer"), QStringLiteral("2027-01-03")});
            page->table()->setCurrentIndex(page->filter().index(row, 0));
            QTest::qWait(200);
            QVERIFY(window.grab().save(out + QStringLiteral("/schedule-%1.png").arg(QLatin1String(name))));
            QVERIFY(page->plot()->grab().save(
                out + (kind == Kind::Feeders ? QStringLiteral("/schedule-drop.png") : QStringLiteral("/schedule-candela.png"))));
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestScheduleModel)
#include "tst_schedulemodel.moc"
