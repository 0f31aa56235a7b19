/*
 * Checks PasteDriver by calling paste() and comparing what reaches the editor with what the user
 * sees: prompts, messages, the name box and the paste button. Part of the tests run real editor
 * processes inside an EditorSandbox and question them over its socket directory, while the rest
 * use FakeNotepad and compare the recorded calls. Calculator wires a driver to a small window, and
 * its ScriptedDialogs both answers the prompts and records the boxes shown. The expected documents
 * come from small text builders that share one fixed date with the driver's clock. Scripted
 * answers are used up in the order the driver asks, so their order in each test is itself part of
 * what is checked.
 */
#include "notepad/tests/editorrequest.h"
#include "common/testsupport/editorsandbox.h"
#include "common/testsupport/fakenotepad.h"
#include "common/core/keystrokes.h"
#include "common/ui/notepaddriver.h"
#include "common/ui/pastedriver.h"
#include "lumora/core/report.h"
#include "ohmfall/core/report.h"
#include "common/testsupport/scripteddialogs.h"
#include "common/ui/textbox.h"
#include "common/ui/widgets3d.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The moment the driver's clock is set to in Calculator, so the date in a pasted header can be
// compared exactly. The constants below build on each other and are initialised in the order
// written: date needs stamp, and feederBlock needs dashes.
const QDateTime stamp(QDate(2024, 5, 1), QTime(14, 30));
// Formatted with the system locale, so the expected text follows the machine the test runs on
// instead of one fixed spelling.
const QString date = QLocale::system().toString(stamp, QLocale::ShortFormat);
const QString equals = QString(66, u'=');
const QString dashes = QString(66, u'-');

// A feeder block as ohmfall builds it: its {BS} pulls the note onto the
// heading line, and an empty report line adds only a blank.
const QString feederBlock = QStringLiteral("^{END}{BS}    NOTE! Current over 80 percent of the wire ampacity {ENTER}"
                                           "Voltage = 480 V, 3 Phase{ENTER}{BS} {ENTER}") +
                            dashes + QStringLiteral("{ENTER}^{END}");
// What the document holds after feederBlock is pasted. The driver types a line break, the heading
// and {ENTER}; the block's first {BS} deletes that last break, giving "Feeder - 01    NOTE! ..."
// on one line. The second {BS} does the same after "3 Phase", then types a blank and a new break,
// hence the blank before the line end.
QString feederText(const QString& name)
{
    return QStringLiteral("\nFeeder - ") + name +
           QStringLiteral("    NOTE! Current over 80 percent of the wire ampacity \nVoltage = 480 V, 3 Phase \n") +
           dashes + u'\n';
}
// Header of the first document of a run: job and date on separate lines, and the conduit note
// between two rules. The leading line break is typed by the driver before the header.
QString ohmfallHeader(const QString& job)
{
    return QStringLiteral("\nVoltage Drop Calculations for ") + job + QStringLiteral("\nDate: ") + date + u'\n' +
           equals +
           QStringLiteral("\nThe Minimum Conduit Size data is based a 40 percent fill, average\n"
                          "cable dimensions. Verify with data for the actual cable used.\n") +
           equals + u'\n';
}
// Header after a restart: job and date share one line and the conduit note is left out. A test
// that expects the wrong one of the two headers therefore also tells whether the driver took the
// paste for a first start or a restart.
QString ohmfallRestartHeader(const QString& job)
{
    return QStringLiteral("\nVoltage Drop Calculations for ") + job + QStringLiteral(" Date: ") + date + u'\n' +
           equals + u'\n';
}

// Has no {BS}, unlike feederBlock, so the room heading keeps its own line in roomText and {TAB}
// arrives as a tab character.
const QString roomBlock = QStringLiteral("L = 10 Ft{TAB}W = 10 Ft{ENTER}") + dashes + QStringLiteral("{ENTER}");
QString roomText(const QString& name)
{
    return QStringLiteral("\nRoom - ") + name + QStringLiteral("\nL = 10 Ft\tW = 10 Ft\n") + dashes + u'\n';
}

// Boxes in a comparable form: "title [default]" for input boxes,
// "title: text (icon)" for messages.
QStringList boxes(const ScriptedDialogs& dialogs)
{
    QStringList list;
    for (const ShownBox& box : dialogs.shown) {
        // The default text is kept for input boxes because it shows which name the driver offers,
        // as in "Feeder name or number ? [F1]" after F1 was used. For messages, arg() applies to
        // the " (%1)" piece alone, so a percent sign inside the message text is left untouched.
        if (box.input)
            list << box.title + QStringLiteral(" [") + box.defaultText + u']';
        else
            list << box.title + QStringLiteral(": ") + box.text + QStringLiteral(" (%1)").arg(int(box.icon));
    }
    return list;
}

