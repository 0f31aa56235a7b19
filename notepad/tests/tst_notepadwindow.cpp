/*
 * Tests the editor window inside the test's own process, without sockets: typing strings, file
 * handling, titles, dialogs, recovery copies and printing. Strings go in through applyKeys(), and
 * the results are read back from the text, the title, the files on disk and the accessibility
 * interface. A modal dialog holds up the call that opens it, so the tests schedule a timer first,
 * and its callback fills in or rejects the dialog. Where closing could ask about unsaved text, the
 * window's askToSave function is replaced by one that returns a fixed answer. Tests that touch
 * recovery copies or the home folder first create an object that redirects those places, before
 * any window or store is made.
 */
#include "common/testsupport/accessibilitychecks.h"
#include "common/testsupport/editorsandbox.h"
#include "notepad/notepadwindow.h"
#include "notepad/recoverystore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QLocale>
#include <QPointer>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A home folder of the test's own (HOME, and XDG_CONFIG_HOME within it, so
// no user-dirs.dirs names another folder) until it goes.
class OwnHome {
public:
    // The old values are read in the initialisers, before the body overwrites them.
    OwnHome() : previousHome_(qgetenv("HOME")), previousConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(filePath(QStringLiteral(".config"))));
    }
    // The variables are put back before the members go, so they never name a folder that is
    // already deleted.
    ~OwnHome()
    {
        qputenv("HOME", previousHome_);
        qputenv("XDG_CONFIG_HOME", previousConfig_);
    }
    // A copy would restore the variables a second time, at some later moment.
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray previousHome_, previousConfig_;
};

}  // namespace

// Each test builds its own window. Where a slot ending in _data exists, the test runs once per row
// of it and fetches the columns by name.
class TestNotepadWindow : public QObject {
    Q_OBJECT

private slots:
    void appliesStrings_data();
    void appliesStrings();
    void refusedStringChangesNothing();
    void linesStayWithinTheLimit_data();
    void linesStayWithinTheLimit();
    void longLinesAreNeitherOpenedNorPasted();
    void backspaceStopsAtSessionStart();
    void eachStringIsOneUndoStep();
    void titleFollowsTheFile();
    void titleMarksUnsavedChanges();
    void textAreaReadsAsTheDocument();
    void fileDialogsStartInTheDocumentsFolder_data();
    void fileDialogsStartInTheDocumentsFolder();
    void openDialogShowsEveryColumn();
    void recoveredReportOpensOnItsOwn_data();
    void recoveredReportOpensOnItsOwn();
    void unsavedTextAsksBeforeClosing();
    void saveAsAddsTxt_data();
    void saveAsAddsTxt();
    void recoveryCopyFollowsUnsavedText_data();
    void recoveryCopyFollowsUnsavedText();
    void printsToPdf();

private:
    // Compares the text exactly as the menu holds it, with '&' and trailing dots, as in
    // "&Open...". Returns null when no entry matches.
    static QAction* menuAction(NotepadWindow& window, const QString& text)
    {
        for (QAction* action : window.menuBar()->findChildren<QAction*>())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // A missing file gives a text of its own, so it is not taken for an empty one and can be
    // polled until the file appears.
    static QString readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    }
    // The first setPosition() drops any selection, and the second keeps that anchor while it moves
    // the caret. Equal values give a bare caret; 0 and 5 in "hello" select the whole word with the
    // caret behind it.
    static void placeCaret(NotepadWindow& window, int anchor, int position)
    {
        QTextCursor cursor = window.editor()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        window.editor()->setTextCursor(cursor);
    }
};