// The default directory is the one expected in messages when FakeNotepad stands behind the driver.
// The test with a real path passes its own directory.
QString startFailureText(const QString& product, const QString& directory = QStringLiteral("/opt/elcal/bin"))
{
    return QStringLiteral("An unexpected error occurred while trying to activate the Notepad application (it may be "
                          "installed in a non-typical directory). Please verify the location of the elcal-notepad "
                          "file in ") +
           directory + QStringLiteral(" end restart the ") + product + QStringLiteral(" to enable pasting.");
}

// A main window with the paste panel of the calculators.
struct Calculator {
    // The settings choose the product whose headers, prompts and warnings apply, ohmfall unless
    // told otherwise. The notepad is taken by reference, so each test declares it before its
    // Calculator and it outlives the driver.
    explicit Calculator(NotepadPlatform& notepad, const PasteSettings& settings = ohmfall::pasteSettings())
        : gate(dialogs, &window)
    {
        window.resize(480, 360);
        frame = new QWidget(&window);
        frame->setGeometry(ui3d::twipRect(2136, 3996, 2256, 612));
        // Starts hidden so that a test can tell whether a paste made the panel appear, or a failed
        // one left it hidden.
        frame->hide();
        prompt = new QCheckBox(frame);
        // Ticked means the item name is asked at a paste, unless the user has edited the name box
        // since the last one. Tests untick it to get rid of the item prompts.
        prompt->setChecked(true);
        nameBox = new TextBox(frame);
        // The starting name is also the first default offered: "01" for ohmfall and "001" for
        // lumora.
        nameBox->setText(QString::fromStdString(settings.itemNameAtStart));
        cmdPrint = new QPushButton(QStringLiteral("Paste to Notepad"), &window);
        // Top 3710 and height 276 in twips are the normal place of the button. The start failure
        // test expects it to move to 3480 and grow to 615.
        cmdPrint->setGeometry(ui3d::twipRect(2124, 3710, 2268, 276));
        driver = std::make_unique<PasteDriver>(settings, gate, notepad, PastePanel{frame, nameBox, prompt, cmdPrint},
                                               &window);
        driver->setClock([] { return stamp; });
    }

    // The declaration order matters. The gate is built from dialogs and window, so both come
    // first, and members are destroyed from the bottom up, so the driver goes while the gate, the
    // window and the widgets it was given still exist. The plain widget pointers are children of
    // window, directly or through frame, and are deleted with it.
    ScriptedDialogs dialogs;
    QWidget window;
    ModalGate gate;
    QWidget* frame;
    QCheckBox* prompt;
    TextBox* nameBox;
    QPushButton* cmdPrint;
    std::unique_ptr<PasteDriver> driver;
};

}  // namespace

class TestPasteDriver : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and again for each data row, so
    // the counts of editors and recovery copies start afresh each time. The test's own
    // LocalNotepad and Calculator are locals and are gone before cleanup() drops the sandbox.
    void init() { sandbox_ = std::make_unique<EditorSandbox>(); }
    void cleanup() { sandbox_.reset(); }

    // Against a real editor.
    void firstPasteStartsTheEditorAndTypesHeaderAndItem();
    void pastesAppendToOneEditor();
    void restartsWhenTheEditorIsGone();
    void saveAsThenPasteAppendsToTheSavedDocument();
    void twoDriversNeverTypeIntoEachOther();
    void replacedDocumentRestarts_data();
    void replacedDocumentRestarts();
    void killedEditorsTextIsOfferedAtTheRestart_data();
    void killedEditorsTextIsOfferedAtTheRestart();
    void startFailureDisablesPasting_data();
    void startFailureDisablesPasting();
    void namesArriveAsTyped();

    // Against a recording fake.
    void titleFallbackIsTriedOnceAndKept();
    void cancelledPromptsGiveEmptyNames();
    void capacityWarnings_data();
    void capacityWarnings();
    void unreachableEditorEndsInStartFailure_data();
    void unreachableEditorEndsInStartFailure();
    void malformedBlockIsReportedNotTyped();

private:
    // Talks to the editor this notepad started last. After a restart that is the new process, so a
    // test that wants the earlier one must keep its pid and call askEditor() itself.
    EditorReply ask(const LocalNotepad& notepad, const QByteArray& word, const QByteArray& payload = {})
    {
        return askEditor(sandbox_->socketDirectory(), notepad.startedPid(), word, payload);
    }
    // A file that can't be opened gives a marker text, so it can't be mistaken for an empty file
    // in a comparison.
    QString readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    }

    std::unique_ptr<EditorSandbox> sandbox_;
};

// No answers are scripted, so both prompts return their defaults, and "No name" and "01" end up in
// the document.
void TestPasteDriver::firstPasteStartsTheEditorAndTypesHeaderAndItem()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    Calculator calc(notepad);
    calc.window.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check at the end depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&calc.window));

    calc.driver->paste(feederBlock);

    QCOMPARE(notepad.documentText(), ohmfallHeader(QStringLiteral("No name")) + feederText(QStringLiteral("01")));
    QCOMPARE(boxes(calc.dialogs), (QStringList{"Job Name ? [No name]", "Feeder name or number ? [01]"}));
    QCOMPARE(calc.dialogs.shown[0].text, QStringLiteral("Please type a job name or number."));
    QCOMPARE(calc.dialogs.shown[1].text, QStringLiteral("Please type a Feeder name or number."));
    QVERIFY(calc.frame->isVisible());
    QCOMPARE(calc.cmdPrint->text(), QStringLiteral("Paste to Notepad-Untitled"));
    QCOMPARE(calc.driver->pasteCount(), 1);
    QCOMPARE(calc.driver->notepadTitle(), QStringLiteral("Untitled - Notepad"));
    // After a paste the focus is back in the name box with the whole name selected, so typing
    // replaces it and the next paste needs no question.
    QCOMPARE(QApplication::focusWidget(), calc.nameBox);
    QCOMPARE(calc.nameBox->selectedText(), QStringLiteral("01"));
}

void TestPasteDriver::pastesAppendToOneEditor()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    Calculator calc(notepad, lumora::pasteSettings());
    // Three answers serve four pastes: Hall and A1 go to the first and A2 to the second. The third
    // takes Lobby from the box, and the fourth reuses it because the prompt is unticked.
    calc.dialogs.answers = {QStringLiteral("Hall"), QStringLiteral("A1"), QStringLiteral("A2")};

    calc.driver->paste(roomBlock);  // asks job and room
    calc.driver->paste(roomBlock);  // untouched box: asks again, offering A1
    calc.nameBox->setText(QStringLiteral("Lobby"));
    calc.driver->paste(roomBlock);  // typed into the box: no question
    calc.prompt->setChecked(false);
    calc.driver->paste(roomBlock);  // unticked: no question

    QCOMPARE(notepad.documentText(),
             QStringLiteral("\nLighting Calculations for Hall Date: ") + date + u'\n' + equals + u'\n' +
                 roomText(QStringLiteral("A1")) + roomText(QStringLiteral("A2")) + roomText(QStringLiteral("Lobby")) +
                 roomText(QStringLiteral("Lobby")));
    QCOMPARE(boxes(calc.dialogs),
             (QStringList{"Job Name ? [No name]", "Room name or number ? [001]", "Room name or number ? [A1]"}));
    QCOMPARE(calc.driver->pasteCount(), 4);
    QCOMPARE(calc.driver->itemName(), QStringLiteral("Lobby"));
    QCOMPARE(sandbox_->editorPids().size(), 1);
}

void TestPasteDriver::restartsWhenTheEditorIsGone()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    Calculator calc(notepad);
    // F2 stands before J2 because the second paste asks for the item first and for a new job only
    // once it finds the editor gone.
    calc.dialogs.answers = {QStringLiteral("J1"), QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("J2")};
    calc.driver->paste(feederBlock);
    const qint64 first = notepad.startedPid();
    QVERIFY(EditorSandbox::kill(first));

    calc.driver->paste(feederBlock);

    QVERIFY(notepad.startedPid() != first);
    QCOMPARE(notepad.documentText(), ohmfallRestartHeader(QStringLiteral("J2")) + feederText(QStringLiteral("F2")));
    // The item name is asked before the editor is found gone, not again.
    QCOMPARE(boxes(calc.dialogs), (QStringList{"Job Name ? [No name]", "Feeder name or number ? [01]",
                                               "Feeder name or number ? [F1]", "Job Name ? [J1]"}));
    // The count belongs to the document, not to the run, so the restart brings it back to 1
    // although two pastes succeeded.
    QCOMPARE(calc.driver->pasteCount(), 1);
    QCOMPARE(calc.driver->jobName(), QStringLiteral("J2"));
    // The window is never shown here, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the frame itself has been hidden.
    QVERIFY(calc.frame->isVisibleTo(&calc.window));
    QCOMPARE(calc.cmdPrint->text(), QStringLiteral("Paste to Notepad-Untitled"));
}