void TestNotepadWindow::appliesStrings_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("strings");  // one typing session
    QTest::addColumn<QString>("expected");

    QTest::newRow("inserted at the caret") << "hello" << 0 << 0 << QStringList{"X{TAB}"} << "X\thello";
    QTest::newRow("ctrl+end, then a line") << "hello" << 0 << 0 << QStringList{"^{END}!{ENTER}x"} << "hello!\nx";
    // The caret is at 5, the end of the selection. The X goes in there and replaces nothing.
    QTest::newRow("selection is kept") << "hello" << 0 << 5 << QStringList{"X"} << "helloX";
    QTest::newRow("{BS} at the start deletes nothing") << "hello" << 5 << 5 << QStringList{"{BS}{BS}"} << "hello";
    // Two of the three typed letters go, then d follows the a.
    QTest::newRow("{BS} deletes what was typed") << "" << 0 << 0 << QStringList{"abc{BS}{BS}d"} << "ad";
    // The first {BS} takes the c. The other two meet text from before the session and do nothing.
    QTest::newRow("{BS} stops at older text") << "ab" << 2 << 2 << QStringList{"c{BS}{BS}{BS}"} << "ab";
    // The xy is typed at the front, then ^{END} moves the caret from 2 to 7, away from it. What
    // stands before the caret now is older text, so {BS} does nothing.
    QTest::newRow("{BS} after leaving the typed text") << "hello" << 0 << 0 << QStringList{"xy^{END}{BS}"}
                                                        << "xyhello";
    // Here ^{END} does not move the caret, so the session goes on and {BS} deletes the y.
    QTest::newRow("ctrl+end already at the end") << "" << 0 << 0 << QStringList{"xy^{END}{BS}"} << "x";
    // The emoji takes two UTF-16 units, and one {BS} has to remove both; half a pair would be left
    // otherwise.
    QTest::newRow("surrogate pair is one character") << "" << 0 << 0 << QStringList{"a😀{BS}"} << "a";
    // The accent typed here joins the older e into one visible character. {BS} may take the accent
    // but not the letter.
    QTest::newRow("{BS} keeps an older base character") << "e" << 1 << 1 << QStringList{"\u0301{BS}"} << "e";
    // Characters with a meaning in the notation are written in braces, the opening brace itself as
    // {{}. Braces around an ordinary character such as the euro sign do no harm.
    QTest::newRow("utf-8 and braced characters") << "" << 0 << 0 << QStringList{"Rated 90°C {€}{+}{{}"}
                                                 << "Rated 90°C €+{";
    // A report: heading, then a block whose {BS} pulls a note onto the
    // heading line and drops an empty report line.
    QTest::newRow("a session spans strings")
        << "Job\n" << 4 << 4
        << QStringList{"", "^{END}{ENTER}", "^{END}Feeder - 01{ENTER}",
                       "^{END}{BS}  NOTE!{ENTER}Voltage{ENTER}{BS} {ENTER}^{END}"}
        << "Job\n\nFeeder - 01  NOTE!\nVoltage \n";
}

// The last row, traced: the empty string does nothing, and the next two leave "Job\n\nFeeder -
// 01\n". The fourth string's first {BS} removes the break that the third one typed, so the note
// joins the heading line. Its second {BS} pulls the caret back behind "Voltage", where a blank and
// a new break follow.
void TestNotepadWindow::appliesStrings()
{
    QFETCH(QString, initial);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QStringList, strings);
    QFETCH(QString, expected);

    NotepadWindow window;
    window.editor()->setPlainText(initial);
    placeCaret(window, anchor, caret);
    // Called after the text and the caret are in place, because moving the caret ends a session.
    // The initial text thus counts as older text that {BS} must leave alone.
    window.beginTypingSession();
    // No new session between the strings, so a {BS} may delete what an earlier string typed.
    for (const QString& keys : strings) {
        QString error;
        QVERIFY2(window.applyKeys(keys, &error), qPrintable(error));
    }
    QCOMPARE(window.editor()->toPlainText(), expected);
}

// The bad key stands at the end on purpose. An editor that typed while it parsed would already
// have inserted "ab" and a line break when it met {F13}.
void TestNotepadWindow::refusedStringChangesNothing()
{
    NotepadWindow window;
    window.editor()->setPlainText(QStringLiteral("hello"));
    // Cleared so that the last check can tell whether a refused string touched the document.
    window.editor()->document()->setModified(false);
    placeCaret(window, 2, 2);

    QString error;
    QVERIFY(!window.applyKeys(QStringLiteral("ab{ENTER}{F13}"), &error));
    QVERIFY2(error.contains(QLatin1String("{F13}")), qPrintable(error));
    // A bare % is refused as well, although the rest of the string is ordinary text.
    QVERIFY(!window.applyKeys(QStringLiteral("50% done"), &error));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("hello"));
    QCOMPARE(window.editor()->textCursor().position(), 2);
    QVERIFY(!window.editor()->document()->isModified());
}

void TestNotepadWindow::linesStayWithinTheLimit_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("strings");  // all but the last are applied first
    QTest::addColumn<int>("longest");          // the longest line after the last; -1: it is refused
    // The rows are built around this limit, so they follow when it changes; the messages compared
    // in the tests spell out 4096 and do not.
    constexpr int n = NotepadWindow::maxLineLength;
    const auto x = [](int count) { return QString(count, u'x'); };
    QTest::newRow("a line at the limit") << "" << 0 << QStringList{x(n)} << n;
    QTest::newRow("one character more") << "" << 0 << QStringList{x(n + 1)} << -1;
    // The line has n - 100 characters and 101 are added, which makes n + 1. The next row gets the
    // same sum with the caret in front, so the text on both sides has to be counted.
    QTest::newRow("onto the text before the caret") << x(n - 100) << n - 100 << QStringList{x(101)} << -1;
    QTest::newRow("onto the text after the caret") << x(n - 100) << 0 << QStringList{x(101)} << -1;
    // Five runs of n characters, parted by each form of line break. Were any of the breaks not
    // counted as one, two runs would join to 2n and the string would be refused.
    QTest::newRow("line breaks of the notation and raw ones")
        << "" << 0 << QStringList{x(n) + "{ENTER}" + x(n) + "\n" + x(n) + "\r\n" + x(n) + "\r" + x(n)} << n;
    // {BS} takes back the break, so the line grows to 3000 + (n - 3000) = n. The next row adds one
    // more and ends at n + 1.
    QTest::newRow("a backspace joins lines") << "" << 0 << QStringList{x(3000) + "{ENTER}{BS}" + x(n - 3000)} << n;
    QTest::newRow("a backspace joins lines past the limit")
        << "" << 0 << QStringList{x(3000) + "{ENTER}{BS}" + x(n - 2999)} << -1;
    // The break comes from an earlier string of the same session, so {BS} may still remove it. The
    // check has to look at what is in the document, not just at the new string: 3000 + (n - 2999)
    // is n + 1.
    QTest::newRow("a backspace joins a line typed before")
        << x(3000) << 3000 << QStringList{"{ENTER}", "{BS}" + x(n - 2999)} << -1;
    // The break is older than the session and stays. The new line holds just n characters;
    // counting the 3000 above it would refuse the string wrongly.
    QTest::newRow("a backspace at the session's start deletes nothing")
        << x(3000) + "\n" << 3001 << QStringList{"{BS}" + x(n)} << n;
    // The caret starts on the first line, but ^{END} takes it to the last one, whose n - 10
    // characters are what counts. Ten more just fit; the eleven in the next row do not.
    QTest::newRow("to the end, onto the last line")
        << "a\n" + x(n - 10) << 0 << QStringList{"^{END}" + x(10)} << n;
    QTest::newRow("to the end, past the limit") << "a\n" + x(n - 10) << 0 << QStringList{"^{END}" + x(11)} << -1;
    QTest::newRow("to the end of the caret's own line") << x(n - 10) << 0 << QStringList{"^{END}" + x(11)} << -1;
}

// A string that would leave a line past the limit is refused whole.
void TestNotepadWindow::linesStayWithinTheLimit()
{
    QFETCH(QString, initial);
    QFETCH(int, caret);
    QFETCH(QStringList, strings);
    QFETCH(int, longest);

    NotepadWindow window;
    window.editor()->setPlainText(initial);
    placeCaret(window, caret, caret);
    window.beginTypingSession();
    // Takes the last string out of the list, so the loop applies the ones before it, which must
    // all succeed.
    const QString last = strings.takeLast();
    for (const QString& keys : strings)
        QVERIFY(window.applyKeys(keys));
    const QString before = window.editor()->toPlainText();
    QString error;
    const bool applied = window.applyKeys(last, &error);
    if (longest < 0) {
        QVERIFY(!applied);
        QCOMPARE(error, QStringLiteral("The text would make a line longer than 4096 characters"));
        // Nothing of the string is left behind, not even the part that would have fitted.
        QCOMPARE(window.editor()->toPlainText(), before);
        return;
    }
    QVERIFY2(applied, qPrintable(error));
    // Measures every line and not just the caret's, since a string may spread over several.
    qsizetype measured = 0;
    for (const QString& line : window.editor()->toPlainText().split(u'\n'))
        measured = std::max(measured, line.size());
    QCOMPARE(measured, longest);
}

void TestNotepadWindow::longLinesAreNeitherOpenedNorPasted()
{
    constexpr int n = NotepadWindow::maxLineLength;
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name, const QString& text) {
        QFile file(dir.filePath(name));
        // The written size is compared in UTF-8 bytes, so a short write fails the test here and
        // not later as an odd result.
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    };
    // The long line of this file is exactly at the limit; that of the other is one character over.
    QVERIFY(write(QStringLiteral("wide.txt"), QStringLiteral("a\n") + QString(n, u'x') + u'\n'));
    QVERIFY(write(QStringLiteral("too wide.txt"), QStringLiteral("a\n") + QString(n + 1, u'x') + u'\n'));

    NotepadWindow window;
    QString error;
    QVERIFY(window.openFile(dir.filePath(QStringLiteral("wide.txt")), &error));
    QVERIFY(!window.openFile(dir.filePath(QStringLiteral("too wide.txt")), &error));
    QCOMPARE(error, QStringLiteral("Cannot open %1: it has a line longer than 4096 characters")
                        .arg(dir.filePath(QStringLiteral("too wide.txt"))));
    // The refused file must not replace the one already open.
    QCOMPARE(window.windowTitle(), QStringLiteral("wide.txt - Notepad"));

    // Pasted over a selection: the text around it counts.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Positions 0 and 1 are the a and its line break, so this selects the first ten x of the long
    // line.
    placeCaret(window, 2, 12);
    QString said;
    // Pastes, and takes what a box it shows says while it waits.
    const auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &look, [&said] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->close();
            }
        });
        look.start(10);
        menuAction(window, QStringLiteral("&Paste"))->trigger();
        QTest::qWait(100);  // the refusal is told after the paste
    };
    // Replacing ten characters by eleven makes n - 10 + 11 = n + 1.
    paste(QString(11, u'y'));
    QCOMPARE(said, QStringLiteral("Nothing was pasted: the text would make a line longer than 4096 characters."));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("a\n") + QString(n, u'x') + u'\n');
    // Emptied so that the earlier refusal is not read as one of the next paste.
    said.clear();
    // The pasted break splits the line. Ten y end the first part, and the z stands before the
    // remaining n - 10 characters, both within the limit.
    paste(QStringLiteral("yyyyyyyyyy\nz"));
    QCOMPARE(said, QString());
    QCOMPARE(window.editor()->toPlainText(),
             QStringLiteral("a\nyyyyyyyyyy\nz") + QString(n - 10, u'x') + u'\n');
}