void TestPasteDriver::saveAsThenPasteAppendsToTheSavedDocument()
{
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    Calculator calc(notepad);
    calc.dialogs.answers = {QStringLiteral("Plant 7"), QStringLiteral("F1"), QStringLiteral("F2")};
    calc.driver->paste(feederBlock);
    const QString saved = QDir(sandbox_->root()).filePath(QStringLiteral("plant7 feeders.txt"));
    // Saving under a name changes the window title, which must not make the driver believe that
    // its document is gone.
    QVERIFY(ask(notepad, "SAVEAS", QFile::encodeName(saved)).ok());
    QCOMPARE(ask(notepad, "TITLE").payload, QByteArray("plant7 feeders.txt - Notepad"));

    calc.driver->paste(feederBlock);

    // The same document, no job prompt, no second header.
    const QString first = ohmfallHeader(QStringLiteral("Plant 7")) + feederText(QStringLiteral("F1"));
    QCOMPARE(notepad.documentText(), first + feederText(QStringLiteral("F2")));
    // The file holds the text as it was when saved. The second paste is in the open document but
    // not on disk.
    QCOMPARE(readFile(saved), first);
    QCOMPARE(boxes(calc.dialogs), (QStringList{"Job Name ? [No name]", "Feeder name or number ? [01]",
                                               "Feeder name or number ? [F1]"}));
    QCOMPARE(calc.driver->pasteCount(), 2);
    // The driver still reports the title it found at the start, although the window now shows the
    // file name.
    QCOMPARE(calc.driver->notepadTitle(), QStringLiteral("Untitled - Notepad"));
    QCOMPARE(sandbox_->editorPids().size(), 1);
}

void TestPasteDriver::twoDriversNeverTypeIntoEachOther()
{
    // Side by side, both editors start as "Untitled - Notepad"; one of them
    // is then saved under a name, the other keeps the untitled title.
    LocalNotepad feederEditor(QStringLiteral(ELCAL_NOTEPAD));
    LocalNotepad roomEditor(QStringLiteral(ELCAL_NOTEPAD));
    Calculator feeders(feederEditor);
    Calculator rooms(roomEditor, lumora::pasteSettings());
    // With both prompts unticked the items keep their starting names, 01 and 001, and the job name
    // is the one question left to each driver.
    feeders.prompt->setChecked(false);
    rooms.prompt->setChecked(false);
    feeders.dialogs.answers = {QStringLiteral("Feeders")};
    rooms.dialogs.answers = {QStringLiteral("Rooms")};

    feeders.driver->paste(feederBlock);
    rooms.driver->paste(roomBlock);
    QVERIFY(ask(feederEditor, "SAVEAS", QFile::encodeName(QDir(sandbox_->root()).filePath("f.txt"))).ok());
    // The pastes alternate after the save, so a driver that picked its window by title alone could
    // land in the other's document. Feeders pastes three times in all and rooms twice, which gives
    // the repeat counts expected below.
    feeders.driver->paste(feederBlock);
    rooms.driver->paste(roomBlock);
    feeders.driver->paste(feederBlock);

    QCOMPARE(feederEditor.documentText(), ohmfallHeader(QStringLiteral("Feeders")) + feederText("01").repeated(3));
    QCOMPARE(roomEditor.documentText(), QStringLiteral("\nLighting Calculations for Rooms Date: ") + date + u'\n' +
                                            equals + u'\n' + roomText(QStringLiteral("001")).repeated(2));
    QCOMPARE(feeders.dialogs.shown.size(), 1);  // the job prompt only
    QCOMPARE(rooms.dialogs.shown.size(), 1);
    QCOMPARE(sandbox_->editorPids().size(), 2);
}

void TestPasteDriver::replacedDocumentRestarts_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("File > New: in the new document") << false;
    QTest::newRow("File > Open: in a new editor") << true;
}