void TestNotepadWindow::backspaceStopsAtSessionStart()
{
    NotepadWindow window;
    QVERIFY(window.applyKeys(QStringLiteral("ab")));
    window.beginTypingSession();  // as on each activation
    // Without the new session this would delete the b.
    QVERIFY(window.applyKeys(QStringLiteral("{BS}")));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("ab"));

    // Moving the caret ends the session too, even back to the same place.
    QVERIFY(window.applyKeys(QStringLiteral("c")));
    // The caret goes to the front and back to 3, where it was after the c. The position alone
    // would not show the move, yet {BS} must now keep the c.
    placeCaret(window, 0, 0);
    placeCaret(window, 3, 3);
    QVERIFY(window.applyKeys(QStringLiteral("{BS}")));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("abc"));

    // And so does the user's own typing.
    QVERIFY(window.applyKeys(QStringLiteral("d")));
    // Goes through the editor's ordinary key handling, not applyKeys(). Afterwards {BS} may delete
    // neither the user's e nor the d before it.
    QTest::keyClicks(window.editor(), QStringLiteral("e"));
    QVERIFY(window.applyKeys(QStringLiteral("{BS}{BS}")));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("abcde"));
}

// Both strings belong to one session, so the {BS} of the second deletes the f that the first
// typed. One undo still takes back the deletion, the g, the tab and the h together and brings the
// f back.
void TestNotepadWindow::eachStringIsOneUndoStep()
{
    NotepadWindow window;
    QVERIFY(window.applyKeys(QStringLiteral("abc{ENTER}def")));
    QVERIFY(window.applyKeys(QStringLiteral("{BS}g{TAB}h")));
    window.editor()->undo();
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("abc\ndef"));
    window.editor()->undo();
    QCOMPARE(window.editor()->toPlainText(), QString());
}

void TestNotepadWindow::titleFollowsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job 7.txt"));
    NotepadWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled - Notepad"));

    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 01{ENTER}°C")));
    QString error;
    QVERIFY2(window.saveFile(path, &error), qPrintable(error));
    QCOMPARE(window.windowTitle(), QStringLiteral("job 7.txt - Notepad"));
    QVERIFY(!window.editor()->document()->isModified());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The degree sign shows that the file is written as UTF-8.
    QCOMPARE(QString::fromUtf8(saved.readAll()), QStringLiteral("Feeder - 01\n°C"));

    window.newDocument();
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled - Notepad"));
    QCOMPARE(window.editor()->toPlainText(), QString());

    QVERIFY(window.openFile(path, &error));
    QCOMPARE(window.windowTitle(), QStringLiteral("job 7.txt - Notepad"));
    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("Feeder - 01\n°C"));

    // The directory does not exist, so the save fails. The window has to keep the old name, or a
    // later save would aim at a file that was never written.
    QVERIFY(!window.saveFile(dir.filePath(QStringLiteral("missing/x.txt")), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("job 7.txt - Notepad"));
}

void TestNotepadWindow::titleMarksUnsavedChanges()
{
    QTemporaryDir dir;
    NotepadWindow window;
    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 01")));
    QCOMPARE(window.windowTitle(), QStringLiteral("*Untitled - Notepad"));
    // Undoing back to the starting text clears the mark: it follows the document's modified state,
    // not the fact that something was once typed.
    window.editor()->undo();  // back to the text it had
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled - Notepad"));
    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 02")));
    QVERIFY(window.saveFile(dir.filePath(QStringLiteral("job.txt"))));
    QCOMPARE(window.windowTitle(), QStringLiteral("job.txt - Notepad"));
    QTest::keyClicks(window.editor(), QStringLiteral("x"));
    QCOMPARE(window.windowTitle(), QStringLiteral("*job.txt - Notepad"));
    // The text is unsaved here, yet newDocument() drops it without a question. Asking belongs to
    // the menu entry, which recoveryCopyFollowsUnsavedText() goes through.
    window.newDocument();
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled - Notepad"));
}

// As a screen reader asks for it: named by what it is, described by the
// document it holds.
void TestNotepadWindow::textAreaReadsAsTheDocument()
{
    QTemporaryDir dir;
    NotepadWindow window;
    // The text area is the one control that takes the focus, so this is where a screen reader ends
    // up.
    QCOMPARE(a11ycheck::focusableControls(&window), QList<QWidget*>{window.editor()});
    QAccessibleInterface* text = a11ycheck::interfaceOf(window.editor());
    QVERIFY(text);
    QCOMPARE(text->role(), QAccessible::EditableText);
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Text"));
    QCOMPARE(text->text(QAccessible::Description), QStringLiteral("Untitled"));

    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 01")));
    // The '*' of the title is said in words here. The name stays "Text" from start to end, and
    // only the description changes.
    QCOMPARE(text->text(QAccessible::Description), QStringLiteral("Untitled, unsaved changes"));
    QVERIFY(window.saveFile(dir.filePath(QStringLiteral("plant7.txt"))));
    QCOMPARE(text->text(QAccessible::Description), QStringLiteral("plant7.txt"));
    window.newDocument();
    QCOMPARE(text->text(QAccessible::Description), QStringLiteral("Untitled"));
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Text"));
}

void TestNotepadWindow::fileDialogsStartInTheDocumentsFolder_data()
{
    QTest::addColumn<bool>("saveAs");  // else Open
    QTest::addColumn<QString>("document");  // under the home folder; empty: no file
    QTest::addColumn<bool>("documentsFolder");  // ~/Documents exists
    QTest::addColumn<QString>("folder");  // where the dialog starts, under the home folder
    // Three rows for each of the two dialogs: the documents folder when it exists, else the home
    // folder itself, and for a saved file the folder it lies in, even though the documents folder
    // exists.
    for (const bool saveAs : {true, false}) {
        const char* dialog = saveAs ? "Save As" : "Open";
        QTest::addRow("%s, untitled", dialog) << saveAs << "" << true << "Documents";
        QTest::addRow("%s, untitled, no documents folder", dialog) << saveAs << "" << false << "";
        QTest::addRow("%s, a saved file", dialog) << saveAs << "jobs/plant7.txt" << true << "jobs";
    }
}

void TestNotepadWindow::fileDialogsStartInTheDocumentsFolder()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, document);
    QFETCH(bool, documentsFolder);
    QFETCH(QString, folder);

    // Made before the window, so whatever the editor looks up in the home folder already finds
    // this one.
    const OwnHome home;
    QDir(home.path()).mkpath(QStringLiteral("jobs"));
    if (documentsFolder)
        QDir(home.path()).mkpath(QStringLiteral("Documents"));

    NotepadWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Saving gives the window its file, from whose folder the dialogs then start.
    if (!document.isEmpty())
        QVERIFY(window.saveFile(home.filePath(document)));
    QString started;
    QString suggested;
    // Runs again every 10 ms until the dialog is the active modal widget. It is a std::function so
    // that it can name itself when it sets the next timer.
    std::function<void()> look = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, look);
            return;
        }
        started = dialog->directory().absolutePath();
        suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // Closing the dialog lets the call that opened it return; the checks follow there, from
        // the two strings kept above.
        dialog->reject();
    };
    // Scheduled before the dialog opens, because the key press or trigger() below does not return
    // while the dialog is up.
    QTimer::singleShot(0, look);
    // The shortcut reaches the window only while it is active, which was waited for above.
    if (saveAs)
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    else
        menuAction(window, QStringLiteral("&Open..."))->trigger();

    QCOMPARE(started, QDir(home.filePath(folder)).absolutePath());
    // An untitled document is offered with the .txt ending already in place, and a saved one under
    // its own name.
    if (saveAs)
        QCOMPARE(suggested, document.isEmpty() ? QStringLiteral("Untitled.txt") : QStringLiteral("plant7.txt"));
}

// Name, size, type and date of every file and folder in full, for a
// date as wide as they come.
void TestNotepadWindow::openDialogShowsEveryColumn()
{
    const OwnHome home;
    const QDir documents(home.filePath(QStringLiteral("Documents")));
    QVERIFY(documents.mkpath(QStringLiteral("jobs")));
    // Month, day, hour, minute and second all have two digits, so a date in full takes as much
    // room as it can.
    const QDateTime wide(QDate(2026, 12, 28), QTime(23, 58, 58));
    for (const auto& [name, bytes] : {std::pair{"plant7 feeders.txt", 1023}, std::pair{"notes.txt", 2047 * 1024}}) {
        QFile file(documents.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        QVERIFY(file.setFileTime(wide, QFileDevice::FileModificationTime));
    }

    NotepadWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList cut;
    // Stays 0 when the list never loaded. The check after the dialog then fails, where an empty
    // list of cut texts alone would pass.
    int rows = 0;
    // Runs inside the dialog's own event loop. The wait in it keeps handling events, so the file
    // list can load meanwhile.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        QTreeView* tree = nullptr;
        const bool loaded = QTest::qWaitFor([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            tree = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
            // Three rows are the two files and the jobs folder. File details can arrive later than
            // the names, so the date in column 3 is waited for as well.
            return tree && tree->isVisible() && tree->model()->rowCount(tree->rootIndex()) == 3 &&
                   tree->model()->index(0, 3, tree->rootIndex()).data().isValid();
        });
        if (loaded) {
            // Set up with the view's font, style and icon size, so that the delegate answers with
            // the width it needs in this very view.
            QStyleOptionViewItem option;
            option.initFrom(tree->viewport());
            option.font = tree->font();
            option.widget = tree;
            option.decorationSize = tree->iconSize().isValid()
                                        ? tree->iconSize()
                                        : QSize(tree->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                                tree->style()->pixelMetric(QStyle::PM_SmallIconSize));
            QHeaderView* header = tree->header();
            rows = tree->model()->rowCount(tree->rootIndex());
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < 4; ++column) {
                    const QModelIndex index = tree->model()->index(row, column, tree->rootIndex());
                    const int needed = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
                    // What can be seen of a cell is its column's width or the room left up to the
                    // right edge, whichever is less. A column 150 wide that begins at 500 in a
                    // view 600 wide shows 100.
                    const int shown = std::min(header->sectionSize(column),
                                               tree->viewport()->width() - header->sectionViewportPosition(column));
                    if (needed > shown)
                        cut << QStringLiteral("%1 (%2 px of %3)").arg(index.data().toString()).arg(shown).arg(needed);
                }
            }
        }
        // Done whether or not the list loaded, since trigger() below returns only when the dialog
        // is gone.
        if (dialog)
            dialog->reject();
    });
    menuAction(window, QStringLiteral("&Open..."))->trigger();
    QCOMPARE(rows, 3);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestNotepadWindow::recoveredReportOpensOnItsOwn_data()
{
    QTest::addColumn<bool>("recover");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("quoted");  // the first line the question names
    // Two empty lines come first, so the question has to skip them and quote the first line that
    // has text.
    const QString rooms = QStringLiteral("\n\nLighting Calculations for Hall Date: 5/1/24 2:30 PM\n") +
                          QString(66, u'=') + QStringLiteral("\nRoom - 001\n");
    QTest::newRow("recovered") << true << rooms << "Lighting Calculations for Hall Date: 5/1/24 2:30 PM";
    QTest::newRow("declined") << false << rooms << "Lighting Calculations for Hall Date: 5/1/24 2:30 PM";
    // Shortened to quotedLineLength characters, the last one an ellipsis.
    QTest::newRow("a long first line") << true << "  " + QString(100, u'x') + "\nmore"
                                       << QString(71, u'x') + QChar(0x2026);
}