// The two rows differ in where the restart goes. After NEW the same process is used again with its
// empty document; after OPEN the user's file stays as it is and a second editor is started.
void TestPasteDriver::replacedDocumentRestarts()
{
    QFETCH(bool, opened);

    const QString notes = QDir(sandbox_->root()).filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("my notes\n");
    file.close();
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    Calculator calc(notepad);
    // The second paste uses F2 and then J2, since the item is asked before the replaced document
    // is noticed. The third asks for the item alone and gets F3.
    calc.dialogs.answers = {QStringLiteral("J1"), QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("J2"),
                            QStringLiteral("F3")};
    calc.driver->paste(feederBlock);
    const qint64 first = notepad.startedPid();
    // The user's new document is the next job's; a file the user opened
    // is never typed into.
    QVERIFY(opened ? ask(notepad, "OPEN", QFile::encodeName(notes)).ok() : ask(notepad, "NEW").ok());

    calc.driver->paste(feederBlock);
    calc.driver->paste(feederBlock);  // into the same document

    QCOMPARE(notepad.startedPid() != first, opened);
    const QString restarted = ohmfallRestartHeader(QStringLiteral("J2")) + feederText(QStringLiteral("F2")) +
                              feederText(QStringLiteral("F3"));
    QCOMPARE(notepad.documentText(), restarted);
    // Asked by the first pid because notepad may meanwhile point to a second editor. With OPEN the
    // first one must still show the user's notes; with NEW it is the editor that received the
    // restarted report.
    QCOMPARE(QString::fromUtf8(askEditor(sandbox_->socketDirectory(), first, "TEXT").payload),
             opened ? QStringLiteral("my notes\n") : restarted);
    QCOMPARE(readFile(notes), QStringLiteral("my notes\n"));
    QCOMPARE(boxes(calc.dialogs),
             (QStringList{"Job Name ? [No name]", "Feeder name or number ? [01]", "Feeder name or number ? [F1]",
                          "Job Name ? [J1]", "Feeder name or number ? [F2]"}));
    QCOMPARE(calc.driver->pasteCount(), 2);
    QCOMPARE(sandbox_->editorPids().size(), opened ? 2 : 1);
}

void TestPasteDriver::killedEditorsTextIsOfferedAtTheRestart_data()
{
    QTest::addColumn<bool>("recover");
    QTest::newRow("recovered") << true;
    QTest::newRow("declined") << false;
}

// Follows a recovery copy through its life: written while the report is unsaved, left behind by
// the kill, offered by the next editor, and then kept or dropped according to the answer.
void TestPasteDriver::killedEditorsTextIsOfferedAtTheRestart()
{
    QFETCH(bool, recover);

    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    Calculator calc(notepad);
    calc.prompt->setChecked(false);
    calc.dialogs.answers = {QStringLiteral("J1"), QStringLiteral("J2")};
    calc.driver->paste(feederBlock);
    const QString lost = ohmfallHeader(QStringLiteral("J1")) + feederText(QStringLiteral("01"));
    // The copy may appear some time after the paste, so the test waits first for the file and then
    // for its full text. Killing the editor earlier could leave less than the text expected in the
    // offer.
    QTRY_COMPARE(sandbox_->recoveryCopies().size(), 1);
    const QString copy = QDir(sandbox_->recoveryDirectory()).filePath(sandbox_->recoveryCopies().constFirst());
    QTRY_COMPARE(readFile(copy), lost);
    // The mask covers the four hex digits of Qt's permission flags: owner, user, group and others.
    // The expected value is 0x6600, which is read and write for owner and user and nothing for
    // group and others.
    QCOMPARE(QFileInfo(copy).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                         QFile::WriteUser);
    // Read before the kill and the restart, because the question quotes the time of this copy and
    // the file may not last beyond the answer.
    const QDateTime written = QFileInfo(copy).lastModified();
    QVERIFY(EditorSandbox::kill(notepad.startedPid()));

    // The restart starts an editor that asks, and is served meanwhile. The
    // question names the report's first line that is not blank.
    calc.driver->paste(feederBlock);
    const QString restart = ohmfallRestartHeader(QStringLiteral("J2")) + feederText(QStringLiteral("01"));
    // The offer is still unanswered here, so this also shows that an open question doesn't hold up
    // the paste.
    QCOMPARE(notepad.documentText(), restart);
    QCOMPARE(QString::fromUtf8(ask(notepad, "OFFER").payload),
             QStringLiteral("Recover unsaved report from %1?\nIt begins with \"Voltage Drop Calculations for J1\".\n"
                            "Yes opens it in a window of its own.")
                 .arg(QLocale::system().toString(written, QLocale::ShortFormat)));
    QCOMPARE(calc.driver->pasteCount(), 1);

    QVERIFY(ask(notepad, "ANSWER", recover ? "Yes" : "No").ok());
    QCOMPARE(ask(notepad, "OFFER").payload, QByteArray());
    // Never joined to the report being pasted.
    QCOMPARE(notepad.documentText(), restart);
    // The reply is ok only if a recovered report is open. Its payload is the window title, a line
    // break and then the text; the star in front of the title goes with a report that hasn't been
    // saved.
    const EditorReply recovered = ask(notepad, "RECOVERED");
    QCOMPARE(recovered.ok(), recover);
    if (recover)
        QCOMPARE(QString::fromUtf8(recovered.payload), QStringLiteral("*Recovered report - Notepad\n") + lost);
    calc.driver->paste(feederBlock);  // still the same document
    QCOMPARE(notepad.documentText(), restart + feederText(QStringLiteral("01")));

    // The new editor's copy and, while it is open unsaved, the recovered
    // report's; saving the job leaves only the latter.
    QTRY_COMPARE(sandbox_->recoveryCopies().size(), recover ? 2 : 1);
    // Reads the contents of the copies, as the test doesn't know which file name belongs to which
    // document.
    const auto copies = [this] {
        QStringList texts;
        for (const QString& name : sandbox_->recoveryCopies())
            texts << readFile(QDir(sandbox_->recoveryDirectory()).filePath(name));
        return texts;
    };
    // Waits until the new editor's copy has caught up with the latest paste, and prints the
    // contents found if it never does.
    QTRY_VERIFY2(copies().contains(restart + feederText(QStringLiteral("01"))), qPrintable(copies().join(u'|')));
    QCOMPARE(copies().contains(lost), recover);
    QVERIFY(ask(notepad, "SAVEAS", QFile::encodeName(QDir(sandbox_->root()).filePath("job.txt"))).ok());
    // Checked without waiting: the job's copy must be gone by the time SAVEAS has been answered.
    // What remains is the recovered report's copy, or nothing if the offer was declined.
    QCOMPARE(sandbox_->recoveryCopies().size(), recover ? 1 : 0);
}