// An editor with its own document meets a copy left by one that is gone. Whatever the answer, the
// copy must not mix with the text of the window that asks. In the row with the long line, the two
// leading blanks are dropped and the 100 x are cut to 71 and an ellipsis.
void TestNotepadWindow::recoveredReportOpensOnItsOwn()
{
    QFETCH(bool, recover);
    QFETCH(QString, copy);
    QFETCH(QString, quoted);

    // Comes first, so that the store created next works in the sandbox's recovery directory.
    EditorSandbox sandbox;
    QString error;
    std::unique_ptr<RecoveryStore> store = RecoveryStore::create(&error);
    QVERIFY2(store, qPrintable(error));
    // The copy of an editor that is gone without a trace of its lock.
    QFile orphan(QDir(sandbox.recoveryDirectory()).filePath(QStringLiteral("4242-0123456789abcdef.txt")));
    QVERIFY(orphan.open(QIODevice::WriteOnly));
    orphan.write(copy.toUtf8());
    QVERIFY(orphan.flush());  // before the time is set
    const QDateTime written(QDate(2024, 5, 1), QTime(14, 30));
    QVERIFY(orphan.setFileTime(written, QFileDevice::FileModificationTime));
    orphan.close();

    NotepadWindow window;
    // The window owns the store from here on.
    window.keepRecoveryCopies(std::move(store));
    // Answers for the window's own unsaved text when it is closed below, where a real question
    // would wait for a user.
    window.askToSave = [] { return QMessageBox::Discard; };
    window.move(40, 60);
    // Asked once the window is placed, not before.
    window.offerRecovery();
    // The offer was made while the window was still hidden, so it has to wait and ask nothing yet.
    QCOMPARE(window.recoveryQuestion(), QString());
    window.show();
    QTRY_VERIFY(!window.recoveryQuestion().isEmpty());
    QCOMPARE(window.recoveryQuestion(),
             QStringLiteral("Recover unsaved report from %1?\nIt begins with \"%2\".\n"
                            "Yes opens it in a window of its own.")
                 .arg(QLocale::system().toString(written, QLocale::ShortFormat), quoted));
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("recoveryOffer"));
    QVERIFY(box);
    // Blocks this one window and does not hold up the caller, so the test can go on while the box
    // is open.
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    // The box is placed over the middle of its window. Two pixels are allowed, since halving odd
    // sizes rounds.
    QTRY_VERIFY2((box->frameGeometry().center() - window.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box %1,%2, editor %3,%4")
                                .arg(box->frameGeometry().center().x())
                                .arg(box->frameGeometry().center().y())
                                .arg(window.frameGeometry().center().x())
                                .arg(window.frameGeometry().center().y())));

    // Pasted into while it asks.
    QVERIFY(window.applyKeys(QStringLiteral("Voltage Drop Calculations for Job E{ENTER}")));
    // The string before this was accepted although the box was open: a calculator may paste while
    // the user has not answered.
    QVERIFY(window.answerRecovery(recover));

    QCOMPARE(window.editor()->toPlainText(), QStringLiteral("Voltage Drop Calculations for Job E\n"));
    QCOMPARE(window.windowTitle(), QStringLiteral("*Untitled - Notepad"));
    // Turns null when the window is deleted, which is checked at the end.
    QPointer<NotepadWindow> recovered = window.recoveredWindow();
    QCOMPARE(bool(recovered), recover);
    // This editor's copy and, while it is unsaved, the recovered report's.
    QTRY_COMPARE(sandbox.recoveryCopies().size(), recover ? 2 : 1);
    // After a refusal a single copy is left, that of the text typed here, so declining has also
    // removed the old one. The rest concerns the recovered window.
    if (!recover)
        return;
    QVERIFY(recovered->isVisible());
    QCOMPARE(recovered->windowTitle(), QStringLiteral("*Recovered report - Notepad"));
    QCOMPARE(recovered->editor()->toPlainText(), copy);
    // With different ids, keys meant for one of the two documents cannot end up in the other.
    QVERIFY(recovered->documentId() != window.documentId());

    // The editor's own window closed, it is typed into no more; the
    // recovered report stays.
    const QString document = window.documentId();
    // The text here is unsaved, so closing goes through askToSave, which discards it.
    QVERIFY(window.close());
    // A new id cuts off a calculator that still holds the old one. The document does not count as
    // made by New either, so there is nothing for that calculator to follow into.
    QVERIFY(window.documentId() != document);
    QVERIFY(!window.madeByNew());
    QVERIFY(recovered->isVisible());
    QCOMPARE(sandbox.recoveryCopies().size(), 1);
    // The recovered window does not take over the first one's answer and needs its own.
    recovered->askToSave = [] { return QMessageBox::Discard; };
    QVERIFY(recovered->close());
    // The window is deleted from the event loop after close() has returned, hence the wait.
    QTRY_VERIFY(!recovered);  // deleted on close
    QCOMPARE(sandbox.recoveryCopies().size(), 0);
}