void TestPasteDriver::startFailureDisablesPasting_data()
{
    QTest::addColumn<bool>("lumora");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("product");
    QTest::newRow("ohmfall") << false << "ohmfall" << "Ohmfall";
    QTest::newRow("lumora") << true << "lumora" << "Lumora";
}

void TestPasteDriver::startFailureDisablesPasting()
{
    QFETCH(bool, lumora);
    QFETCH(QString, title);
    QFETCH(QString, product);

    // A directory that is never created, so starting the editor must fail. Its path has to turn up
    // in the message.
    const QString missing = QDir(sandbox_->root()).filePath(QStringLiteral("missing"));
    LocalNotepad notepad(QDir(missing).filePath(QStringLiteral("elcal-notepad")));
    Calculator calc(notepad, lumora ? lumora::pasteSettings() : ohmfall::pasteSettings());
    const QRect before = calc.cmdPrint->geometry();
    bool gateClosed = false;
    // boxOpen() is of interest only while the box is up, so it is read from inside the message
    // callback and checked after the paste.
    calc.dialogs.onMessage = [&](const ShownBox&) { gateClosed = !calc.gate.boxOpen(); };

    calc.driver->paste(roomBlock);

    // The job is asked before the start is tried and the item after it, so a failed start leaves
    // no feeder or room question, even with the prompt ticked.
    QCOMPARE(boxes(calc.dialogs),
             (QStringList{"Job Name ? [No name]", title + ": " + startFailureText(product, missing) + " (0)"}));
    QVERIFY(!gateClosed);
    // Left edge and width stay, while the button grows over the place of the hidden panel: in
    // twips its top goes from 3710 to 3480 and its bottom from 3986 to 4095.
    QCOMPARE(calc.cmdPrint->geometry(), QRect(before.left(), ui3d::px(3480), before.width(), ui3d::px(615)));
    QCOMPARE(calc.cmdPrint->text(), QStringLiteral("Paste to Notepad"));
    QVERIFY(!calc.cmdPrint->isEnabled());
    QVERIFY(!calc.frame->isVisibleTo(&calc.window));
    QVERIFY(calc.driver->disabled());
    QCOMPARE(calc.driver->pasteCount(), 0);

    // A disabled driver returns without asking or showing anything, so the number of boxes stays
    // at the two from the first paste.
    calc.driver->paste(roomBlock);  // stays disabled for the run
    QCOMPARE(calc.dialogs.shown.size(), 2);
    QCOMPARE(sandbox_->editorPids(), QList<qint64>{});
}

// Names are plain text, while blocks are key sequences. These names are full of characters that
// mean something in a sequence, so they come out unchanged only if the driver escapes them.
// Unescaped, the {BS} in the feeder name would delete a character instead of appearing in the
// heading.
void TestPasteDriver::namesArriveAsTyped()
{
    const QString job = QStringLiteral("A+B (C) 50% ~x^2 [1] {ENTER} {{}");
    const QString feeder = QStringLiteral("{BS}+1 ^{END}");
    LocalNotepad notepad(QStringLiteral(ELCAL_NOTEPAD));
    Calculator calc(notepad);
    calc.dialogs.answers = {job};
    // Setting the box counts as an edit, so the feeder question is skipped and the single scripted
    // answer goes to the job.
    calc.nameBox->setText(feeder);

    calc.driver->paste(feederBlock);

    QCOMPARE(notepad.documentText(), ohmfallHeader(job) + feederText(feeder));
}

// The first paste tries "Notepad - (Untitled)", fails, and succeeds with "Untitled - Notepad".
// From then on that title is used directly, which is why item occurs twice without the first
// title.
void TestPasteDriver::titleFallbackIsTriedOnceAndKept()
{
    FakeNotepad fake;
    Calculator calc(fake);
    calc.prompt->setChecked(false);
    calc.driver->paste(QStringLiteral("Block{ENTER}"));
    calc.driver->paste(QStringLiteral("Block{ENTER}"));

    // The driver sends the date escaped, and the locale decides which characters it holds, so the
    // expected keys go through the same escaping.
    const QString dateKeys = QString::fromStdString(keys::escapeLiteral(date.toStdString()));
    const QStringList item{"activate Untitled - Notepad", "keys ", "keys ^{END}{ENTER}",
                           "keys ^{END}Feeder - 01{ENTER}", "keys Block{ENTER}", "return"};
    QCOMPARE(fake.calls, QStringList({"start", "activate Notepad - (Untitled)", "activate Untitled - Notepad",
                                      "keys ", "keys ^{END}{ENTER}",
                                      "keys Voltage Drop Calculations for No name{ENTER}",
                                      "keys Date: " + dateKeys + "{ENTER}", "keys " + equals + "{ENTER}",
                                      "keys The Minimum Conduit Size data is based a 40 percent fill, average{ENTER}",
                                      "keys cable dimensions. Verify with data for the actual cable used.{ENTER}",
                                      "keys " + equals + "{ENTER}"}) +
                             item + item);
}

// An empty optional stands for a cancelled prompt. It yields an empty name instead of the default
// offered, and the paste goes on and is counted.
void TestPasteDriver::cancelledPromptsGiveEmptyNames()
{
    FakeNotepad fake;
    Calculator calc(fake);
    calc.dialogs.answers = {std::nullopt, std::nullopt};
    calc.driver->paste(QStringLiteral("Block"));

    QVERIFY(fake.typed.contains(QStringLiteral("Voltage Drop Calculations for {ENTER}")));
    QVERIFY(fake.typed.contains(QStringLiteral("^{END}Feeder - {ENTER}")));
    QCOMPARE(calc.nameBox->text(), QString());
    QCOMPARE(calc.driver->pasteCount(), 1);
}

// Each row runs just far enough to show the pattern. For ohmfall the mild warning comes once, at
// 41, and the strong one at 61 and again at 62. For lumora they come at 51 and 102, with no box at
// the pastes between.
void TestPasteDriver::capacityWarnings_data()
{
    QTest::addColumn<bool>("lumora");
    QTest::addColumn<int>("pastes");
    QTest::addColumn<QStringList>("warnings");  // "paste number: box"
    const QString first = QStringLiteral("Please Consider printing your work.");
    QTest::newRow("ohmfall") << false << 62
                             << QStringList{"41: Ohmfall: " + first + " (1)",
                                            "61: Ohmfall: Printing your work is strongly recommended.\n"
                                            "The Notepad application has limited capacity (3)",
                                            "62: Ohmfall: Printing your work is strongly recommended.\n"
                                            "The Notepad application has limited capacity (3)"};
    QTest::newRow("lumora") << true << 102
                            << QStringList{"51: lumora: " + first + " (0)",
                                           "102: lumora: Printing your work is strongly recommended. "
                                           "The Notepad application has limited capacity (0)"};
}