void TestNotepadWindow::unsavedTextAsksBeforeClosing()
{
    QTemporaryDir dir;
    NotepadWindow window;
    int asked = 0;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // Takes both variables by reference: the count grows with each question, and the answer can be
    // changed between the steps.
    window.askToSave = [&] {
        ++asked;
        return answer;
    };
    window.show();
    QVERIFY(window.close());  // nothing typed: no question
    QCOMPARE(asked, 0);

    window.show();
    QVERIFY(window.applyKeys(QStringLiteral("report")));
    // Cancel makes close() fail, and the window stays with its text.
    QVERIFY(!window.close());
    QCOMPARE(asked, 1);
    QVERIFY(window.isVisible());

    // Save with a file writes it before closing.
    QVERIFY(window.saveFile(dir.filePath(QStringLiteral("r.txt"))));
    QVERIFY(window.applyKeys(QStringLiteral(" two")));
    // The document has a file by now, so Save needs no dialog for a name.
    answer = QMessageBox::Save;
    QVERIFY(window.close());
    QFile saved(dir.filePath(QStringLiteral("r.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Both parts are there, so the text was written by the time close() returned.
    QCOMPARE(saved.readAll(), QByteArray("report two"));

    window.show();
    QVERIFY(window.applyKeys(QStringLiteral(" three")));
    answer = QMessageBox::Discard;
    QVERIFY(window.close());
    // Asked for Cancel, Save and Discard, once each; the first close, with nothing typed, did not
    // ask.
    QCOMPARE(asked, 3);
}

void TestNotepadWindow::saveAsAddsTxt_data()
{
    QTest::addColumn<QString>("typed");
    // The number is the entry's place in the dialog's list of file types, and also how often the
    // test presses Down to reach it.
    QTest::addColumn<int>("filter");  // 0 "Text Documents (*.txt)", 1 "All Files (*)"
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "plant7 feeders" << 0 << "plant7 feeders.txt";
    // A name that already has an ending keeps it, even with the text filter.
    QTest::newRow("an extension of its own") << "plant7.log" << 0 << "plant7.log";
    QTest::newRow("all files") << "plant7 feeders" << 1 << "plant7 feeders";
}

void TestNotepadWindow::saveAsAddsTxt()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, saved);

    QTemporaryDir dir;
    NotepadWindow window;
    window.show();
    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 01")));
    // A failing check in the callback returns from the callback and not from the test. This flag
    // turns true after all of them have passed.
    bool answered = false;
    // The dialog as a user fills it in: filter, name, Save.
    std::function<void()> fillIn = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, fillIn);
            return;
        }
        QCOMPARE(dialog->objectName(), QStringLiteral("saveAsDialog"));
        QCOMPARE(dialog->selectedNameFilter(), NotepadWindow::textFilter());
        dialog->setDirectory(dir.path());
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // Chosen with the keyboard as a user would: a key press makes the box report an activated
        // entry, which setting the index from code does not.
        for (int i = 0; i < filter; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentIndex(), filter);
        dialog->selectFile(typed);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Save));
        answered = true;
        buttons->button(QDialogButtonBox::Save)->click();
    };
    QTimer::singleShot(0, fillIn);
    // Returns when the dialog has been closed, so the file can be looked at right after.
    menuAction(window, QStringLiteral("Save &As..."))->trigger();

    QVERIFY(answered);
    // Exactly one file, so the name without the ending was not created beside the one with it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(readFile(dir.filePath(saved)), QStringLiteral("Feeder - 01"));
    QCOMPARE(window.windowTitle(), saved + QStringLiteral(" - Notepad"));
}