void TestPasteDriver::capacityWarnings()
{
    QFETCH(bool, lumora);
    QFETCH(int, pastes);
    QFETCH(QStringList, warnings);

    FakeNotepad fake;
    Calculator calc(fake, lumora ? lumora::pasteSettings() : ohmfall::pasteSettings());
    calc.prompt->setChecked(false);
    // Declared outside the loop because the callback captures it by reference and puts the number
    // of the running paste into each entry.
    int paste = 0;
    QStringList shown;
    calc.dialogs.onMessage = [&](const ShownBox& box) {
        // A failing QCOMPARE in here leaves the callback, not the test function. The box is then
        // missing from shown, so the final comparison fails as well.
        QCOMPARE(fake.calls.last(), QStringLiteral("return"));  // after the text is typed
        QVERIFY(calc.gate.boxOpen());
        shown << QStringLiteral("%1: %2: %3 (%4)").arg(paste).arg(box.title, box.text).arg(int(box.icon));
    };
    for (paste = 1; paste <= pastes; ++paste)
        calc.driver->paste(QStringLiteral("Block"));

    QCOMPARE(shown, warnings);
    QCOMPARE(calc.driver->pasteCount(), pastes);
}

// A first start tries both known titles. A restart first looks for its old window under the title
// that worked before, and after starting a new editor it tries that same title only.
void TestPasteDriver::unreachableEditorEndsInStartFailure_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QStringList>("lastPaste");  // calls of the failing paste
    QTest::newRow("first editor under another title")
        << 0 << QStringList{"start", "activate Notepad - (Untitled)", "activate Untitled - Notepad"};
    QTest::newRow("restart cannot start") << 1 << QStringList{"activate Untitled - Notepad", "start"};
    QTest::newRow("restarted editor under another title")
        << 2 << QStringList{"activate Untitled - Notepad", "start", "activate Untitled - Notepad"};
}

void TestPasteDriver::unreachableEditorEndsInStartFailure()
{
    QFETCH(int, scenario);
    QFETCH(QStringList, lastPaste);

    FakeNotepad fake;
    Calculator calc(fake);
    calc.prompt->setChecked(false);
    // Scenario 0 fails at the very first paste. The other two need one good paste first, so that
    // the failure happens during a restart.
    if (scenario == 0) {
        fake.windowTitle = QStringLiteral("notes.txt - Notepad");
    } else {
        calc.driver->paste(QStringLiteral("Block"));
        fake.close();
        fake.canStart = scenario != 1;
        fake.windowTitle = QStringLiteral("notes.txt - Notepad");
        // Drops what the preparing paste recorded, so that the comparisons below cover the failing
        // paste alone.
        fake.calls.clear();
        calc.dialogs.shown.clear();
    }

    calc.driver->paste(QStringLiteral("Block"));

    QCOMPARE(fake.calls, lastPaste);
    // The same boxes fit all three scenarios: the preparing paste accepted "No name", so the
    // restart offers that name again.
    QCOMPARE(boxes(calc.dialogs),
             (QStringList{"Job Name ? [No name]", "ohmfall: " + startFailureText("Ohmfall") + " (0)"}));
    QVERIFY(calc.driver->disabled());
    // In the restart scenarios this was 1 before the failure, so a failed restart must also reset
    // the count.
    QCOMPARE(calc.driver->pasteCount(), 0);
}

// The block is checked before anything else happens. The error is the only box, so no job was
// asked, and the fake recorded no call, so no editor was started.
void TestPasteDriver::malformedBlockIsReportedNotTyped()
{
    FakeNotepad fake;
    Calculator calc(fake);
    calc.driver->paste(QStringLiteral("Load at 100% {ENTER}"));

    QCOMPARE(calc.dialogs.shown.size(), 1);
    QVERIFY2(calc.dialogs.shown[0].text.contains(QLatin1String("'%'")), qPrintable(calc.dialogs.shown[0].text));
    QCOMPARE(calc.dialogs.shown[0].icon, BoxIcon::Stop);
    QCOMPARE(fake.calls, QStringList());
    QCOMPARE(calc.driver->pasteCount(), 0);
    QVERIFY(!calc.frame->isVisibleTo(&calc.window));
    // Unlike a failed start, a bad block doesn't switch pasting off; the next paste can still
    // succeed.
    QVERIFY(!calc.driver->disabled());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPasteDriver)
#include "tst_pastedriver.moc"