void TestNotepadWindow::recoveryCopyFollowsUnsavedText_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("kept");
    // These texts are more than labels: the test picks its branch by their wording, and whatever
    // it does not recognise runs the New entry. The one row in which the copy must stay is the
    // cancelled close.
    for (const char* action : {"save", "undo to the saved text", "close with Save", "close with Discard",
                               "New with Discard"})
        QTest::newRow(action) << action << false;
    QTest::newRow("close cancelled") << "close with Cancel" << true;
}

void TestNotepadWindow::recoveryCopyFollowsUnsavedText()
{
    QFETCH(QString, action);
    QFETCH(bool, kept);

    EditorSandbox sandbox;
    const QString path = QDir(sandbox.root()).filePath(QStringLiteral("job.txt"));
    NotepadWindow window;
    QString error;
    std::unique_ptr<RecoveryStore> store = RecoveryStore::create(&error);
    QVERIFY2(store, qPrintable(error));
    // Read now, because the store is moved into the window on the next line.
    const QString copy = store->copyPath();
    window.keepRecoveryCopies(std::move(store));
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    window.askToSave = [&] { return answer; };
    window.show();
    // Gives the document a file and a saved, empty state: the Save answer then needs no dialog,
    // and undoing everything leads back to unmodified text.
    QVERIFY(window.saveFile(path));

    // Each change is on disk within the delay, the last one included.
    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 01{ENTER}")));
    QTRY_COMPARE(readFile(copy), QStringLiteral("Feeder - 01\n"));
    QVERIFY(window.applyKeys(QStringLiteral("Feeder - 02")));
    // Read at once, with no events handled since the typing, so the copy still has the first text.
    // It shows that the copy is written after a delay and not with each string.
    QCOMPARE(readFile(copy), QStringLiteral("Feeder - 01\n"));
    QTRY_COMPARE(readFile(copy), QStringLiteral("Feeder - 01\nFeeder - 02"));
    // The mask takes the read, write and execute bits of all four groups of flags. What remains is
    // reading and writing by the owner, so nobody else can read the unsaved text.
    QCOMPARE(QFileInfo(copy).permissions() & 0x7777,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    if (action == u"save") {
        QVERIFY(window.saveFile(path));
    } else if (action == u"undo to the saved text") {
        // Two strings were applied and each is one undo step, so it takes two to get back to the
        // saved text.
        window.editor()->undo();
        window.editor()->undo();
    } else if (action.startsWith(u"close")) {
        answer = action.endsWith(u"Save")      ? QMessageBox::Save
                 : action.endsWith(u"Discard") ? QMessageBox::Discard
                                               : QMessageBox::Cancel;
        // close() succeeds for Save and Discard and fails for Cancel, the one close that keeps the
        // copy.
        QCOMPARE(window.close(), !kept);
    } else {
        answer = QMessageBox::Discard;
        menuAction(window, QStringLiteral("&New"))->trigger();
    }
    // Checked without waiting: the copy has to go together with the action, not after the delay
    // that its writing has.
    QCOMPARE(QFile::exists(copy), kept);
    QCOMPARE(sandbox.recoveryCopies().size(), kept ? 1 : 0);
}

void TestNotepadWindow::printsToPdf()
{
    QTemporaryDir dir;
    NotepadWindow window;
    QVERIFY(window.applyKeys(QStringLiteral("Voltage Drop Calculations{ENTER}")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    window.print(printer);
    QFile pdf(printer.outputFileName());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Every PDF file begins with this signature.
    QVERIFY(bytes.startsWith("%PDF-"));

    // On screen and on paper in the fixed-pitch font, so columns line up.
    const QFontInfo font(window.editor()->font());
    QVERIFY2(font.fixedPitch(), qPrintable(font.family()));
    // Font names in a PDF have no blanks, so "DejaVu Sans Mono" has to be looked for as
    // "DejaVuSansMono".
    const QByteArray family = font.family().remove(u' ').toLatin1();
    // An embedded subset puts a tag and a plus sign before the name, as in "/BaseFont
    // /ABCDEF+DejaVuSansMono". The first group takes the tag, the second the name.
    const QRegularExpression usedFont(QStringLiteral("/BaseFont\\s*/(\\w+\\+)?([\\w-]+)"));
    QStringList used;
    for (const QRegularExpressionMatch& match : usedFont.globalMatch(QString::fromLatin1(bytes)))
        used << match.captured(2);
    // Each font used must contain the editor's family name, and there must be at least one, as an
    // empty list would otherwise pass.
    QVERIFY2(!used.isEmpty() && used.filter(QString::fromLatin1(family)).size() == used.size(),
             qPrintable(used.join(u' ') + QStringLiteral(" / ") + QString::fromLatin1(family)));
}

QTEST_MAIN(TestNotepadWindow)
#include "tst_notepadwindow.moc"
